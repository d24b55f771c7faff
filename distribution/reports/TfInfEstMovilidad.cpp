/*
 * Builds the mobility statistics screen, where a summary grid of branches has the shipments of
 * each as a detail level and can also be seen as a chart. Two filter pages feed the model's
 * filter, and the model fills the summary from the resulting query. The chart helper works on the
 * summary view, and the detail helper is built on top of the chart helper, so the constructor must
 * create them in that order. Printing and opening a shipment are delegated to the detail helper.
 */
#include "distribution/reports/TfInfEstMovilidad.h"

#include "data/TfcdmConsultas.h"
#include "framework/forms/GraficoEstadistica.h"
#include "distribution/reports/ModeloInfEstMovilidad.h"
#include "framework/forms/PaginaAgenciasEst.h"
#include "distribution/reports/PaginaFechasEstMov.h"
#include "framework/forms/NivelEnviosEstadistica.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/appReports.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QTabWidget>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// One summary column: dataset field, UTF-8 heading and display tag, which is 0 in all the rows
// below.
struct ColumnaEstMov {
    const char* campo;
    const char* titulo;
    int tag;
};

// The two I_TOTAL fields are also named as chart series in the constructor and as summed columns
// in creaRejillas. A new total has to be added in those places as well to be charted and added up.
constexpr ColumnaEstMov kColumnasEstMov[] = {
    {"V_COD_AGE_DES", "Cód. agencia destino", 0},
    {"V_NOM_AGE_DES", "Nom. agencia destino", 0},
    {"I_TOTAL_ENVIOS_ENT", "Total envios entregados", 0},
    {"I_TOTAL_ENVIOS_ENT_REP", "Total envíos ent. rep.", 0},
};

// Columns of the detail level, in display order, in the list type that NivelEnviosEstadistica
// takes. V_COD_AGE_DES and V_NOM_AGE_DES have to stay in it even though the constructor hides
// them, because it looks both up by name.
const QList<NivelEnviosEstadistica::Columna> kColumnasEstMovDet = {
    {"V_COD_AGE_CARGO", "Cód. agencia cargo", 0},
    {"V_NOM_AGE_CARGO", "Nom. agencia cargo", 0},
    {"V_COD_AGE_ORI", "Cód. agencia origen", 0},
    {"V_NOM_AGE_ORI", "Nom. agencia origen", 0},
    {"V_COD_AGE_DES", "Cód. agencia destino", 0},
    {"V_NOM_AGE_DES", "Nom. agencia destino", 0},
    {"V_ENVIO", "Envío", 0},
    {"D_FEC_ENTR", "Fecha entrega", widgets::ColumnTag::FechaHora},
    {"F_PESO", "Peso", 0},
    {"I_BUL", "Bultos", 0},
    {"F_REEMBOLSO", "Reembolso", widgets::ColumnTag::Moneda},
    {"F_PORTE_DEB", "Portes debidos", widgets::ColumnTag::Moneda},
    {"V_COD_TIPO_EST", "Último estado", 0},
    {"V_DES_TIPO_EST", "Des. último estado", 0},
    {"V_COD_TIPO_SERV", "Cód. tipo servicio", 0},
    {"V_DES_TIPO_SERV", "Des. tipo servicio", 0},
    {"V_COD_REP_ALTA", "Cód. repartidor", 0},
    {"V_NOM_REP_ALTA", "Nom. repartidor", 0},
};

const QString kInformeEstMov = u"InfEstMov"_s;
const QString kTeclasEstMov = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

} // namespace

