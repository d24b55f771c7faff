/*
 * Provides the common window of a report: a command bar, a results grid and a filter panel below
 * it. Bar commands arrive by name at onBarCommand, which runs a shared grid action or one of the
 * handlers here; those for grouping, filters and moving between records go on through comandoVista
 * to the active view. FormCreate sets the defaults, FormShow fits the panel and closes the results
 * table so the report opens empty, and FormClose closes it again. The applied filters may be kept
 * as JSON in m_jsonFiltros until the window closes.
 */
#include "framework/forms/TfInfBase.h"

#include "base/gorbStrs.h"
#include "base/gorbvisual.h"
#include "framework/forms/BarraInforme.h"
#include "framework/forms/ComandosRejilla.h"
#include "framework/forms/FiltrosJSON.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PivotGrid.h"

#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtWidgets/QFrame>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using widgets::BarItem;
using widgets::barItem;

TfInfBase::TfInfBase(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fInfBase"_s);
    setMinimumSize(772, 573);

    const BarraInforme barra = CreaBarraInforme(*this, u"pnContenidoInfBase"_s, u"barmngInfBase"_s, partesBarra(),
                                                [this](const QString& name) { onBarCommand(name); });
    QWidget* contenido = barra.contenido;
    QVBoxLayout* layout = barra.layout;
    m_barmngInfBase = barra.barras;
    // The check marks are refreshed whenever the menu is about to open, because the states they
    // mirror can change by other routes.
    connect(m_barmngInfBase->menu(u"bbtnRejilla"_s), &QMenu::aboutToShow, this, &TfInfBase::barpumRejillaPopup);

    m_pnRejillas = new QFrame(contenido);
    m_pnRejillas->setObjectName(u"pnRejillas"_s);
    auto* rejillas = new QVBoxLayout(m_pnRejillas);
    rejillas->setContentsMargins(0, 0, 0, 0);
    m_grInfBase = new widgets::Grid(m_pnRejillas);
    m_grInfBase->setObjectName(u"grInfBase"_s);
    m_grdInfBase = new widgets::GridTableView;
    m_grdInfBase->setObjectName(u"grdInfBase"_s);
    m_grdInfBase->setFilterRowVisible(true);
    m_grlInfBase = m_grInfBase->addLevel(m_grdInfBase, u"grlInfBase"_s);
    rejillas->addWidget(m_grInfBase);
    // The stretch factor gives the grid the height left over, while the filter panel below keeps a
    // fixed one until FormShow enlarges it.
    layout->addWidget(m_pnRejillas, 1);

    m_pnFiltro = new QFrame(contenido);
    m_pnFiltro->setObjectName(u"pnFiltro"_s);
    m_pnFiltro->setFixedHeight(144);
    layout->addWidget(m_pnFiltro);
    setContenido(contenido);
}

// Each button's name is what onBarCommand receives, so renaming one here means renaming it there
// too. Entries that pass rejilla belong to that menu; those with an empty value there stand on the
// bar itself.
PartesBarraInforme TfInfBase::partesBarra()
{
    using K = BarItem::Kind;
    const QString rejilla = u"bbtnRejilla"_s;
    return {
        .consulta = {barItem(u"bbtnImprimir"_s, K::Button, {}, u"Imprimir"_s)},
        .filtroAvanzado = u"bbtnFiltroAv"_s,
        .rejilla =
            {
                barItem(u"bbtnAgrupar"_s, K::CheckButton, rejilla, u"Agrupar"_s),
                barItem(u"bbtnColapsar"_s, K::Button, rejilla, u"Colapsar Grupos"_s),
                barItem(u"bbtnExpandir"_s, K::Button, rejilla, u"Expandir Grupos"_s),
                barItem(u"sepSeleccion"_s, K::Separator, rejilla, {}),
                barItem(u"bbtnSelMultiple"_s, K::CheckButton, rejilla, u"Selección Múltiple"_s),
                barItem(u"bbtnAutoajustar"_s, K::CheckButton, rejilla, u"Autoajustar columnas"_s),
                barItem(u"bbtnAjustarAncAdec"_s, K::Button, rejilla, u"Ajustar al ancho más adecuado [F4]"_s),
            },
        .finales =
            {
                barItem(u"sepMovimiento"_s, K::Separator, {}, {}),
                barItem(u"bbtnPrimero"_s, K::Button, {}, {}, u"Ir al primer registro"_s),
                barItem(u"bbtnAnterior"_s, K::Button, {}, {}, u"Ir al registro anterior"_s),
                barItem(u"bbtnSiguiente"_s, K::Button, {}, {}, u"Ir al registro siguiente"_s),
                barItem(u"bbtnUltimo"_s, K::Button, {}, {}, u"Ir al último registro"_s),
            },
    };
}

