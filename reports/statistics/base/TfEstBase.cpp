/*
 * Builds the common window of the pivot statistics and runs its commands. The bar sends each
 * command by name to onBarCommand, which either triggers an action of the pivot or calls one of
 * the click methods. Changes come back through the pivot's signals: moving, resizing or filtering
 * fields drops the chart, and a change of the pivot decides again which commands are enabled.
 * Printing, preview and setup go to one of two printers, chosen by the current tab. MuestraGrafico
 * links the chart to the pivot and OcultaGrafico releases it.
 */
#include "reports/statistics/base/TfEstBase.h"

#include "base/gorbStrs.h"
#include "framework/forms/BarraInforme.h"
#include "framework/forms/GraficoEstadistica.h"
#include "framework/forms/ImpresoraHoja.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/ComponentPrinter.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/ChartView.h"
#include "platform/widgets/ExportSheet.h"
#include "platform/widgets/PivotFilterDialog.h"
#include "platform/widgets/PivotGrid.h"

#include <QtGui/QAction>
#include <QtWidgets/QFrame>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using widgets::BarItem;
using widgets::barItem;

TfEstBase::TfEstBase(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fEstBase"_s);
    setWindowTitle(u"Estadísticas"_s);
    setMinimumSize(764, 569);

    // The bar's builder returns the content panel, its layout and the bar manager; the callback
    // brings each command's name to onBarCommand.
    const BarraInforme barra = CreaBarraInforme(*this, u"pnContenidoEstBase"_s, u"barmngEstBase"_s, partesBarra(),
                                                [this](const QString& name) { onBarCommand(name); });
    QWidget* contenido = barra.contenido;
    QVBoxLayout* layout = barra.layout;
    m_barmngEstBase = barra.barras;

    auto* pnResultados = new QFrame(contenido);
    pnResultados->setObjectName(u"pnResultados"_s);
    auto* resultados = new QVBoxLayout(pnResultados);
    resultados->setContentsMargins(0, 0, 0, 0);
    m_pcResultados = new QTabWidget(pnResultados);
    m_pcResultados->setObjectName(u"pcResultados"_s);
    resultados->addWidget(m_pcResultados);
    layout->addWidget(pnResultados, 1);

    // Created without a parent: addTab below hands the page over to the tab widget, which then
    // owns it. The chart's page is made the same way.
    m_tsGrid = new QWidget;
    m_tsGrid->setObjectName(u"tsGrid"_s);
    auto* datos = new QVBoxLayout(m_tsGrid);
    datos->setContentsMargins(0, 0, 0, 0);
    datos->setSpacing(0);
    m_pgrdbEstBase = new widgets::PivotGrid(m_tsGrid);
    m_pgrdbEstBase->setObjectName(u"pgrdbEstBase"_s);
    // Tab leaves the pivot for the filter, as in every other window; the arrows move in it.
    m_pgrdbEstBase->view()->setTabKeyNavigation(false);
    // Built empty, its best widths fit the captions only: the first rows it shows fit it again.
    m_pgrdbEstBase->setFitOnFirstRows(true);
    // The stretch of 1 gives the pivot the height that the fixed filter panel leaves.
    datos->addWidget(m_pgrdbEstBase, 1);
    m_pnFiltro = new QFrame(m_tsGrid);
    m_pnFiltro->setObjectName(u"pnFiltro"_s);
    m_pnFiltro->setFrameShape(QFrame::StyledPanel);
    m_pnFiltro->setFixedHeight(75);
    datos->addWidget(m_pnFiltro);
    m_pcResultados->addTab(m_tsGrid, u"Datos"_s);

    m_tsGrafico = new QWidget;
    m_tsGrafico->setObjectName(u"tsGrafico"_s);
    auto* grafico = new QVBoxLayout(m_tsGrafico);
    grafico->setContentsMargins(0, 0, 0, 0);
    m_grEstBase = new QWidget(m_tsGrafico);
    m_grEstBase->setObjectName(u"grEstBase"_s);
    auto* rejilla = new QVBoxLayout(m_grEstBase);
    rejilla->setContentsMargins(0, 0, 0, 0);
    m_grchEstBase = new widgets::ChartView(m_grEstBase);
    m_grchEstBase->setObjectName(u"grchEstBase"_s);
    m_grchEstBase->setDiagram(widgets::ChartView::Diagram::Column);
    rejilla->addWidget(m_grchEstBase);
    grafico->addWidget(m_grEstBase, 1);
    m_trbGrafico = new QSlider(Qt::Horizontal, m_tsGrafico);
    m_trbGrafico->setObjectName(u"trbGrafico"_s);
    // The slider is set up before its signal is connected further down, so these values do not
    // reach the chart.
    m_trbGrafico->setMinimum(1);
    m_trbGrafico->setMaximum(GraficoEstadistica::kCategoriasPorPagina);
    m_trbGrafico->setValue(GraficoEstadistica::kCategoriasPorPagina);
    m_trbGrafico->setTickPosition(QSlider::TicksBelow);
    m_trbGrafico->setTickInterval(1);
    grafico->addWidget(m_trbGrafico);
    m_pcResultados->addTab(m_tsGrafico, u"Gráfico"_s);
    // The chart's tab has index 1 because it was added second. The other methods use that number
    // too, so a tab inserted before it would break them.
    m_pcResultados->setTabVisible(1, false);
    setContenido(contenido);

    m_priPivot = new ImpresoraHoja(this);
    m_priPivot->setObjectName(u"priPivotGridPivotLnk"_s);
    m_priGrafico = new reporting::ComponentPrinter(this);
    m_priGrafico->setObjectName(u"priPivotGridGridLnk"_s);
    m_priGrafico->setDocumentName(u"Gráfico"_s);

    // The slider's value is the number of categories on one page of the chart.
    connect(m_trbGrafico, &QSlider::valueChanged, m_grchEstBase, &widgets::ChartView::setCategoriesPerPage);
    // Any change of the pivot by the user hides the chart.
    connect(m_pgrdbEstBase, &widgets::PivotGrid::fieldPosChanged, this, [this] { OcultaGrafico(); });
    connect(m_pgrdbEstBase, &widgets::PivotGrid::fieldSizeChanged, this, [this] { OcultaGrafico(); });
    connect(m_pgrdbEstBase, &widgets::PivotGrid::filterChanged, this, [this] { OcultaGrafico(); });
    connect(m_pgrdbEstBase, &widgets::PivotGrid::changed, this, &TfEstBase::actualizaComandos);
    // The pivot is still empty here, so this first call starts the data commands disabled.
    actualizaComandos();
}

