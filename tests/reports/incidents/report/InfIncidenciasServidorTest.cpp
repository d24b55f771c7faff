/*
 * Sends the statements built by ConsultaInfIncidencias to a test server with seeded shipments and
 * checks which rows come back. One server is started for the whole suite, and filas() logs in a
 * new client for each statement and reduces the answer, or the server's exception, to one string.
 * The first test changes the filter and compares rows; the second alters the finished text and
 * expects the server to refuse it.
 */
#include "reports/incidents/report/FiltroInfIncidencias.h"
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

// Shipments of today: 8201 of the demo branch to itself with a resolved incident (its action
// solved and read) and an open one (a read and an unread action, both unsolved, addressed to
// 000001); 8202 of the demo branch to 000002, an open incident whose action is addressed to
// 000002; 8203 of 000002, which the demo branch does not see.
const char* const kFilasInfInc = R"(row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008201	D_FECHA=today	V_COD_AGE_DES=000001	V_COD_CLI=00021
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008202	D_FECHA=today	V_COD_AGE_DES=000002	V_COD_CLI=00022
row	ENVIOS	V_COD_AGE_CARGO=000002	V_COD_AGE_ORI=000002	V_ALBARAN=0000008203	D_FECHA=today	V_COD_AGE_DES=000002	V_COD_CLI=00023
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008201	I_ID=1	V_COD_TIPO_EST=TRA	B_ULT=1
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008202	I_ID=1	V_COD_TIPO_EST=TRA	B_ULT=1
row	ENV_ESTADOS	V_COD_AGE_CARGO=000002	V_COD_AGE_ORI=000002	V_ALBARAN=0000008203	I_ID=1	V_COD_TIPO_EST=TRA	B_ULT=1
row	ENV_INCIDENCIAS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008201	I_ID=1	V_COD_TIPO_INC=AUS	B_RESUELTA=1	D_FEC_HORA_ALTA=todayT08:00:00
row	ENV_INCIDENCIAS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008201	I_ID=2	V_COD_TIPO_INC=DIR	B_RESUELTA=0	D_FEC_HORA_ALTA=todayT09:00:00
row	ENV_INCIDENCIAS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008202	I_ID=1	V_COD_TIPO_INC=AUS	B_RESUELTA=0	D_FEC_HORA_ALTA=todayT09:00:00
row	ENV_INCIDENCIAS	V_COD_AGE_CARGO=000002	V_COD_AGE_ORI=000002	V_ALBARAN=0000008203	I_ID=1	V_COD_TIPO_INC=AUS	B_RESUELTA=0	D_FEC_HORA_ALTA=todayT09:00:00
row	ENV_INC_ACTUACIONES	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008201	I_ID_ENV_INC=1	I_ID=1	V_COD_TIPO_ACTU=LLA	V_COD_AGE=000001	V_TIPO=AGE	B_LEIDA=1	B_SOLUCIONADO=1	D_FEC_HORA_ALTA=todayT08:10:00
row	ENV_INC_ACTUACIONES	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008201	I_ID_ENV_INC=2	I_ID=1	V_COD_TIPO_ACTU=LLA	V_COD_AGE=000001	V_TIPO=AGE	B_LEIDA=1	B_SOLUCIONADO=0	D_FEC_HORA_ALTA=todayT09:10:00
row	ENV_INC_ACTUACIONES	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008201	I_ID_ENV_INC=2	I_ID=2	V_COD_TIPO_ACTU=NEN	V_COD_AGE=000001	V_TIPO=AGE	B_LEIDA=0	B_SOLUCIONADO=0	D_FEC_HORA_ALTA=todayT09:20:00
row	ENV_INC_ACTUACIONES	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008202	I_ID_ENV_INC=1	I_ID=1	V_COD_TIPO_ACTU=LLA	V_COD_AGE=000002	V_TIPO=AGE	B_LEIDA=0	B_SOLUCIONADO=0	D_FEC_HORA_ALTA=todayT09:10:00
row	ENV_INC_ACTUACIONES	V_COD_AGE_CARGO=000002	V_COD_AGE_ORI=000002	V_ALBARAN=0000008203	I_ID_ENV_INC=1	I_ID=1	V_COD_TIPO_ACTU=LLA	V_COD_AGE=000002	V_TIPO=AGE	B_LEIDA=0	B_SOLUCIONADO=0	D_FEC_HORA_ALTA=todayT09:10:00
)";

