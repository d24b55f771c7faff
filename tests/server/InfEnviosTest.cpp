#include "tests/support/ServerTestClient.h"

#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "tests/support/StoredImage.h"
#include "tests/support/TempDir.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>

using servertest::ServerTestClient;
using servertest::strings;
using servertest::variants;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// Beside the demo's four shipments of branch 000001: one to a branch of another regional centre,
// one the demo user may not see, a document and two messages.
const char* const extraRows = R"(row	AGENCIAS	V_COD=000003	V_NOM=Agencia Lejana	V_COD_CR=000003	B_PROPIA=1
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009001	D_FECHA=2024-12-31T18:30:00	V_COD_AGE_DES=000003	V_REF=O'Brien	V_COD_TIPO_SERV=48	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000003	V_COD_AGE_ORI=000003	V_ALBARAN=0000009002	D_FECHA=2024-03-01T00:00:00	V_COD_AGE_DES=000003	V_COD_CLI=00001	B_ANULADO=0
row	ENV_DOC	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000001002	I_ID=1	D_FEC_HORA_ALTA=2024-03-04T10:00:00
row	MENSAJES	V_COD_ENVIO=0000010000010000001001	V_VIA=E	V_TIPO=AE	D_FEC_HORA_ENVIADO=2024-03-01T10:00:00
row	MENSAJES	V_COD_ENVIO=0000010000010000001002	V_VIA=E	V_TIPO=AE
)";

class InfEnviosTest : public ::testing::Test {
protected:
    static VeldaServer::Options options()
    {
        VeldaServer::Options o;
        o.demo = true;
        o.arguments = {s("--demo-lookups")};
        o.seed = QString::fromUtf8(extraRows);
        return o;
    }
    void SetUp() override { ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok); }

    std::unique_ptr<dataset::MemTable> fetch(const QString& fragment)
    {
        return servertest::loadTable(client.consultas->TraeRegAddSQL(s("INF_ENVIOS"), strings({}), variants({}), fragment),
                                     s("INF_ENVIOS"));
    }

    // The origin branch and delivery note of each row, sorted.
    QStringList keys(const QString& fragment)
    {
        const std::unique_ptr<dataset::MemTable> t = fetch(fragment);
        QStringList out;
        for (t->first(); !t->eof(); t->next())
            out.append(t->value(s("V_COD_AGE_ORI")).toString() + u'/' + t->value(s("V_ALBARAN")).toString());
        std::sort(out.begin(), out.end());
        return out;
    }

    VeldaServer server{options()};
    ServerTestClient client{server};
};

const QString a1001 = s("000001/0000001001");
const QString b1001 = s("000002/0000001001");
const QString a1002 = s("000001/0000001002");
const QString a1003 = s("000001/0000001003");
const QString a9001 = s("000001/0000009001");

} // namespace