TfEstBase::~TfEstBase() = default;

// The names are the keys that onBarCommand looks up: a button whose name is missing there does
// nothing when pressed, and actualizaComandos finds three of these by name.
PartesBarraInforme TfEstBase::partesBarra()
{
    using K = BarItem::Kind;
    const QString rejilla = u"bbtnRejilla"_s;
    return {
        .consulta =
            {
                barItem(u"bbtnVerGrafico"_s, K::Button, {}, u"Ver Gráfico"_s),
                barItem(u"bbtnImprimir"_s, K::Button, {}, u"Imprimir"_s),
                barItem(u"bbtnConfPagina"_s, K::Button, {}, u"Configuración de página"_s),
                barItem(u"bbtnVistaPrevia"_s, K::Button, {}, u"Vista previa de la impresión"_s),
                barItem(u"bbtnConfigDoc"_s, K::Button, {}, u"Configuración del documento"_s),
            },
        .filtroAvanzado = u"bbtnFiltroAV"_s,
        .rejilla =
            {
                barItem(u"bbtnColapsar"_s, K::Button, rejilla, u"Colapsar Todo"_s),
                barItem(u"bbtnExpandir"_s, K::Button, rejilla, u"Expandir Todo"_s),
                barItem(u"bbtnAjustarAncAdec"_s, K::CheckButton, rejilla, u"Ajustar al ancho más adecuado [F4]"_s),
            },
        .finales = {},
    };
}

// --- create and show ---

void TfEstBase::FormCreate()
{
    m_pgrdbEstBase->applyBestFit();
    TfFormBase::FormCreate();
}

