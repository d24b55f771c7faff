#pragma once

#include "platform/dataset/GridFilter.h"

#include <QtCore/QHash>
#include <QtCore/QPoint>
#include <QtGui/QFont>
#include <QtWidgets/QHeaderView>

#include <vector>

class QComboBox;
class QLineEdit;
class QMenu;
class QToolButton;

namespace widgets {

class GridColumn;
class GridTableView;

// The column headers of a grid table view, with the filter row under the captions: click to
// sort (Shift adds a key), drag a header to the group-by box to group or along the headers to move
// it, a context menu of sorting, grouping and best fit.
class GridHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit GridHeader(GridTableView* view);

    bool filterRowVisible() const { return m_filterRow; }
    void setFilterRowVisible(bool on);
    // The filter row's text editor of a column; none for check-box columns and without a filter row.
    QLineEdit* filterEditor(const GridColumn* column) const;
    // The widget is or lies in a cell of the filter row.
    bool holdsFilterCell(const QObject* widget) const;
    // Shows the view's filter in the filter row.
    void refreshFilterCells();
    // The operators' texts after the view's options changed.
    void refreshOperatorButtons();
    void rebuildFilterCells();
    void layoutFilterCells();
    int captionHeight() const;

    QSize sizeHint() const override;

    static const char* mimeType();

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    void changeEvent(QEvent* event) override;
    // A caption's size measured once per font and text: a grid's rows rebuilt again and again
    // (a refreshed monitor) measure nothing.
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    struct Cell {
        QWidget* box = nullptr;
        QToolButton* op = nullptr;
        QLineEdit* edit = nullptr;
        QComboBox* combo = nullptr;
        dataset::GridFilterCondition::Operator chosen = dataset::GridFilterCondition::Operator::Equal;
    };

    void applyCell(int logical);
    void updateOperatorButton(int logical);
    void fillOperatorMenu(QMenu* menu, int logical);
    void startColumnDrag(int logical);

    GridTableView* m_view;
    bool m_filterRow = false;
    std::vector<Cell> m_cells; // by logical index
    QPoint m_pressPos;
    int m_pressSection = -1;
    bool m_pressOnHandle = false;
    bool m_applying = false;
    mutable int m_filterRowHeight = -1;
    mutable QHash<QString, QSize> m_captionSizes;
    mutable QFont m_captionFont;
};

} // namespace widgets
