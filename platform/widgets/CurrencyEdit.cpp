/*
 * Edits one number, held in m_value as a double or null, and shows it formatted, or plain while
 * focused. Typing only marks the entry dirty; Return or leaving the editor runs acceptText(),
 * which parses, validates, stores and commits it. Values from the field or the program come in
 * through setValue(), and showValue() picks the text for the current focus state.
 */
#include "platform/widgets/CurrencyEdit.h"

#include "platform/core/Exception.h"
#include "platform/widgets/DataLink.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/ErrorReporter.h"
#include "platform/widgets/FloatFormat.h"
#include "platform/widgets/UiTexts.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QFocusEvent>
#include <QtGui/QRegularExpressionValidator>

#include <bit>

namespace widgets {

CurrencyEdit::CurrencyEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A number only: letters are refused while typing (a general number's exponent aside).
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+]?[0-9]*([.,][0-9]*)?([eE][-+]?[0-9]*)?")), this));
    // textEdited comes from the user's editing and not from setText(), so showing a value does not
    // mark it dirty.
    connect(this, &QLineEdit::textEdited, this, [this] {
        m_dirty = true;
        Q_EMIT changed();
    });
    connect(this, &QLineEdit::returnPressed, this, [this] { acceptText(); });
}

void CurrencyEdit::setDisplayFormat(const QString& format)
{
    m_format = format;
    showValue();
}

void CurrencyEdit::setDecimals(int decimals)
{
    m_decimals = decimals;
    showValue();
}

void CurrencyEdit::setValue(const core::Variant& value)
{
    // Empty turns into 0 when the editor takes no null, and a string that is no number turns into
    // 0 as well.
    if (value.isEmpty())
        m_value = m_nullable ? core::Variant::null() : core::Variant(0.0);
    else
        m_value = value.kind() == core::VariantKind::String ? core::Variant(parseNumberText(value.toString()).value_or(0.0))
                                                            : core::Variant(value.toDouble());
    m_dirty = false;
    showValue();
}

void CurrencyEdit::showValue()
{
    if (m_value.isEmpty()) {
        showText(*this, QString(), false);
        return;
    }
    const double v = m_value.toDouble();
    if (hasFocus()) {
        setText(FloatFormat::general(v));
        return;
    }
    const QLocale locale;
    // Comparing bits tells 0.0 from -0.0 and lets a NaN match itself, which comparing doubles
    // would not.
    const quint64 bits = std::bit_cast<quint64>(v);
    if (!m_formatted.valid || m_formatted.bits != bits || m_formatted.format != m_format || m_formatted.locale != locale)
        m_formatted = {bits, m_format, locale, m_format.isEmpty() ? FloatFormat::general(v, locale) : FloatFormat::format(m_format, v, locale), true};
    showText(*this, m_formatted.text, false);
}

bool CurrencyEdit::acceptText()
{
    if (!m_dirty)
        return true;
    const QString t = text().trimmed();
    core::Variant v;
    if (t.isEmpty())
        v = core::Variant::null();
    else if (const auto d = parseNumberText(t))
        v = *d;
    else
        v = t;
    // A text that is no number starts out as an error. To rescue it the handler must both clear
    // the error and replace the string, since a value still of kind String is refused below.
    bool error = v.kind() == core::VariantKind::String;
    if (m_validate)
        m_validate(*this, v, error);
    if (error || v.kind() == core::VariantKind::String) {
        reportError(core::ConversionError(uiText(UiText::EditInvalidInputValue)));
        showValue();
        return false;
    }
    // Done after the handler, which therefore still sees null for an empty entry.
    if (v.isEmpty() && !m_nullable)
        v = 0.0;
    m_value = v.isEmpty() ? core::Variant::null() : core::Variant(v.toDouble());
    m_dirty = false;
    if (isBound() && commitToField(m_value))
        Q_EMIT valueCommitted();
    showValue();
    return true;
}

void CurrencyEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    showValue();
    // Comes last because setting the plain text drops any selection.
    selectAll();
}

void CurrencyEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    acceptText();
    // Needed even when nothing was typed: acceptText() then returns at once, and the plain number
    // must give way to the formatted one.
    showValue();
    if (isExit(event->reason()))
        Q_EMIT exited();
}

void CurrencyEdit::reloadFromField()
{
    // A reload must not overwrite an entry still being typed.
    if (hasFocus() && m_dirty)
        return;
    setValue(dataLink()->read());
    setReadOnly(!dataLink()->canWrite());
}

} // namespace widgets
