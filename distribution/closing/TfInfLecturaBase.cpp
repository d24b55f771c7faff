/*
 * Lays out a form with a shipment list and a label reader, and runs the filter cycle its
 * descendants share. FormShow resets the panel, fills the hidden dates and applies the filter.
 * bbtnAplicarFiltroClick then checks the range, closes the table and hands the filter text to the
 * descendant's cargaTabla. The label edit is off during that cycle and comes back only for a
 * profile with the write right.
 */
#include "distribution/closing/TfInfLecturaBase.h"

#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/AbridorEnvios.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;

TfInfLecturaBase::TfInfLecturaBase(QWidget* parent, const QString& nombre, const QString& titulo, const QString& nombreTipo,
                                   const QString& transito, dataset::MemTable& tabla, std::span<const ColumnaLectura> columnas)
    : TfInfBase(parent)
{
    setObjectName(nombre);
    setWindowTitle(titulo);

    auto* fila = new QHBoxLayout(pnFiltro());
    // The date range travels in the filter but is not shown.
    m_fechas = RangoFechasOculto::Crea(pnFiltro());
    cbbFechas = m_fechas.cbbFechas;
    cdeDesde = m_fechas.cdeDesde;
    cdeHasta = m_fechas.cdeHasta;
    fila->addWidget(m_fechas.pagina);

    // The lambda defers the call to the pure virtual meEnvioEnter until Enter is pressed, when the
    // descendant is fully built. A direct call from this constructor would not reach the
    // descendant.
    pnEnvio = new PanelEnvioLeido(*this, pnFiltro(), nombreTipo, [this] { meEnvioEnter(); }, transito);
    meEnvio = pnEnvio->meEnvio;
    bImprimir = pnEnvio->bImprimir;
    lbEnvioLeido = pnEnvio->lbEnvioLeido;
    lbMensaje = pnEnvio->lbMensaje;
    lbMensajeError = pnEnvio->lbMensajeError;
    fila->addWidget(pnEnvio, 1);

    m_tabla = &tabla;
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(m_tabla);
    for (const ColumnaLectura& c : columnas) {
        const QString campo = QString::fromUtf8(c.campo);
        // Column names join the grid's name and the field: V_ALBARAN becomes grdInfBaseV_ALBARAN.
        vista->addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf8(c.titulo));
    }
    vista->setFooterSummary(vista->columnByField(u"V_ALBARAN"_s), widgets::SummaryKind::Count, u"Total: 0 envío/s"_s);
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de envíos: 0"_s);
    connect(accion(u"acIrEnvio"_s), &QAction::triggered, this, [this] { EjecutaComando([this] { acIrEnvioExecute(); }); });
}

bool TfInfLecturaBase::escritura() const
{
    // Any other profile value, an empty one included, counts as read only.
    return DerechoPerfil() == u"LE";
}

void TfInfLecturaBase::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    setAyudaTeclado(grdInfBase()->site(), u"[F9] Ir a envío asociado, [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Realizar "
                                          u"asignación, [Esc] Cerrar"_s);
    setAyudaTeclado(meEnvio, u"[F9] Ir a envío asociado, [Intro] Realizar asignación, [F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] "
                             u"Siguiente, [Arriba] Anterior"_s);
}

void TfInfLecturaBase::acIrEnvioExecute()
{
    if (!m_tabla->isActive() || m_tabla->recordCount() == 0)
        return;
    AbreEnvio(m_tabla->value(u"V_COD_AGE_CARGO"_s).toString(), m_tabla->value(u"V_COD_AGE_ORI"_s).toString(),
              m_tabla->value(u"V_ALBARAN"_s).toString(), TModoApertura::moaEnvio, u"tsEnvio"_s);
}

void TfInfLecturaBase::FormShow()
{
    TfInfBase::FormShow();
    pnEnvio->limpia();
    // Has to precede the filter, which stops with a message when the range is incomplete.
    m_fechas.rellenaVacias();
    meEnvio->setEnabled(escritura());
    EjecutaComando([this] { bbtnAplicarFiltroClick(); });
}

void TfInfLecturaBase::bbtnAplicarFiltroClick()
{
    meEnvio->setEnabled(false);
    // Runs on each way out, the early return and exceptions included, and restores the edit
    // according to the right instead of simply enabling it.
    const auto habilita = qScopeGuard([this] { meEnvio->setEnabled(escritura()); });
    TfInfBase::bbtnAplicarFiltroClick();
    if (!m_fechas.completo()) {
        MuestraMensaje(rsgInformacion, u"Debe indicar un rango de fechas"_s, MB_ICONINFORMATION, MB_OK);
        return;
    }
    const QString texto = TextoJSONFiltros();
    grdInfBase()->beginUpdate();
    // Pairs endUpdate with beginUpdate even if cargaTabla throws. Guards run in reverse order, so
    // the grid is released before the edit is enabled.
    const auto repinta = qScopeGuard([this] { grdInfBase()->endUpdate(); });
    // cargaTabla expects a closed table; the previous list is therefore gone even if the new fetch
    // fails.
    if (m_tabla->isActive())
        m_tabla->close();
    cargaTabla(texto);
}
