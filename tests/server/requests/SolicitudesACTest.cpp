// The finishing and follow-up of a shipment's customer-service requests on the stand-in: the row
// written as the session, its values answered, and the refusal of an unknown, finished or unseen
// request.
#include "tests/support/ShipmentSeed.h"

#include "platform/dataset/MemTable.h"
#include "service/TablaStructArray.h"

#include <gtest/gtest.h>

using servertest::ServerTestClient;
using testsupport::VeldaServer;

namespace {

// One record per line, its cells split by tabs: the word row, the table, then COLUMN=value pairs.
// The states are chosen for the tests below: a change and an intervention in L and a cancellation
// in P can be finished, cancellation 1 is already in R, and the intervention of shipment
// 0000000002 belongs to agency 000002, which the logged-in user does not see. Changing a state or
// an I_ID here changes what those tests prove.
const QString solicitudesACSeed = servertest::shipmentSeed + QStringLiteral(
    "row\tENV_MODIFICACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000001\tI_ID=1\tV_NOM_CAMPO=V_NOM_DES"
    "\tV_ESTADO=L\tV_COD_USU_ALTA=USU1\tV_NOM_USU_ALTA=Alta\tD_FEC_HORA_ALTA=2024-03-01T10:00:00\n"
    "row\tENV_ANULACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000001\tI_ID=1\tV_ESTADO=R\n"
    "row\tENV_ANULACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000001\tI_ID=2\tV_ESTADO=P"
    "\tV_COD_USU_GESTOR=GES\tV_NOM_USU_GESTOR=Gestora\n"
    "row\tENV_INTERVENCIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000001\tI_ID=1\tV_COD_TIPO_MOTIVO=M1"
    "\tV_ESTADO=L\n"
    "row\tENV_INTERVENCIONES\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000000002\tI_ID=1\tV_COD_TIPO_MOTIVO=M1"
    "\tV_ESTADO=A\n");

// GoogleTest builds a new fixture for each test, so each one gets its own server with a fresh seed
// and a new login. A finish written by one test is never seen by the next.
struct SolicitudesACTest : ::testing::Test {
    SolicitudesACTest()
    {
        VeldaServer::Options o;
        o.seed = solicitudesACSeed;
        server = std::make_unique<VeldaServer>(o);
        client = std::make_unique<ServerTestClient>(*server);
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // login is only recorded here and the test body still runs.
        EXPECT_TRUE(client->loginUser(QStringLiteral("USU1"), QStringLiteral("secreto")).ok);
    }

