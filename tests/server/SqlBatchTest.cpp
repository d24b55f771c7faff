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
    const QString batch = s(
        "-- the administrator's rights, as the profile window writes them\n"
        "INSERT INTO ACC_PERFILES_D (I_ID_PERF, V_NOM_MENU, V_TIPO, U_GUID, RV_VERSION)"
        " VALUES (7, 'miA', 'LE', '{00000000-0000-0000-0000-00000000000A}', 999999) "
        "INSERT INTO ACC_PERFILES_D (I_ID_PERF, V_NOM_MENU, V_TIPO) VALUES (7, 'miB', 'SL') -- it's the second one\n"
        "insert into ACC_PERFILES_D (I_ID_PERF, V_NOM_MENU, V_TIPO) values (7, 'miB', 'LE')"
        " on conflict (I_ID_PERF, V_NOM_MENU) do update set V_TIPO = 'LE' /* an upsert's update */ "
        "UPDATE ACC_PERFILES_D SET V_TIPO = 'SL' WHERE V_NOM_MENU = 'it''s insert'");
    EXPECT_EQ(admin.mantenimientos->SQLExecuteCommand(batch), 3);

    remoting::StringArray names;
    names.AddValue(s("ACC_PERFILES_D"));
    auto rows = servertest::loadTable(admin.mantenimientos->GetData(names, std::nullopt), s("ACC_PERFILES_D"));
    ASSERT_EQ(servertest::column(*rows, s("V_NOM_MENU")), QStringList({s("miA"), s("miB")}));
    EXPECT_EQ(servertest::column(*rows, s("V_TIPO")), QStringList({s("LE"), s("LE")}));
    ASSERT_TRUE(rows->locate(s("V_NOM_MENU"), s("miA")));
    EXPECT_NE(rows->value(s("U_GUID")).toString(), s("{00000000-0000-0000-0000-00000000000A}"));
    EXPECT_FALSE(rows->value(s("U_GUID")).isEmpty());
    EXPECT_LT(rows->value(s("RV_VERSION")).toInt64(), 999999);

    for (const char* refused : {"UPDATE ACC_PERFILES_D SET U_GUID = '{X}'", "UPDATE ACC_PERFILES_D SET RV_VERSION = 1"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(servertest::serverException([&] { admin.mantenimientos->SQLExecuteCommand(s(refused)); }), u"ServerError");
    }
}
