/*
 * Runs the sack traceability report: three filter tabs fill the filter of one model, the model
 * builds and applies the query, and the grid shows the model's table. The constructor wires the
 * model, tabs, grid and filter bar in that order, because each later part uses an earlier one.
 * Applying the filter reads the tabs first and then asks the model for its query, which reaches
 * the table only when it is valid. Printing takes its heading texts from the model, and the
 * saved-filter buttons pass straight to the filter bar.
 */
#include "distribution/reports/TfInfTrazSacas.h"

#include "data/TfcdmConsultas.h"
#include "distribution/reports/ModeloInfTrazSacas.h"
#include "distribution/reports/PaginaAgenciaSacas.h"
#include "distribution/reports/PaginaFechasSacas.h"
#include "distribution/reports/PaginaOtrosSacas.h"
#include "base/DirectorioUsuario.h"
#include "base/appListasChequeo.h"
#include "framework/forms/BarraFiltrosUsuario.h"
#include "framework/forms/FiltrosUsuario.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TimeEdit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// One grid column: the field of the model's table, its heading and whether it starts visible. The
// texts are UTF-8, as the headings carry accents, and are decoded with fromUtf8.
struct ColumnaTrazSacas {
    const char* campo;
    const char* titulo;
    bool visible;
};

// The order here is the order of the columns in the grid. The prefix of the field name matters
// too, as creaRejilla picks the date and time format by it. The two courier columns are created
// but hidden.
constexpr ColumnaTrazSacas kColumnasTrazSacas[] = {
    {"V_COD_AGE", "Cód. agencia", true},
    {"V_NOM_AGE", "Agencia", true},
    {"V_ID_SACA", "Id. saca", true},
    {"V_DES_SACA", "Des. saca", true},
    {"V_COD_PUN_LEC", "Cód. punto lectura", true},
    {"V_DES_PUN_LEC", "Des. punto lectura", true},
    {"D_FEC_HORA_LEC", "Fecha/hora lectura", true},
    {"V_COD_USU_ALTA", "Cód. usuario alta", true},
    {"V_NOM_USU_ALTA", "Usuario alta", true},
    {"V_COD_AGE_ALTA", "Cód. agencia alta", true},
    {"V_NOM_AGE_ALTA", "Agencia alta", true},
    {"V_COD_REP_ALTA", "Cód. repartidor alta", false},
    {"V_NOM_REP_ALTA", "Repartidor alta", false},
    {"D_FEC_HORA_ALTA", "Fecha/hora alta", true},
};

// Used both to load the report and to print it, so the two calls cannot name different reports.
const QString kInformeTrazSacas = u"InfTrazSacas"_s;
const QString kTeclasTrazSacas = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

} // namespace

TfInfTrazSacas::TfInfTrazSacas(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfTrazSacas"_s);
    setWindowTitle(u"Informe de trazabilidad de sacas"_s);
    // The model has to exist before the tabs and the grid: the tabs' context refers to it and the
    // grid shows its table.
    m_modelo = new ModeloInfTrazSacas(fcdmConsultas->tbInfTrazSacas, this);

    auto* fila = new QHBoxLayout(pnFiltro());
    pcFiltros = new QTabWidget(pnFiltro());
    pcFiltros->setObjectName(u"pcFiltros"_s);
    const ContextoPagina<ModeloInfTrazSacas> contexto{*this, *m_modelo};
    m_fechas = new distribucion::PaginaFechasSacas(contexto, pcFiltros);
    m_agencias = new distribucion::PaginaAgenciaSacas(contexto, pcFiltros);
    m_otros = new distribucion::PaginaOtrosSacas(contexto, pcFiltros);
    // The tabs appear in this order. The list type is spelt out because the three pointers have
    // different types and the compiler could not deduce a common one.
    for (PaginaFormulario* p : std::initializer_list<PaginaFormulario*>{m_fechas, m_agencias, m_otros})
        p->AnadeA(*pcFiltros);
    fila->addWidget(pcFiltros, 1);
    creaRejilla();
    creaBarraFiltros();
}

TfInfTrazSacas::~TfInfTrazSacas() = default;

void TfInfTrazSacas::creaRejilla()
{
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(&m_modelo->Tabla());
    for (const ColumnaTrazSacas& c : kColumnasTrazSacas) {
        const QString campo = QString::fromUtf8(c.campo);
        // For example, D_FEC_HORA_LEC gets the date and time tag and V_COD_AGE gets none. A new
        // date column must keep the "D_" prefix to be formatted as one.
        const int tag = campo.startsWith(u"D_") ? widgets::ColumnTag::FechaHora : widgets::ColumnTag::None;
        // The column name joins the grid's name and the field, as in "grdInfBaseV_COD_AGE". Hidden
        // columns are added as well, so they exist in the view and only their visibility differs.
        vista->addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf8(c.titulo), tag)->setVisible(c.visible);
    }
    vista->setFooterSummary(vista->columnByField(u"V_COD_AGE"_s), widgets::SummaryKind::Count, u"Total: 0 saca/s"_s);
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de sacas: 0"_s);
}