// The default filter for today alone: both ends are the same day, and since the upper limit is the
// day after, rows of today count at any hour.
FiltroInfIncidencias hoy()
{
    FiltroInfIncidencias f;
    f.desde = f.hasta = QDate::currentDate();
    // Only the seeded shipments.
    f.todosClientes = false;
    // The blanks after the commas are dropped when the list is split, so the codes match the
    // seeded customers 00021 to 00023.
    f.cliLista = u"00021, 00022, 00023"_s;
    return f;
}

// A type 1 user of the given branch, with 000001 as the central one. The visibility text accepts
// the branch as charge, origin or destination, so 8202 from 000001 to 000002 is visible to both
// branches.
UsuarioInfIncidencias de(const QString& agencia)
{
    const QString a = querytext::quoted(agencia);
    return {u"1"_s, agencia, u"000001"_s,
            u" and (E.V_COD_AGE_CARGO = "_s + a + u" or E.V_COD_AGE_ORI = "_s + a + u" or E.V_COD_AGE_DES = "_s + a + u')'};
}

class InfIncidenciasServidor : public ::testing::Test {
protected:
    // The server is shared by the tests of the suite, which works because they only read. A test
    // that changed rows would alter what the following ones see.
    static void SetUpTestSuite()
    {
        // The rows are appended to the demo seed with its lookups, so the new shipments exist
        // beside the demo data and not in place of it.
        VeldaServer::Options o = servertest::demoWithLookups();
        o.seed += QString::fromUtf8(kFilasInfInc);
        server = new VeldaServer(o);
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    // "note incident action" of each row, sorted; the exception's class and message when the fetch fails.
    static QString filas(const char* login, const QString& texto)
    {
        // A new client for each call, so that the login given here decides which branch the server
        // answers for, independently of the branch named in the text.
        ServerTestClient c(*server);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function that returns a string.
        EXPECT_TRUE(c.loginUser(QString::fromLatin1(login), u"demo"_s).ok);
        QStringList out;
        QString mensaje;
        // An empty result means that the lambda ran to its end. Otherwise it is the exception's
        // class, and rows collected so far are discarded in favour of a string such as
        // "ServerError: ...".
        const QString error = servertest::serverException([&] {
            const auto t = servertest::loadTable(
                c.consultas->TraeRegAddSQL(u"INF_INCIDENCIAS"_s, servertest::strings({}), servertest::variants({}), texto), u"INF_INCIDENCIAS"_s);
            for (t->first(); !t->eof(); t->next())
                out.append(t->value(u"V_ALBARAN"_s).toString().right(4) + u' ' + t->value(u"V_COD_TIPO_INC"_s).toString() + u' '
                           + t->value(u"V_COD_TIPO_ACTU"_s).toString());
        }, &mensaje);
        if (!error.isEmpty())
            return error + u": "_s + mensaje;
        // The order in which the server returns rows is not part of the test, so the expected
        // strings are written in sorted order.
        std::sort(out.begin(), out.end());
        return out.join(u',');
    }

    static inline VeldaServer* server = nullptr;
};

} // namespace