// fcdmConsultas must already exist, since the model receives its summary and detail tables here.
TfInfEstMovilidad::TfInfEstMovilidad(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfEstMovilidad"_s);
    setWindowTitle(u"Informe de estadísticas de movilidad"_s);
    m_modelo = new ModeloInfEstMovilidad(fcdmConsultas->tbEstMovilidad, fcdmConsultas->tbEstMovilidadDet, this);

    auto* fila = new QHBoxLayout(pnFiltro());
    pcFiltros = new QTabWidget(pnFiltro());
    pcFiltros->setObjectName(u"pcFiltros"_s);
    m_fechas = new distribucion::PaginaFechasEstMov(pcFiltros);
    m_agencias = new PaginaAgenciasEst({*this, true}, pcFiltros);
    for (PaginaFormulario* p : std::initializer_list<PaginaFormulario*>{m_fechas, m_agencias})
        p->AnadeA(*pcFiltros);
    fila->addWidget(pcFiltros, 1);
    // The summary view needs its table and columns before the chart helper is given that view.
    creaRejillas();
    // V_COD_AGE_DES labels the chart's points and the two totals are its series, so each branch
    // contributes two values.
    m_grafico = new GraficoEstadistica(*grInfBase(), *grdInfBase(), *pnRejillas(), *pnFiltro(), u"V_COD_AGE_DES"_s,
                                       {u"I_TOTAL_ENVIOS_ENT"_s, u"I_TOTAL_ENVIOS_ENT_REP"_s});

    // Creates the detail view, its level and the button bar in one go, using the names given here.
    // The two callbacks supply what is particular to this report: how to identify a shipment and
    // what the chart button does.
    m_envios = new NivelEnviosEstadistica(
        *this, *m_grafico, m_modelo->Detalle(),
        {u"grdInfBaseDet"_s, u"grlInfBaseDet"_s, u"Envíos"_s, u"barmngOtros"_s, u"bbtnIrEnvio"_s},
        kColumnasEstMovDet,
        // The shipment's key: its charge and origin branches and the delivery note, the last ten characters of V_ENVIO.
        [](const dataset::MemTable& detalle) {
            // The note is cut out by position: twelve characters are skipped and ten taken, so
            // "AAAAAABBBBBB0123456789" gives "0123456789". A value of twelve characters or fewer
            // gives an empty note.
            return NivelEnviosEstadistica::ClaveEnvio{detalle.value(u"V_COD_AGE_CARGO"_s).toString(), detalle.value(u"V_COD_AGE_ORI"_s).toString(),
                                                      detalle.value(u"V_ENVIO"_s).toString().mid(12, 10)};
        },
        [this] { bbtnVerGraficoClick(); });
    // These three pointers only refer to objects obtained from m_envios; they are null until this
    // point of the constructor.
    grdInfBaseDet = m_envios->Vista();
    grlInfBaseDet = m_envios->Nivel();
    m_otros = m_envios->Barra();
    // Detail rows hang below a branch row that already shows its code and name, so repeating them
    // would add nothing. The columns are hidden, not removed.
    for (const QString& campo : {u"V_COD_AGE_DES"_s, u"V_NOM_AGE_DES"_s})
        grdInfBaseDet->columnByField(campo)->setVisible(false);
}

// Fills the summary view only; the detail columns are handled by NivelEnviosEstadistica.
void TfInfEstMovilidad::creaRejillas()
{
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(&m_modelo->Resumen());
    for (const ColumnaEstMov& c : kColumnasEstMov) {
        const QString campo = QString::fromUtf8(c.campo);
        vista->addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf8(c.titulo), c.tag);
    }
    // One row stands for one branch, so counting rows under the branch code gives the number of
    // branches.
    vista->setFooterSummary(vista->columnByField(u"V_COD_AGE_DES"_s), widgets::SummaryKind::Count, u"Total: 0 agencia/s"_s);
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de agencias: 0"_s);
    for (const QString& campo : {u"I_TOTAL_ENVIOS_ENT"_s, u"I_TOTAL_ENVIOS_ENT_REP"_s}) {
        widgets::GridColumn* columna = vista->columnByField(campo);
        vista->setFooterSummary(columna, widgets::SummaryKind::Sum);
        vista->addGroupSummary(columna, widgets::SummaryKind::Sum);
    }
}

