#include "tests/support/ServerTestClient.h"

#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// A report whose client sends a whole statement, answered over the shipments the session's views
// let it read: its head, with a list of states, and a join
// condition in the middle, byte for byte; the conditions after "WHERE 1 = 1 " are free, and the
// order follows them.
const QString catalogue = s("table\tINF_CABECERA\n"
                            "column\tV_COD_AGE_CARGO\tstring\t6\tkey\n"
                            "column\tV_COD_AGE_ORI\tstring\t6\tkey\n"
                            "column\tV_ALBARAN\tstring\t10\tkey\n"
                            "column\tV_COD_TIPO_EST\tstring\t3\n"
                            "cap\t100\n"
                            "head\t;WITH X AS (SELECT 1 AS N) SELECT TOP (100) E.V_ALBARAN, S.V_COD_TIPO_EST FROM ENVIOS E "
                            "INNER JOIN ENV_ESTADOS S ON S.V_ALBARAN = E.V_ALBARAN AND S.V_COD_TIPO_EST IN ({part states {list}}){cond J} "
                            "WHERE 1 = 1 {tail} order by E.V_ALBARAN\n"
                            "answer\tSELECT E.U_GUID, E.RV_VERSION, E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN, S.V_COD_TIPO_EST FROM ENVIOS AS E\n"
                            "\tJOIN ENV_ESTADOS S ON S.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO AND S.V_COD_AGE_ORI = E.V_COD_AGE_ORI\n"
                            "\tAND S.V_ALBARAN = E.V_ALBARAN AND S.V_COD_TIPO_EST IN ({states}) AND (1 = 1 {J})\n"
                            "\tWHERE E.V_ALBARAN LIKE '000000800%' AND (1 = 1 {tail}) ORDER BY E.V_ALBARAN\n");

const QString seed = s("row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008001\tV_COD_AGE_DES=000002"
                       "\tD_FECHA=2026-12-30\tV_COD_CLI=00001\n"
                       "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008002\tV_COD_AGE_DES=000001"
                       "\tD_FECHA=2026-12-31\tV_COD_CLI=00002\n"
                       "row\tENVIOS\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000008003\tV_COD_AGE_DES=000002"
                       "\tD_FECHA=2026-12-31\tV_COD_CLI=00011\n"
                       "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008001\tI_ID=1\tV_COD_TIPO_EST=TRA\tB_ULT=1\n"
                       "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008002\tI_ID=1\tV_COD_TIPO_EST=ENT\tB_ULT=1\n"
                       "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000008003\tI_ID=1\tV_COD_TIPO_EST=TRA\tB_ULT=1\n");

QString query(const QString& states, const QString& join, const QString& tail = QString())
{
    return s(";WITH X AS (SELECT 1 AS N) SELECT TOP (100) E.V_ALBARAN, S.V_COD_TIPO_EST FROM ENVIOS E "
             "INNER JOIN ENV_ESTADOS S ON S.V_ALBARAN = E.V_ALBARAN AND S.V_COD_TIPO_EST IN (")
           + states + u')' + join + s(" WHERE 1 = 1 ") + tail + s(" order by E.V_ALBARAN");
}

class DeclaredHeadTest : public ::testing::Test {
protected:
    static VeldaServer::Options options()
    {
        VeldaServer::Options o = servertest::demoWithLookups();
        o.catalogue = catalogue;
        o.rights = s("INF_CABECERA\tbranch,region,admin\tr\t*\n");
        o.seed += seed;
        return o;
    }
    static void SetUpTestSuite() { server = new VeldaServer(options()); }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    static QString fetch(const char* login, const QString& fragment)
    {
        ServerTestClient client(*server);
        EXPECT_TRUE(client.loginUser(QString::fromUtf8(login), s("demo")).ok);
        const auto table = servertest::loadTable(client.consultas->TraeRegAddSQL(s("INF_CABECERA"), servertest::strings({}),
                                                                                servertest::variants({}), fragment),
                                                 s("INF_CABECERA"));
        QStringList rows;
        for (table->first(); !table->eof(); table->next())
            rows.append(table->value(s("V_ALBARAN")).toString() + u' ' + table->value(s("V_COD_TIPO_EST")).toString());
        return rows.join(u',');
    }

