/*
 * Runs the window that reports shipments per branch: two filter pages feed a model, whose memory
 * table fills the grid that the chart and the printed report are given. The constructor wires
 * these parts together, and FormCreate then loads the branch list. Applying the filter copies the
 * pages into the model's filter, turns it into a query and either shows its messages or has the
 * model run it. Printing takes the table and the heading texts from the model, so it has something
 * to print only after a filter was applied.
 */
#include "reports/statistics/agencies/TfInfEnviosPorAgencia.h"

#include "base/DirectorioUsuario.h"
#include "base/appListasChequeo.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/GraficoEstadistica.h"
#include "framework/forms/appReports.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/statistics/agencies/ModeloEnviosPorAgencia.h"
#include "reports/statistics/agencies/PaginasEnviosPorAgencia.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QRadioButton>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace informes;

namespace {

// One grid column: campo is the table's field and also the end of the column's own name, so
// I_ENVIOS gives the column grdInfBaseI_ENVIOS.
struct ColumnaEnvPorAge {
    const char* campo;
    const char* titulo;
    int tag;
};

// The grid gets its columns in this order. creaRejilla looks up V_COD_AGE and the three figures by
// field, and the chart is given the same names, so a field renamed here must be renamed in both
// places.
constexpr ColumnaEnvPorAge kColumnasEnvPorAge[] = {
    {"V_COD_AGE", "Código", 0},
    {"LV_NOM_AGE", "Nombre", 0},
    {"I_ENVIOS", "Envíos", widgets::ColumnTag::Entero},
    {"I_BULTOS", "Bultos", widgets::ColumnTag::Entero},
    {"F_PESO", "Peso", widgets::ColumnTag::Real},
};

const QString kInformeEnvPorAge = u"InfEnvPorAge"_s;
const QString kTeclasEnvPorAge = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
const QString kMarcarEnvPorAge = u"[Espacio] Marcar/Desmarcar"_s;

} // namespace

TfInfEnviosPorAgencia::TfInfEnviosPorAgencia(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfEnviosPorAgencia"_s);
    setWindowTitle(u"Detalle de envíos por agencia de cargo, origen o destino"_s);
    // Comes before creaRejilla, which binds the grid to this model's table.
    m_modelo = new ModeloEnviosPorAgencia(fcdmConsultas->tbEstEnviosPorAgencia, this);
    auto* fila = new QHBoxLayout(pnFiltro());
    m_fechas = new PaginaFechasEnvPorAge(pnFiltro());
    m_agencias = new PaginaAgenciasEnvPorAge(pnFiltro());
    fila->addWidget(m_fechas);
    fila->addWidget(m_agencias, 1);
    creaRejilla();
    // Built once the grid has its columns, since it is given that grid together with the names of
    // the fields to chart.
    m_grafico = new GraficoEstadistica(*grInfBase(), *grdInfBase(), *pnRejillas(), *pnFiltro(), u"V_COD_AGE"_s,
                                       {u"I_ENVIOS"_s, u"I_BULTOS"_s, u"F_PESO"_s});
    m_barra = m_grafico->CreaBarra(*this, u"barmngGrafico"_s, [this] { bbtnVerGraficoClick(); });
}

void TfInfEnviosPorAgencia::creaRejilla()
{
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(&m_modelo->Tabla());
    for (const ColumnaEnvPorAge& c : kColumnasEnvPorAge) {
        const QString campo = QString::fromUtf8(c.campo);
        vista->addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf8(c.titulo), c.tag);
    }
    // Each figure is summed twice: in the footer for the whole table, and in the group summary for
    // the rows of one group.
    for (const QString& campo : {u"I_ENVIOS"_s, u"I_BULTOS"_s, u"F_PESO"_s}) {
        widgets::GridColumn* columna = vista->columnByField(campo);
        vista->setFooterSummary(columna, widgets::SummaryKind::Sum);
        vista->addGroupSummary(columna, widgets::SummaryKind::Sum);
    }
    // A code cannot be added up, so this column counts instead.
    widgets::GridColumn* codigo = vista->columnByField(u"V_COD_AGE"_s);
    vista->setFooterSummary(codigo, widgets::SummaryKind::Count, u"Total: 0 agencia/s"_s);
    vista->addGroupSummary(codigo, widgets::SummaryKind::Count, u"Nº de agencias: 0"_s);
}

void TfInfEnviosPorAgencia::FormCreate()
{
    TfInfBase::FormCreate();
    const ListaConTodos& lista = m_agencias->Agencias;
    // Only branches whose B_ACTIVA is not 0 are loaded. The load goes first because the marking
    // below needs the items in place.
    lista.Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s, u"B_ACTIVA <> 0"_s);
    // The list as its box was kept, then the codes the profile kept checked again.
    MarcaListaChequeo(*lista.lista, lista.todos->isChecked());
    GuardaListaChequeo(*lista.lista, QString(), DirectorioUsuario(u"ini"_s));
}

