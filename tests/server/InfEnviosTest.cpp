#include "tests/support/ServerTestClient.h"

#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "tests/support/StoredImage.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>

using servertest::ServerTestClient;
using servertest::strings;
using servertest::variants;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// Beside the demo's shipments of branch 000001: one to a branch of another regional centre,
// one the demo user may not see, a document and two messages.
const char* const extraRows = R"(row	AGENCIAS	V_COD=000003	V_NOM=Agencia Lejana	V_COD_CR=000003	B_PROPIA=1
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009001	D_FECHA=2024-12-31T18:30:00	V_COD_AGE_DES=000003	V_REF=O'Brien	V_COD_TIPO_SERV=48	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000003	V_COD_AGE_ORI=000003	V_ALBARAN=0000009002	D_FECHA=2024-03-01T00:00:00	V_COD_AGE_DES=000003	V_COD_CLI=00001	B_ANULADO=0
row	ENV_DOC	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000001002	I_ID=1	D_FEC_HORA_ALTA=2024-03-04T10:00:00
row	MENSAJES_ENVIO	V_COD_ENVIO=0000010000010000001001	V_VIA=E	V_TIPO=AE	D_FEC_HORA_ENVIADO=2024-03-01T10:00:00
row	MENSAJES_ENVIO	V_COD_ENVIO=0000010000010000001002	V_VIA=E	V_TIPO=AE
)";

