/*
 * Checks that DatedFolder::wireText writes a date as four year digits, a backslash, two digits
 * each for month and day, and a closing backslash, ten characters in all, and turns an invalid
 * date into empty text.
 */
#include "service/DatedFolder.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using contract::DatedFolder;

TEST(DatedFolderTest, YearBackslashMonthAndDayBackslashFromTheDate)
{
    const struct {
        QDate date;
        QString text;
    } cases[] = {
        {QDate(2013, 7, 15), u"2013\\0715\\"_s},
        {QDate(2024, 1, 1), u"2024\\0101\\"_s},
        {QDate(1999, 12, 31), u"1999\\1231\\"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(DatedFolder::wireText(c.date), c.text);
        EXPECT_EQ(DatedFolder::wireText(c.date).size(), 10);
    }
    EXPECT_TRUE(DatedFolder::wireText(QDate()).isEmpty());
}
