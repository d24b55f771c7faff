/*
 * Turns a tree of levels into nested Qt containers: top tabs for several top levels, a splitter
 * with child tabs for a level with details. The level tree is the lasting state and the containers
 * are throwaway; addLevel and swapLevelViews change the tree, then relayout rebuilds the
 * containers around the surviving views. The focus handler set up in the constructor records the
 * last focused view, which focusedView and activeTableView prefer to the active level's.
 */
#include "platform/widgets/Grid.h"

#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <functional>
#include <utility>

namespace widgets {

Grid::Grid(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Focus that leaves the application or goes outside the grid changes nothing, so the last
        // view stays recorded while, say, a dialog is used.
        if (!now || !isAncestorOf(now))
            return;
        QWidget* found = nullptr;
        std::function<void(const QList<GridLevel*>&)> find = [&](const QList<GridLevel*>& levels) {
            for (GridLevel* l : levels) {
                if (l->view() && (l->view() == now || l->view()->isAncestorOf(now)))
                    found = l->view();
                find(l->children());
            }
        };
        find(m_levels);
        if (found && found != m_focused) {
            QWidget* previous = m_focused;
            // Stored before the signal so that a slot asking focusedView gets the new view;
            // previous is null at first or when that view has been deleted.
            m_focused = found;
            Q_EMIT focusedViewChanged(previous, found);
        }
    });
}

// The disconnect must be explicit: Qt drops the connection by itself only in ~QObject, after
// ~QWidget has deleted the child widgets and after m_levels is gone.
Grid::~Grid()
{
    // First: deleting the views moves the focus, and the handler walks the levels.
    disconnect(m_focusConnection);
}

GridLevel* Grid::addLevel(QWidget* view, const QString& name, const QString& caption, GridLevel* parentLevel)
{
    auto* level = new GridLevel(this, parentLevel, view, name, caption);
    if (parentLevel)
        parentLevel->m_children.append(level);
    else
        m_levels.append(level);
    relayout();
    return level;
}

GridLevel* Grid::levelByName(const QString& name) const
{
    for (GridLevel* l : findChildren<GridLevel*>())
        if (l->objectName() == name)
            return l;
    return nullptr;
}

void Grid::swapLevelViews(GridLevel* first, GridLevel* second)
{
    if (!first || !second || first == second)
        return;
    // Only the views move: names, captions and child levels stay with their level.
    std::swap(first->m_view, second->m_view);
    relayout();
}

QWidget* Grid::levelWidget(GridLevel* level)
{
    QWidget* view = level->view();
    if (level->children().isEmpty())
        return view;
    auto* splitter = new QSplitter(Qt::Vertical, this);
    m_containers.append(splitter);
    if (view)
        splitter->addWidget(view);
    auto* tabs = new QTabWidget(splitter);
    tabs->setTabPosition(QTabWidget::North);
    level->m_childTabs = tabs;
    for (GridLevel* child : level->children()) {
        QWidget* w = levelWidget(child);
        if (!w)
            continue;
        const int i = tabs->addTab(w, child->caption());
        tabs->setTabVisible(i, child->isVisible());
    }
    splitter->addWidget(tabs);
    return splitter;
}

