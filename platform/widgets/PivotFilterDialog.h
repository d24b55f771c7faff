#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtWidgets/QDialog>

class QListWidget;

namespace widgets {

class PivotField;
class PivotGrid;

// The filter builder of a pivot grid: for every visible row, column and filter field, the values
// its table holds, each ticked unless the field leaves it out, under "(Show All)". Accepting gives
// each field the values left unticked (the grid's filterChanged follows a change).
class PivotFilterDialog : public QDialog {
    Q_OBJECT

public:
    explicit PivotFilterDialog(PivotGrid& grid, QWidget* parent = nullptr);

    // Runs the dialog; whether it was accepted.
    static bool edit(PivotGrid& grid, QWidget* parent = nullptr);

    // The fields offered and each one's list (objectName the field's name).
    const QList<PivotField*>& fields() const { return m_fields; }
    QListWidget* valuesOf(const PivotField* field) const;

    void accept() override;

private:
    PivotGrid& m_grid;
    QList<PivotField*> m_fields;
    QList<QListWidget*> m_lists;
    QList<QList<core::Variant>> m_values;
};

} // namespace widgets
