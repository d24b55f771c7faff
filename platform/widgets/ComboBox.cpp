/*
 * Gathers a typed or chosen text as a pending change and writes it to the bound field when an item
 * is activated or the focus leaves. A text change sets m_dirty, which commit() needs and clears;
 * setValue() raises m_loading so that a loaded text does not count as an edit.
 */
#include "platform/widgets/ComboBox.h"

#include "platform/widgets/DataLink.h"

#include <QtWidgets/QLineEdit>

namespace widgets {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    connect(this, &QComboBox::currentTextChanged, this, [this] {
        if (m_loading)
            return;
        m_dirty = true;
        Q_EMIT changed();
    });
    connect(this, &QComboBox::activated, this, [this] { commit(); });
}

void ComboBox::setListOnly(bool on)
{
    setEditable(!on);
}

core::Variant ComboBox::value() const
{
    return currentText().isEmpty() ? core::Variant::null() : core::Variant(currentText());
}

void ComboBox::setValue(const core::Variant& value)
{
    m_loading = true;
    const QString text = value.isEmpty() ? QString() : value.toString();
    const int i = findText(text);
    // An editable box can show a text its list lacks; a closed list then shows no selection, as
    // findText() returned -1.
    if (isEditable())
        setCurrentText(text);
    else
        setCurrentIndex(i);
    m_loading = false;
    m_dirty = false;
}

void ComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    commit();
}

void ComboBox::commit()
{
    if (!m_dirty || !isBound())
        return;
    m_dirty = false;
    if (commitToField(value()))
        Q_EMIT valueCommitted();
}

void ComboBox::reloadFromField()
{
    if (hasFocus() && m_dirty)
        return;
    setValue(dataLink()->read());
}

} // namespace widgets