void Grid::relayout()
{
    // Views outlive the containers rebuilt around them.
    std::function<void(const QList<GridLevel*>&)> rescue = [&](const QList<GridLevel*>& levels) {
        for (GridLevel* l : levels) {
            if (l->view()) {
                l->view()->hide();
                l->view()->setParent(this);
            }
            rescue(l->children());
        }
    };
    // Must come before the deletes: a container deletes its child widgets, views included, unless
    // they have been handed to the grid.
    rescue(m_levels);
    // Read while the old tabs still exist, since the answer comes from their current index.
    GridLevel* active = activeLevel();
    // Deleting an outer container takes the nested ones with it; their QPointers turn null and the
    // later deletes do nothing.
    for (const QPointer<QWidget>& c : m_containers)
        delete c.data();
    m_containers.clear();
    m_tabs = nullptr;

    QLayout* layout = this->layout();
    if (m_levels.size() == 1) {
        if (QWidget* w = levelWidget(m_levels.first())) {
            layout->addWidget(w);
            w->show();
        }
    } else if (m_levels.size() > 1) {
        m_tabs = new QTabWidget(this);
        m_tabs->setTabPosition(QTabWidget::North);
        m_containers.append(m_tabs.data());
        for (GridLevel* l : m_levels) {
            QWidget* w = levelWidget(l);
            // A level with no widget still gets an empty page, so tab index and m_levels index
            // stay equal, on which activeLevel and the signal below rely.
            const int i = m_tabs->addTab(w ? w : new QWidget, l->caption());
            m_tabs->setTabVisible(i, l->isVisible());
        }
        // Connected after the tabs are filled, so that adding them emits no activeLevelChanged;
        // restoring a tab other than the current one below does emit it.
        connect(m_tabs, &QTabWidget::currentChanged, this, [this](int i) { Q_EMIT activeLevelChanged(m_levels.value(i)); });
        layout->addWidget(m_tabs);
        if (active && active->isVisible())
            m_tabs->setCurrentIndex(int(m_levels.indexOf(active)));
    }
    std::function<void(const QList<GridLevel*>&)> showAll = [&](const QList<GridLevel*>& levels) {
        for (GridLevel* l : levels) {
            if (l->view())
                l->view()->show();
            showAll(l->children());
        }
    };
    showAll(m_levels);
}

void Grid::updateCaptions()
{
    if (m_tabs) {
        for (int i = 0; i < m_levels.size() && i < m_tabs->count(); ++i) {
            m_tabs->setTabText(i, m_levels[i]->caption());
            m_tabs->setTabVisible(i, m_levels[i]->isVisible());
        }
    }
    std::function<void(const QList<GridLevel*>&)> walk = [&](const QList<GridLevel*>& levels) {
        for (GridLevel* l : levels) {
            if (l->m_childTabs)
                for (int i = 0; i < l->children().size() && i < l->m_childTabs->count(); ++i) {
                    l->m_childTabs->setTabText(i, l->children()[i]->caption());
                    l->m_childTabs->setTabVisible(i, l->children()[i]->isVisible());
                }
            walk(l->children());
        }
    };
    walk(m_levels);
}

GridLevel* Grid::activeLevel() const
{
    if (m_tabs)
        return m_levels.value(m_tabs->currentIndex());
    return m_levels.value(0);
}

void Grid::setActiveLevel(GridLevel* level)
{
    const int i = int(m_levels.indexOf(level));
    // Detail levels are not in m_levels, so indexOf gives -1 and the call is ignored, as it is
    // when a single level shows without tabs.
    if (i < 0 || !m_tabs)
        return;
    m_tabs->setCurrentIndex(i);
}

QWidget* Grid::focusedView() const
{
    if (m_focused)
        return m_focused.data();
    GridLevel* l = activeLevel();
    return l ? l->view() : nullptr;
}

GridTableView* Grid::activeTableView() const
{
    // The cast yields null both for no focused view and for one of another kind; either way the
    // active level is asked next.
    if (auto* v = qobject_cast<GridTableView*>(m_focused.data()))
        return v;
    GridLevel* l = activeLevel();
    return l ? qobject_cast<GridTableView*>(l->view()) : nullptr;
}

void Grid::collectViews(const GridLevel* level, QList<GridTableView*>& out) const
{
    // Views of other kinds are left out but their details are still visited; a master precedes its
    // details in the list.
    if (auto* v = qobject_cast<GridTableView*>(level->view()))
        out.append(v);
    for (const GridLevel* c : level->children())
        collectViews(c, out);
}

QList<GridTableView*> Grid::tableViews() const
{
    QList<GridTableView*> out;
    for (const GridLevel* l : m_levels)
        collectViews(l, out);
    return out;
}

} // namespace widgets