void TfEstBase::FormShow()
{
    TfFormBase::FormShow();
    // The window is as wide as its bar, so that no command hides behind the bar's extension.
    if (QToolBar* barra = m_barmngEstBase->bar(u"barBotones"_s); barra && !isMaximized()) {
        // Window width minus bar width is what the frame around the bar takes, and it is added to
        // the width the bar asks for. With a hint of 900, a window of 800 and a bar of 790, the
        // result is 910 and the window grows; with a hint of 700 it is 710, and the window keeps
        // its 800.
        if (const int ancho = barra->sizeHint().width() + width() - barra->width(); ancho > width())
            resize(ancho, height());
    }
    m_pcResultados->setTabVisible(1, false);
    m_pcResultados->setCurrentWidget(m_tsGrid);
    actualizaComandos();
}

void TfEstBase::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(m_pgrdbEstBase, u"[F5] Aplicar filtro, [F4] Autoajustar ancho columnas, "_s + rsgTeclasCerrar.text());
}

// --- chart ---

bool TfEstBase::GraficoMostrado() const
{
    // Both are required: a visible tab whose chart is not linked does not count as shown.
    return m_pcResultados->isTabVisible(1) && m_grchEstBase->isLinked();
}

void TfEstBase::OcultaGrafico()
{
    m_grchEstBase->unlink();
    // The data tab is made current before the chart's tab is hidden, so that the page being hidden
    // is not the one in view.
    m_pcResultados->setCurrentWidget(m_tsGrid);
    m_pcResultados->setTabVisible(1, false);
}

void TfEstBase::MuestraGrafico()
{
    // Linked first, so that the tab does not appear with an unlinked chart.
    m_grchEstBase->linkPivot(m_pgrdbEstBase);
    m_pcResultados->setTabVisible(1, true);
    m_pcResultados->setCurrentWidget(m_tsGrafico);
}

// --- commands ---

bool TfEstBase::PivotConDatos() const
{
    // Ends at the first row that is not a total. A pivot without rows skips the loop and counts as
    // having no data.
    for (int fila = 0; fila < m_pgrdbEstBase->rowCount(); ++fila)
        if (!m_pgrdbEstBase->isTotalRow(fila))
            return true;
    return false;
}

void TfEstBase::actualizaComandos()
{
    const bool datos = PivotConDatos();
    // The action found is used directly, so these names must exist on the bar. Page setup,
    // document setup and the filter commands are left alone and work on an empty pivot.
    for (const QString& nombre : {u"bbtnVerGrafico"_s, u"bbtnImprimir"_s, u"bbtnVistaPrevia"_s})
        m_barmngEstBase->action(nombre)->setEnabled(datos);
}

bool TfEstBase::enDatos() const
{
    // Asks which tab is current, not whether the chart is shown: with the chart linked but the
    // data tab in front, printing takes the pivot.
    return m_pcResultados->currentWidget() != m_tsGrafico;
}

void TfEstBase::onBarCommand(const QString& name)
{
    // The exports and the best widths are the pivot menu's.
    static const QHash<QString, QString> pivot{
        {u"bbtnExpExcel"_s, u"acExpExcelPivot"_s},
        {u"bbtnExpHtml"_s, u"acExpHTMLPivot"_s},
        {u"bbtnExpTexto"_s, u"acExpTextoPivot"_s},
        {u"bbtnExpXML"_s, u"acExpXMLPivot"_s},
        {u"bbtnAjustarAncAdec"_s, u"acAjustarAncAdecPivot"_s},
    };
    // A name that is not in the table yields an empty string, which sends it on to the window's
    // own commands.
    if (const QString accionPivot = pivot.value(name); !accionPivot.isEmpty()) {
        // A pivot command ends here even if no such action is found; it does not fall through to
        // the second table.
        if (QAction* a = accion(accionPivot))
            a->trigger();
        return;
    }
    // Calls through a member pointer still dispatch virtually, so bbtnAplicarFiltroClick reaches
    // the override of the derived window.
    static const QHash<QString, void (TfEstBase::*)()> commands{
        {u"bbtnAplicarFiltro"_s, &TfEstBase::bbtnAplicarFiltroClick},
        {u"bbtnVerGrafico"_s, &TfEstBase::bbtnVerGraficoClick},
        {u"bbtnImprimir"_s, &TfEstBase::bbtnImprimirClick},
        {u"bbtnConfPagina"_s, &TfEstBase::bbtnConfPaginaClick},
        {u"bbtnVistaPrevia"_s, &TfEstBase::bbtnVistaPreviaClick},
        {u"bbtnConfigDoc"_s, &TfEstBase::bbtnConfigDocClick},
        {u"bbtnFiltroAV"_s, &TfEstBase::bbtnFiltroAVClick},
        {u"bbtnBorraFiltros"_s, &TfEstBase::bbtnBorraFiltrosClick},
        {u"bbtnColapsar"_s, &TfEstBase::bbtnColapsarClick},
        {u"bbtnExpandir"_s, &TfEstBase::bbtnExpandirClick},
        {u"bbtnCerrar"_s, &TfEstBase::bbtnCerrarClick},
    };
    // An unknown name gives a null member pointer and is ignored.
    if (auto command = commands.value(name))
        (this->*command)();
}

