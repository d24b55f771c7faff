/*
 * Builds the screen that lists readings per branch, with volumes and weights, as a grid or a
 * chart. A readings page and a branches page fill the model's filter, and the model refills the
 * table from the query it builds. The grid and the chart share one table and one list of numeric
 * fields, so they present the same figures. Printing follows whichever of the two is on display.
 */
#include "distribution/reports/TfInfLecturasPorAgencia.h"

#include "data/TfcdmConsultas.h"
#include "framework/forms/GraficoEstadistica.h"
#include "distribution/reports/ModeloInfLecturasPorAgencia.h"
#include "framework/forms/PaginaAgenciasEst.h"
#include "distribution/reports/PaginaFiltroLecturas.h"
#include "framework/forms/gorbInformes.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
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

// A column here needs no display tag or visibility flag: addColumn is called without a tag and no
// column is hidden.
struct ColumnaLecturasAge {
    const char* campo;
    const char* titulo;
};

// The array reads from left to right, and that is the order in which the columns are added.
// V_COD_AGE and V_NOM_AGE identify the branch; the other seven are numeric and reappear in
// kSeriesLecturasAge.
constexpr ColumnaLecturasAge kColumnasLecturasAge[] = {
    {"V_COD_AGE", "Código agencia"},   {"V_NOM_AGE", "Nombre agencia"},   {"I_LECTURAS", "Lecturas"},
    {"I_LECTURAS_ENVIOS", "Lecturas envíos"}, {"I_LECTURAS_BULTOS", "Lecturas bultos"}, {"F_PESO_ORI", "Peso origen"},
    {"F_PESO_VOLPES", "Peso sorter"},  {"F_M3_ORIGEN", "M3 origen"},      {"F_M3_VOLPES", "M3 sorter"},
};

// Used twice: as the chart's series and as the columns that get totals. Each name must also be in
// the column array, because creaRejilla looks it up in the view.
const QStringList kSeriesLecturasAge = {u"I_LECTURAS"_s,    u"I_LECTURAS_ENVIOS"_s, u"I_LECTURAS_BULTOS"_s, u"F_PESO_ORI"_s,
                                        u"F_PESO_VOLPES"_s, u"F_M3_ORIGEN"_s,       u"F_M3_VOLPES"_s};

const QString kInformeLecturasAge = u"EstLectPorAge"_s;
const QString kTeclasLecturasAge = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

} // namespace

// Needs fcdmConsultas to exist already, as the model is given its table. The grid comes after the
// model, and the chart helper after the grid.
TfInfLecturasPorAgencia::TfInfLecturasPorAgencia(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfLecturasPorAgencia"_s);
    setWindowTitle(u"Detalle de lecturas por agencia"_s);
    m_modelo = new ModeloInfLecturasPorAgencia(fcdmConsultas->tbEstLecturasPorAgencia, this);

    auto* fila = new QHBoxLayout(pnFiltro());
    pcFiltros = new QTabWidget(pnFiltro());
    pcFiltros->setObjectName(u"pcFiltros"_s);
    m_filtro = new distribucion::PaginaFiltroLecturas(pcFiltros);
    m_agencias = new PaginaAgenciasEst({*this, false}, pcFiltros);
    for (PaginaFormulario* p : std::initializer_list<PaginaFormulario*>{m_filtro, m_agencias})
        p->AnadeA(*pcFiltros);
    fila->addWidget(pcFiltros, 1);
    creaRejilla();
    // The helper receives the view with its columns in place, the branch code as the label field
    // and the seven numeric fields as series.
    m_grafico = new GraficoEstadistica(*grInfBase(), *grdInfBase(), *pnRejillas(), *pnFiltro(), u"V_COD_AGE"_s, kSeriesLecturasAge);

    // The bar is made by the chart helper, whose button calls back into this form; m_otros just
    // keeps a pointer to it.
    m_otros = m_grafico->CreaBarra(*this, u"barmngOtros"_s, [this] { bbtnVerGraficoClick(); });
}

// Joins the view to the model's table, then adds columns, formats and totals in that order, since
// the last two find columns by field.
void TfInfLecturasPorAgencia::creaRejilla()
{
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(&m_modelo->Tabla());
    for (const ColumnaLecturasAge& c : kColumnasLecturasAge) {
        const QString campo = QString::fromUtf8(c.campo);
        vista->addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf8(c.titulo));
    }
    // Four decimals keep small volumes readable: 0.0042 would be lost as 0.00 with two.
    for (const QString& campo : {u"F_M3_ORIGEN"_s, u"F_M3_VOLPES"_s})
        vista->columnByField(campo)->setDisplayFormat(u"0.0000"_s);
    vista->setFooterSummary(vista->columnByField(u"V_COD_AGE"_s), widgets::SummaryKind::Count, u"Total: 0 agencia/s"_s);
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de agencias: 0"_s);
    // Going through the series list gives a footer total and a group total to exactly the fields
    // that the chart can draw.
    for (const QString& campo : kSeriesLecturasAge) {
        widgets::GridColumn* columna = vista->columnByField(campo);
        vista->setFooterSummary(columna, widgets::SummaryKind::Sum);
        vista->addGroupSummary(columna, widgets::SummaryKind::Sum);
    }
}

