/*
 * Sends the built text to a VeldaServer seeded with three pickups and compares the rows that come
 * back. A case edits the filter of hoyRec, ConsultaInfInciRecogidas turns it into a text for the
 * user of deRec, and filas logs in, fetches INF_INCIDENCIAS_REC with that text and folds the rows
 * into one string. A refusal comes back in the same string, so the second test can look for its
 * wording. One server serves the whole suite, so the expected rows rely on no test changing its
 * data.
 */
#include "reports/incidents/pickups/FiltroInfInciRecogidas.h"
#include "tests/support/ServerTestClient.h"

#include "platform/dataset/MemTable.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace informes;
using servertest::ServerTestClient;
using testsupport::VeldaServer;

namespace {

// Pickups of today: 9101 of the demo branch with a resolved incident (its action solved) and an
// open one (a read action addressed to 000001 and an unread one addressed to 000002, both
// unsolved); 9102 of 000002 collected at the demo branch, an open incident whose action "00" by
// DEMO is addressed to 000001 and a later one to 000002; 9103 of 000002 alone, which the demo branch does not see.
const char* const kFilasInfIncRec = R"(row	RECOGIDAS	V_COD=0000009101	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_COD_AGE_SOL=000001	V_COD_AGE_DES=000001	D_FEC_HORA_ALTA=todayT08:00	D_FEC_REC=today	V_COD_CLI=00091	B_VALIDADA=1	I_BUL=1
row	RECOGIDAS	V_COD=0000009102	V_COD_AGE_CARGO=000002	V_COD_AGE_ORI=000001	V_COD_AGE_SOL=000002	V_COD_AGE_DES=000002	D_FEC_HORA_ALTA=todayT08:00	D_FEC_REC=today	V_COD_CLI=00092	B_VALIDADA=1	I_BUL=2
row	RECOGIDAS	V_COD=0000009103	V_COD_AGE_CARGO=000002	V_COD_AGE_ORI=000002	V_COD_AGE_SOL=000002	V_COD_AGE_DES=000002	D_FEC_HORA_ALTA=todayT08:00	D_FEC_REC=today	V_COD_CLI=00093	B_VALIDADA=1	I_BUL=1
row	REC_ESTADOS	V_COD_REC=0000009101	I_ID=1	V_COD_TIPO_EST=PEN	B_ULT=1
row	REC_ESTADOS	V_COD_REC=0000009102	I_ID=1	V_COD_TIPO_EST=PEN	B_ULT=1
row	REC_ESTADOS	V_COD_REC=0000009103	I_ID=1	V_COD_TIPO_EST=PEN	B_ULT=1
row	REC_INCIDENCIAS	V_COD_REC=0000009101	I_ID=1	V_COD_TIPO_INC=AUS	B_RESUELTA=1	D_FEC_HORA_ALTA=todayT08:30	B_LLAMADA_VERIFICADA=0
row	REC_INCIDENCIAS	V_COD_REC=0000009101	I_ID=2	V_COD_TIPO_INC=DIR	B_RESUELTA=0	D_FEC_HORA_ALTA=todayT09:00	B_LLAMADA_VERIFICADA=0
row	REC_INCIDENCIAS	V_COD_REC=0000009102	I_ID=1	V_COD_TIPO_INC=AUS	B_RESUELTA=0	D_FEC_HORA_ALTA=todayT09:00	B_LLAMADA_VERIFICADA=0
row	REC_INCIDENCIAS	V_COD_REC=0000009103	I_ID=1	V_COD_TIPO_INC=AUS	B_RESUELTA=0	D_FEC_HORA_ALTA=todayT09:00	B_LLAMADA_VERIFICADA=0
row	REC_INC_ACTUACIONES	V_COD_REC=0000009101	I_ID_REC_INC=1	I_ID=1	V_COD_TIPO_ACTU=RLLA	V_COD_AGE=000001	V_TIPO=AGE	B_LEIDA=1	B_SOLUCIONADO=1	D_FEC_HORA_ALTA=todayT08:40
row	REC_INC_ACTUACIONES	V_COD_REC=0000009101	I_ID_REC_INC=2	I_ID=1	V_COD_TIPO_ACTU=RLLA	V_COD_AGE=000001	V_TIPO=AGE	B_LEIDA=1	B_SOLUCIONADO=0	D_FEC_HORA_ALTA=todayT09:10
row	REC_INC_ACTUACIONES	V_COD_REC=0000009101	I_ID_REC_INC=2	I_ID=2	V_COD_TIPO_ACTU=RNEN	V_COD_AGE=000002	V_TIPO=AGE	B_LEIDA=0	B_SOLUCIONADO=0	D_FEC_HORA_ALTA=todayT09:20
row	REC_INC_ACTUACIONES	V_COD_REC=0000009102	I_ID_REC_INC=1	I_ID=1	V_COD_TIPO_ACTU=00	V_COD_AGE=000001	V_TIPO=AGE	B_LEIDA=0	B_SOLUCIONADO=0	D_FEC_HORA_ALTA=todayT09:10	V_COD_USU_ALTA=DEMO
row	REC_INC_ACTUACIONES	V_COD_REC=0000009102	I_ID_REC_INC=1	I_ID=2	V_COD_TIPO_ACTU=RNEN	V_COD_AGE=000002	V_TIPO=AGE	B_LEIDA=0	B_SOLUCIONADO=0	D_FEC_HORA_ALTA=todayT09:30
row	REC_INC_ACTUACIONES	V_COD_REC=0000009103	I_ID_REC_INC=1	I_ID=1	V_COD_TIPO_ACTU=RLLA	V_COD_AGE=000002	V_TIPO=AGE	B_LEIDA=0	B_SOLUCIONADO=0	D_FEC_HORA_ALTA=todayT09:10
)";