    // A finish of the three methods by table; the state and the finishing user answered.
    struct Finalizada {
        QString estado;
        // Variants, because these columns may be null in the row.
        core::Variant fecha, codUsu, nomUsu, codAlta, gestor;
    };
    // The agency code is passed twice, as charging and as origin agency, so this helper only
    // reaches shipments whose two codes are equal, as they are in the seed. Any table name other
    // than the first two goes to the intervention call. An error from the server leaves as an
    // exception, which the refusal test relies on.
    Finalizada finaliza(const QString& tabla, const QString& cargo, const QString& albaran, int id)
    {
        Finalizada f;
        // The methods answer through reference parameters, so each needs a variable even when no
        // test looks at it. The last three are used by the intervention call alone.
        core::Variant pend, codPend, nomPend, nomAlta, alta, codLeida, nomLeida, leida, codSeg, nomSeg, seg;
        QString codGestor, nomGestor;
        IMantenimientosService& m = *client->mantenimientos;
        if (tabla == u"ENV_MODIFICACIONES")
            m.MarcaRealizadaEnvModificacion(cargo, cargo, albaran, id, true, pend, f.fecha, f.estado, codGestor, nomGestor, codPend, nomPend,
                                            f.codUsu, f.nomUsu, f.codAlta, nomAlta, alta, codLeida, nomLeida, leida);
        else if (tabla == u"ENV_ANULACIONES")
            m.MarcaRealizadaEnvAnulacion(cargo, cargo, albaran, id, true, pend, f.fecha, f.estado, codGestor, nomGestor, codPend, nomPend,
                                         f.codUsu, f.nomUsu, f.codAlta, nomAlta, alta, codLeida, nomLeida, leida);
        else
            m.MarcaRealizadaEnvIntervencion(cargo, cargo, albaran, id, true, pend, f.fecha, f.estado, codGestor, nomGestor, codPend,
                                            nomPend, f.codUsu, f.nomUsu, f.codAlta, nomAlta, alta, codLeida, nomLeida, leida, codSeg,
                                            nomSeg, seg);
        f.gestor = codGestor;
        return f;
    }
    // Reads the state back through a separate query, so a test sees what was stored and not just
    // what the finish answered. The filter is shipment number and I_ID without the agency. It
    // answers "(none)" when the session gets no row, be it absent or not visible to it.
    QString estadoGuardado(const QString& tabla, const QString& albaran, int id)
    {
        TablaStructArray top;
        top.AddValue(std::make_unique<TablaStruct>(
            servertest::request(tabla, {QStringLiteral("V_ALBARAN"), QStringLiteral("I_ID")}, {albaran, id})));
        const std::optional<QByteArray> stream = client->mantenimientos->GetDataTablas(top);
        const std::unique_ptr<dataset::MemTable> t = servertest::loadTable(stream, tabla);
        return t->isEmpty() ? QStringLiteral("(none)") : t->value(QStringLiteral("V_ESTADO")).toString();
    }
    void sigue(const QString& cargo, const QString& albaran, int id, QString& estado, QString& codUsu, QString& nomUsu,
               core::Variant& fecha)
    {
        QString codGestor, nomGestor;
        client->mantenimientos->PonerEnSeguimientoEnvIntervencion(cargo, cargo, albaran, id, fecha, estado, codGestor, nomGestor, codUsu,
                                                                  nomUsu);
    }

    // The client is built on the server, and members are destroyed in reverse order, so the client
    // must stay declared after it.
    std::unique_ptr<VeldaServer> server;
    std::unique_ptr<ServerTestClient> client;
};

} // namespace

// Runs the same checks over the three tables, each with a request that is still open. The answered
// values, the session's user and the stored state must agree.
TEST_F(SolicitudesACTest, AFinishWritesTheStateAndTheSessionsUserAndAnswersTheStoredRow)
{
    struct Caso {
        const char* tabla;
        int id;
        // Only cancellation 2 is seeded with a manager, GES; the other two rows must answer an
        // empty one. This shows that a finish reads the untouched columns from the row.
        const char* gestor;
    };
    for (const Caso& c : {Caso{"ENV_MODIFICACIONES", 1, ""}, Caso{"ENV_ANULACIONES", 2, "GES"}, Caso{"ENV_INTERVENCIONES", 1, ""}}) {
        const QString tabla = QString::fromLatin1(c.tabla);
        SCOPED_TRACE(c.tabla);
        // Taken before the call, so the finishing time can be compared with it. Times are in days:
        // the 1e-5 allowed below is about 0.86 seconds, room for a time that loses a fraction when
        // stored.
        const double antes = core::DateTime::now().days();
        const Finalizada f = finaliza(tabla, QStringLiteral("000001"), QStringLiteral("0000000001"), c.id);
        EXPECT_EQ(f.estado, QStringLiteral("R"));
        EXPECT_EQ(f.codUsu.toString(), QStringLiteral("USU1"));
        EXPECT_EQ(f.nomUsu.toString(), QStringLiteral("Usuaria Núñez"));
        EXPECT_GE(f.fecha.toDateTime().days(), antes - 1e-5);
        EXPECT_EQ(f.gestor.toString(), QString::fromLatin1(c.gestor)) << "the other columns answered as stored";
        EXPECT_EQ(estadoGuardado(tabla, QStringLiteral("0000000001"), c.id), QStringLiteral("R"));
    }
}

