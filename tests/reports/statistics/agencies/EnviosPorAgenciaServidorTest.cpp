// The shipments-per-branch statistics over HTTP against velda-server: the texts the window builds
// for each grouping, date kind and choice of branches shown reach the stand-in byte for byte and
// sum as a small fixture says; the branches drive the statement, so "Solo sin envíos" lists the
// branches without shipments; each login counts only its branches and the shipments it sees; a
// changed select list is refused.
#include "reports/statistics/agencies/FiltroEnviosPorAgencia.h"
#include "tests/reports/statistics/agencies/FixturaEnviosPorAgencia.h"
#include "tests/support/ServerTestClient.h"

#include "platform/dataset/MemTable.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace informes;
using servertest::ServerTestClient;
using testsupport::VeldaServer;

namespace {

// The visibility clause of branch 000001's login: a shipment is seen when the branch charges it,
// sends it or receives it. It goes into the statement as written here, leading space included.
const QString kVisibleDemo = u" and (V_COD_AGE_CARGO = '000001' or V_COD_AGE_ORI = '000001' or V_COD_AGE_DES = '000001')"_s;

// The common starting point, 2 to 9 March with both days included. What it leaves alone shows in
// the "all" case: grouped by charge branch, by transit date, without local shipments and with no
// limit on the branches shown.
FiltroEnviosPorAgencia marzo()
{
    FiltroEnviosPorAgencia f;
    f.desde = QDate(2026, 3, 2);
    f.hasta = QDate(2026, 3, 9);
    return f;
}

class EnviosPorAgenciaServidor : public ::testing::Test {
protected:
    // One server serves the whole suite, as the tests only log in and fetch, and none changes the
    // data another one reads.
    static void SetUpTestSuite()
    {
        VeldaServer::Options o = servertest::demoWithLookups();
        o.seed = QString::fromUtf8(kFixturaEnviosPorAgencia);
        s_server = new VeldaServer(o);
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    // "branch:shipments/parcels/weight" of the branches the fixture names (the demo's own rows of
    // other days stay out of March 2026); the exception's class and message when the fetch fails.
    static QString filas(const char* login, const QString& texto)
    {
        // A new client for each call, so one login's session can't affect the next one's result.
        ServerTestClient c(*s_server);
        EXPECT_TRUE(c.loginUser(QString::fromLatin1(login), u"demo"_s).ok);
        QStringList out;
        QString mensaje;
        const QString error = servertest::serverException([&] {
            const auto t = servertest::loadTable(c.consultas->TraeRegAddSQL(u"EST_ENVIOS_POR_AGENCIA"_s, servertest::strings({}),
                                                                            servertest::variants({}), texto),
                                                 u"EST_ENVIOS_POR_AGENCIA"_s);
            // A row reads 000001:2/3/4.75 for two shipments, three parcels and a weight of 4.75.
            // The rows keep the order the server sent, so the expected strings check the sorting
            // too.
            for (t->first(); !t->eof(); t->next())
                out.append(t->value(u"V_COD_AGE"_s).toString() + u':' + t->value(u"I_ENVIOS"_s).toString() + u'/'
                           + t->value(u"I_BULTOS"_s).toString() + u'/' + t->value(u"F_PESO"_s).toString());
        }, &mensaje);
        // A failure wins over rows already read, so a partial list is never returned as a result.
        // No rows and no error give an empty string.
        if (!error.isEmpty())
            return error + u": "_s + mensaje;
        return out.join(u' ');
    }

    static VeldaServer* s_server;
};

VeldaServer* EnviosPorAgenciaServidor::s_server = nullptr;

} // namespace

TEST_F(EnviosPorAgenciaServidor, EachGroupingDateAndChoiceSumsTheFixture)
{
    // Each case pins both the text the filter produces and the sums the server returns for it. The
    // text begins with a space and the grouped column because it is only the tail of a select
    // whose beginning the server supplies.
    const struct {
        const char* caso;
        std::function<void(FiltroEnviosPorAgencia&)> ajusta;
        const char* texto;
        const char* filas;
    } casos[] = {
        {"charge branches, transit, only with shipments", [](FiltroEnviosPorAgencia& f) { f.mostrar = MostrarEnviosPorAgencia::ConEnvios; },
         " V_COD_AGE_CARGO as V_COD_AGE from ENVIOS where D_FECHA >= '20260302' and D_FECHA < '20260310' and V_TIPO_ENV <> 'L'"
         " group by V_COD_AGE_CARGO having count(V_ALBARAN) > 0 order by V_COD_AGE_CARGO",
         "000001:2/3/4.75 000002:1/4/10 000021:1/3/6"},
        {"destinations, delivery, local ones too",
         [](FiltroEnviosPorAgencia& f) {
             // Grouping by destination changes the column in the select, the group and the order
             // together. Including the local shipments simply removes the "V_TIPO_ENV <> 'L'"
             // clause.
             f.agrupa = AgrupaEnviosPorAgencia::Destino;
             f.fecha = FechaEnviosPorAgencia::Entrega;
             f.local = true;
             f.mostrar = MostrarEnviosPorAgencia::ConEnvios;
         },
         " V_COD_AGE_DES as V_COD_AGE from ENVIOS where D_FEC_ENTR >= '20260302' and D_FEC_ENTR < '20260310'"
         " group by V_COD_AGE_DES having count(V_ALBARAN) > 0 order by V_COD_AGE_DES",
         "000002:2/3/4.75"},
        {"origins, documentation, two branches listed",
         [](FiltroEnviosPorAgencia& f) {
             // False with a list means only these branches: their codes become comparisons joined
             // by "or", in parentheses so that the conditions around them still apply. The
             // branches shown aren't limited, so there is no "having".
             f.agrupa = AgrupaEnviosPorAgencia::Origen;
             f.fecha = FechaEnviosPorAgencia::Documentacion;
             f.agencias = {false, {u"000002"_s, u"000021"_s}};
         },
         " V_COD_AGE_ORI as V_COD_AGE from ENVIOS where D_FEC_HORA_ALTA >= '20260302' and D_FEC_HORA_ALTA < '20260310'"
         " and (V_COD_AGE_ORI = '000002' or V_COD_AGE_ORI = '000021') and V_TIPO_ENV <> 'L' group by V_COD_AGE_ORI"
         " order by V_COD_AGE_ORI",
         "000002:1/4/10 000021:1/3/6"},
        {"only without shipments: the active branches none charged (Agencia Este, the demo's)",
         [](FiltroEnviosPorAgencia& f) { f.mostrar = MostrarEnviosPorAgencia::SinEnvios; },
         " V_COD_AGE_CARGO as V_COD_AGE from ENVIOS where D_FECHA >= '20260302' and D_FECHA < '20260310' and V_TIPO_ENV <> 'L'"
         " group by V_COD_AGE_CARGO having count(V_ALBARAN) = 0 order by V_COD_AGE_CARGO",
         "000012:0/0/0 000013:0/0/0"},
        {"all: the active branches with noughts and those with shipments", [](FiltroEnviosPorAgencia&) {},
         " V_COD_AGE_CARGO as V_COD_AGE from ENVIOS where D_FECHA >= '20260302' and D_FECHA < '20260310' and V_TIPO_ENV <> 'L'"
         " group by V_COD_AGE_CARGO order by V_COD_AGE_CARGO",
         "000001:2/3/4.75 000002:1/4/10 000012:0/0/0 000013:0/0/0 000021:1/3/6"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A fresh filter for each case, so one adjustment doesn't carry over to the next.
        FiltroEnviosPorAgencia f = marzo();
        c.ajusta(f);
        const ConsultaEnviosPorAgencia consulta = ConsultaInfEnviosPorAgencia(f);
        ASSERT_TRUE(consulta.valida());
        // Compared before it is sent: when both checks fail, the wrong text explains the wrong
        // sums.
        EXPECT_EQ(consulta.addSql, QString::fromUtf8(c.texto));
        EXPECT_EQ(filas("ADM01", consulta.addSql), QString::fromUtf8(c.filas));
    }
}

TEST_F(EnviosPorAgenciaServidor, EachLoginCountsItsBranchesAndTheShipmentsItSees)
{
    // The last row gives the contrast: ADM01 gets 000021 with its shipment, so the empty results
    // of DEMO and CR01 for the same branch come from the login and not from missing data. CR01's
    // full list likewise leaves 000021 out, and includes two of its branches with noughts.
    const struct {
        const char* login;
        QString visibilidad;
        // A list naming a branch the login may not list.
        bool otraAgencia;
        const char* filas;
    } casos[] = {
        {"DEMO", kVisibleDemo, false, "000001:2/3/4.75"},
        {"DEMO", kVisibleDemo, true, ""},
        {"CR01", u" and (dbo.FN_CR(V_COD_AGE_CARGO) = '000001' or dbo.FN_CR(V_COD_AGE_ORI) = '000001' or dbo.FN_CR(V_COD_AGE_DES) = '000001')"_s,
         false, "000001:2/3/4.75 000002:1/4/10 000012:0/0/0 000013:0/0/0"},
        // Whatever the list sends, a regional centre gets its centre's branches alone.
        {"CR01", QString(), true, ""},
        {"ADM01", QString(), true, "000021:1/3/6"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.login);
        FiltroEnviosPorAgencia f = marzo();
        // Set by hand here for each login; the cases with an empty one send a statement that
        // limits nothing by itself.
        f.visibilidad = c.visibilidad;
        // The list holds only 000021, which for DEMO and CR01 lies outside their own branches.
        if (c.otraAgencia)
            f.agencias = {false, {u"000021"_s}};
        EXPECT_EQ(filas(c.login, ConsultaInfEnviosPorAgencia(f).addSql), QString::fromUtf8(c.filas));
    }
}

TEST_F(EnviosPorAgenciaServidor, AnotherSelectListIsRefused)
{
    // Each text departs from the accepted form in one respect, the first in the grouped column and
    // the second in the table read. The dates, the grouping and the order keep the usual shape, so
    // the refusal is due to that change.
    for (const QString& texto : {u" V_COD_CLI as V_COD_AGE from ENVIOS where D_FECHA >= '20260302' and D_FECHA < '20260310'"
                                 u" group by V_COD_CLI order by V_COD_CLI"_s,
                                 u" V_COD_AGE_CARGO as V_COD_AGE from CLIENTES where D_FECHA >= '20260302' and D_FECHA < '20260310'"
                                 u" group by V_COD_AGE_CARGO order by V_COD_AGE_CARGO"_s}) {
        SCOPED_TRACE(texto.toStdString());
        // The helper returns the exception's class and message as text, so the refusal is looked
        // for inside the string; a list of rows would not contain it.
        EXPECT_TRUE(filas("ADM01", texto).contains(u"takes no such fragment"_s)) << filas("ADM01", texto).toStdString();
    }
}