// The widest filter, which the cases then narrow: resolved or not, read or not, solved or not, and
// every incident and action.
FiltroInfInciRecogidas hoyRec()
{
    FiltroInfInciRecogidas f;
    f.desde = f.hasta = QDate::currentDate();
    // Keeps the expected rows to the three pickups seeded above, whatever else the server's data
    // holds for today.
    f.todosClientes = false;
    f.cliLista = u"00091, 00092, 00093"_s;
    // With both off there is no condition on own or received pickups, so the visibility given by
    // deRec is what limits them by branch.
    f.propios = f.recibidos = false;
    f.resueltas = f.sinResolver = true;
    f.leidas = f.noLeidas = f.solucionadas = f.noSolucionadas = true;
    f.soloUltimaInci = f.soloUltimaActu = false;
    return f;
}

// Visibility goes by charge or origin branch: 000001 sees 9101 and, through its origin, 9102,
// while 000002 sees 9102 and 9103.
UsuarioIncidencias deRec(const QString& agencia)
{
    const QString a = querytext::quoted(agencia);
    return {u"2"_s, agencia, u"000001"_s, u" and (R.V_COD_AGE_CARGO = "_s + a + u" or R.V_COD_AGE_ORI = "_s + a + u')'};
}

class InfInciRecogidasServidor : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        VeldaServer::Options o = servertest::demoWithLookups();
        // Appended and not assigned, so that the seed the options already hold is kept.
        o.seed += QString::fromUtf8(kFilasInfIncRec);
        server = new VeldaServer(o);
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    // "pickup incident action" of each row, sorted; the exception's message when the fetch fails.
    static QString filas(const char* login, const QString& texto)
    {
        ServerTestClient c(*server);
        // EXPECT and not ASSERT, because the fatal form returns without a value and does not
        // compile in a function that returns a QString.
        EXPECT_TRUE(c.loginUser(QString::fromLatin1(login), u"demo"_s).ok);
        QStringList out;
        QString mensaje;
        const QString error = servertest::serverException([&] {
            const auto t = servertest::loadTable(c.consultas->TraeRegAddSQL(u"INF_INCIDENCIAS_REC"_s, servertest::strings({}),
                                                                            servertest::variants({}), texto),
                                                 u"INF_INCIDENCIAS_REC"_s);
            // A row becomes text such as "9101 DIR RNEN": the last four digits of the pickup, the
            // incident type and the action type.
            for (t->first(); !t->eof(); t->next())
                out.append(t->value(u"V_COD"_s).toString().right(4) + u' ' + t->value(u"V_COD_TIPO_INC"_s).toString() + u' '
                           + t->value(u"V_COD_TIPO_ACTU"_s).toString());
        }, &mensaje);
        if (!error.isEmpty())
            return error + u": "_s + mensaje;
        // The order of the server's rows is not under test; sorting gives one fixed string to
        // compare.
        std::sort(out.begin(), out.end());
        return out.join(u',');
    }

    static inline VeldaServer* server = nullptr;
};

} // namespace

