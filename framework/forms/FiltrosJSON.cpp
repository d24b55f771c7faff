#include "framework/forms/FiltrosJSON.h"

#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/ImageComboBox.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/TextEdit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>

using core::JsonValue;
using namespace Qt::Literals::StringLiterals;

namespace {

bool isContainer(const QWidget* w)
{
    const QMetaObject* meta = w->metaObject();
    if (meta == &QWidget::staticMetaObject || meta == &QFrame::staticMetaObject)
        return true;
    return (qobject_cast<const QGroupBox*>(w) && !qobject_cast<const widgets::RadioGroup*>(w))
        || qobject_cast<const QTabWidget*>(w) || qobject_cast<const QStackedWidget*>(w);
}

// The control's own Visible and Enabled, whatever its parents'.
bool isOwnVisibleAndEnabled(const QWidget* w)
{
    return !w->isHidden() && !w->testAttribute(Qt::WA_ForceDisabled);
}

bool isBoundEditor(const QWidget* w)
{
    const auto* editor = dynamic_cast<const widgets::Editor*>(w);
    return editor && editor->isBound();
}

QString codeOfItem(const QString& text)
{
    const qsizetype dash = text.indexOf(" - "_L1);
    return dash < 0 ? QString() : text.left(dash).trimmed();
}

void addCheckList(const widgets::CheckList& list, JsonValue& json)
{
    JsonValue marked = JsonValue::array();
    JsonValue unmarked = JsonValue::array();
    for (int i = 0; i < list.itemCount(); ++i)
        (list.isItemChecked(i) ? marked : unmarked).append(codeOfItem(list.itemText(i)));
    json.insert(list.objectName() + "_marcados"_L1, marked);
    json.insert(list.objectName() + "_desmarcados"_L1, unmarked);
}

JsonValue rowsOf(const widgets::GridTableView& view)
{
    JsonValue rows = JsonValue::array();
    const dataset::MemTable* table = view.table();
    if (!table || !table->isActive())
        return rows;
    for (int position = 0; position < table->recordCount(); ++position) {
        JsonValue row = JsonValue::object();
        for (const widgets::GridColumn* column : view.columns()) {
            const int field = table->fieldIndex(column->fieldName());
            const core::Variant value = field < 0 ? core::Variant::null() : table->valueAt(position, field);
            if (column->kind() == widgets::GridColumn::Kind::Combo)
                row.insert(column->objectName(), int(column->comboItems().indexOf(column->textOf(value))));
            else if (column->kind() == widgets::GridColumn::Kind::Text && column->tag() == 0)
                row.insert(column->objectName(), value.toString());
        }
        rows.append(row);
    }
    return rows;
}

} // namespace

void MontaJSON(QWidget* panel, std::optional<JsonValue>& json, bool vaciar)
{
    if (!json)
        json = JsonValue::object();
    else if (vaciar)
        json->clear();
    AnadeControlJSON(panel, *json);
}

void RecorreHijosJSON(QWidget* contenedor, JsonValue& json)
{
    if (auto* tabs = qobject_cast<QTabWidget*>(contenedor)) {
        for (int i = 0; i < tabs->count(); ++i)
            AnadeControlJSON(tabs->widget(i), json);
        return;
    }
    for (QObject* child : contenedor->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow())
            AnadeControlJSON(w, json);
}

void AnadeControlJSON(QWidget* control, JsonValue& json)
{
    if (!control)
        return;
    if (isContainer(control)) {
        RecorreHijosJSON(control, json);
        return;
    }
    const QString name = control->objectName();
    if (name.isEmpty() || !isOwnVisibleAndEnabled(control) || isBoundEditor(control))
        return;
    if (auto* list = qobject_cast<widgets::CheckList*>(control)) {
        addCheckList(*list, json);
    } else if (auto* grid = qobject_cast<widgets::Grid*>(control)) {
        for (const widgets::GridTableView* view : grid->tableViews())
            json.insert(view->objectName(), rowsOf(*view));
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (!qobject_cast<widgets::ImageComboBox*>(combo))
            json.insert(name, combo->currentIndex());
    } else if (auto* date = qobject_cast<widgets::DateEdit*>(control)) {
        json.insert(name, date->date() ? date->lineEdit()->text() : QString());
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        json.insert(name, box->isChecked());
    } else if (auto* radio = qobject_cast<widgets::RadioGroup*>(control)) {
        json.insert(name, radio->itemIndex());
    } else if (qobject_cast<widgets::TextEdit*>(control) || qobject_cast<widgets::ButtonEdit*>(control)
               || control->metaObject() == &QLineEdit::staticMetaObject) {
        json.insert(name, static_cast<QLineEdit*>(control)->text());
    }
}
