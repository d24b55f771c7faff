/*
 * Shows a filterable list and handles parcel labels scanned against it. Applying the filter sends
 * the criteria as JSON, reloads the grid's table and renews the selection token; a scan sends the
 * token with the parts of the label. PanelDevolucion turns the server's answer into instructions,
 * and meEnvioEnter carries them out as sound, message, printing and reload. Scans are ignored
 * until the table is open, so FormShow applies the filter at once.
 */
#include "distribution/TfInfDevolucionServicios.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "framework/base/appSonidos.h"
#include "framework/base/gorbSistema.h"
#include "framework/base/gorbStrs.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/FiltrosJSON.h"
#include "framework/forms/appReports.h"
#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "service/IConsultasService.h"
#include "service/IMantenimientosService.h"
#include "shipments/routines/CodigosEnvio.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

struct ColumnaDevolucion {
    const char* campo;
    const char* titulo;
};

// The grid shows the columns in this order, and each campo must be a field of the list's table.
// V_ALBARAN has to stay, because the footer count looks its column up by name.
constexpr ColumnaDevolucion kColumnasDevolucion[] = {
    {"V_COD_AGE_CARGO", "Agencia cargo"},
    {"V_COD_AGE_ORI", "Agencia origen"},
    {"V_ALBARAN", "Albarán"},
    {"V_COD_TIPO_EST", "Código estado"},
    {"V_DES_TIPO_EST", "Descripción estado"},
    {"V_COD_TIPO_ACTU", "Código tipo actuación"},
    {"V_DES_TIPO_ACTU", "Tipo actuación"},
    {"V_REF", "Referencia"},
    {"V_REF_2", "Referencia 2"},
    {"V_REF_3", "Referencia 3"},
    {"D_FEC_ESTACIONAMIENTO", "Fecha estacionamiento"},
    {"V_COD_AGE_DES", "Cód. agencia destino"},
    {"V_NOM_AGE_DES", "Nom. agencia destino"},
    {"V_COD_CLI", "Código cliente"},
    {"V_NOM_CLI", "Cliente"},
    {"V_NOM_DES", "Destinatario"},
    {"V_DIR_DES", "Dirección destinatario"},
    {"V_CP_DES", "Código postal destinatario"},
    {"V_POB_DES", "Población destinatario"},
    {"D_FEC_ESTADO_PARA_DEVOLVER", "Fecha/hora estado"},
};

} // namespace

TfInfDevolucionServicios::TfInfDevolucionServicios(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfDevolucionServicios"_s);
    setWindowTitle(u"Informe de devolución de servicios"_s);

    auto* fila = new QHBoxLayout(pnFiltro());
    // The date range travels in the filter but is not shown.
    m_fechas = RangoFechasOculto::Crea(pnFiltro());
    // These members are shortcuts to widgets that the range helper has built, not further widgets.
    cbbFechas = m_fechas.cbbFechas;
    cdeDesde = m_fechas.cdeDesde;
    cdeHasta = m_fechas.cdeHasta;
    fila->addWidget(m_fechas.pagina);

    // The return's labels print with the pickup-label template.
    pnEnvio = new PanelEnvioLeido(*this, pnFiltro(), u"lbDevolucion"_s, [this] { meEnvioEnter(); }, u"R"_s);
    meEnvio = pnEnvio->meEnvio;
    bImprimir = pnEnvio->bImprimir;
    lbEnvioLeido = pnEnvio->lbEnvioLeido;
    lbDevolucion = pnEnvio->lbTipo;
    lbMensaje = pnEnvio->lbMensaje;
    lbMensajeError = pnEnvio->lbMensajeError;
    fila->addWidget(pnEnvio, 1);

    // The table belongs to fcdmConsultas, which must exist before this form is built; the form
    // only points to it.
    m_tabla = &fcdmConsultas->tbInfDevolucionServicios;
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(m_tabla);
    for (const ColumnaDevolucion& c : kColumnasDevolucion) {
        const QString nombre = QString::fromUtf8(c.campo);
        vista->addColumn(u"grdInfBase"_s + nombre, nombre, QString::fromUtf8(c.titulo));
    }
    vista->setFooterSummary(vista->columnByField(u"V_ALBARAN"_s), widgets::SummaryKind::Count, u"Total: 0 envío/s"_s);
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de envíos: 0"_s);
    vista->setCellDoubleClickHandler([this] { EjecutaComando([this] { acIrEnvioExecute(); }); });
    connect(accion(u"acIrEnvio"_s), &QAction::triggered, this, [this] { EjecutaComando([this] { acIrEnvioExecute(); }); });
}

void TfInfDevolucionServicios::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    setAyudaTeclado(grdInfBase()->site(), u"[F9] Ir a envío asociado, [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Realizar "
                                          u"asignación, [Esc] Cerrar"_s);
    setAyudaTeclado(meEnvio, u"[F9] Ir a envío asociado, [Intro] Realizar asignación, [F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] "
                             u"Siguiente, [Arriba] Anterior"_s);
}

void TfInfDevolucionServicios::acIrEnvioExecute()
{
    // The table is closed before the first fetch and after a failed load, and an empty list has no
    // current row to take the key from.
    if (!m_tabla->isActive() || m_tabla->recordCount() == 0)
        return;
    AbreEnvio(m_tabla->value(u"V_COD_AGE_CARGO"_s).toString(), m_tabla->value(u"V_COD_AGE_ORI"_s).toString(),
              m_tabla->value(u"V_ALBARAN"_s).toString(), TModoApertura::moaEnvio, u"tsEnvio"_s);
}