// The window's whole statement reaches the server as the window builds it and is answered by the
// server's own query, its conditions narrowing the incidents and actions as the client's text says.
TEST_F(InfIncidenciasServidor, TheWindowsStatementIsAnsweredWithOneRowPerActionAsItsFilterSays)
{
    using F = FiltroInfIncidencias;
    // login is the user who asks and agencia the branch written into the text. By default 8201
    // gives its open incident DIR with the unread NEN, and 8202 its only incident. 8202 drops out
    // when only actions addressed to 000001 or only shipments received there are wanted, since
    // both point to 000002.
    const struct {
        const char* nombre;
        std::function<void(F&)> ajusta;
        const char* login;
        const char* agencia;
        const char* filas;
    } casos[] = {
        {"the defaults: the last unsolved unread action of the last open incident", [](F&) {}, "DEMO", "000001",
         "8201 DIR NEN,8202 AUS LLA"},
        {"read or not, every action", [](F& f) {
             // Accepting read actions and lifting the limit to the last one adds the LLA of
             // incident DIR. The LLA of incident AUS stays out because that incident is resolved.
             f.leidas = true;
             f.soloUltimaActu = false;
         },
         "DEMO", "000001", "8201 DIR LLA,8201 DIR NEN,8202 AUS LLA"},
        {"everything", [](F& f) {
             f.leidas = f.solucionadas = f.resueltas = true;
             f.soloUltimaActu = f.soloUltimaInci = false;
         },
         "DEMO", "000001", "8201 AUS LLA,8201 DIR LLA,8201 DIR NEN,8202 AUS LLA"},
        {"resolved incidents, solved actions", [](F& f) {
             // The limit to the last incident still applies, yet the older AUS is found although
             // DIR came later. The last one is thus taken among the incidents that pass the
             // filter, not among all of the shipment.
             f.leidas = f.solucionadas = f.resueltas = true;
             f.sinResolver = f.noSolucionadas = false;
         },
         "DEMO", "000001", "8201 AUS LLA"},
        {"actions addressed to the branch", [](F& f) { f.actuRecibidas = false; }, "DEMO", "000001", "8201 DIR NEN"},
        {"received shipments", [](F& f) { f.propios = false; }, "DEMO", "000001", "8201 DIR NEN"},
        {"restricted action types by transit dates", [](F& f) {
             // Read actions and all actions are allowed, so it is the type list alone that removes
             // the LLA of the same incident.
             f.leidas = true;
             f.soloUltimaActu = false;
             f.actuaciones = {false, {u"NEN"_s}};
         },
         "DEMO", "000001", "8201 DIR NEN"},
        {"by action dates", [](F& f) { f.fecha = FechaInfIncidencias::AltaActuacion; }, "DEMO", "000001", "8201 DIR NEN,8202 AUS LLA"},
        {"another branch sees its own shipments alone, whatever its text", [](F&) {}, "NOR01", "000002", "8202 AUS LLA,8203 AUS LLA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        F f = hoy();
        c.ajusta(f);
        const QueryFragment q = ConsultaInfIncidencias(f, TInfIncidenciasModoApertura::iemaIncNormal, de(QString::fromLatin1(c.agencia)));
        ASSERT_TRUE(q.isValid());
        EXPECT_EQ(filas(c.login, q.text()).toStdString(), c.filas);
    }
}

TEST_F(InfIncidenciasServidor, AStatementWhoseSelectOrJoinsChangedIsRefusedBeforeItRuns)
{
    const QString texto = ConsultaInfIncidencias(hoy(), TInfIncidenciasModoApertura::iemaIncNormal, de(u"000001"_s)).text();
    // Each case replaces the fragment de by a, one in the column list, one in a join, one in the
    // row limit and one in the condition. The last keeps its parentheses balanced and is refused
    // all the same.
    const struct {
        const char* nombre;
        QString de, a;
    } casos[] = {
        {"another column selected", u"E.V_COD_CLI, E.V_NOM_ORI"_s, u"E.V_COD_CLI, E.V_PASS"_s},
        {"a join left out", u"LEFT JOIN ENV_REF ER"_s, u"LEFT JOIN ENVIOS ER"_s},
        {"the cap raised", u"TOP (60000)"_s, u"TOP (600000)"_s},
        {"a condition closing its parenthesis", u" where 1 = 1 "_s, u" where 1 = 1 ) or (1 = 1"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // If the builder's text changed and the fragment were no longer in it, the replacement
        // would do nothing and the case would send an unaltered statement.
        ASSERT_TRUE(texto.contains(c.de));
        // The replacement works on a copy, because replace changes the string it is called on and
        // texto is needed again for the next case.
        const QString respuesta = filas("DEMO", QString(texto).replace(c.de, c.a));
        EXPECT_TRUE(respuesta.startsWith(u"ServerError"_s) && respuesta.contains(u"takes no such fragment"_s)) << respuesta.toStdString();
    }
    // The unaltered statement is still answered with the default rows, so the refusals above come
    // from the replaced fragments and not from the session or the statement as a whole.
    EXPECT_EQ(filas("DEMO", texto), u"8201 DIR NEN,8202 AUS LLA"_s);
}