// "Aplicar filtro:" with the user's filters, then the buttons that load, save and delete them.
void TfInfTrazSacas::creaBarraFiltros()
{
    barmngOtros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s, BarraFiltrosUsuario::Botones());
    m_barraFiltros = new BarraFiltrosUsuario(*this, *barmngOtros, u"barOtros"_s, u"cbFiltros"_s);
    // The combo belongs to the filter bar; this member is a second pointer to the same widget.
    cbFiltros = m_barraFiltros->Combo();
    // Ticked and unticked, "Todas" leaves every branch unmarked.
    m_barraFiltros->setReiniciaListas([this] {
        m_agencias->chbTodas()->setChecked(true);
        m_agencias->chbTodas()->setChecked(false);
    });
    m_barraFiltros->setRestauraListas([this](const QString& sufijo) {
        if (!m_agencias->chbTodas()->isChecked())
            GuardaListaChequeo(*m_agencias->chlbLista(), sufijo, DirectorioUsuario(u"ini"_s));
    });
}

FiltrosUsuario TfInfTrazSacas::Filtros() const
{
    return m_barraFiltros->Filtros();
}

// The branches are loaded before the list call below, which works on the items of that list.
void TfInfTrazSacas::FormCreate()
{
    TfInfBase::FormCreate();
    m_agencias->Carga();
    if (!m_agencias->chbTodas()->isChecked())
        GuardaListaChequeo(*m_agencias->chlbLista(), QString(), DirectorioUsuario(u"ini"_s));
}

// The window opens on the branch tab, although the dates tab is the first one added.
void TfInfTrazSacas::FormShow()
{
    TfInfBase::FormShow();
    pcFiltros->setCurrentWidget(m_agencias);
    m_fechas->PasoMostrar();
    m_barraFiltros->Ofrece();
}

void TfInfTrazSacas::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    for (widgets::DateEdit* fecha : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(fecha, u"[F3] Buscar fecha, "_s + kTeclasTrazSacas);
    // Time editors and combos share no type the compiler could deduce, hence the explicit list of
    // QWidget pointers.
    for (QWidget* w : std::initializer_list<QWidget*>{m_fechas->teDe, m_fechas->teA, m_otros->cbbSacasLeidas, m_otros->cbbLeidaOtrasAgencias})
        setAyudaTeclado(w, kTeclasTrazSacas);
    setAyudaTeclado(m_agencias->chbTodas(), u"[Espacio] Marcar/Desmarcar, "_s + kTeclasTrazSacas);
    // The branch list and the grid have key texts of their own instead of the common one, since
    // their keys differ: the list's leaves out F5 and the grid's adds F4 for the column widths.
    setAyudaTeclado(m_agencias->chlbLista(), u"[Espacio] Marcar/Desmarcar, [Esc] Cerrar"_s);
    setAyudaTeclado(grInfBase(), u"[F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s);
}

void TfInfTrazSacas::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    // The combos are registered by position and not by text, so reordering their entries changes
    // what a remembered index selects.
    for (QComboBox* combo : {m_otros->cbbSacasLeidas, m_otros->cbbLeidaOtrasAgencias})
        RegistraPropiedades(combo, {u"currentIndex"_s});
    // Property names are case-sensitive in Qt: "Date" here and "time" below must match the
    // properties of each editor exactly.
    for (widgets::DateEdit* fecha : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        RegistraPropiedades(fecha, {u"Date"_s});
    for (widgets::TimeEdit* hora : {m_fechas->teDe, m_fechas->teA})
        RegistraPropiedades(hora, {u"time"_s});
    RegistraPropiedades(m_agencias->chbTodas(), {u"checked"_s});
}

void TfInfTrazSacas::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    // This is the model's own filter, taken by reference. The three tabs write into it and
    // Consulta, which takes no arguments, builds the query from the result, so all of them must be
    // read first.
    FiltroInfTrazSacas& filtro = m_modelo->Filtro();
    m_fechas->Lee(filtro);
    m_agencias->Lee(filtro);
    m_otros->Lee(filtro);
    const QueryFragment consulta = m_modelo->Consulta();
    // An invalid query shows its messages and stops here; Aplica is not called, so the model is
    // not given the new period.
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    // The period also goes as the text shown in the editors, next to the query it belongs to, and
    // the printed heading later asks the model for these texts.
    m_modelo->Aplica(consulta, m_fechas->cdeDesde->lineEdit()->text(), m_fechas->cdeHasta->lineEdit()->text(), m_fechas->teDe->text(),
                     m_fechas->teA->text());
}

void TfInfTrazSacas::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    // The report must be loaded before its texts are assigned, and the texts assigned before it is
    // printed.
    CargaInforme(kInformeTrazSacas, 0, false);
    // The heading comes from the model and not from the editors, so dates changed since the last
    // applied filter do not appear over rows they did not select.
    AsignaTextoInforme(u"mMemoDesde"_s, m_modelo->TextoDesde());
    AsignaTextoInforme(u"mMemoHasta"_s, m_modelo->TextoHasta());
    AsignaTextoInforme(u"mMemoDe"_s, m_modelo->TextoDe());
    AsignaTextoInforme(u"mMemoA"_s, m_modelo->TextoA());
    AsignaTextoInforme(u"mMemoFecha"_s, QString());
    ImprimeInforme(kInformeTrazSacas, grdInfBase(), 0, false, true, true, true);
}

void TfInfTrazSacas::bbtnGuardarFiltroClick()
{
    m_barraFiltros->bbtnGuardarFiltroClick();
}

void TfInfTrazSacas::bbtnCargarFiltroClick()
{
    m_barraFiltros->bbtnCargarFiltroClick();
}

void TfInfTrazSacas::bbtnBorrarFiltroClick()
{
    m_barraFiltros->bbtnBorrarFiltroClick();
}
