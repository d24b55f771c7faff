#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QTabWidget;

namespace widgets {

class Grid;

// One level of a grid: a view (a table view or a chart view) with its caption, and the detail
// levels under it. The objectName is the component name.
class GridLevel : public QObject {
    Q_OBJECT

public:
    GridLevel(Grid* grid, GridLevel* parentLevel, QWidget* view, const QString& name, const QString& caption);

    Grid* grid() const { return m_grid; }
    GridLevel* parentLevel() const { return m_parentLevel; }
    QWidget* view() const { return m_view.data(); }
    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption);
    const QList<GridLevel*>& children() const { return m_children; }
    bool isVisible() const { return m_visible; }
    // A hidden level keeps its view; its tab is not shown.
    void setVisible(bool visible);

private:
    friend class Grid;

    Grid* m_grid;
    GridLevel* m_parentLevel;
    QPointer<QWidget> m_view;
    QString m_caption;
    QList<GridLevel*> m_children;
    QPointer<QTabWidget> m_childTabs;
    bool m_visible = true;
};

} // namespace widgets
