/*
 * Runs the production statistics form. The constructor wires the model to two shared tables, then
 * the filter pages, the grids and the chart, in that order because the later parts use the earlier
 * ones. Applying the filter reads both pages into the model's filter, builds the query and, if it
 * is valid, has the model fetch production and charges, which the grid views show. Printing works
 * from the rows and texts of that last fetch, as a chart or as a report depending on what is on
 * show.
 */
#include "reports/statistics/production/TfInfProduccion.h"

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
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridHeader.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"
#include "reports/statistics/production/ModeloProduccion.h"
#include "reports/statistics/production/PaginasProduccion.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSlider>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace informes;

namespace {

struct ColumnaProduccion {
    const char* campo;
    const char* titulo;
    int tag;
};

// The field names are also keys: the summaries and the hidden column are looked up by them through
// columnByField, so a field renamed here must be renamed there too.
constexpr ColumnaProduccion kColumnasProduccion[] = {
    {"V_COD_AGE_CARGO", "Código", 0},
    {"LV_NOM_AGE", "Nombre ", 0},
    {"F_PESO_ENV", "Kilos ", widgets::ColumnTag::Real},
    {"F_REEMBOLSO", "Reembolso ", widgets::ColumnTag::Moneda},
    {"F_PORTE_DEB", "Portes Debidos ", widgets::ColumnTag::Moneda},
    {"F_PRECIO_ENV", "Precio base", widgets::ColumnTag::Moneda},
    {"F_PRECIO_INC", "Precio incremento ", widgets::ColumnTag::Moneda},
    {"CF_TOTAL_ENVIOS", "Total envíos", widgets::ColumnTag::Moneda},
    {"I_NUM_ENV", "Nº envíos ", widgets::ColumnTag::Entero},
    {"F_TOTAL_CARGOS", "Total cargos", widgets::ColumnTag::Moneda},
};

constexpr ColumnaProduccion kColumnasCargos[] = {
    {"V_COD_TIPO_CAR", "Tipo cargo", 0},
    {"LV_DES_CARGOS", "Descripción", 0},
    {"F_UNIDADES", "Unidades", widgets::ColumnTag::Real},
    {"F_TOTAL", "Total", widgets::ColumnTag::Moneda},
};

const QString kInformeProduccion = u"InfProduccion"_s;
const QString kTeclasProduccion = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
const QString kMarcarProduccion = u"[Espacio] Marcar/Desmarcar"_s;

} // namespace

TfInfProduccion::TfInfProduccion(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfProduccion"_s);
    setWindowTitle(u"Estadística de producción"_s);
    // The tables belong to fcdmConsultas and the model just holds references to them, so they must
    // outlive this form; the model itself is a child of the form.
    m_modelo = new ModeloProduccion(fcdmConsultas->tbEstProduccionLiq, fcdmConsultas->tbEstProduccionCargos, this);
    auto* fila = new QHBoxLayout(pnFiltro());
    m_fechas = new PaginaFechasProduccion(pnFiltro());
    m_agencias = new PaginaAgenciasProduccion(pnFiltro());
    fila->addWidget(m_fechas);
    fila->addWidget(m_agencias, 1);
    creaRejillas();
    m_grafico = new GraficoEstadistica(*grInfBase(), *grdInfBase(), *pnRejillas(), *pnFiltro(), u"V_COD_AGE_CARGO"_s,
                                       {u"F_PESO_ENV"_s, u"F_REEMBOLSO"_s, u"F_PORTE_DEB"_s, u"F_PRECIO_ENV"_s, u"F_PRECIO_INC"_s,
                                        u"F_TOTAL_CARGOS"_s, u"CF_TOTAL_ENVIOS"_s, u"I_NUM_ENV"_s});
    // Captions pair with the chart's fields by position, eight of each. The order is not the
    // grid's: F_TOTAL_CARGOS comes sixth here, before CF_TOTAL_ENVIOS, while the grid has it last.
    m_grafico->AsignaTitulos({u"Kilos"_s, u"Reembolso"_s, u"Portes debidos"_s, u"Precio base"_s, u"Precio incremento"_s, u"Total cargos"_s,
                              u"Total envíos"_s, u"Nº de envíos"_s});
    m_barra = m_grafico->CreaBarra(*this, u"barmngGrafico"_s, [this] { bbtnVerGraficoClick(); });
}

// Fills the inherited main view with the production and hangs a new view for the charges as a
// level below it. Needs the model, so it runs after the model is created.
void TfInfProduccion::creaRejillas()
{
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(&m_modelo->Produccion());
    for (const ColumnaProduccion& c : kColumnasProduccion) {
        const QString campo = QString::fromUtf8(c.campo);
        vista->addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf8(c.titulo), c.tag);
    }
    // Hidden rather than left out: the field is one of the chart's values, and the view still has
    // a column for it. It gets no footer sum below.
    vista->columnByField(u"F_TOTAL_CARGOS"_s)->setVisible(false);
    for (const QString& campo : {u"F_PESO_ENV"_s, u"F_REEMBOLSO"_s, u"F_PORTE_DEB"_s, u"F_PRECIO_ENV"_s, u"F_PRECIO_INC"_s,
                                 u"CF_TOTAL_ENVIOS"_s, u"I_NUM_ENV"_s})
        vista->setFooterSummary(vista->columnByField(campo), widgets::SummaryKind::Sum);

    // The charges of each branch under it, read only.
    m_cargos = new widgets::GridTableView;
    m_cargos->setObjectName(u"grdInfBaseCargos"_s);
    m_cargos->setTable(&m_modelo->Cargos());
    widgets::GridTableView::Options opciones = m_cargos->options();
    opciones.editing = opciones.appending = opciones.inserting = opciones.deleting = false;
    opciones.cellSelect = false;
    m_cargos->setOptions(opciones);
    m_cargos->setGroupByBoxVisible(false);
    m_cargos->setColumnAutoWidth(false);
    m_cargos->setNavigatorVisible(false);
    m_cargos->setFilterRowVisible(false);
    const QFontMetrics titulos(m_cargos->header()->font());
    for (const ColumnaProduccion& c : kColumnasCargos) {
        const QString campo = QString::fromUtf8(c.campo);
        const QString titulo = QString::fromUtf8(c.titulo);
        widgets::GridColumn* columna = m_cargos->addColumn(u"grdInfBaseCargos"_s + campo, campo, titulo, c.tag);
        // Widens a column to its caption plus 16 pixels, never narrowing it: with a 60 pixel
        // caption, a 50 pixel column becomes 76 and a 100 pixel one stays at 100.
        columna->setWidth(qMax(columna->width(), titulos.horizontalAdvance(titulo) + 16));
    }
    m_nivelCargos = grInfBase()->addLevel(m_cargos, u"grlInfBaseCargos"_s, u"Cargos"_s, grlInfBase());
}

