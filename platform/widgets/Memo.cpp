#include "platform/widgets/Memo.h"

#include "platform/widgets/DataLink.h"

namespace widgets {

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_loading)
            return;
        m_dirty = true;
        Q_EMIT changed();
    });
}

core::Variant Memo::value() const
{
    QString t = toPlainText();
    if (t.isEmpty())
        return core::Variant::null();
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

void Memo::setValue(const core::Variant& value)
{
    m_loading = true;
    QString t = value.isEmpty() ? QString() : value.toString();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(t);
    m_loading = false;
    m_dirty = false;
}

void Memo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    commitTyped();
}

void Memo::commitTyped()
{
    if (m_dirty && isBound()) {
        m_dirty = false;
        if (commitToField(value()))
            Q_EMIT valueCommitted();
    }
}

void Memo::reloadFromField()
{
    if (hasFocus() && m_dirty)
        return;
    setValue(dataLink()->read());
    setReadOnly(!dataLink()->canWrite());
}

} // namespace widgets
