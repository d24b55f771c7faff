/*
 * Lists parked shipments and puts them back into delivery as their parcel labels are scanned.
 * Applying the filter sends the criteria as JSON and reloads the grid's table. A scan splits the
 * label, runs a server procedure with its parts and the session's user, and lets
 * PanelReintroduccion decide what follows: removing the row, a sound, an error box, remembering
 * the shipment or a reload. Removing a row locally keeps the list in step without a fetch. Scans
 * need an open table, so FormShow applies the filter straight away.
 */
#include "distribution/TfReintroduccionMercancia.h"

#include "data/AppComCanales.h"
#include "data/EjecutaServidor.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "framework/base/appGlobales.h"
#include "framework/base/appSonidos.h"
#include "framework/base/gorbSistema.h"
#include "framework/base/gorbStrs.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/FiltrosJSON.h"
#include "framework/forms/appReports.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "service/IConsultasService.h"
#include "shipments/routines/CodigosEnvio.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

struct ColumnaEstacionados {
    const char* campo;
    const char* titulo;
};

// The order here is the order on screen, and each campo must be a field of tbInfEstacionados. The
// footer count depends on the V_ALBARAN entry.
constexpr ColumnaEstacionados kColumnasEstacionados[] = {
    {"V_COD_AGE_CARGO", "Cargo"},
    {"V_COD_AGE_ORI", "Origen"},
    {"V_ALBARAN", "Albarán"},
    {"V_REF", "Referencia"},
    {"V_REF_2", "Referencia 2"},
    {"V_REF_3", "Referencia 3"},
    {"V_COD_AGE_DES", "Cód. agencia destino"},
    {"V_NOM_AGE_DES", "Nom. agencia destino"},
    {"D_FEC_ESTACIONAMIENTO", "F.Estacionamiento"},
    {"D_FEC_HORA_CONCERTADA", "F. Concertada"},
    {"V_COD_CLI", "Cód.Cliente"},
    {"V_NOM", "Cliente"},
    {"V_NOM_DES", "Destinatario"},
    {"V_DIR_DES", "Dirección"},
    {"V_CP_DES", "C.Postal"},
    {"V_POB_DES", "Población"},
    {"B_REETIQUETAR", "Reetiquetar"},
};

} // namespace

TfReintroduccionMercancia::TfReintroduccionMercancia(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fReintroduccionMercancia"_s);
    setWindowTitle(u"Reintroducción de mercancía a reparto"_s);

    auto* fila = new QHBoxLayout(pnFiltro());
    // The date range travels in the filter but is not shown.
    m_fechas = RangoFechasOculto::Crea(pnFiltro());
    cbbFechas = m_fechas.cbbFechas;
    cdeDesde = m_fechas.cdeDesde;
    cdeHasta = m_fechas.cdeHasta;
    fila->addWidget(m_fechas.pagina);

    pnEnvio = new PanelEnvioLeido(*this, pnFiltro(), u"lbReintroduccion"_s, [this] { meEnvioEnter(); });
    // The panel creates these widgets; the form keeps direct pointers to them.
    meEnvio = pnEnvio->meEnvio;
    bImprimir = pnEnvio->bImprimir;
    lbEnvioLeido = pnEnvio->lbEnvioLeido;
    lbReintroduccion = pnEnvio->lbTipo;
    lbMensaje = pnEnvio->lbMensaje;
    lbMensajeError = pnEnvio->lbMensajeError;
    fila->addWidget(pnEnvio, 1);

    // The form points to a table held by fcdmConsultas, so the data module has to exist before the
    // constructor runs.
    m_tabla = &fcdmConsultas->tbInfEstacionados;
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(m_tabla);
    for (const ColumnaEstacionados& c : kColumnasEstacionados) {
        const QString nombre = QString::fromUtf8(c.campo);
        widgets::GridColumn* columna = vista->addColumn(u"grdInfBase"_s + nombre, nombre, QString::fromUtf8(c.titulo));
        // The column is added but hidden. acIrEnvioExecute is not affected, because it reads the
        // origin branch from the table and not from the grid.
        if (nombre == u"V_COD_AGE_ORI")
            columna->setVisible(false);
    }
    vista->setFooterSummary(vista->columnByField(u"V_ALBARAN"_s), widgets::SummaryKind::Count, u"Total: 0 envío/s"_s);
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de envíos: 0"_s);
    connect(accion(u"acIrEnvio"_s), &QAction::triggered, this, [this] { EjecutaComando([this] { acIrEnvioExecute(); }); });
}

bool TfReintroduccionMercancia::escritura() const
{
    // The comparison is exact: a right other than "LE" leaves the label edit disabled while the
    // list still works.
    return DerechoPerfil() == u"LE";
}

void TfReintroduccionMercancia::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    setAyudaTeclado(grdInfBase()->site(), u"[F9] Ir a envío asociado, [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Realizar "
                                  u"asignación, [Esc] Cerrar"_s);
    setAyudaTeclado(meEnvio, u"[F9] Ir a envío asociado, [Intro] Realizar asignación, [F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] "
                             u"Siguiente, [Arriba] Anterior"_s);
}

void TfReintroduccionMercancia::acIrEnvioExecute()
{
    // Without an open table and a current row there is no key to open a shipment with. The active
    // state is tested first, so the count is asked only of an open table.
    if (!m_tabla->isActive() || m_tabla->recordCount() == 0)
        return;
    AbreEnvio(m_tabla->value(u"V_COD_AGE_CARGO"_s).toString(), m_tabla->value(u"V_COD_AGE_ORI"_s).toString(),
              m_tabla->value(u"V_ALBARAN"_s).toString(), TModoApertura::moaEnvio, u"tsEnvio"_s);
}

