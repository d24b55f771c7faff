// The messages and agencies reports on the stand-in, whatever fragment the client sends: a branch
// reads the messages of the shipments and pickups it sees, an administrator every one; the
// agencies report is every branch under the alias A.
#include "tests/support/ServerTestClient.h"

#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>

using servertest::ServerTestClient;
using servertest::strings;
using servertest::variants;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// Each TEST_F builds its own server and client, so no session or stored row passes from one test
// to the next. The client starts without a login, and each test logs in as the user whose view it
// checks.
class InfMensajesTest : public ::testing::Test {
protected:
    // Returns one column of the report as sorted text. The name in tabla serves twice, as the
    // query asked of the server and as the table loaded from its answer.
    QStringList filas(const QString& tabla, const QString& columna, const QString& fragmento)
    {
        const std::unique_ptr<dataset::MemTable> t =
            servertest::loadTable(client.consultas->TraeRegAddSQL(tabla, strings({}), variants({}), fragmento), tabla);
        QStringList out;
        for (t->first(); !t->eof(); t->next())
            out.append(t->value(columna).toString());
        // The order is that of text, not of numbers: "603" and "604" come before "7". The expected
        // lists must be written the same way, because they are compared element by element.
        std::sort(out.begin(), out.end());
        return out;
    }

    // Declared before client, which is built from it: members are constructed in this order and
    // destroyed in reverse, so the server outlives its client.
    VeldaServer server{servertest::demoWithLookups()};
    ServerTestClient client{server};
};

TEST_F(InfMensajesTest, ABranchReadsItsShipmentsAndPickupsMessagesWhateverTheFragment)
{
    ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
    struct Caso {
        const char* nombre;
        QString fragmento;
        QStringList ids;
    };
    const QString hoy = QDate::currentDate().toString(u"yyyyMMdd");
    // The fragment only narrows what the session may see: naming another branch's pickup gives an
    // empty list, not an error. In the first case one arg() fills both '%1', so the range is today
    // alone.
    const Caso casos[] = {
        {"today's of its shipments and pickups", s(" where (dbo.FN_D_FECHA(D_FEC_HORA_ALTA) between '%1' and '%1')").arg(hoy),
         {s("1"), s("2"), s("3"), s("4"), s("5"), s("6"), s("603"), s("604"), s("7"), s("901"), s("902"), s("903"), s("905")}},
        {"another branch's pickup named", s(" where V_COD_REC = '0000000731'"), {}},
        {"its pickups' alone", s(" where isnull(V_COD_REC, '') <> '' and V_COD_REC = '0000000805'"), {s("905")}},
        {"its shipment's, the code kept", s(" where V_COD_ENVIO = '0000010000010000000903' and isnull(V_ERROR, '') <> ''"), {s("903")}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(filas(s("INF_MENSAJES"), s("I_ID"), c.fragmento), c.ids) << c.nombre;
}

TEST_F(InfMensajesTest, AnAdministratorReadsEveryBranchsMessages)
{
    ASSERT_TRUE(client.loginUser(s("ADM01"), s("demo")).ok);
    // Message 931 is missing from the branch's list of today's messages above, so reading it here
    // depends on the administrator's session.
    EXPECT_EQ(filas(s("INF_MENSAJES"), s("I_ID"), s(" where V_COD_AGE_ALTA = '000002'")), QStringList{s("931")});
}

TEST_F(InfMensajesTest, TheAgenciesReportListsTheBranchesUnderTheAliasA)
{
    ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
    const QStringList todas = filas(s("INF_AGENCIAS"), s("V_COD"), s(" "));
    // Checks that the three are present rather than the whole list, so further branches in the
    // demo do not break it.
    EXPECT_TRUE(todas.contains(s("000001")) && todas.contains(s("000002")) && todas.contains(s("000012"))) << todas.join(u' ').toStdString();
    // Equal bounds reduce the town range to one value, and 000012 alone answers it.
    EXPECT_EQ(filas(s("INF_AGENCIAS"), s("V_COD"), s("where A.V_POB >= 'San Benito' and A.V_POB <= 'San Benito'")), QStringList{s("000012")});
    EXPECT_EQ(filas(s("INF_AGENCIAS"), s("V_PROV"), s("where (A.V_COD = '000001')")), QStringList{s("Madrid")});
}

} // namespace
