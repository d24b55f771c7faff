/*
 * Sends whole SQL texts through SQLExecuteCommand to a seeded VeldaServer and reads the stored
 * rows back with GetData. The first test checks how a batch is cut into statements, what its count
 * adds up and which columns a client cannot set; the second checks the length limit on a stored
 * text. Each test builds its own server and logs in before it sends any SQL, so neither sees the
 * other's rows.
 */
#include "tests/support/ServerTestClient.h"

#include "platform/remoting/StringArray.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

using servertest::ServerTestClient;
using testsupport::VeldaServer;

namespace {

using testsupport::s;

} // namespace

TEST(SqlBatchTest, StatementsSplitAtTheirKeywordsOnlyAndTheServerKeepsItsOwnColumns)
{
    VeldaServer server(servertest::seeded());
    ServerTestClient admin(server);
    ASSERT_TRUE(admin.loginUser(s("ADM"), s("x"), s("ADMIN")).ok);
    // No semicolon parts the four statements, and the decoys sit in comments, in a quoted literal
    // and in the upsert's own "update set". A split at one of those would break a statement in
    // two.
    const QString batch = s(
        "-- the administrator's rights, as the profile window writes them\n"
        "INSERT INTO ACC_PERFILES_D (I_ID_PERF, V_NOM_MENU, V_TIPO, U_GUID, RV_VERSION)"
        " VALUES (7, 'miA', 'LE', '{00000000-0000-0000-0000-00000000000A}', 999999) "
        "INSERT INTO ACC_PERFILES_D (I_ID_PERF, V_NOM_MENU, V_TIPO) VALUES (7, 'miB', 'SL') -- it's the second one\n"
        "insert into ACC_PERFILES_D (I_ID_PERF, V_NOM_MENU, V_TIPO) values (7, 'miB', 'LE')"
        " on conflict (I_ID_PERF, V_NOM_MENU) do update set V_TIPO = 'LE' /* an upsert's update */ "
        "UPDATE ACC_PERFILES_D SET V_TIPO = 'SL' WHERE V_NOM_MENU = 'it''s insert'");
    // The count is of rows, not statements: one for each of the two inserts, one for the upsert,
    // and none for the last update, as no menu is called "it's insert".
    EXPECT_EQ(admin.mantenimientos->SQLExecuteCommand(batch), 3);

    remoting::StringArray names;
    names.AddValue(s("ACC_PERFILES_D"));
    auto rows = servertest::loadTable(admin.mantenimientos->GetData(names, std::nullopt), s("ACC_PERFILES_D"));
    ASSERT_EQ(servertest::column(*rows, s("V_NOM_MENU")), QStringList({s("miA"), s("miB")}));
    // miB was inserted as SL and reads LE because the upsert met the same key and rewrote it.
    EXPECT_EQ(servertest::column(*rows, s("V_TIPO")), QStringList({s("LE"), s("LE")}));
    ASSERT_TRUE(rows->locate(s("V_NOM_MENU"), s("miA")));
    // An insert may name the GUID and the row version, but the server stores values of its own in
    // their place.
    EXPECT_NE(rows->value(s("U_GUID")).toString(), s("{00000000-0000-0000-0000-00000000000A}"));
    EXPECT_FALSE(rows->value(s("U_GUID")).isEmpty());
    EXPECT_LT(rows->value(s("RV_VERSION")).toInt64(), 999999);

    // An update that names either of these columns is refused outright, unlike the insert above.
    for (const char* refused : {"UPDATE ACC_PERFILES_D SET U_GUID = '{X}'", "UPDATE ACC_PERFILES_D SET RV_VERSION = 1"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(servertest::serverException([&] { admin.mantenimientos->SQLExecuteCommand(s(refused)); }), u"ServerError");
    }
}

// A text is bounded by its column's characters as the client counts them (UTF-16 units), whatever
// its bytes: V_NOM_MENU holds 50.
TEST(SqlBatchTest, ATextIsBoundedByItsColumnsCharactersNotItsBytes)
{
    VeldaServer server(servertest::seeded());
    ServerTestClient admin(server);
    ASSERT_TRUE(admin.loginUser(s("ADM"), s("x"), s("ADMIN")).ok);
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // two units
    // Fifty of a character pass and one more fails, whether it takes one, two or three bytes in
    // UTF-8. Twenty-five faces make 25 x 2 = 50 units, so a single x after them is too much.
    const struct {
        QString text;
        bool stored;
    } cases[] = {
        {QString(50, u'x'), true},         {QString(51, u'x'), false},        {QString(50, QChar(0xF1)), true},
        {QString(51, QChar(0xF1)), false}, {QString(50, QChar(0x20AC)), true}, {QString(51, QChar(0x20AC)), false},
        {face.repeated(25), true},         {face.repeated(25) + u'x', false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The texts all differ, so a refusal cannot come from a row stored by an earlier case.
        const QString insert = s("INSERT INTO ACC_PERFILES_D (I_ID_PERF, V_NOM_MENU, V_TIPO) VALUES (8, '%1', 'LE')").arg(c.text);
        if (c.stored)
            EXPECT_EQ(admin.mantenimientos->SQLExecuteCommand(insert), 1);
        else
            EXPECT_EQ(servertest::serverException([&] { admin.mantenimientos->SQLExecuteCommand(insert); }), u"ServerError");
    }
}
