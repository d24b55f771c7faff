#pragma once

#include <QtWidgets/QWidget>

namespace widgets {

class GridColumn;
class GridTableView;

// The footer of a grid table view: each column's summary under it, right-aligned, following the
// columns' widths and the horizontal scroll; its context menu chooses a column's summary kind.
class GridFooter : public QWidget {
    Q_OBJECT

public:
    explicit GridFooter(GridTableView* view);

    QSize sizeHint() const override;
    // The rectangle of a column's cell, in this widget.
    QRect cellRect(const GridColumn* column) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    GridTableView* m_view;
};

} // namespace widgets