void TfEstBase::bbtnAplicarFiltroClick()
{
    OcultaGrafico();
}

void TfEstBase::bbtnVerGraficoClick()
{
    // Checked here as well as on the button, because the method is public and can be called
    // without it.
    if (!PivotConDatos())
        return;
    // Shown first, because the category count is read from the chart once it is linked.
    MuestraGrafico();
    const int categorias = m_grchEstBase->categoryCount();
    // The lower bound keeps the maximum from falling under the slider's minimum of 1 when there
    // are no categories. With 4 categories and the slider at 6, Qt lowers it to 4, and
    // valueChanged passes the 4 to the chart.
    m_trbGrafico->setMaximum(std::max(1, categorias));
    if (categorias >= GraficoEstadistica::kMinimoPaginado) {
        m_trbGrafico->setValue(GraficoEstadistica::kCategoriasPorPagina);
        // Set directly too, since the slider emits no signal when it already stands at this value.
        m_grchEstBase->setCategoriesPerPage(GraficoEstadistica::kCategoriasPorPagina);
    }
}

void TfEstBase::bbtnImprimirClick()
{
    if (!PivotConDatos())
        return;
    if (enDatos()) {
        // The title is read at each print, so a derived window's own title names the document; the
        // chart's name was fixed in the constructor.
        m_priPivot->setDocumentName(windowTitle());
        m_priPivot->imprime(m_pgrdbEstBase->exportSheet(), this);
    } else {
        m_priGrafico->print(*m_grchEstBase, this);
    }
}

void TfEstBase::bbtnConfPaginaClick()
{
    // No data is needed to set up a page, so there is no check of the pivot here.
    if (enDatos())
        m_priPivot->configuraPagina(this);
    else
        m_priGrafico->pageSetup(this);
}

void TfEstBase::bbtnVistaPreviaClick()
{
    if (!PivotConDatos())
        return;
    if (enDatos()) {
        m_priPivot->setDocumentName(windowTitle());
        // The sheet is exported anew for each call and so shows the pivot as it stands now.
        m_priPivot->vistaPrevia(m_pgrdbEstBase->exportSheet(), this);
    } else {
        m_priGrafico->preview(*m_grchEstBase, this);
    }
}

void TfEstBase::bbtnConfigDocClick()
{
    if (enDatos())
        m_priPivot->configuraDocumento(this);
    else
        m_priGrafico->documentSetup(this);
}

void TfEstBase::bbtnFiltroAVClick()
{
    // A filter change that the pivot signals hides the chart through the connection made in the
    // constructor.
    widgets::PivotFilterDialog::edit(*m_pgrdbEstBase, this);
}

void TfEstBase::bbtnBorraFiltrosClick()
{
    // Clears the pivot's own filter; the controls on the filter panel keep their values and
    // nothing is fetched.
    m_pgrdbEstBase->clearFilter();
}

void TfEstBase::bbtnColapsarClick()
{
    m_pgrdbEstBase->collapseAll();
}

void TfEstBase::bbtnExpandirClick()
{
    m_pgrdbEstBase->expandAll();
}

void TfEstBase::bbtnCerrarClick()
{
    close();
}
