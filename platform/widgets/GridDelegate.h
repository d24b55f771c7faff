#pragma once

#include <QtWidgets/QStyledItemDelegate>

namespace widgets {

class GridTableView;

// Draws and edits the cells of a grid table view by column kind: check boxes, image combos,
// pictures, colours, custom-drawn cells; editors write through the view's table.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit GridDelegate(GridTableView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index) override;

private:
    GridTableView* m_view;
};

} // namespace widgets