    static inline VeldaServer* server = nullptr;
};

TEST_F(DeclaredHeadTest, TheHeadIsAnsweredByTheServersQueryAndItsConditionsNarrowTheSessionsRows)
{
    const struct {
        const char* name;
        const char* login;
        QString fragment;
        const char* rows;
    } cases[] = {
        {"no condition", "DEMO", query(s("'TRA', 'ENT'"), QString()), "0000008001 TRA,0000008002 ENT"},
        {"the list narrows the join", "DEMO", query(s("'TRA'"), QString()), "0000008001 TRA"},
        {"a join condition", "DEMO", query(s("'TRA', 'ENT'"), s(" and S.B_ULT = 1 and S.V_COD_TIPO_EST <> 'TRA'")), "0000008002 ENT"},
        {"a day literal compares as a date", "DEMO", query(s("'TRA', 'ENT'"), QString(), s(" and E.D_FECHA >= '20261231'")),
         "0000008002 ENT"},
        {"a literal holding the head's own words", "DEMO",
         query(s("'TRA', 'ENT'"), s(" and S.V_COD_TIPO_EST <> ') WHERE 1 = 1 '"), s(" and (E.V_COD_CLI in ('00001', '00009'))")),
         "0000008001 TRA"},
        {"a condition widening the rows stays within the session's", "DEMO", query(s("'TRA', 'ENT'"), QString(), s(" or 1 = 1")),
         "0000008001 TRA,0000008002 ENT"},
        {"another branch's session, the destination of one", "NOR01", query(s("'TRA', 'ENT'"), QString(), s(" or 1 = 1")),
         "0000008001 TRA,0000008003 TRA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fetch(c.login, c.fragment), QString::fromUtf8(c.rows));
    }
}

TEST_F(DeclaredHeadTest, AChangedHeadOrAConditionThatLeavesItsParenthesesIsRefusedBeforeItRuns)
{
    const QString all = query(s("'TRA', 'ENT'"), QString());
    const auto tail = [](const char* condition) { return query(s("'TRA', 'ENT'"), QString(), QString::fromUtf8(condition)); };
    const struct {
        const char* name;
        QString fragment;
        const char* message;
    } cases[] = {
        {"no fragment", QString(), "takes no such fragment"},
        {"a changed select list", QString(all).replace(s("S.V_COD_TIPO_EST FROM"), s("S.V_COD_TIPO_EST, E.T_OBS FROM")),
         "takes no such fragment"},
        {"a changed join", QString(all).replace(s("INNER JOIN"), s("LEFT JOIN")), "takes no such fragment"},
        {"an unquoted state", query(s("TRA"), QString()), "takes no such fragment"},
        {"the order left out", all.left(all.indexOf(s(" order by"))), "takes no such fragment"},
        {"a condition after the order", all + s(" and 1 = 1"), "takes no such fragment"},
        {"a tail closing the answer's parenthesis", tail(") or (1 = 1"), "takes no such fragment"},
        {"a join condition closing its parenthesis", query(s("'TRA'"), s(") or (1 = 1")), "takes no such fragment"},
        {"a second statement", tail("; delete from ENVIOS"), "takes no such fragment"},
        {"a comment swallowing the rest", tail(" and 1 = 1 --"), "takes no such fragment"},
        {"a block comment", tail(" and 1 = 1 /* x */"), "takes no such fragment"},
        {"an unclosed literal", tail(" and E.V_COD_CLI = '00001"), "takes no such fragment"},
        {"a quoted name hiding a parenthesis", tail(" and \"(\" ) or (1 = 1"), "takes no such fragment"},
        {"a common table inside a condition", tail(" and exists (with Y as (select 1) select * from Y)"), "cannot hold a common table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString message;
        EXPECT_EQ(servertest::serverException([&] { fetch("DEMO", c.fragment); }, &message), u"ServerError");
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
    }
    EXPECT_EQ(fetch("DEMO", all), s("0000008001 TRA,0000008002 ENT"));
}

} // namespace