TEST_F(InfEnviosTest, TheServersSqlOfTheFragmentsRunsOnTheShipmentsTheSessionSees)
{
    const struct {
        const char* name;
        const char* fragment;
        QStringList expected;
    } cases[] = {
        {"no fragment: every shipment the branch sees, not another branch's", "", {a1001, a1002, a1003, a9001, b1001}},
        {"yyyymmdd bounds of a date-time column", " where E.D_FECHA >= '20240302' and E.D_FECHA < '20240305'", {a1002, b1001}},
        {"a Hasta of 31 December takes the whole day", " where E.D_FECHA >= '20241231' and E.D_FECHA < '20250101'", {a9001}},
        {"a quote in a value stays in its literal", " where E.V_REF = 'O''Brien'", {a9001}},
        {"an injection attempt is one literal", " where E.V_REF = 'x'' OR 1=1 --'", {}},
        {"the transit kind: charged by another branch than the origin",
         " where (dbo.FN_TRANSITO(E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_COD_AGE_DES) = 'R')", {b1001}},
        {"the transit kind: to another regional centre",
         " where (dbo.FN_TRANSITO(E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_COD_AGE_DES) = 'I')", {a9001}},
        {"the regional centre of a branch", " where DBO.FN_CR(E.V_COD_AGE_DES) = '000003'", {a9001}},
        {"a visibility the fragment widens does not reach past the session's rows",
         " where E.V_COD_AGE_CARGO = '000003' or 1 = 1", {a1001, a1002, a1003, a9001, b1001}},
        {"texts joined with + and isnull: a sent message",
         " where exists(select M.I_ID from MENSAJES M where M.V_COD_ENVIO = E.V_COD_AGE_CARGO + E.V_COD_AGE_ORI + E.V_ALBARAN "
         " and M.V_VIA = 'E' and M.V_TIPO = 'AE' and isnull(M.D_FEC_HORA_ENVIADO, 0) <> 0)",
         {a1001}},
        {"no unsent message",
         " where not exists(select M.I_ID from MENSAJES M where M.V_COD_ENVIO = E.V_COD_AGE_CARGO + E.V_COD_AGE_ORI + E.V_ALBARAN "
         " and M.V_VIA = 'E' and M.V_TIPO = 'AE' and isnull(M.D_FEC_HORA_ENVIADO, 0) = 0)",
         {a1001, a1003, a9001, b1001}},
        {"select top 1 in a sub-query",
         " where exists (select top 1 EDOC.I_ID from ENV_DOC EDOC where E.V_COD_AGE_CARGO = EDOC.V_COD_AGE_CARGO"
         " and E.V_COD_AGE_ORI = EDOC.V_COD_AGE_ORI and E.V_ALBARAN = EDOC.V_ALBARAN)",
         {a1002}},
        {"the last state's alias", " where EE.V_COD_TIPO_EST = 'REP'", {a1001, a1002, b1001}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keys(QString::fromUtf8(c.fragment)), c.expected);
    }
}

TEST_F(InfEnviosTest, RowsCarryTheirLastStateIncidentNamesAndTransit)
{
    const std::unique_ptr<dataset::MemTable> t = fetch(s(" where E.V_ALBARAN = '0000001001' and E.V_COD_AGE_ORI = '000001'"));
    ASSERT_EQ(t->recordCount(), 1);
    EXPECT_EQ(t->value(s("V_COD_TIPO_EST")).toString(), s("REP"));
    EXPECT_EQ(t->value(s("V_DES_TIPO_EST")).toString(), s("En reparto"));
    EXPECT_EQ(t->value(s("V_COD_TIPO_INC")).toString(), s("AUS"));
    EXPECT_EQ(t->value(s("V_NOM_AGE_CARGO")).toString(), s("Agencia de demostración"));
    EXPECT_EQ(t->value(s("V_DES_TIPO_SERV")).toString(), s("Entrega en 24 horas"));
    EXPECT_EQ(t->value(s("V_TRANSITO")).toString(), s("P"));
}

TEST(InfEnviosCap, AFetchReturnsAtMostTheServersCapOfRows)
{
    const testsupport::TempDir dir;
    const QString database = dir.file(s("velda.db"));
    VeldaServer::Options o;
    o.demo = true;
    o.arguments = {s("--database"), database};
    VeldaServer server(o);
    testsupport::storedExec(database, testsupport::manyShipmentsSql(80001, QDate(2024, 5, 1)));
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
    const auto rows = [&](const QString& fragment) {
        return servertest::loadTable(client.consultas->TraeRegAddSQL(s("INF_ENVIOS"), strings({}), variants({}), fragment), s("INF_ENVIOS"))
            ->recordCount();
    };
    EXPECT_EQ(rows(s(" where E.D_FECHA >= '20240501'")), 80000);
    EXPECT_EQ(rows(s(" where E.D_FECHA >= '20240501' and E.V_ALBARAN > '8000000002'")), 79999);
}
