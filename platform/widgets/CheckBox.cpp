/*
 * Maps the box's two states to two field values and back. A toggle outside setValue() emits
 * changed() and, when bound, writes value() to the field. Field values arrive through setValue(),
 * whose m_loading flag keeps the toggled signal from writing them back.
 */
#include "platform/widgets/CheckBox.h"

#include "platform/widgets/DataLink.h"

namespace widgets {

CheckBox::CheckBox(QWidget* parent) : CheckBox(QString(), parent)
{
}

CheckBox::CheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    connect(this, &QCheckBox::toggled, this, [this] {
        if (m_loading)
            return;
        Q_EMIT changed();
        if (isBound() && commitToField(value()))
            Q_EMIT valueCommitted();
    });
}

void CheckBox::setCheckValues(const core::Variant& checked, const core::Variant& unchecked)
{
    m_checked = checked;
    m_unchecked = unchecked;
}

core::Variant CheckBox::value() const
{
    return isChecked() ? m_checked : m_unchecked;
}

void CheckBox::setValue(const core::Variant& value)
{
    bool on = false;
    // A value that matches m_checked neither directly, nor by its text, nor as a Boolean leaves
    // the box unticked.
    if (!value.isEmpty())
        on = value == m_checked || value.toString() == m_checked.toString()
            || (value.kind() == core::VariantKind::Boolean && m_checked.kind() == core::VariantKind::Boolean && value.toBool() == m_checked.toBool());
    m_loading = true;
    setChecked(on);
    m_loading = false;
}

void CheckBox::reloadFromField()
{
    setValue(dataLink()->read());
}

} // namespace widgets
