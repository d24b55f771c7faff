#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QTabWidget;

namespace widgets {

class GridLevel;
class GridTableView;

// A grid: its levels and their views. Several top levels are shown as tabs at the top; the detail
// levels of a level as tabs under its view (each detail view bound to a detail table that follows
// its master through the table's master link). The objectName is the component name and Tag the
// window profile's mark (0: the layout of its table views belongs to the profile).
class Grid : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Takes the view (reparented into the grid).
    GridLevel* addLevel(QWidget* view, const QString& name, const QString& caption = {}, GridLevel* parentLevel = nullptr);
    const QList<GridLevel*>& levels() const { return m_levels; }
    GridLevel* levelByName(const QString& name) const;
    // The two levels trade their views (a report whose master and detail change places).
    void swapLevelViews(GridLevel* first, GridLevel* second);

    // The top level shown.
    GridLevel* activeLevel() const;
    void setActiveLevel(GridLevel* level);
    // The view that has or last had the focus, else the active level's.
    QWidget* focusedView() const;
    // The focused view when it is a table view, else the active level's table view.
    GridTableView* activeTableView() const;
    QList<GridTableView*> tableViews() const;

Q_SIGNALS:
    void activeLevelChanged(GridLevel* level);
    void focusedViewChanged(QWidget* previous, QWidget* current);

private:
    friend class GridLevel;

    void relayout();
    void updateCaptions();
    QWidget* levelWidget(GridLevel* level);
    void collectViews(const GridLevel* level, QList<GridTableView*>& out) const;

    QMetaObject::Connection m_focusConnection;
    int m_tag = 0;
    QList<GridLevel*> m_levels;
    QPointer<QTabWidget> m_tabs;
    QPointer<QWidget> m_focused;
    QList<QPointer<QWidget>> m_containers;
};

} // namespace widgets
