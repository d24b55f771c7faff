#pragma once

#include <QtWidgets/QTreeView>

#include <optional>
#include <vector>

namespace widgets {

class GridTableView;

// The scrolling part of a grid table view, where rows and group rows are drawn: odd-row colour,
// grid lines, the row indicator, group rows across the width, the no-data text, and the keys of a
// grid (Insert, Ctrl+Delete, Enter for the double-click command; on the row being inserted Enter
// posts and Esc cancels it; Down on the last row and typing into a grid without rows append one;
// the keys from cell to cell pass over the columns that take no focus).
class GridSite : public QTreeView {
    Q_OBJECT

public:
    explicit GridSite(GridTableView* view);

    void refreshGeometries() { updateGeometries(); }
    // Writes the value of the open cell editor into the table and closes it; a refused value is
    // dropped with the editor, the focus on the cell, the failure reported, and the answer is
    // false. True when no editor is open.
    bool postEditor();
    // Closes the open cell editor, its text dropped.
    void cancelEditor();

Q_SIGNALS:
    void scrolled();

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Leaving the grid with nothing typed into the row being inserted cancels it (cancelOnExit).
    void focusOutEvent(QFocusEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // Tab and Backtab in a cell's editor go along the row; they, Left and Right pass over the
    // columns that take no focus (GridColumn::isFocusable).
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    void changeEvent(QEvent* event) override;

private:
    bool onInsertRow() const;
    bool mayAppend() const;
    // The x of each visible column's right edge within the viewport, in visual order.
    void columnEdges(std::vector<int>& edges) const;

    GridTableView* m_view;
    std::vector<int> m_columnEdges; // found once for the paint under way
    bool m_painting = false;
    mutable QColor m_groupBackground;
    mutable std::optional<QFont> m_boldFont;
};

} // namespace widgets
