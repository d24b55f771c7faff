#pragma once

#include <QtCore/QLocale>
#include <QtCore/QString>

namespace widgets {

// Number display formats in the platform's float-format notation, as the system writes them
// (",0.00 €;-,0.00 €", ",0;-,0;", "Total: 0 servicio/s"):
//   sections  positive[;negative[;zero]]; an empty negative section falls back to the positive
//             one with a leading "-"; a zero section, even an empty one, is used for values
//             that round to zero
//   0 #       digit placeholders (0 always shows a digit, # only when significant)
//   .         decimal point; the count of 0 and # after it gives the decimals
//   ,         anywhere before the point: thousands grouping
//   '...' "..." literal text; any other character is copied as it stands
// Separators are the locale's. Values are rounded half away from zero on their 15-digit form.
class FloatFormat {
public:
    static QString format(const QString& pattern, double value, const QLocale& locale = QLocale());

    // The platform's general form: up to 15 significant digits, the locale's decimal separator,
    // no grouping.
    static QString general(double value, const QLocale& locale = QLocale());

    // Decimal places the pattern's positive section shows at most.
    static int decimals(const QString& pattern);

    // The same format in the spreadsheet's number-format notation ("#,##0.00\" €\"").
    static QString toSpreadsheetFormat(const QString& pattern);
};

} // namespace widgets