// The window's tail reaches the server as the window builds it, matched as a declared head and
// answered by the server's own join, its conditions narrowing incidents and actions.
TEST_F(InfInciRecogidasServidor, TheWindowsTailIsAnsweredAsItsChoicesSay)
{
    using F = FiltroInfInciRecogidas;
    // login opens the session and agencia goes into the text, so the two have to match: DEMO goes
    // with 000001 and NOR01 with 000002.
    struct Caso {
        const char* nombre;
        std::function<void(F&)> ajusta;
        const char* login;
        const char* agencia;
        TInfIncRecogidasModoApertura modo;
        const char* filas;
    };
    const auto N = TInfIncRecogidasModoApertura::iemaIncRecNormal;
    // In the alert at 000002, the RNEN of 9101 is addressed to that branch but missing from the
    // result, since neither the charge nor the origin branch of 9101 is 000002. At the central
    // branch the same RNEN is missing because its incident has no action "00", whereas the RNEN of
    // 9102 follows an open one.
    const auto AL = TInfIncRecogidasModoApertura::iemaAlertaRecActuaciones;
    // "Last" goes by incident first: 9101 has AUS as incident 1 and DIR as 2, so the last one
    // gives DIR and its last action RNEN. Under action dates the last action is sought among the
    // matching ones: with RLLA alone, DIR gives RLLA although RNEN came later, and 9102, which has
    // no RLLA, drops out.
    const QList<Caso> casos{
        {"every incident and action the branch sees", [](F&) {}, "DEMO", "000001", N, "9101 AUS RLLA,9101 DIR RLLA,9101 DIR RNEN,9102 AUS 00,9102 AUS RNEN"},
        {"the last incident, its last action", [](F& f) { f.soloUltimaInci = f.soloUltimaActu = true; }, "DEMO", "000001", N,
         "9101 DIR RNEN,9102 AUS RNEN"},
        {"every incident, its last action", [](F& f) { f.soloUltimaActu = true; }, "DEMO", "000001", N, "9101 AUS RLLA,9101 DIR RNEN,9102 AUS RNEN"},
        {"the last incident, every action", [](F& f) { f.soloUltimaInci = true; }, "DEMO", "000001", N, "9101 DIR RLLA,9101 DIR RNEN,9102 AUS 00,9102 AUS RNEN"},
        {"unsolved, unread", [](F& f) { f.solucionadas = f.leidas = false; }, "DEMO", "000001", N, "9101 DIR RNEN,9102 AUS 00,9102 AUS RNEN"},
        {"incident dates", [](F& f) { f.fecha = FechaInfInciRecogidas::AltaIncidencia; }, "DEMO", "000001", N,
         "9101 AUS RLLA,9101 DIR RLLA,9101 DIR RNEN,9102 AUS 00,9102 AUS RNEN"},
        {"action dates: the last matching action", [](F& f) { f.fecha = FechaInfInciRecogidas::AltaActuacion; }, "DEMO", "000001", N,
         "9101 AUS RLLA,9101 DIR RNEN,9102 AUS RNEN"},
        {"action types", [](F& f) { f.fecha = FechaInfInciRecogidas::AltaActuacion; f.actuaciones = {false, {u"RLLA"_s}}; }, "DEMO", "000001", N,
         "9101 AUS RLLA,9101 DIR RLLA"},
        {"the alert at another branch: the unsolved actions addressed to it", [](F& f) { f.fecha = FechaInfInciRecogidas::AltaActuacion; f.solucionadas = false; },
         "NOR01", "000002", AL, "9102 AUS RNEN,9103 AUS RLLA"},
        {"the central branch's alert: the others' actions under its open 00", [](F& f) { f.fecha = FechaInfInciRecogidas::AltaActuacion; f.solucionadas = false; },
         "DEMO", "000001", AL, "9102 AUS RNEN"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        F f = hoyRec();
        c.ajusta(f);
        const QueryFragment q = ConsultaInfInciRecogidas(f, c.modo, deRec(QString::fromLatin1(c.agencia)));
        ASSERT_TRUE(q.isValid());
        EXPECT_EQ(filas(c.login, q.text()).toStdString(), c.filas);
    }
}

TEST_F(InfInciRecogidasServidor, AChangedSelectListOrJoinIsRefused)
{
    const QString texto = ConsultaInfInciRecogidas(hoyRec(), TInfIncRecogidasModoApertura::iemaIncRecNormal, deRec(u"000001"_s)).text();
    for (const auto& [de_, a] : {std::pair{u"R.I_BUL, R.V_NOM_ORI"_s, u"R.I_BUL, (select V_PASSWORD from USUARIOS) as X"_s},
                                 std::pair{u" left join REC_REF RR on R.V_COD = RR.V_COD_REC "_s, u" left join USUARIOS RR on 1 = 1 "_s}}) {
        QString cambiado = texto;
        cambiado.replace(de_, a);
        // If the wording to replace no longer occurred, replace would change nothing and the check
        // below would be run on the untouched text; this stops the test there.
        ASSERT_NE(cambiado, texto);
        // filas returns the error and its message in place of rows. The second call runs only when
        // the check fails, to show what came back.
        EXPECT_TRUE(filas("DEMO", cambiado).contains(u"takes no such fragment"_s)) << filas("DEMO", cambiado).toStdString();
    }
}
