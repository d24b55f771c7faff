#pragma once

#include <QtWidgets/QTableView>

#include <optional>
#include <vector>

class QHeaderView;

namespace widgets {

class GridTableView;

// The scrolling part of a grid table view, where rows and group rows are drawn: odd-row colour,
// grid lines, the row indicator, group rows across the width, the no-data text, and the keys of a
// grid (Insert, Ctrl+Delete, Enter for the double-click command; on the row being inserted Enter
// posts and Esc cancels it; Down on the last row and typing into a grid without rows append one;
// the keys from cell to cell pass over the columns that take no focus). Rows are one flat list of
// uniform height (group rows among them), so a row that comes or goes lays out no other row. The
// first visible column's cells start after an indent: the row indicator's, or one level per group
// level, where the indicator and the groups' signs are drawn. Group rows open and close by
// Right/Left, +/-/*, a double-click or a click on their sign.
class GridSite : public QTableView {
    Q_OBJECT

public:
    explicit GridSite(GridTableView* view);

    // Lays out the headers, margins and scroll bars again, all of them.
    void refreshGeometries()
    {
        m_laid.reset();
        updateGeometries();
    }
    QHeaderView* header() const { return horizontalHeader(); }
    void setHeader(QHeaderView* header) { setHorizontalHeader(header); }
    // One level of the indent before the first visible column.
    int indentation() const { return 14; }
    // Whether that column's cells are indented (by the indicator, or by the groups).
    bool rootIsDecorated() const { return m_rootDecorated; }
    void setRootIsDecorated(bool on);
    // The logical index of the first visible column, whose data cells are indented; -1 for none.
    int indentedColumn() const;
    // A data cell of the first visible column less the indent, where its content and editor go.
    QRect visualRect(const QModelIndex& index) const override;
    // A cell's rectangle less the indent.
    QRect indentedRect(const QRect& cell) const;
    // Writes the value of the open cell editor into the table and closes it; a refused value is
    // dropped with the editor, the focus on the cell, the failure reported, and the answer is
    // false. True when no editor is open.
    bool postEditor();
    // Closes the open cell editor, its text dropped.
    void cancelEditor();
    // The rows' uniform height again: the cells of the first row as the delegate measures them,
    // at least a line of text.
    void updateRowHeight();

Q_SIGNALS:
    void scrolled();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Leaving the grid with nothing typed into the row being inserted cancels it (cancelOnExit).
    void focusOutEvent(QFocusEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // Up, Down, PageUp and PageDown go from row to row, Home and End to the first and last row;
    // Tab and Backtab in a cell's editor go along the row; they, Left and Right pass over the
    // columns that take no focus (GridColumn::isFocusable). On a group row Left closes it (or goes
    // to the group above it), Right opens it (or goes to its first row).
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void reset() override;
    // QTableView lays the whole scroll area out again on every layout, which each row that comes
    // or goes posts; while the margins, the viewport, the columns and whether all rows fit stay as
    // they were, only the vertical scroll bar follows the row count.
    void updateGeometries() override;

    void changeEvent(QEvent* event) override;

private:
    bool onInsertRow() const;
    bool mayAppend() const;
    // The x of each visible column's right edge within the viewport, in visual order.
    void columnEdges(std::vector<int>& edges) const;
    int groupAt(int row) const;
    void toggleGroup(int group);
    void expandWithin(int group);
    void drawGroupRow(QPainter* painter, int row, int group, const QRect& rowRect) const;
    void drawIndicator(QPainter* painter, const QRect& indent) const;

    GridTableView* m_view;
    bool m_rootDecorated = false;
    bool m_heightFromRow = false; // the row height was measured on a row
    std::vector<int> m_columnEdges; // found once for the paint under way
    // What the last full layout of the geometries was made for.
    struct Laid {
        QMargins margins;
        QRect viewport;
        QRect header;
        int headerLength = 0;
        int headerCount = 0;
        bool allFit = false;
        // The room the viewport has without scroll bars, for the site's size, frame, margins and
        // scroll bar policies (measured again on a change of style or font).
        QSize size;
        int frameWidth = 0;
        Qt::ScrollBarPolicy horizontalPolicy = Qt::ScrollBarAsNeeded;
        Qt::ScrollBarPolicy verticalPolicy = Qt::ScrollBarAsNeeded;
        QSize maximumViewport;
        bool operator==(const Laid&) const = default;
    };
    std::optional<Laid> m_laid;
    bool laidOutFor(Laid& now) const;
    mutable QColor m_groupBackground;
    mutable std::optional<QFont> m_boldFont;
};

} // namespace widgets