void TfReintroduccionMercancia::FormShow()
{
    TfInfBase::FormShow();
    pnEnvio->limpia();
    // Filling the empty dates has to come before the filter, which gives up when the range is
    // incomplete.
    m_fechas.rellenaVacias();
    meEnvio->setEnabled(escritura());
    EjecutaComando([this] { bbtnAplicarFiltroClick(); });
}

void TfReintroduccionMercancia::bbtnAplicarFiltroClick()
{
    meEnvio->setEnabled(false);
    // Runs on every exit, including the early return for missing dates, and gives the edit back
    // only if the profile allows scanning.
    const auto habilita = qScopeGuard([this] { meEnvio->setEnabled(escritura()); });
    TfInfBase::bbtnAplicarFiltroClick();
    if (!m_fechas.completo()) {
        MuestraMensaje(rsgInformacion, u"Debe indicar un rango de fechas"_s, MB_ICONINFORMATION, MB_OK);
        return;
    }
    std::optional<core::JsonValue> json = JSONFiltros();
    // The filter JSON may be absent at this point; MontaJSON then has to supply it, since the next
    // statement dereferences it.
    if (!json)
        MontaJSON(pnFiltro(), json, true);
    const QString texto = QString::fromLatin1(json->toJson());
    grdInfBase()->beginUpdate();
    const auto repinta = qScopeGuard([this] { grdInfBase()->endUpdate(); });
    // The old rows go before the server is asked. If the call or the load throws, both guards
    // still run, the exception reaches the caller, and a table left closed makes meEnvioEnter
    // ignore scans.
    if (m_tabla->isActive())
        m_tabla->close();
    std::optional<QByteArray> flujo;
    fClientDataModule->CreaServicioConsultas(false, CanalPrincipal());
    fClientDataModule->ServicioConsultas()->InfEstacionados(texto, flujo);
    CargaTablaDeStream(*m_tabla, flujo.value_or(QByteArray()));
}

void TfReintroduccionMercancia::meEnvioEnter()
{
    // A closed table means no list has been loaded, so the scan is dropped without a sound and the
    // text stays in the edit.
    if (!m_tabla->isActive())
        return;
    pnEnvio->limpia();
    // The text is kept as it was read, because PanelReintroduccion receives the whole label and
    // not its parts.
    const QString leido = meEnvio->text();
    TCodigoBulto bulto;
    if (!DescomponeCodigoBulto(leido, bulto)) {
        ReproduceSonidoError();
        return;
    }
    // The user and branch come from the session, the parcel from the label. The array is moved
    // into the call, so it must not be read afterwards.
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"vCodUsu"_s, SesionActiva.CodUsuario);
    AnadeParametro(entrada, u"vCodAgeUsu"_s, SesionActiva.CodAgenciaLogin);
    AnadeParametro(entrada, u"vCodAgeCargo"_s, bulto.AgeCargo);
    AnadeParametro(entrada, u"vAlbaran"_s, bulto.Albaran);
    AnadeParametro(entrada, u"vBul"_s, bulto.Bulto);
    const TResultadoCierre r = TResultadoCierre::DeSalida(EjecutaProcedimiento(u"PA_REINTRODUCE_REPARTO"_s, std::move(entrada)));
    const TPanelLectura panel = PanelReintroduccion(r, leido);
    // The row is looked up by V_COD_AGE_CARGO and V_ALBARAN, without the parcel number. If a
    // shipment has two parcels and the first scan removed its row, locate finds nothing for the
    // second and no other row is deleted.
    if (panel.QuitaFila) {
        if (m_tabla->locate(u"V_COD_AGE_CARGO;V_ALBARAN"_s, {core::Variant(bulto.AgeCargo), core::Variant(bulto.Albaran)}))
            m_tabla->deleteRecord();
    }
    pnEnvio->aplica(panel);
    // The sound is played before the error box opens, so it is heard at the moment of the scan. A
    // value that is neither Error nor Ok plays nothing.
    if (panel.Suena == TPanelLectura::Sonido::Error)
        ReproduceSonidoError();
    else if (panel.Suena == TPanelLectura::Sonido::Ok)
        ReproduceSonidoOk();
    if (!panel.Caja.isEmpty())
        MuestraMensaje(rsgError, panel.Caja, MB_ICONERROR, MB_OK);
    // What is remembered here is the branch and V_ALBARAN taken from the label, not values
    // returned by the procedure.
    if (panel.Recuerda)
        pnEnvio->recuerda(bulto.AgeCargo, bulto.Albaran);
    // A reload disables the edit until it ends, so the focus can only be given back after it. The
    // text is cleared whatever the procedure answered, leaving the edit ready for the next label.
    if (panel.Refresca)
        bbtnAplicarFiltroClick();
    meEnvio->clear();
    meEnvio->setFocus(Qt::OtherFocusReason);
}

void TfReintroduccionMercancia::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    const QString clave = u"InfReintroduce"_s;
    // The report must be loaded before its texts are assigned, and they must be in place before it
    // prints.
    CargaInforme(clave, 0, false);
    // An empty end date writes an empty text over whatever the template holds there. Otherwise day
    // and month take two digits each, so the fifth of March prints as 05/03 and then the year.
    AsignaTextoInforme(u"mMemoHasta"_s, cdeHasta->date() ? cdeHasta->date()->date().toString(u"dd/MM/yyyy"_s) : QString());
    AsignaTextoInforme(u"mMemoFecha"_s, u"Fecha concertada"_s);
    ImprimeInforme(clave, grdInfBase(), 0, false, true, true, true);
}