// --- create step ---

void TfInfBase::FormCreate()
{
    // findChildren searches the whole tree, so grids and pivots that a subclass has already placed
    // in the window are fitted too.
    for (widgets::Grid* grid : findChildren<widgets::Grid*>()) {
        if (widgets::GridTableView* view = grid->activeTableView()) {
            view->setColumnAutoWidth(false);
            view->applyBestFit();
        }
    }
    for (widgets::PivotGrid* pivot : findChildren<widgets::PivotGrid*>())
        pivot->applyBestFit();
    TfFormBase::FormCreate();
    ConfiguraRejilla(*m_grdInfBase, true, false, true, false);
    // Assigned after the base step and on each call, so a subclass that wants other values must
    // set them after calling this method.
    m_cierraTabla = true;
    m_montaJSONFiltros = false;
}

void TfInfBase::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(m_grInfBase, rsgTeclasBusqueda.text());
}

// --- show step ---

void TfInfBase::FormShow()
{
    TfFormBase::FormShow();
    // The filter panel grows to the least its controls need, never cutting a box of them, and the
    // window with it, as far as the screen allows, so the grid keeps its rows.
    if (const int alto = m_pnFiltro->minimumSizeHint().height(); alto > m_pnFiltro->maximumHeight()) {
        // A panel fixed at 144 that needs 180 grows by 36, and a window 573 high becomes 609, or
        // less if the screen is lower. A maximized window keeps its size and only the panel grows.
        const int crece = alto - m_pnFiltro->maximumHeight();
        m_pnFiltro->setFixedHeight(alto);
        if (!isMaximized()) {
            // Without a screen the limit is the wanted height itself, so the minimum below has no
            // effect.
            const int pantalla = screen() ? screen()->availableGeometry().height() : height() + crece;
            resize(width(), std::min(height() + crece, pantalla));
        }
    }
    // And the window is as wide as the filter's groups side by side need.
    if (const int ancho = m_pnFiltro->minimumSizeHint().width(); ancho > m_pnFiltro->width() && !isMaximized()) {
        // The window's width less the panel's is what surrounds the panel. If the panel needs 900
        // and has 750 in a window of 772, the minimum becomes 900 + 22 = 922.
        setMinimumWidth(std::max(minimumWidth(), ancho + width() - m_pnFiltro->width()));
        if (width() < minimumWidth())
            resize(minimumWidth(), height());
    }
    // A subclass may have assigned a table that is already open; unless m_cierraTabla is off, it
    // is closed so that old rows are not shown.
    dataset::MemTable* table = tablaResultado();
    if (m_cierraTabla && table && table->isActive())
        table->close();
    // A report opens empty: columns without the user's widths fit the first rows it gets.
    if (std::exchange(m_ajustaPrimerasFilas, false))
        for (widgets::GridTableView* view : VistasPreferencias())
            if (!DisenoDelUsuario(*view))
                view->setFitOnFirstRows(true);
}

QString TfInfBase::TextoJSONFiltros() const
{
    // Works on a copy, so asking for the text does not store anything. Filters already applied
    // take precedence over what the panel holds now.
    std::optional<core::JsonValue> json = m_jsonFiltros;
    if (!json)
        MontaJSON(m_pnFiltro, json, true);
    return QString::fromLatin1(json->toJson());
}

// --- commands ---

dataset::MemTable* TfInfBase::tablaResultado() const
{
    return m_grdInfBase->table();
}

