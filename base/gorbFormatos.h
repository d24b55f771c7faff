#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QDate>
#include <QtCore/QLocale>
#include <QtCore/QString>

#include <optional>

// The program-wide date settings, fixed once at start by ConfiguraFormatoFecha.
struct DateSettings {
    // "dd/MM/yy", "MM/dd/yy" or "yy/MM/dd"; "/" stands for dateSeparator.
    QString shortDateFormat = QStringLiteral("dd/MM/yy");
    QChar dateSeparator = QLatin1Char('/');
    int twoDigitYearWindow = 50;
    QString dateEditMask = QStringLiteral("!00/00/00;1;_");
};

// Reads the settings from the user's locale; the start-up passes the program's.
void ConfiguraFormatoFecha(const QLocale& locale = QLocale::system());
// The locale the program formats numbers, amounts and dates with: the session's own, or Spanish
// (Spain) where the session names none (LANG unset, "C" or "POSIX").
QLocale LocalePrograma(const QLocale& sistema = QLocale::system());
// Makes LocalePrograma the default of every QLocale() and reads the date settings from it; the
// start-up calls it once, before any window is made.
void ConfiguraFormatosRegionales(const QLocale& sistema = QLocale::system());
const DateSettings& dateSettings();
// Puts back settings saved with dateSettings() (tests that changed them).
void setDateSettings(const DateSettings& settings);

// The date the date readers take as today (current year, two-digit-year windows). A valid date
// pins it; an invalid one goes back to the clock.
QDate readerToday();
void pinReaderToday(const QDate& today);

// The platform's lenient date-time reader: two or three numbers separated by dateSeparator in the
// order of the day, month and year letters of shortDateFormat (a missing year is the current
// one), optionally followed by hours[:minutes[:seconds]] separated by timeSeparator; blanks may
// surround the parts. A year of one or two digits lands in the hundred years that begin
// twoDigitYearWindow years before today's year.
std::optional<core::DateTime> parseShortDateTime(const QString& text, const QString& shortDateFormat,
                                                 QChar dateSeparator, QChar timeSeparator,
                                                 int twoDigitYearWindow = 50, QDate today = readerToday());
// A date-time as the program writes one: the short date of dateSettings(), then a blank and the
// time as "hh:mm:ss", left out at midnight unless withTime.
QString shortDateTimeText(core::DateTime value, bool withTime = false);
// Such a text read back with dateSettings() (parseShortDateTime, ":" between the time's parts).
std::optional<core::DateTime> readShortDateTime(const QString& text);

// Half away from zero, on the value's 15-significant-digit form.
double Redondea(int decimales, double valor);
// Toward zero, on the value's 15-significant-digit form.
double Trunca(int decimales, double valor);
// The three dimensions' product over 1,000,000 (cm to cubic metres), rounded.
double PesoVolumetrico(int decimales, double alto, double ancho, double largo);

// Display formats in the platform's float-format syntax.
QString FormatoImporte(const QString& simbolo, bool simboloDelante, int decimales);
QString FormatoDecimales(int decimales, const QString& unidad, bool unidadDelante);

// The digits grouped by threes from the right with separador between groups.
QString FormateaMiles(qint64 numero, const QString& separador);
// 15 significant digits, "." as decimal separator whatever the locale.
QString FloatAStrPunto(double valor);
// Digits with at most one inner "," or "." and an optional leading sign.
bool EsNumeroDecimal(const QString& texto);

// Reads texto by the pattern's letters (d M y h m s); a separator that is empty or the character
// of code 0 counts as absent. Returns whether the text gave a valid date-time.
bool TextoAFechaHora(const QString& texto, const QString& patron, core::DateTime& valor,
                     const QString& separadorFecha, const QString& separadorHora);