bool TfInfDevolucionServicios::escritura() const
{
    // Only the exact value "LE" enables scanning. With another value the list can still be
    // filtered and printed.
    return DerechoPerfil() == u"LE";
}

void TfInfDevolucionServicios::FormShow()
{
    TfInfBase::FormShow();
    pnEnvio->limpia();
    // The dates must be filled before the filter is applied, since an incomplete range ends it
    // with a message and no list.
    m_fechas.rellenaVacias();
    meEnvio->setEnabled(escritura());
    EjecutaComando([this] { bbtnAplicarFiltroClick(); });
}

void TfInfDevolucionServicios::bbtnAplicarFiltroClick()
{
    // No label can be typed while the list is being replaced. The guard restores the state on
    // every exit, early returns and exceptions included, and asks for the right again instead of
    // simply enabling the edit.
    meEnvio->setEnabled(false);
    const auto habilita = qScopeGuard([this] { meEnvio->setEnabled(escritura()); });
    TfInfBase::bbtnAplicarFiltroClick();
    if (!m_fechas.completo()) {
        MuestraMensaje(rsgInformacion, u"Debe indicar un rango de fechas"_s, MB_ICONINFORMATION, MB_OK);
        return;
    }
    // When no filter JSON is at hand it is built from the panel. It is dereferenced just below, so
    // MontaJSON has to leave a value in it.
    std::optional<core::JsonValue> json = JSONFiltros();
    if (!json)
        MontaJSON(pnFiltro(), json, true);
    const QString texto = QString::fromLatin1(json->toJson());
    grdInfBase()->beginUpdate();
    // Guards run in reverse order of declaration, so the grid ends its update first and the label
    // edit is enabled after that.
    const auto repinta = qScopeGuard([this] { grdInfBase()->endUpdate(); });
    if (m_tabla->isActive())
        m_tabla->close();
    std::optional<QByteArray> flujo;
    // The token belongs to the rows it came with. Clearing it before the call, with the table
    // already closed, means a failed fetch leaves neither old rows nor an old token.
    m_seleccion.clear();
    fClientDataModule->CreaServicioConsultas(false, CanalPrincipal());
    fClientDataModule->ServicioConsultas()->InfDevolucionServicios(texto, flujo, m_seleccion);
    // Only the load is covered here; an exception from the service call goes on to the caller. A
    // stream that is absent is loaded as empty data. After a failed load the table is left closed,
    // which makes meEnvioEnter ignore scans until the filter is applied again.
    try {
        CargaTablaDeStream(*m_tabla, flujo.value_or(QByteArray()));
    } catch (const core::Exception& e) {
        if (m_tabla->isActive())
            m_tabla->close();
        MuestraMensaje(QString(), e.message(), 0, MB_OK);
    }
}

void TfInfDevolucionServicios::meEnvioEnter()
{
    if (!m_tabla->isActive())
        return;
    pnEnvio->limpia();
    TCodigoBulto bulto;
    // A label that cannot be split sounds the error and stays in the edit, where it can be
    // corrected. The edit is cleared only once the parts are known.
    if (!DescomponeCodigoBulto(meEnvio->text(), bulto)) {
        ReproduceSonidoError();
        return;
    }
    meEnvio->clear();
    TResultadoDevolucion r;
    int idNoAdm = 0;
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    fClientDataModule->ServicioMantenimientos()->GeneraDevolucionServicio(
        bulto.AgeCargo, QString(), bulto.Albaran, bulto.Bulto, m_seleccion, r.CodError, r.CodErrorEnv, idNoAdm, r.CodErrorTraz, r.AgeCargo,
        r.AgeOri, r.Albaran, r.Estacionar, r.FechaEstacionar);
    const TPanelLectura panel = PanelDevolucion(r, bulto.AgeCargo, bulto.Albaran);
    // The panel is updated before any message box opens, so the result is already visible behind
    // it.
    pnEnvio->aplica(panel);
    if (panel.Suena == TPanelLectura::Sonido::Error)
        ReproduceSonidoError();
    if (!panel.CajaInformacion.isEmpty())
        MuestraMensaje(rsgInformacion, panel.CajaInformacion, MB_ICONINFORMATION, MB_OK);
    // The shipment remembered is the one in the server's answer, not the one read from the label.
    // This comes before imprime, which takes no arguments and so depends on what the panel already
    // holds.
    if (panel.Recuerda)
        pnEnvio->recuerda(r.AgeCargo, r.Albaran);
    if (panel.ImprimeYa)
        pnEnvio->imprime();
    // The reload also renews the token for the next scan. It disables the edit while it runs,
    // which would lose the focus, so the focus is set last.
    if (panel.Refresca)
        bbtnAplicarFiltroClick();
    meEnvio->setFocus(Qt::OtherFocusReason);
}

void TfInfDevolucionServicios::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    const QString clave = u"InfDevServicios"_s;
    // The report is loaded under the same key it is then printed with, so the two calls must stay
    // in this order.
    CargaInforme(clave, 0, false);
    ImprimeInforme(clave, grdInfBase(), 0, false, true, true, true);
}