void TfInfProduccion::FormCreate()
{
    TfInfBase::FormCreate();
    const ListaConTodos& lista = m_agencias->AgenciasCargo;
    // Loads the active branches alone, and before the marking below, which works on the entries
    // already in the list.
    lista.Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s, u"B_ACTIVA <> 0"_s);
    // The list as its box was kept, then the codes the profile kept checked again.
    MarcaListaChequeo(*lista.lista, lista.todos->isChecked());
    GuardaListaChequeo(*lista.lista, QString(), DirectorioUsuario(u"ini"_s));
}

void TfInfProduccion::FormShow()
{
    TfInfBase::FormShow();
    m_fechas->PasoMostrar();
    // The form starts on the table each time it is shown, even if it was closed with the chart
    // open.
    m_grafico->Oculta();
}

// Closes the charges before the production they are linked to, the detail ahead of its master. The
// check on isActive covers a form closed before any filter was applied.
void TfInfProduccion::FormClose()
{
    TfInfBase::FormClose();
    for (dataset::MemTable* t : {&m_modelo->Cargos(), &m_modelo->Produccion()})
        if (t->isActive())
            t->close();
}

void TfInfProduccion::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    // Keeps the "Todas" box between sessions; FormCreate reads its state to mark the list.
    RegistraPropiedades(m_agencias->AgenciasCargo.todos, {u"checked"_s});
}

void TfInfProduccion::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    for (widgets::DateEdit* fecha : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(fecha, u"[F3] Buscar fecha, "_s + kTeclasProduccion);
    setAyudaTeclado(m_grafico->trbGrafico(), kTeclasProduccion);
    setAyudaTeclado(m_agencias->AgenciasCargo.todos, kMarcarProduccion + u", "_s + kTeclasProduccion);
    setAyudaTeclado(m_agencias->AgenciasCargo.lista, kMarcarProduccion + u", [Esc] Cerrar"_s);
}

// An invalid filter shows its messages and leaves before the model is touched, so the rows and
// print texts of the previous query remain, though the chart has already been hidden.
void TfInfProduccion::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    m_grafico->Oculta();
    dataset::MemTable& tabla = m_modelo->Produccion();
    tabla.disableControls();
    // The table's controls come back on every way out, a failing fetch included.
    const std::unique_ptr<dataset::MemTable, void (*)(dataset::MemTable*)> habilita(&tabla, [](dataset::MemTable* t) { t->enableControls(); });
    // This is the model's own filter, not a copy, so what the pages write stays there even when
    // the query turns out invalid.
    FiltroProduccion& filtro = m_modelo->Filtro();
    m_fechas->Lee(filtro);
    m_agencias->Lee(filtro);
    const ConsultaProduccion consulta = ConsultaInfProduccion(filtro);
    if (!consulta.valida()) {
        for (const FilterMessage& m : consulta.mensajes)
            showFilterMessage(m);
        return;
    }
    // The dates are taken as the boxes show them now and stored with the rows. Editing the boxes
    // later without applying leaves the printed range matching the printed data.
    m_modelo->Aplica(consulta, {u"Fecha envío"_s, m_fechas->cdeDesde->lineEdit()->text(), m_fechas->cdeHasta->lineEdit()->text()});
}

void TfInfProduccion::bbtnVerGraficoClick()
{
    m_grafico->Muestra();
}

void TfInfProduccion::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    const dataset::MemTable& tabla = m_modelo->Produccion();
    // Nothing is printed until a filter has been applied and has brought rows; the open check
    // comes first, so emptiness is asked of an open table alone.
    if (!tabla.isActive() || tabla.isEmpty())
        return;
    // The chart, when on show, is printed in place of the report, and the date texts below are not
    // used for it.
    if (m_grafico->Mostrado()) {
        m_grafico->Imprime(this);
        return;
    }
    const ModeloProduccion::Textos& textos = m_modelo->TextosInforme();
    // The text assignments that follow name a memo but no report, so they depend on this load
    // coming first.
    CargaInforme(kInformeProduccion, 0, false);
    AsignaTextoInforme(u"mMemoDesde"_s, textos.desde);
    AsignaTextoInforme(u"mMemoHasta"_s, textos.hasta);
    AsignaTextoInforme(u"mMemoFecha"_s, textos.fecha);
    // Each branch's page with its own charges: the charges follow the production's current row.
    ImprimeInforme(kInformeProduccion, grdInfBase(), 0, false, true, true, false);
}
