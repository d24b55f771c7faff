#pragma once

#include <QtWidgets/QStyledItemDelegate>

#include <memory>

namespace widgets {

class GridTableView;

// Draws and edits the cells of a grid table view by column kind: check boxes, image combos,
// pictures, colours, custom-drawn cells; editors write through the view's table. A cell of plain
// text is drawn as the style draws it, from a text layout kept while that text stays in view, so
// a repaint lays out nothing again and a new cell is laid out once.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit GridDelegate(GridTableView* view);
    ~GridDelegate() override;

    // Around one paint of the view: the layouts not drawn in the last paint are let go.
    void beginPaint();
    void endPaint();
    // Text layouts kept (for tests).
    int keptLayouts() const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // As the style measures the cell; a cell of text by what it was measured at before, the view
    // measuring a row's every column each time it lays its rows out (each row that comes or goes).
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // setModelData's work, throwing what a refused value raises (setModelData reports it).
    void writeEditor(QWidget* editor, const QModelIndex& index) const;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index) override;

private:
    class TextLayouts;
    class TextSizes;

    GridTableView* m_view;
    std::unique_ptr<TextLayouts> m_layouts;
    std::unique_ptr<TextSizes> m_sizes;
};

} // namespace widgets
