#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"
#include "platform/dataset/Field.h"

#include <QtCore/QString>
#include <QtGui/QColor>

#include <functional>
#include <optional>

namespace widgets {

// The Tag values of grid columns and what they show (the editor items of the conventions).
namespace ColumnTag {
inline constexpr int None = 0;
inline constexpr int Moneda = 1;       // money
inline constexpr int Porcentaje = 2;   // percent
inline constexpr int Real = 3;
inline constexpr int Entero = 4;       // integer, zero shown empty
inline constexpr int Fecha = 5;        // date without time; grouped by date
inline constexpr int Hora = 6;         // hours and minutes; grouped by hour
inline constexpr int FechaHora = 7;    // date and time
inline constexpr int Color = 8;        // a colour value $00BBGGRR
inline constexpr int MonedaFactu = 9;  // money for invoicing
inline constexpr int RealFactu = 10;   // real for invoicing
} // namespace ColumnTag

enum class SummaryKind { None, Sum, Min, Max, Count, Average };

// The formats the conventions give by tag, set from the session values at the start of every
// window's showing; the defaults are those of the initial session values. UI thread only.
struct DisplayFormats {
    QString moneda = QStringLiteral(",0.00 €;-,0.00 €");
    QString porcentaje = QStringLiteral(",0.00 %;-,0.00 %");
    QString real = QStringLiteral(",0.00;-,0.00");
    QString entero = QStringLiteral(",0;-,0;");
    QString monedaFactu = QStringLiteral(",0.000 €;-,0.000 €");
    QString realFactu = QStringLiteral(",0.000;-,0.000");
    int decimalesMoneda = 2;
    int decimalesPorcentaje = 2;
    int decimalesReal = 2;
    int decimalesMonedaFactu = 3;
    int decimalesRealFactu = 3;
    // Qt date-time patterns.
    QString date = QStringLiteral("dd/MM/yy");
    QString time = QStringLiteral("HH:mm");
    QString dateTime = QStringLiteral("dd/MM/yy H:mm:ss");
    // The colour editor's default entry.
    int defaultColor = 0x00FDE5CD;
    // Reads a typed date (or date and time); none when the text is not one. Without a reader,
    // day/month/year with an optional h:mm[:ss], a two-digit year in the hundred years that
    // begin 50 years ago.
    std::function<std::optional<core::DateTime>(const QString&)> parseDate;
};

const DisplayFormats& displayFormats();
void setDisplayFormats(const DisplayFormats& formats);

// The number format of a column tag (money, percent, real, integer and the invoicing ones);
// empty for the other tags.
QString tagNumberFormat(int columnTag);
// Whether summaries of that kind on a column with that tag take the tag's format.
bool tagFormatsSummary(int columnTag, SummaryKind kind);

// The text a cell shows: by the column tag's convention, else by ownFormat (float notation,
// numbers only), else by the value's kind.
QString displayText(const core::Variant& value, int columnTag, const QString& ownFormat = {});

std::optional<core::DateTime> parseDateText(const QString& text);
// A number typed with "," or "." as decimal separator, blanks around it allowed.
std::optional<double> parseNumberText(const QString& text);
// A number typed for a whole-number field of that type (Integer and AutoInc 32-bit, LargeInt
// 64-bit), rounded; none when it is not a number or does not fit the type.
std::optional<qint64> parseWholeNumberText(const QString& text, dataset::FieldType type);

// A typed text as a value of the field: numbers with "," or "." as decimal separator, dates as
// parseDateText reads them, flags True/False (or their texts); an empty text is null for fields
// that are not texts. core::ConversionError with the platform's message when it does not fit.
core::Variant parseFieldText(const dataset::Field* field, const QString& text);

// Windows colour values ($00BBGGRR) and Qt colours.
QColor colorFromBgr(int bgr);
int bgrFromColor(const QColor& color);

} // namespace widgets