// Loading the branches waits until the base class has done its own creation work.
void TfInfLecturasPorAgencia::FormCreate()
{
    TfInfBase::FormCreate();
    m_agencias->Carga();
}

// The readings page runs its show step and is selected each time the form appears.
void TfInfLecturasPorAgencia::FormShow()
{
    TfInfBase::FormShow();
    m_filtro->PasoMostrar();
    pcFiltros->setCurrentWidget(m_filtro);
}

// Gives the general key help to the whole filter panel, then replaces the wording for dates, the
// "all" box and the branch list. The branch list's text leaves out the next and previous keys.
void TfInfLecturasPorAgencia::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    for (QWidget* w : pnFiltro()->findChildren<QWidget*>())
        setAyudaTeclado(w, kTeclasLecturasAge);
    for (widgets::DateEdit* fecha : {m_filtro->cdeDesde, m_filtro->cdeHasta})
        setAyudaTeclado(fecha, u"[F3] Buscar fecha, "_s + kTeclasLecturasAge);
    setAyudaTeclado(m_agencias->chbTodas(), u"[Espacio] Marcar/Desmarcar, "_s + kTeclasLecturasAge);
    setAyudaTeclado(m_agencias->chlbLista(), u"[Espacio] Marcar/Desmarcar, [F5] Aplicar filtro, [Esc] Cerrar"_s);
    setAyudaTeclado(grInfBase(), u"[F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Esc] Cerrar"_s);
}

// Registers the checked state of the "all branches" box in addition to what the base class
// registers.
void TfInfLecturasPorAgencia::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    RegistraPropiedades(m_agencias->chbTodas(), {u"checked"_s});
}

// Hides the chart, gathers the filter and applies the query. The filter belongs to the model and
// is overwritten before validation, so a rejected query still leaves the new values in it.
void TfInfLecturasPorAgencia::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    m_grafico->Oculta();
    dataset::MemTable& tabla = m_modelo->Tabla();
    // Bound controls stay detached while the table is refilled, and the guard that follows
    // attaches them again when the method is left.
    tabla.disableControls();
    // The table's controls come back on every way out, a failing call included.
    const std::unique_ptr<dataset::MemTable, void (*)(dataset::MemTable*)> habilita(&tabla, [](dataset::MemTable* t) { t->enableControls(); });
    FiltroInfLecturasPorAgencia& filtro = m_modelo->Filtro();
    m_filtro->Lee(filtro);
    const SeleccionConTodos marcadas = m_agencias->Seleccion();
    filtro.todasAgencias = marcadas.todos;
    filtro.agencias = marcadas.codigos;
    const QueryFragment consulta = m_modelo->Consulta();
    // The report texts are replaced only when both dates are set and there is a branch choice.
    // With both dates present, the "all" box clear and no branch ticked, agencias is false and the
    // earlier texts remain.
    const bool fechas = filtro.desde && filtro.hasta;
    const bool agencias = filtro.todasAgencias || !filtro.agencias.isEmpty();
    if (fechas && agencias)
        m_modelo->setTextosInforme({m_filtro->TextoFecha(), m_filtro->TextoDesde(), m_filtro->TextoHasta(), m_filtro->TextoDe(),
                                    m_filtro->TextoA()});
    // Validity is judged separately from the texts above: a query that fails shows its messages
    // and the table is not refilled.
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    m_modelo->Aplica(consulta);
}

// Called by the button on the bar that m_grafico created.
void TfInfLecturasPorAgencia::bbtnVerGraficoClick()
{
    m_grafico->Muestra();
}

// Does nothing when the table is closed or has no rows. Otherwise it prints the chart if that is
// showing, and the tabular report if not.
void TfInfLecturasPorAgencia::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    const dataset::MemTable& tabla = m_modelo->Tabla();
    if (!tabla.isActive() || tabla.isEmpty())
        return;
    // The chart helper prints by itself, so the report layout is not loaded in this case.
    if (m_grafico->Mostrado()) {
        m_grafico->Imprime(this);
        return;
    }
    const ModeloInfLecturasPorAgencia::Textos& textos = m_modelo->TextosInforme();
    // The layout must be loaded before its five memos can be given the texts saved by the last
    // filter.
    CargaInforme(kInformeLecturasAge, 0, false);
    AsignaTextoInforme(u"mMemoFecha"_s, textos.fecha);
    AsignaTextoInforme(u"mMemoDesde"_s, textos.desde);
    AsignaTextoInforme(u"mMemoDe"_s, textos.de);
    AsignaTextoInforme(u"mMemoHasta"_s, textos.hasta);
    AsignaTextoInforme(u"mMemoA"_s, textos.a);
    // Holds back redrawing of the view during printing. The guard below calls endUpdate on leaving
    // the method, even by an exception, so every beginUpdate here has its match.
    grdInfBase()->beginUpdate();
    const std::unique_ptr<widgets::GridTableView, void (*)(widgets::GridTableView*)> suelta(grdInfBase(),
                                                                                           [](widgets::GridTableView* v) { v->endUpdate(); });
    ImprimeInforme(kInformeLecturasAge, grdInfBase(), 0, false, true, true, true);
}
