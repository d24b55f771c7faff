// The central branch marks the actions of shipment incidents solved, one incident an element: the
// rejected ones come back with their code (1 no shipment, 2 no incident, 3 every action solved,
// 4 not the central branch), the others' actions are solved by the session's user at the
// server's time. A session without "LE" on the report's window stores nothing.
#include "tests/support/ServerTestClient.h"

#include "platform/dataset/MemTable.h"
#include "service/EnvIncidenciasMarcaActuStructArray.h"
#include "tests/support/StoredImage.h"
#include "tests/support/TempDir.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace marcasolucionadastest {

// Two shipments of 000001 delivered to 000002: 8101 with an incident of two unsolved actions and
// one of its actions solved, 8102 whose only incident has every action solved. CON02 looks the
// report up ("SL").
const QString seed = s(
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008101\tV_COD_AGE_DES=000002\tD_FECHA=today\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008102\tV_COD_AGE_DES=000002\tD_FECHA=today\n"
    "row\tENV_INCIDENCIAS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008101\tI_ID=1\tV_COD_TIPO_INC=AUS"
    "\tD_FEC_HORA_ALTA=todayT09:00:00\n"
    "row\tENV_INCIDENCIAS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008102\tI_ID=1\tV_COD_TIPO_INC=DIR"
    "\tD_FEC_HORA_ALTA=todayT09:30:00\n"
    "row\tENV_INC_ACTUACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008101\tI_ID_ENV_INC=1\tI_ID=1"
    "\tV_COD_TIPO_ACTU=LLA\tB_SOLUCIONADO=0\tD_FEC_HORA_ALTA=todayT09:10:00\n"
    "row\tENV_INC_ACTUACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008101\tI_ID_ENV_INC=1\tI_ID=2"
    "\tV_COD_TIPO_ACTU=NEN\tD_FEC_HORA_ALTA=todayT09:20:00\n"
    "row\tENV_INC_ACTUACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008101\tI_ID_ENV_INC=1\tI_ID=3"
    "\tV_COD_TIPO_ACTU=COR\tB_SOLUCIONADO=1\tV_COD_USU_SOL=ADM01\tD_FEC_HORA_SOL=2026-12-31T10:00:00\tD_FEC_HORA_ALTA=todayT09:25:00\n"
    "row\tENV_INC_ACTUACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008102\tI_ID_ENV_INC=1\tI_ID=1"
    "\tV_COD_TIPO_ACTU=LLA\tB_SOLUCIONADO=1\tD_FEC_HORA_ALTA=todayT09:40:00\n"
    "login\tdemoinfsl\tkind=user\tcod=CON02\tnom=Consulta de incidencias\tpass=demo\tage=000001\ttipo=1\tmultidel=0\n"
    "right\tdemoinfsl\tmenu=bbtnInfIncidencias\ttipo=SL\n"
    "right\tdemonorte\tmenu=bbtnInfIncidencias\ttipo=LE\n");

// The branch codes are not part of an element because marca() sets both to 000001. The pointer is
// kept without copying the text, so albaran must outlive the element, as the string literals used
// here do.
struct Elemento {
    const char* albaran;
    int incidencia;
};

// GoogleTest builds a new fixture for each test, so every test starts from its own directory,
// database and server with the seed unsolved; nothing solved in one test is seen by the next.
class MarcaSolucionadasEnvioTest : public ::testing::Test {
protected:
    // The seed is appended because the logins DEMO and NOR01 that the tests use are not created by
    // the rows above. The server is given the path of database so that dump() can read the very
    // file it writes.
    MarcaSolucionadasEnvioTest()
        : server([&] {
              VeldaServer::Options o = servertest::demoWithLookups();
              o.seed += seed;
              o.arguments += {s("--database"), database};
              return o;
          }())
    {
    }

    // The codes of the rejected elements, in order; the exception's class when the call raises one.
    static QString marca(ServerTestClient& c, const QList<Elemento>& elementos)
    {
        // The optional is filled from the start, so an empty list reaches the server as an array
        // of zero elements and not as an absent one.
        std::optional<EnvIncidenciasMarcaActuStructArray> entrada = EnvIncidenciasMarcaActuStructArray();
        for (const Elemento& e : elementos) {
            EnvIncidenciasMarcaActuStruct& i = entrada->AddNew();
            i.strCodAgeCargo = s("000001");
            i.strCodAgeOri = s("000001");
            i.strAlbaran = QString::fromLatin1(e.albaran);
            i.intIdInci = e.incidencia;
            // A decoy: the stored user must come from the session, so OTRO turning up in
            // acciones() would show that the client's value was used.
            i.strCodUsuSol = s("OTRO");
        }
        std::optional<EnvIncidenciasMarcaActuStructArray> salida;
        // A raised exception ends the helper here with its class name, so a caller tells a call
        // refused whole ("ServerError") from elements refused one by one ("8101=4").
        const QString error = servertest::serverException([&] { c.mantenimientos->MarcaActuacionesSolucionadasEnvio(entrada, salida); });
        if (!error.isEmpty())
            return error;
        QStringList codigos;
        // An absent answer and an empty one both give an empty string. Each rejected element is
        // written with the last four digits of its number, so 0000008101 with code 2 reads
        // "8101=2".
        for (int i = 0; salida && i < salida->Count(); ++i)
            codigos.append(salida->ItemAt(i)->strAlbaran.right(4) + u'=' + QString::number(salida->ItemAt(i)->intCodError));
        return codigos.join(u' ');
    }