// The branch list is loaded once the base class has finished its own creation step.
void TfInfEstMovilidad::FormCreate()
{
    TfInfBase::FormCreate();
    m_agencias->Carga();
}

// Showing the form brings the dates page to the front again after its own show step.
void TfInfEstMovilidad::FormShow()
{
    TfInfBase::FormShow();
    m_fechas->PasoMostrar();
    pcFiltros->setCurrentWidget(m_fechas);
}

// The common text goes to every filter widget first, and the date edits, the check box and the
// branch list are then given their own. The specific calls must stay last so that theirs is the
// final text assigned.
void TfInfEstMovilidad::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    for (QWidget* w : pnFiltro()->findChildren<QWidget*>())
        setAyudaTeclado(w, kTeclasEstMov);
    for (widgets::DateEdit* fecha : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(fecha, u"[F3] Buscar fecha, "_s + kTeclasEstMov);
    setAyudaTeclado(m_agencias->chbTodas(), u"[Espacio] Marcar/Desmarcar, "_s + kTeclasEstMov);
    setAyudaTeclado(m_agencias->chlbLista(), u"[Espacio] Marcar/Desmarcar, [F5] Aplicar filtro, [Esc] Cerrar"_s);
    setAyudaTeclado(grInfBase(), u"[F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Ir a envío, [Esc] Cerrar"_s);
}

// Only the "all branches" box is registered here; the ticks of individual branches are not.
void TfInfEstMovilidad::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    RegistraPropiedades(m_agencias->chbTodas(), {u"checked"_s});
}

// Returns to the table view, reads both pages into the filter and runs the query if the model
// accepts it.
void TfInfEstMovilidad::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    m_grafico->Oculta();
    dataset::MemTable& resumen = m_modelo->Resumen();
    // Stops the grid from following the table while it is refilled. The guard declared next undoes
    // it when the method ends, so no early return needs its own enableControls call.
    resumen.disableControls();
    // The summary's controls come back on every way out, a failing fetch included.
    const std::unique_ptr<dataset::MemTable, void (*)(dataset::MemTable*)> habilita(&resumen, [](dataset::MemTable* t) { t->enableControls(); });
    FiltroInfEstMovilidad& filtro = m_modelo->Filtro();
    m_fechas->Lee(filtro);
    // The selection arrives as a flag plus a list of codes, and both are copied so that the model
    // can tell "all" from a set of ticked branches.
    const SeleccionConTodos agencias = m_agencias->Seleccion();
    filtro.todasAgencias = agencias.todos;
    filtro.agencias = agencias.codigos;
    const QueryFragment consulta = m_modelo->Consulta();
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    // The report texts are stored only once the query has proved valid, so a rejected filter
    // leaves the texts of the previous one in place for printing.
    m_modelo->setTextosInforme({m_fechas->TextoFecha(), m_fechas->TextoDesde(), m_fechas->TextoHasta()});
    m_modelo->Aplica(consulta);
}

// Reached from the chart button through the callback given to m_envios in the constructor.
void TfInfEstMovilidad::bbtnVerGraficoClick()
{
    m_grafico->Muestra();
}

// Without summary rows nothing is printed. The heading uses the texts saved with the last accepted
// filter, not what the date edits show now.
void TfInfEstMovilidad::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    const dataset::MemTable& resumen = m_modelo->Resumen();
    if (!resumen.isActive() || resumen.isEmpty())
        return;
    const ModeloInfEstMovilidad::Textos& textos = m_modelo->TextosInforme();
    m_envios->Imprime(kInformeEstMov, {textos.fecha, textos.desde, textos.hasta}, false);
}

// The shipment is identified by the key function passed in the constructor, which reads the detail
// table, so no branch or note is worked out here.
void TfInfEstMovilidad::acIrEnvioExecute()
{
    m_envios->IrEnvio();
}