class InfEnviosTest : public ::testing::Test {
protected:
    static VeldaServer::Options options()
    {
        VeldaServer::Options o = servertest::demoWithLookups();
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
// The demo's shipments of today whose collections are in every state: the branch's own and Agencia
// Sur's it delivers.
QStringList collectionsOfToday()
{
    QStringList keys;
    for (int i = 1; i <= 32; ++i)
        keys.append(s("%1/%2").arg(i <= 16 ? s("000001") : s("000012")).arg(i <= 16 ? 982 + i : 2000 + i, 10, 10, QChar(u'0')));
    return keys;
}

// The demo's day of shipments, dated the day the server starts (two parked the day before, one to
// return), those born of its pickups and those to hand to the couriers, and the three delivered
// ten days before whose collections were paid out that day.
const QStringList today = QStringList{s("000001/0000000605"), s("000001/0000000606"), s("000001/0000000607"), s("000001/0000000901"),
                           s("000001/0000000902"), s("000001/0000000903"), s("000001/0000000904"), s("000001/0000000911"),
                           s("000001/0000000912"), s("000001/0000000913"), s("000001/0000000914"), s("000001/0000000951"),
                           s("000001/0000000952"), s("000001/0000000953"), s("000001/0000000954"), s("000001/0000000955"),
                           s("000001/0000000961"), s("000001/0000000971"), s("000001/0000000972"), s("000001/0000000973")}
                          + collectionsOfToday()
                          // The communications' shipments: the branch's in transit and Agencia Sur's due at it.
                          + QStringList{s("000001/0000000925"), s("000001/0000000926"), s("000001/0000000927"), s("000001/0000000928"),
                                        s("000012/0000000665"), s("000012/0000000666"), s("000012/0000000667")}
                          // The traceability report's, read at their branches' points.
                          + QStringList{s("000001/0000000521"), s("000001/0000000522"), s("000001/0000000523"), s("000001/0000000524")}
                          // The parcel reports' shipments: a surplus, an excluded one, a missing parcel, one not read at origin.
                          + QStringList{s("000001/0000000891"), s("000001/0000000892"), s("000012/0000000893"), s("000001/0000000894")};

// The general and by-state reports' shipments, delivered today and earlier in the week, the
// incidents report's, in transit since yesterday, and the customers' shipments of today.
const QStringList deLosInformes{s("000001/0000000935"), s("000001/0000000936"), s("000001/0000000937"), s("000001/0000000938"),
                                s("000001/0000000976"), s("000001/0000000977"),
                                // the customers' shipments report's
                                s("000001/0000000541"), s("000001/0000000542"), s("000001/0000000543"), s("000001/0000000544"),
                                s("000001/0000000545"),
                                // the final-client traceability report's shipments of today
                                s("000001/0000000561"), s("000001/0000000562"), s("000001/0000000563"), s("000001/0000000564")};

// The delivery-days statistics' shipments of the last week that name the demo branch (0000000879
// still in delivery).
const QStringList deLasEstadisticas{s("000001/0000000871"), s("000001/0000000872"), s("000001/0000000873"), s("000002/0000000874"),
                                    s("000012/0000000876"), s("000001/0000000878"), s("000001/0000000879"), s("000001/0000000882")};

// The incident statistics' shipments of the last days.
const QStringList deLasIncidencias{s("000001/0000000761"), s("000001/0000000762"), s("000001/0000000763"),
                                   s("000001/0000000764"), s("000001/0000000765"), s("000001/0000000766")};

// The demo customer's shipments of the receipts download, one a day up to today; the month's
// settlement, the branch's own shipments and Agencia Sur's it delivers; and the statistics' week.
QStringList conComprobantes(QStringList keys)
{
    keys += deLasEstadisticas;
    keys += deLasIncidencias;
    for (int i = 1; i <= 11; ++i)
        keys.append(s("000001/%1").arg(700 + i, 10, 10, QChar(u'0')));
    for (int i = 1; i <= 5; ++i)
        keys.append(s("000001/%1").arg(640 + i, 10, 10, QChar(u'0')));
    keys += QStringList{s("000012/0000000651"), s("000012/0000000652")};
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

TEST_F(InfEnviosTest, TheServersSqlOfTheFragmentsRunsOnTheShipmentsTheSessionSees)
{
    const struct {
        const char* name;
        const char* fragment;
        QStringList expected;
    } cases[] = {
        {"no fragment: every shipment the branch sees, not another branch's", "",
         conComprobantes(today + deLosInformes + QStringList{a1001, a1002, a1003, a9001, b1001})},
        {"yyyymmdd bounds of a date-time column", " where E.D_FECHA >= '20240302' and E.D_FECHA < '20240305'", {a1002, b1001}},
        {"a Hasta of 31 December takes the whole day", " where E.D_FECHA >= '20241231' and E.D_FECHA < '20250101'", {a9001}},
        {"a quote in a value stays in its literal", " where E.V_REF = 'O''Brien'", {a9001}},
        {"an injection attempt is one literal", " where E.V_REF = 'x'' OR 1=1 --'", {}},
        {"the transit kind: charged by another branch than the origin",
         " where (dbo.FN_TRANSITO(E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_COD_AGE_DES) = 'R')", {b1001}},
        {"the transit kind: to another regional centre",
         " where (dbo.FN_TRANSITO(E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_COD_AGE_DES) = 'I')",
         {s("000001/0000000891"), s("000001/0000000892"), a9001}},
        {"the regional centre of a branch", " where DBO.FN_CR(E.V_COD_AGE_DES) = '000003'", {a9001}},
        {"a visibility the fragment widens does not reach past the session's rows",
         " where E.V_COD_AGE_CARGO = '000003' or 1 = 1", conComprobantes(today + deLosInformes + QStringList{a1001, a1002, a1003, a9001, b1001})},
        {"texts joined with + and isnull: a sent message",
         " where exists(select M.I_ID from MENSAJES M where M.V_COD_ENVIO = E.V_COD_AGE_CARGO + E.V_COD_AGE_ORI + E.V_ALBARAN "
         " and M.V_VIA = 'E' and M.V_TIPO = 'AE' and isnull(M.D_FEC_HORA_ENVIADO, 0) <> 0)",
         {a1001}},
        {"no unsent message",
         " where not exists(select M.I_ID from MENSAJES M where M.V_COD_ENVIO = E.V_COD_AGE_CARGO + E.V_COD_AGE_ORI + E.V_ALBARAN "
         " and M.V_VIA = 'E' and M.V_TIPO = 'AE' and isnull(M.D_FEC_HORA_ENVIADO, 0) = 0)",
         conComprobantes(today + deLosInformes + QStringList{a1001, a1003, a9001, b1001})},
        {"select top 1 in a sub-query",
         " where exists (select top 1 EDOC.I_ID from ENV_DOC EDOC where E.V_COD_AGE_CARGO = EDOC.V_COD_AGE_CARGO"
         " and E.V_COD_AGE_ORI = EDOC.V_COD_AGE_ORI and E.V_ALBARAN = EDOC.V_ALBARAN)",
         {a1002}},
        {"the last state's alias", " where EE.V_COD_TIPO_EST = 'REP'",
         {s("000001/0000000879"), s("000001/0000000903"), s("000001/0000000912"), s("000001/0000000951"), s("000001/0000000953"),
          a1001, a1002, b1001, s("000012/0000000667")}},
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
    VeldaServer::Options o;
    o.demo = true;
    o.databaseFile = true;
    VeldaServer server(o);
    const QString& database = server.databaseFile();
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

TEST_F(InfEnviosTest, AMassActionGoesOnTheLatestIncidentOfEveryShipmentTheSessionSees)
{
    const QString xml = s("<?xml version=\"1.0\"?><Envios>"
                          "<Envio><V_COD_AGE_CARGO>000001</V_COD_AGE_CARGO><V_COD_AGE_ORI>000001</V_COD_AGE_ORI><V_ALBARAN>0000001003</V_ALBARAN></Envio>"
                          "<Envio><V_COD_AGE_CARGO>000001</V_COD_AGE_CARGO><V_COD_AGE_ORI>000001</V_COD_AGE_ORI><V_ALBARAN>0000009001</V_ALBARAN></Envio>"
                          "<Envio><V_COD_AGE_CARGO>000003</V_COD_AGE_CARGO><V_COD_AGE_ORI>000003</V_COD_AGE_ORI><V_ALBARAN>0000009002</V_ALBARAN></Envio>"
                          "</Envios>");
    int noAfectados = -1, afectados = -1;
    client.mantenimientos->GrabaActuacionEnvioMasiva(xml, s("XXX"), s("Desconocida"), s("obs"), core::DateTime(), false, noAfectados, afectados);
    EXPECT_EQ(afectados, 0);
    EXPECT_EQ(noAfectados, 3);

    client.mantenimientos->GrabaActuacionEnvioMasiva(xml, s("LLA"), s("Llamada al destinatario"), s("Sin respuesta"), core::DateTime(),
                                                     true, noAfectados, afectados);
    // 1003 has its incidents; 9001 has none and 9002 is another branch's.
    EXPECT_EQ(afectados, 1);
    EXPECT_EQ(noAfectados, 2);
    const auto acciones = servertest::loadTable(client.mantenimientos->TraeRegAddSQL(s("ENV_INC_ACTUACIONES"), strings({s("V_ALBARAN")}),
                                                                                     variants({s("0000001003")}), QString()),
                                                s("ENV_INC_ACTUACIONES"));
    ASSERT_TRUE(acciones->locate(s("T_OBS"), core::Variant(s("Sin respuesta"))));
    EXPECT_EQ(acciones->value(s("V_COD_TIPO_ACTU")).toString(), s("LLA"));
    EXPECT_EQ(acciones->value(s("I_ID_ENV_INC")).toInt(), 2);
    EXPECT_EQ(acciones->value(s("V_COD_USU_ALTA")).toString(), s("DEMO"));
    EXPECT_EQ(acciones->value(s("D_FEC_HORA_CONCERTADA")).toDateTime().date(), QDate::currentDate().addDays(1));

    EXPECT_THROW(client.mantenimientos->GrabaActuacionEnvioMasiva(s("<Envios><Envio>"), s("LLA"), QString(), QString(), core::DateTime(),
                                                                  false, noAfectados, afectados),
                 std::exception);
}