void TfInfEnviosPorAgencia::FormShow()
{
    TfInfBase::FormShow();
    m_fechas->PasoMostrar();
    // Each showing starts without the chart, whatever was on view before.
    m_grafico->Oculta();
}

void TfInfEnviosPorAgencia::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    // Each choice by a name of its own, so that the profile tells them apart.
    for (widgets::RadioGroup* g : {m_fechas->rgBusqFecha, m_agencias->rgAge, m_agencias->rgMostrar})
        for (int i = 0; i < g->itemCount(); ++i) {
            // The name is the group's plus the index, so the second choice of a group named rgAge
            // becomes rgAge1. It follows the position: reordering the items changes which choice a
            // name stands for.
            g->button(i)->setObjectName(g->objectName() + QString::number(i));
            RegistraPropiedades(g->button(i), {u"checked"_s});
        }
    for (QCheckBox* c : {m_agencias->Agencias.todos, m_agencias->chbLocal, m_agencias->chbNac, m_agencias->chbReg})
        RegistraPropiedades(c, {u"checked"_s});
}

void TfInfEnviosPorAgencia::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    const QString marcar = kMarcarEnvPorAge + u", "_s + kTeclasEnvPorAge;
    QList<const QObject*> casillas = {m_agencias->chbLocal, m_agencias->chbReg, m_agencias->chbNac, m_agencias->Agencias.todos};
    for (widgets::RadioGroup* g : {m_fechas->rgBusqFecha, m_agencias->rgAge, m_agencias->rgMostrar}) {
        // The group is listed beside its buttons, so that both carry the hint.
        casillas += g;
        for (int i = 0; i < g->itemCount(); ++i)
            casillas += g->button(i);
    }
    for (const QObject* c : casillas)
        setAyudaTeclado(c, marcar);
    for (widgets::DateEdit* fecha : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(fecha, u"[F3] Buscar fecha, "_s + kTeclasEnvPorAge);
    setAyudaTeclado(m_agencias->Agencias.lista, kMarcarEnvPorAge + u", [Esc] Cerrar"_s);
}

void TfInfEnviosPorAgencia::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    // The chart would otherwise go on picturing the previous result.
    m_grafico->Oculta();
    dataset::MemTable& tabla = m_modelo->Tabla();
    tabla.disableControls();
    // The table's controls come back on every way out, a failing fetch included.
    const std::unique_ptr<dataset::MemTable, void (*)(dataset::MemTable*)> habilita(&tabla, [](dataset::MemTable* t) { t->enableControls(); });
    // A reference to the model's own filter: both pages write straight into it, and Consulta
    // builds the query from what they left there.
    FiltroEnviosPorAgencia& filtro = m_modelo->Filtro();
    m_fechas->Lee(filtro);
    m_agencias->Lee(filtro);
    const ConsultaEnviosPorAgencia consulta = m_modelo->Consulta();
    // A rejected filter shows its messages in order and leaves before Aplica; the guard above
    // still enables the controls again.
    if (!consulta.valida()) {
        for (const FilterMessage& m : consulta.mensajes)
            showFilterMessage(m);
        return;
    }
    // The date title and both limits go in with the query, so that the printed heading comes from
    // the model and not from date boxes edited since.
    m_modelo->Aplica(consulta, {TituloFechaEnviosPorAgencia(filtro.fecha), m_fechas->TextoDesde(), m_fechas->TextoHasta()});
}

void TfInfEnviosPorAgencia::bbtnVerGraficoClick()
{
    m_grafico->Muestra();
}

void TfInfEnviosPorAgencia::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    const dataset::MemTable& tabla = m_modelo->Tabla();
    // Applies to chart and report alike: a table that is closed or has no rows prints nothing.
    if (!tabla.isActive() || tabla.isEmpty())
        return;
    if (m_grafico->Mostrado()) {
        m_grafico->Imprime(this);
        return;
    }
    const ModeloEnviosPorAgencia::Textos& textos = m_modelo->TextosInforme();
    // Loaded before the texts are assigned, because they go into the memos of this report.
    CargaInforme(kInformeEnvPorAge, 0, false);
    AsignaTextoInforme(u"mMemoDesde"_s, textos.desde);
    AsignaTextoInforme(u"mMemoHasta"_s, textos.hasta);
    AsignaTextoInforme(u"mMemoFecha"_s, textos.fecha);
    ImprimeInforme(kInformeEnvPorAge, grdInfBase(), 0, false, true, true, true);
}