void TfInfBase::onBarCommand(const QString& name)
{
    // Names that map to a shared grid action are dealt with here and never reach the table of
    // handlers below.
    if (const QString base = ComandosRejilla::accionBase(name); !base.isEmpty()) {
        QAction* action = accion(base);
        // setChecked emits toggled but not triggered, so a checkable action's work has to hang on
        // toggled to run from here; the others run through trigger().
        if (action->isCheckable())
            action->setChecked(!m_barmngInfBase->action(name)->isChecked());
        action->trigger();
        return;
    }
    // Static, so it is built on the first command and shared by all report windows; the member
    // pointers are applied to the current one. A button with neither a shared action nor an entry
    // here does nothing.
    static const QHash<QString, void (TfInfBase::*)()> commands{
        {u"bbtnAplicarFiltro"_s, &TfInfBase::bbtnAplicarFiltroClick},
        {u"bbtnImprimir"_s, &TfInfBase::bbtnImprimirClick},
        {u"bbtnFiltroAv"_s, &TfInfBase::bbtnFiltroAvClick},
        {u"bbtnBorraFiltros"_s, &TfInfBase::bbtnBorraFiltrosClick},
        {u"bbtnAgrupar"_s, &TfInfBase::bbtnAgruparClick},
        {u"bbtnColapsar"_s, &TfInfBase::bbtnColapsarClick},
        {u"bbtnExpandir"_s, &TfInfBase::bbtnExpandirClick},
        {u"bbtnPrimero"_s, &TfInfBase::bbtnPrimeroClick},
        {u"bbtnAnterior"_s, &TfInfBase::bbtnAnteriorClick},
        {u"bbtnSiguiente"_s, &TfInfBase::bbtnSiguienteClick},
        {u"bbtnUltimo"_s, &TfInfBase::bbtnUltimoClick},
        {u"bbtnCerrar"_s, &TfInfBase::bbtnCerrarClick},
    };
    // value() gives a null pointer for an unknown name, which is therefore ignored.
    if (auto command = commands.value(name))
        (this->*command)();
}

void TfInfBase::barpumRejillaPopup()
{
    pumRejillasPopup();
    widgets::GridTableView* view = VistaActiva();
    // With no active view the grouping mark is cleared; the other two marks copy the shared
    // actions.
    m_barmngInfBase->action(u"bbtnAgrupar"_s)->setChecked(view && view->groupByBoxVisible());
    m_barmngInfBase->action(u"bbtnSelMultiple"_s)->setChecked(accion(u"acSeleccionMultiple"_s)->isChecked());
    m_barmngInfBase->action(u"bbtnAutoajustar"_s)->setChecked(accion(u"acAutoajustar"_s)->isChecked());
}

void TfInfBase::bbtnAplicarFiltroClick()
{
    // Moving the focus to the grid takes it out of the filter panel's editors before MontaJSON
    // reads them. A hidden or disabled grid cannot take it and is passed over.
    if (m_grInfBase->isVisible() && m_grInfBase->isEnabled()) {
        if (QWidget* view = m_grInfBase->focusedView())
            view->setFocus(Qt::OtherFocusReason);
    }
    if (m_montaJSONFiltros)
        MontaJSON(m_pnFiltro, m_jsonFiltros, true);
}

void TfInfBase::bbtnImprimirClick()
{
}

void TfInfBase::comandoVista(const QString& boton)
{
    widgets::GridTableView* view = VistaActiva();
    // The button goes to mueve first, and to ejecutaEnVista only if that returns false. Without an
    // active view nothing happens.
    if (view && !ComandosRejilla::mueve(boton, *view))
        ComandosRejilla::ejecutaEnVista(boton, *view, m_barmngInfBase->action(u"bbtnAgrupar"_s)->isChecked(), this);
}

// This handler and those after it, down to the last record, differ only in the name they pass on;
// each exists to have its entry in onBarCommand.
void TfInfBase::bbtnFiltroAvClick()
{
    comandoVista(u"bbtnFiltroAv"_s);
}

void TfInfBase::bbtnBorraFiltrosClick()
{
    comandoVista(u"bbtnBorraFiltros"_s);
}

void TfInfBase::bbtnAgruparClick()
{
    comandoVista(u"bbtnAgrupar"_s);
}

void TfInfBase::bbtnColapsarClick()
{
    comandoVista(u"bbtnColapsar"_s);
}

void TfInfBase::bbtnExpandirClick()
{
    comandoVista(u"bbtnExpandir"_s);
}

void TfInfBase::bbtnPrimeroClick()
{
    comandoVista(u"bbtnPrimero"_s);
}

void TfInfBase::bbtnAnteriorClick()
{
    comandoVista(u"bbtnAnterior"_s);
}

void TfInfBase::bbtnSiguienteClick()
{
    comandoVista(u"bbtnSiguiente"_s);
}

void TfInfBase::bbtnUltimoClick()
{
    comandoVista(u"bbtnUltimo"_s);
}

void TfInfBase::bbtnCerrarClick()
{
    close();
}

// --- close ---

void TfInfBase::done(int result)
{
    // Runs before the base step, so the table and the filters are released whatever the result
    // code.
    FormClose();
    TfFormBase::done(result);
}

void TfInfBase::FormClose()
{
    dataset::MemTable* table = tablaResultado();
    if (m_cierraTabla && table && table->isActive())
        table->close();
    // Cleared even when the table is left open: until filters are applied again, TextoJSONFiltros
    // builds its text from the panel.
    m_jsonFiltros.reset();
}
