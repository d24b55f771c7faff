/*
 * Checks two conversions between values and grid text: a stored time must show as stored even if
 * the local clock skips that hour, and a typed whole number must be read exactly or refused.
 */
#include "platform/widgets/DisplayFormats.h"

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QScopeGuard>

#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <optional>

using namespace Qt::Literals::StringLiterals;

// A stored time is a wall-clock value: in a zone whose clocks jump forward at 02:00, a pickup
// window opening at 02:30 on that night still shows 02:30, not the hour after.
TEST(DisplayFormatsTest, AWallClockTimeInTheNightTheClocksJumpShowsAsStored)
{
    const QByteArray zona = qgetenv("TZ");
    // Kept apart from the value, since qgetenv returns an empty array both for a variable that is
    // unset and for one that is empty.
    const bool habia = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Europe/Madrid");
    // Makes the C library read the changed variable.
    tzset();
    const auto restaura = qScopeGuard([&] {
        if (habia)
            qputenv("TZ", zona);
        else
            qunsetenv("TZ");
        tzset();
    });
    // The part of a day after midnight is its time: 2.5 / 24 is 02:30, inside the hour skipped
    // that night.
    const core::DateTime salto(core::DateTime::fromDate(QDate(2026, 3, 29)).days() + 2.5 / 24);
    for (const int tag : {widgets::ColumnTag::Hora, widgets::ColumnTag::FechaHora}) {
        const QString texto = widgets::displayText(core::Variant(salto), tag);
        EXPECT_TRUE(texto.contains(u"2:30"_s) && !texto.contains(u"3:30"_s)) << tag << ": " << texto.toStdString();
    }
}

TEST(DisplayFormatsTest, AWholeNumberIsReadExactlyAndRefusedPastItsFieldsBits)
{
    using dataset::FieldType;
    struct Caso {
        const char* texto;
        FieldType tipo;
        std::optional<qint64> leido;
    };
    // The largest 64-bit value has no exact double, so it cannot be read by way of one. 2147483648
    // is one past the 32-bit range and passes only as LargeInt; " 3,6 " loses its blanks and
    // rounds to 4.
    const Caso casos[] = {
        {"9223372036854775807", FieldType::LargeInt, std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", FieldType::LargeInt, std::numeric_limits<qint64>::min()},
        {"9223372036854775808", FieldType::LargeInt, std::nullopt},
        {"1e19", FieldType::LargeInt, std::nullopt},
        {"2147483647", FieldType::Integer, 2147483647},
        {"2147483648", FieldType::Integer, std::nullopt},
        {"2147483648", FieldType::LargeInt, 2147483648LL},
        {" 3,6 ", FieldType::Integer, 4},
        {"12a", FieldType::LargeInt, std::nullopt},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(widgets::parseWholeNumberText(QString::fromLatin1(c.texto), c.tipo), c.leido) << c.texto;
}
