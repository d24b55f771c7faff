#include "platform/widgets/PivotFilterDialog.h"

#include "platform/dataset/MemTable.h"
#include "platform/widgets/PivotCube.h"
#include "platform/widgets/PivotField.h"
#include "platform/widgets/PivotGrid.h"
#include "platform/widgets/UiTexts.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace widgets {

namespace {

// The distinct values of a field in the table, ascending.
QList<core::Variant> valuesIn(const dataset::MemTable* table, const QString& fieldName)
{
    QList<core::Variant> values;
    if (!table || !table->isActive() || !table->hasField(fieldName))
        return values;
    const int field = table->fieldIndex(fieldName);
    for (int p = 0; p < table->recordCount(); ++p)
        values.append(table->valueAt(p, field));
    auto less = [](const core::Variant& a, const core::Variant& b) { return PivotCube::compareKeys(a, b) < 0; };
    std::sort(values.begin(), values.end(), less);
    values.erase(std::unique(values.begin(), values.end(),
                             [](const core::Variant& a, const core::Variant& b) { return PivotCube::compareKeys(a, b) == 0; }),
                 values.end());
    return values;
}

} // namespace

PivotFilterDialog::PivotFilterDialog(PivotGrid& grid, QWidget* parent) : QDialog(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("PivotFilterDialog"));
    setWindowTitle(uiText(UiText::FilterFilterBuilder));
    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    layout->addLayout(groups, 1);
    for (PivotField::Area area : {PivotField::Area::Row, PivotField::Area::Column, PivotField::Area::Filter}) {
        for (PivotField* field : grid.fieldsIn(area)) {
            auto* box = new QGroupBox(field->caption(), this);
            auto* boxLayout = new QVBoxLayout(box);
            auto* all = new QCheckBox(uiText(UiText::PivotShowAll), box);
            auto* list = new QListWidget(box);
            list->setObjectName(field->objectName());
            const QList<core::Variant> values = valuesIn(grid.table(), field->fieldName());
            for (const core::Variant& value : values) {
                auto* item = new QListWidgetItem(field->textOf(value, false), list);
                const bool out = std::any_of(field->excludedValues().begin(), field->excludedValues().end(),
                                             [&value](const core::Variant& e) { return PivotCube::compareKeys(e, value) == 0; });
                item->setCheckState(out ? Qt::Unchecked : Qt::Checked);
            }
            auto allTicked = [list] {
                for (int i = 0; i < list->count(); ++i)
                    if (list->item(i)->checkState() != Qt::Checked)
                        return false;
                return true;
            };
            all->setChecked(allTicked());
            connect(all, &QCheckBox::clicked, list, [list](bool on) {
                for (int i = 0; i < list->count(); ++i)
                    list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            });
            connect(list, &QListWidget::itemChanged, all, [all, allTicked] { all->setChecked(allTicked()); });
            boxLayout->addWidget(all);
            boxLayout->addWidget(list, 1);
            groups->addWidget(box);
            m_fields.append(field);
            m_lists.append(list);
            m_values.append(values);
        }
    }
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(uiText(UiText::FilterOK), QDialogButtonBox::AcceptRole);
    buttons->addButton(uiText(UiText::FilterCancel), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool PivotFilterDialog::edit(PivotGrid& grid, QWidget* parent)
{
    PivotFilterDialog dialog(grid, parent);
    return dialog.exec() == QDialog::Accepted;
}

QListWidget* PivotFilterDialog::valuesOf(const PivotField* field) const
{
    const auto i = m_fields.indexOf(const_cast<PivotField*>(field));
    return i < 0 ? nullptr : m_lists[i];
}

void PivotFilterDialog::accept()
{
    m_grid.beginUpdate();
    for (qsizetype f = 0; f < m_fields.size(); ++f) {
        QList<core::Variant> excluded;
        QListWidget* list = m_lists[f];
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() != Qt::Checked)
                excluded.append(m_values[f][i]);
        if (excluded.size() != m_fields[f]->excludedValues().size() ||
            !std::equal(excluded.begin(), excluded.end(), m_fields[f]->excludedValues().begin(),
                        [](const core::Variant& a, const core::Variant& b) { return PivotCube::compareKeys(a, b) == 0; }))
            m_fields[f]->setExcludedValues(excluded);
    }
    m_grid.endUpdate();
    QDialog::accept();
}

} // namespace widgets
