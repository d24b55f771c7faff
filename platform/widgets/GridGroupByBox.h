#pragma once

#include <QtCore/QPoint>
#include <QtWidgets/QWidget>

namespace widgets {

class GridColumn;
class GridTableView;

// The group-by box of a grid table view: the grouped columns in order; a header dropped here groups
// by its column at that place, an item dragged back to the headers ungroups it, a click turns its
// order around.
class GridGroupByBox : public QWidget {
    Q_OBJECT

public:
    explicit GridGroupByBox(GridTableView* view);

    QSize sizeHint() const override;
    // Where a grouped column's item is drawn.
    QRect itemRect(int groupIndex) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int itemAt(const QPoint& pos) const;
    int dropIndexAt(const QPoint& pos) const;

    GridTableView* m_view;
    QPoint m_pressPos;
    int m_pressItem = -1;
};

} // namespace widgets
