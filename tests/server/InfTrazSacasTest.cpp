/*
 * Checks which sack readings the INF_TRAZ_SACAS report returns for a range of minutes, for two
 * branches and an administrator. Each case logs a new client in to one shared demo server, sends a
 * "where" and "order by" fragment, and compares the rows as "branch/sack" texts. The rows depend
 * both on the fragment and on the branches that the session may see.
 */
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

// The sack readings of the demo's lookups: 000001's S01 at 08:15 at its own point, S02 at 09:30 at
// 000002's, S03 not read, and 000002's N01 at 10:00.
QStringList sacas(ServerTestClient& client, const QString& fragment)
{
    const auto t = servertest::loadTable(client.consultas->TraeRegAddSQL(s("INF_TRAZ_SACAS"), strings({}), variants({}), fragment),
                                         s("INF_TRAZ_SACAS"));
    QStringList out;
    // The rows keep the order in which they arrive, so the expected lists also check the
    // fragment's "order by".
    for (t->first(); !t->eof(); t->next())
        out.append(t->value(s("V_COD_AGE")).toString() + u'/' + t->value(s("V_ID_SACA")).toString());
    return out;
}

} // namespace

TEST(InfTrazSacas, TheReadingsOfAMinuteRangeByTheSessionsBranch)
{
    VeldaServer server(servertest::demoWithLookups());
    const QString hoy = QDate::currentDate().toString(s("yyyyMMdd"));
    // Both bounds fall on today: '%1' is used twice and the two times fill '%2' and '%3'. The
    // comparisons include both ends, so 08:15 to 09:30 holds a reading at each of those minutes.
    const auto rango = [&](const char* de, const char* a) {
        return s(" where TS.D_FEC_HORA_LEC >= '%1 %2' and TS.D_FEC_HORA_LEC <= '%1 %3'").arg(hoy, QString::fromUtf8(de), QString::fromUtf8(a));
    };
    const QString orden = s(" order by TS.V_COD_AGE, TS.V_ID_SACA, TS.V_COD_PUN_LEC, TS.D_FEC_HORA_LEC");
    // In the third case mid(7) cuts the seven characters of " where " from the range, leaving a
    // bare condition to put in parentheses with the "or". S03 appears only there: its reading time
    // is null, and a null meets neither bound of a range.
    const struct {
        const char* que;
        const char* usuario;
        QString fragmento;
        QStringList esperado;
    } casos[] = {
        {"an hour holds the reading inside it alone", "DEMO", rango("08:00", "09:00") + orden, {s("000001/S01")}},
        {"both bounds are in, to the minute", "DEMO", rango("08:15", "09:30") + orden, {s("000001/S01"), s("000001/S02")}},
        {"the sacks not read come with the readings", "DEMO",
         s(" where ((") + rango("00:00", "23:59").mid(7) + s(") or TS.D_FEC_HORA_LEC is null)") + orden,
         {s("000001/S01"), s("000001/S02"), s("000001/S03")}},
        {"read at another branch's point", "DEMO",
         rango("00:00", "23:59")
             + s(" and exists (select PL1.V_COD from PUNTO_LECT PL1 where PL1.V_COD = TS.V_COD_PUN_LEC and PL1.V_COD_AGE <> TS.V_COD_AGE)")
             + orden,
         {s("000001/S02")}},
        {"a branch asked by the fragment that the session may not see", "DEMO", rango("00:00", "23:59") + s(" and (TS.V_COD_AGE = '000002')"), {}},
        {"the other branch reads its own", "NOR01", rango("00:00", "23:59") + orden, {s("000002/N01")}},
        {"the administrator reads every branch", "ADM01", rango("00:00", "23:59") + orden,
         {s("000001/S01"), s("000001/S02"), s("000002/N01")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // A new session for each user; the shared server is only read, so the order of the cases
        // does not matter.
        ServerTestClient client(server);
        ASSERT_TRUE(client.loginUser(QString::fromUtf8(c.usuario), s("demo")).ok);
        // The fragment is printed on failure, since the case's name does not show the dates built
        // into it.
        EXPECT_EQ(sacas(client, c.fragmento), c.esperado) << c.fragmento.toStdString();
    }
}
