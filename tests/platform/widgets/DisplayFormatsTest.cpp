#include "platform/widgets/DisplayFormats.h"

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QScopeGuard>

#include <gtest/gtest.h>

#include <ctime>

using namespace Qt::Literals::StringLiterals;

// A stored time is a wall-clock value: in a zone whose clocks jump forward at 02:00, a pickup
// window opening at 02:30 on that night still shows 02:30, not the hour after.
TEST(DisplayFormatsTest, AWallClockTimeInTheNightTheClocksJumpShowsAsStored)
{
    const QByteArray zona = qgetenv("TZ");
    const bool habia = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Europe/Madrid");
    tzset();
    const auto restaura = qScopeGuard([&] {
        if (habia)
            qputenv("TZ", zona);
        else
            qunsetenv("TZ");
        tzset();
    });
    const core::DateTime salto(core::DateTime::fromDate(QDate(2026, 3, 29)).days() + 2.5 / 24);
    for (const int tag : {widgets::ColumnTag::Hora, widgets::ColumnTag::FechaHora}) {
        const QString texto = widgets::displayText(core::Variant(salto), tag);
        EXPECT_TRUE(texto.contains(u"2:30"_s) && !texto.contains(u"3:30"_s)) << tag << ": " << texto.toStdString();
    }
}
