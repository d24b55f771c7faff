#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <QtCore/QString>

namespace reporting {

class TemplateNode;

// A memo's display format: its kind, its format text (a "%2.2n" style format of one value or a
// float-format pattern such as "#,##0.00"; a date-time pattern with d m y h n s letters; for
// flags the texts "false,true"), the separators and the currency symbol of "%m".
struct DisplayFormat {
    enum class Kind { Text, Numeric, DateTime, Boolean };
    Kind kind = Kind::Text;
    QString formatStr;
    QString decimalSeparator;  // empty: the locale's
    QString thousandSeparator; // empty: the locale's
    QString currency;          // empty: the locale's

    // From the DisplayFormat.* attributes of a memo.
    static DisplayFormat fromNode(const TemplateNode& memo);
    // Whether the attribute value names a kind ("fkNumeric"...).
    static bool isKindName(const QString& text);
};

// A value as a memo shows it without display format: texts as they are, numbers in the general
// form with the locale's decimal separator, date-times by the grid's date (and time) format,
// flags "True"/"False", null as nothing.
QString plainText(const core::Variant& value);

// A value under a display format; a value the format does not apply to shows plainly.
QString formatValue(const core::Variant& value, const DisplayFormat& format);

// A date-time by a pattern of the platform's letters: d dd ddd dddd, m mm mmm mmmm (minutes
// after h), yy yyyy, h hh, n nn, s ss, z zzz, am/pm, "c" (short date and time), quoted text.
QString formatDateTimePattern(const QString& pattern, core::DateTime value);

} // namespace reporting
