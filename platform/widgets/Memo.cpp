#include "platform/widgets/Memo.h"

#include "platform/widgets/DataLink.h"

#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QScrollBar>

namespace widgets {

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent)
{
    // Tab moves on to the next field, as in every other editor of a form; Enter breaks the line.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_loading)
            return;
        cutToField();
        m_dirty = true;
        Q_EMIT changed();
    });
}

void Memo::cutToField()
{
    const int size = boundTextSize();
    if (size <= 0)
        return;
    // The field keeps line breaks as CR LF: each counts two.
    const QString text = toPlainText();
    int stored = 0;
    qsizetype keep = 0;
    for (; keep < text.size(); ++keep) {
        stored += text[keep] == u'\n' ? 2 : 1;
        if (stored > size)
            break;
    }
    if (keep == text.size())
        return;
    QTextCursor cut(document());
    cut.setPosition(int(keep));
    cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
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
    // The same text read again, shown as setPlainText would leave it, is not laid out again.
    const QTextDocument* d = document();
    const bool asLeft = !hasFocus() && !textCursor().hasSelection() && textCursor().position() == 0 && !d->isModified()
                        && !d->isUndoAvailable() && !d->isRedoAvailable() && verticalScrollBar()->value() == 0
                        && horizontalScrollBar()->value() == 0 && toPlainText() == t;
    if (!asLeft)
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
