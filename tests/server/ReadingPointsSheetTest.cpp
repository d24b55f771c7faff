// The reading points' sheet on the stand-in over HTTP: the window's fragment, the points one by one
// with their branches, byte for byte; a code holding " - " is one literal.
#include "tests/support/ServerTestClient.h"

#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>

using servertest::ServerTestClient;
using servertest::strings;
using servertest::variants;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// Runs the window's SQL fragment against a server seeded with one more point, whose code and
// description both hold " - ".
class ReadingPointsSheetTest : public ::testing::Test {
protected:
    static VeldaServer::Options options()
    {
        VeldaServer::Options o = servertest::demoWithLookups();
        o.seed = s("row\tCONS_PUNTO_LECT\tV_COD=PL - 1\tV_DES=Puerta - lateral\tV_COD_AGE=000001\tB_ACTIVO=1\tV_TIPO=O\tB_SOLO_ADMIN=0"
                   "\tB_TRACKING=1\n");
        return o;
    }
    void SetUp() override { ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok); }

    // The fragment goes as the added SQL, with no parameters beside it, so the codes reach the
    // server as literals in its text. The result is sorted because the tests compare which points
    // come, not their order.
    QStringList points(const QString& fragment)
    {
        const auto t = servertest::loadTable(
            client.consultas->TraeRegAddSQL(s("CONS_IMPR_PUNTO_LECT"), strings({}), variants({}), fragment), s("CONS_IMPR_PUNTO_LECT"));
        QStringList out;
        for (t->first(); !t->eof(); t->next())
            out.append(t->value(s("V_COD")).toString() + u'/' + t->value(s("V_COD_AGE")).toString());
        std::sort(out.begin(), out.end());
        return out;
    }

    // Declared before the client, which is built on it and must be destroyed first.
    VeldaServer server{options()};
    ServerTestClient client{server};
};

} // namespace

TEST_F(ReadingPointsSheetTest, TheTickedPointsComeByCodeAndBranch)
{
    // Each condition pairs a code with a branch and both must match: PL0001 comes with 000001, but
    // asked for with 000002 it gives no row. The dash case fails if the server splits the literal
    // at " - ".
    const struct {
        const char* name;
        const char* fragment;
        QStringList expected;
    } cases[] = {
        {"two points", "where  (V_COD = 'PL0001' and V_COD_AGE = '000001') or (V_COD = 'PL0003' and V_COD_AGE = '000001') ",
         {s("PL0001/000001"), s("PL0003/000001")}},
        {"a code holding a dash between blanks", "where  (V_COD = 'PL - 1' and V_COD_AGE = '000001') ", {s("PL - 1/000001")}},
        {"a code with another branch", "where  (V_COD = 'PL0001' and V_COD_AGE = '000002') ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(points(QString::fromUtf8(c.fragment)), c.expected);
    }
}