// One case for each reason to refuse: cancellation 1 is already in R, change 9 does not exist, and
// the intervention of agency 000002 is outside the session's view. For that last one the expected
// "(none)" is what this session reads back, although the seed holds the row in state A.
TEST_F(SolicitudesACTest, AnUnknownFinishedOrUnseenRequestIsRefusedAndNothingIsWritten)
{
    struct Caso {
        const char* tabla;
        const char* cargo;
        const char* albaran;
        int id;
        const char* estado; // as stored afterwards
    };
    for (const Caso& c : {Caso{"ENV_ANULACIONES", "000001", "0000000001", 1, "R"}, Caso{"ENV_MODIFICACIONES", "000001", "0000000001", 9, "(none)"},
                          Caso{"ENV_INTERVENCIONES", "000002", "0000000002", 1, "(none)"}}) {
        SCOPED_TRACE(std::string(c.tabla) + ' ' + c.albaran + ' ' + std::to_string(c.id));
        const QString tabla = QString::fromLatin1(c.tabla);
        QString mensaje;
        EXPECT_EQ(servertest::serverException(
                      [&] { finaliza(tabla, QString::fromLatin1(c.cargo), QString::fromLatin1(c.albaran), c.id); }, &mensaje),
                  QStringLiteral("ServerError"));
        // Only the presence of a message is required, so its wording can change without touching
        // this test.
        EXPECT_FALSE(mensaje.isEmpty());
        EXPECT_EQ(estadoGuardado(tabla, QString::fromLatin1(c.albaran), c.id), QString::fromLatin1(c.estado));
    }
    QString estado, codUsu, nomUsu;
    core::Variant fecha;
    // The follow-up applies the same visibility rule as the finish.
    EXPECT_EQ(servertest::serverException([&] { sigue(QStringLiteral("000002"), QStringLiteral("0000000002"), 1, estado, codUsu, nomUsu, fecha); }),
              QStringLiteral("ServerError"));
}

// Walks one intervention through its states, L to S to R. The order matters: the finish must be
// accepted from S, and the last follow-up must find R to be refused.
TEST_F(SolicitudesACTest, AFollowUpPutsTheInterventionUnderFollowUpUntilItIsFinished)
{
    QString estado, codUsu, nomUsu;
    core::Variant fecha;
    sigue(QStringLiteral("000001"), QStringLiteral("0000000001"), 1, estado, codUsu, nomUsu, fecha);
    EXPECT_EQ(estado, QStringLiteral("S"));
    EXPECT_EQ(codUsu, QStringLiteral("USU1"));
    EXPECT_EQ(nomUsu, QStringLiteral("Usuaria Núñez"));
    EXPECT_FALSE(fecha.isNull());
    EXPECT_EQ(estadoGuardado(QStringLiteral("ENV_INTERVENCIONES"), QStringLiteral("0000000001"), 1), QStringLiteral("S"));
    EXPECT_EQ(finaliza(QStringLiteral("ENV_INTERVENCIONES"), QStringLiteral("000001"), QStringLiteral("0000000001"), 1).estado,
              QStringLiteral("R"));
    EXPECT_EQ(servertest::serverException([&] { sigue(QStringLiteral("000001"), QStringLiteral("0000000001"), 1, estado, codUsu, nomUsu, fecha); }),
              QStringLiteral("ServerError"));
}

TEST_F(SolicitudesACTest, AGuaranteeMayBeRecordedOnlyForAShipmentTheSessionSees)
{
    // A seen shipment, one of another agency, and a number that does not exist under the session's
    // own agency. The last two get the same answer, a plain false and no exception.
    for (const auto& [cargo, albaran, permite] : {std::tuple{"000001", "0000000001", true}, {"000002", "0000000002", false},
                                                  {"000001", "0000009999", false}}) {
        SCOPED_TRACE(albaran);
        // Starts as the opposite of the expected answer, so a call that never sets it fails the
        // check.
        bool permiso = !permite;
        client->consultas->ConsDiasLabGarEnvio(QString::fromLatin1(cargo), QString::fromLatin1(cargo), QString::fromLatin1(albaran), permiso);
        EXPECT_EQ(permiso, permite);
    }
}
