#pragma once

#include "platform/dataset/GridFilter.h"

#include <QtCore/QList>
#include <QtWidgets/QDialog>

class QComboBox;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace widgets {

class GridColumn;
class GridTableView;

// The filter builder of a table view: conditions (column, operator, typed value; several values
// separated by ";") joined by AND or OR. It opens on the view's filter; OK gives the view the
// conditions whose value is not empty, and stays open with the error when a value does not fit
// its column.
class GridFilterDialog : public QDialog {
    Q_OBJECT

public:
    explicit GridFilterDialog(GridTableView& view, QWidget* parent = nullptr);

    // Shows the dialog modally; true when the view took a new filter.
    static bool edit(GridTableView& view, QWidget* parent = nullptr);

    int conditionCount() const { return int(m_rows.size()); }
    void addCondition(const GridColumn* column = nullptr,
                      dataset::GridFilterCondition::Operator op = dataset::GridFilterCondition::Operator::Equal,
                      const QString& text = {});
    void removeCondition(int index);
    void clearConditions();
    dataset::GridFilter::Join join() const;
    void setJoin(dataset::GridFilter::Join join);
    // core::ConversionError when a value does not fit its column.
    dataset::GridFilter filter() const;

    void accept() override;

private:
    struct Row {
        QWidget* widget;
        QComboBox* column;
        QComboBox* op;
        QLineEdit* value;
        QToolButton* remove;
    };

    GridTableView& m_view;
    QList<GridColumn*> m_columns;
    QComboBox* m_join;
    QVBoxLayout* m_rowsLayout;
    QList<Row> m_rows;
};

} // namespace widgets
