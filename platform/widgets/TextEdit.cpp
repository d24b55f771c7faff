/*
 * A line edit bound to a dataset field. Typing marks the text as changed; the end of editing
 * parses it and writes it to the field, and a reload shows the field's value and clears the mark.
 * The mark is what keeps the two directions apart: an untouched text is not written back, and a
 * text being typed is not overwritten.
 */
#include "platform/widgets/TextEdit.h"

#include "platform/widgets/DataLink.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/ErrorReporter.h"

#include <QtGui/QFocusEvent>

#include <QtCore/QStringList>

namespace widgets {

TextEdit::TextEdit(QWidget* parent) : QLineEdit(parent)
{
    // textEdited comes from the user's typing and not from setText, so showing a field's value
    // doesn't count as a change.
    connect(this, &QLineEdit::textEdited, this, [this] {
        m_dirty = true;
        Q_EMIT changed();
    });
    connect(this, &QLineEdit::editingFinished, this, &TextEdit::commit);
    installLineRules(*this);
}

// Uses the first part of the mask and, as the blank, the first character of the third, or "_"
// without one: "!00/00/00;1;_" gives "99/99/99;_". The digits swap because Qt's 9 is a required
// digit and its 0 an optional one, the reverse of this notation.
QString TextEdit::qtInputMask(const QString& editMask)
{
    if (editMask.isEmpty())
        return QString();
    const QStringList parts = editMask.split(QLatin1Char(';'));
    const QString mask = parts.value(0);
    const QString blank = parts.size() >= 3 && !parts[2].isEmpty() ? parts[2].left(1) : QStringLiteral("_");
    static const QString qtMeta = QStringLiteral("AaNnXx90Dd#HhBb><!\\");
    QString out;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        // A leading "!" is dropped, since in Qt's notation it would switch case conversion off.
        if (i == 0 && c == u'!')
            continue;
        switch (c.unicode()) {
        case u'L': out += u'A'; break;
        case u'l': out += u'a'; break;
        case u'A': out += u'N'; break;
        case u'a': out += u'n'; break;
        case u'C': out += u'X'; break;
        case u'c': out += u'x'; break;
        case u'0': out += u'9'; break;
        case u'9': out += u'0'; break;
        case u'#': out += u'#'; break;
        case u'>':
            // "><" together ends case conversion, which Qt writes as "!"; both characters are
            // consumed.
            if (i + 1 < mask.size() && mask[i + 1] == u'<') {
                out += u'!';
                ++i;
            } else {
                out += u'>';
            }
            break;
        case u'<': out += u'<'; break;
        case u'_': out += u' '; break;
        case u'\\':
            if (i + 1 < mask.size()) {
                out += u'\\';
                out += mask[++i];
            }
            break;
        default:
            // A literal that Qt would read as a mask character is escaped, so "N" becomes "\N".
            if (qtMeta.contains(c))
                out += u'\\';
            out += c;
        }
    }
    return out + QLatin1Char(';') + blank;
}

void TextEdit::setEditMask(const QString& mask)
{
    m_editMask = mask;
    setInputMask(qtInputMask(mask));
}

core::Variant TextEdit::value() const
{
    const QString t = text();
    return t.isEmpty() ? core::Variant::null() : core::Variant(t);
}

void TextEdit::setValue(const core::Variant& value)
{
    showText(*this, value.isEmpty() ? QString() : (value.kind() == core::VariantKind::String ? value.toString() : widgets::displayText(value, tag())),
             true);
    m_dirty = false;
}

void TextEdit::focusOutEvent(QFocusEvent* event)
{
    // The base class emits editingFinished here, which runs commit, so exited comes after the
    // value was handed to the field.
    QLineEdit::focusOutEvent(event);
    if (isExit(event->reason()))
        Q_EMIT exited();
}

void TextEdit::reloadFromField()
{
    // A reload must not wipe out what the user is typing.
    if (hasFocus() && m_dirty)
        return;
    limitToField(*this);
    DataLink* link = dataLink();
    setValue(link->read());
    setReadOnly(!link->canWrite());
}

void TextEdit::commit()
{
    if (!isBound() || !m_dirty)
        return;
    // Cleared before parsing: the reload after a refused text would otherwise stop at the mark
    // while the editor has the focus, and the bad text would stay. It also makes a second
    // editingFinished, as after Enter and then leaving, do nothing.
    m_dirty = false;
    const dataset::Field* field = dataLink()->field();
    core::Variant v;
    if (!guarded([&] { v = parseFieldText(field, text()); })) {
        reloadFromField();
        return;
    }
    if (commitToField(v))
        Q_EMIT valueCommitted();
}

} // namespace widgets