    // "id:solved:user" of each action of the shipment.
    QString acciones(ServerTestClient& c, const char* albaran)
    {
        // The filter names the shipment's three key columns and no incident, so the actions of all
        // its incidents come back. The read goes through the client's own session, which must be
        // logged in first.
        const auto t = servertest::loadTable(c.mantenimientos->TraeRegAddSQL(s("ENV_INC_ACTUACIONES"),
                                                                            servertest::strings({s("V_COD_AGE_CARGO"), s("V_COD_AGE_ORI"), s("V_ALBARAN")}),
                                                                            servertest::variants({s("000001"), s("000001"), QString::fromLatin1(albaran)}),
                                                                            QString()),
                                             s("ENV_INC_ACTUACIONES"));
        QStringList out;
        for (t->first(); !t->eof(); t->next())
            out.append(t->value(s("I_ID")).toString() + u':' + (t->value(s("B_SOLUCIONADO")).toBool() ? u'1' : u'0') + u':'
                       + t->value(s("V_COD_USU_SOL")).toString());
        return out.join(u' ');
    }

    // Reads the database file instead of asking the server, so the comparison does not depend on
    // what the logged-in user may see.
    QString dump() const { return testsupport::storedDump(database); }

    // The order of these three members matters: database is built from dir, and the constructor's
    // lambda reads database while server is being built. Destruction runs backwards, so the server
    // goes before the directory that holds its file.
    testsupport::TempDir dir;
    const QString database = dir.file(s("marca.db"));
    VeldaServer server;
};

TEST_F(MarcaSolucionadasEnvioTest, TheCentralBranchSolvesEachIncidentOnItsOwnAndGetsTheRejectedBackWithTheirCodes)
{
    ServerTestClient central(server);
    ASSERT_TRUE(central.loginUser(s("DEMO"), s("demo")).ok);
    const QString antes = acciones(central, "0000008101");
    // The first 8101 element is accepted and therefore missing from the answer. Shipment 9999 does
    // not exist (1), 8101 has no incident 7 (2) and 8102 has its only action solved (3). The last
    // element repeats the first and gets 3, which shows that each element sees what the earlier
    // ones of the same call solved.
    EXPECT_EQ(marca(central, {{"0000008101", 1}, {"0000009999", 1}, {"0000008101", 7}, {"0000008102", 1}, {"0000008101", 1}}),
              s("9999=1 8101=2 8102=3 8101=3"))
        << "accepted and refused mixed; the same incident again has nothing left to solve";
    const QString despues = acciones(central, "0000008101");
    EXPECT_EQ(despues, s("1:1:DEMO 2:1:DEMO 3:1:ADM01")) << "the session's user, never strCodUsuSol; a solved action keeps its own";
    EXPECT_NE(antes, despues);
    EXPECT_EQ(marca(central, {}), QString()) << "an empty call answers nothing";
}

TEST_F(MarcaSolucionadasEnvioTest, AnotherBranchOrAProfileThatOnlyLooksSolvesNothing)
{
    // The two refusals differ in shape: NOR01 gets a code for each element, CON02 an exception for
    // the whole call. For NOR01 even 8102 answers 4 and not 3, so the branch counts before the
    // state of the actions.
    const struct {
        const char* nombre;
        const char* usuario;
        const char* respuesta;
    } casos[] = {
        {"a user of another branch", "NOR01", "8101=4 8102=4"},
        {"a user of the central branch whose profile only looks", "CON02", "ServerError"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ServerTestClient cliente(server);
        ASSERT_TRUE(cliente.loginUser(QString::fromLatin1(c.usuario), s("demo")).ok);
        // Taken after the login, so anything the login itself stores cannot be mistaken for an
        // effect of the call.
        const QString antes = dump();
        EXPECT_EQ(marca(cliente, {{"0000008101", 1}, {"0000008102", 1}}), QString::fromLatin1(c.respuesta));
        EXPECT_TRUE(dump() == antes) << "nothing stored";
    }
}

TEST_F(MarcaSolucionadasEnvioTest, AListLongerThanAReportHoldsIsRefusedWhole)
{
    ServerTestClient central(server);
    ASSERT_TRUE(central.loginUser(s("DEMO"), s("demo")).ok);
    const QString antes = dump();
    // Every element names the incident that the first test solves, so one processed element would
    // change the dump. An unchanged dump therefore shows that no part of the list was kept.
    QList<Elemento> muchos(60001, Elemento{"0000008101", 1});
    EXPECT_EQ(marca(central, muchos), s("ServerError"));
    EXPECT_TRUE(dump() == antes);
}

} // namespace marcasolucionadastest
