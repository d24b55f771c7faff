// The service returns and the next-day incident on the stand-in over HTTP, on the demo's data:
// the shipments to return with the token of their selection, the return of one, the refusals, and
// the incident with its reading.
#include "tests/support/ServerTestClient.h"

#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "tests/support/Utf8.h"

#include <QtCore/QDate>

#include <tuple>

#include <gtest/gtest.h>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;
using namespace Qt::Literals::StringLiterals;

namespace {

// With these values the list still holds a shipment parked yesterday, so the two dates here don't
// bound the parking date.
const char* const kFiltroDevolucion = R"({"cbbFechas":0,"cdeDesde":"01/03/2024","cdeHasta":"02/03/2024"})";

// What a return request answers. The codes start at -1 so that an answer that was not filled in
// can't be taken for 0, the code of success.
struct Devolucion {
    int codigo = -1, codigoEnv = -1, codigoTraz = -1;
    QString cargo, ori, albaran;
    bool estacionar = false;
    QString fecha;
};

// The rows and the token come from the same fetch. Holding the table by unique_ptr makes this type
// movable but not copyable.
struct Lista {
    std::unique_ptr<dataset::MemTable> filas;
    QString token;
};

class DevolucionServiciosTest : public ::testing::Test {
protected:
    static VeldaServer::Options options()
    {
        // These rows are tab-separated: the word row, the table, then column=value cells. The
        // parking date is relative to today, so the tests that expect yesterday hold on whatever
        // day they run.
        VeldaServer::Options o = servertest::demoWithLookups();
        // A reading point for the administrators alone; the shipment to return parked yesterday.
        o.seed = s("row\tPUNTO_LECT\tV_COD=PL0005\tV_DES=Solo administración\tV_COD_AGE=000001\tB_ACTIVO=1\tB_SOLO_ADMIN=1\n"
                   "row\tENV_DATOS_ADICIONALES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000961\tB_ALMACEN=1"
                   "\tB_ENV_REVISION=0\tD_FEC_ESTACIONAMIENTO=today-1\n");
        return o;
    }
    // Fetches the list as the given session. The call fills both the stream, which is then loaded
    // as a table, and the token that a later return has to present.
    static Lista lista(ServerTestClient& c, const char* json = kFiltroDevolucion)
    {
        std::optional<QByteArray> flujo;
        Lista l;
        c.consultas->InfDevolucionServicios(QString::fromUtf8(json), flujo, l.token);
        l.filas = servertest::loadTable(flujo, s("INF_DEVOLUCION_SERVICIOS"));
        return l;
    }
    // Asks for the return of a parcel, with the branch fixed at 000001 whichever session calls.
    // That is how the northern user's test comes to ask for a shipment of another branch. The
    // results come back through reference arguments, in the order the call lists them; idNoAdm is
    // received but not passed on.
    static Devolucion devuelve(ServerTestClient& c, const QString& albaran, const QString& token, const QString& bulto = s("001"))
    {
        Devolucion d;
        int idNoAdm = 0;
        c.mantenimientos->GeneraDevolucionServicio(s("000001"), QString(), albaran, bulto, token, d.codigo, d.codigoEnv, idNoAdm,
                                                   d.codigoTraz, d.cargo, d.ori, d.albaran, d.estacionar, d.fecha);
        return d;
    }
    // Reports the incident and gives back two codes: the first refuses for the shipment, the
    // second for the reading, and {0, 0} means it was recorded. Both start at -1, so an unfilled
    // code matches no expected value.
    static std::pair<int, int> incidencia(ServerTestClient& c, const QString& cargo, const QString& albaran, const QString& bulto,
                                          const QString& punto)
    {
        int codigo = -1, traza = -1;
        c.mantenimientos->ComunicaIncRepDiaSig(cargo, QString(), albaran, bulto, punto, codigo, traza);
        return {codigo, traza};
    }
    // The rows of a shipment's table as the administrator reads them.
    std::unique_ptr<dataset::MemTable> filas(const char* tabla, const QString& cargo, const QString& ori, const QString& albaran)
    {
        // Reads through the admin session whichever client made the change, so a check on stored
        // rows doesn't depend on what that client may read. The three parameters together name one
        // shipment.
        remoting::StringArray names;
        names.AddValue(QLatin1String(tabla));
        remoting::TableRequestInfoArray requests;
        requests.AddNew().Parameters.set(servertest::parameters(
            {{s("V_COD_AGE_CARGO"), cargo}, {s("V_COD_AGE_ORI"), ori}, {s("V_ALBARAN"), albaran}}));
        return servertest::loadTable(admin.mantenimientos->GetData(names, requests), QLatin1String(tabla));
    }

    // A failed login here is fatal, and gtest then skips the test body instead of running it
    // without a session.
    void SetUp() override
    {
        ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
        ASSERT_TRUE(admin.loginUser(s("ADM01"), s("demo")).ok);
    }

    // Declared before the clients because they are built on it; members are destroyed in reverse
    // order, so it also outlives them. It is not static, so each test starts from freshly seeded
    // data and a return made in one is not seen by the next.
    VeldaServer server{options()};
    ServerTestClient client{server};
    ServerTestClient admin{server};
};

TEST_F(DevolucionServiciosTest, TheShipmentsToReturnComeWithAnOpaqueTokenOfTheirSelection)
{
    const Lista l = lista(client);
    EXPECT_EQ(servertest::column(*l.filas, s("V_ALBARAN")), QStringList{s("0000000961")});
    // The cursor must stand on a row before the values below are read.
    l.filas->first();
    EXPECT_EQ(l.filas->value(s("V_COD_TIPO_EST")).toString(), s("PDV"));
    EXPECT_EQ(l.filas->value(s("V_DES_TIPO_EST")).toString(), s("Pendiente de devolución"));
    EXPECT_EQ(l.filas->value(s("V_COD_TIPO_ACTU")).toString(), s("DVR"));
    EXPECT_EQ(l.filas->value(s("V_DES_TIPO_ACTU")).toString(), s("Devolver al remitente"));
    EXPECT_EQ(l.filas->value(s("V_NOM_AGE_DES")).toString(), s("Agencia de demostración"));
    EXPECT_EQ(l.filas->value(s("V_NOM_CLI")).toString(), s("Cliente de demostración"));
    // Compared by day, since the seed says today-1 and the time of day is not part of what is
    // checked.
    EXPECT_EQ(l.filas->value(s("D_FEC_ESTACIONAMIENTO")).toDateTime().date(), QDate::currentDate().addDays(-1));
    EXPECT_EQ(l.filas->value(s("D_FEC_ESTADO_PARA_DEVOLVER")).toDateTime().date(), QDate::currentDate().addDays(-1));
    // No SQL travels: a token, another at each fetch.
    EXPECT_EQ(l.token.size(), 32);
    EXPECT_FALSE(l.token.contains(u' '));
    EXPECT_NE(lista(client).token, l.token);
    // Another branch has none of them.
    ServerTestClient norte{server};
    ASSERT_TRUE(norte.loginUser(s("NOR01"), s("demo")).ok);
    EXPECT_TRUE(lista(norte).filas->isEmpty());
}

TEST_F(DevolucionServiciosTest, AReturnGoesBackToTheSenderOnceAndLeavesTheList)
{
    // Kept for the second request at the end, which is made with this same token after the list
    // has become empty.
    const QString token = lista(client).token;
    const Devolucion d = devuelve(client, s("0000000961"), token);
    // Fatal, because the checks below look up the new shipment by the keys this answer carries.
    ASSERT_EQ(d.codigo, 0);
    EXPECT_EQ(d.codigoEnv, 0);
    EXPECT_EQ(d.codigoTraz, 0);
    EXPECT_FALSE(d.estacionar);
    EXPECT_EQ(d.cargo, s("000001"));
    EXPECT_EQ(d.ori, s("000001"));
    ASSERT_EQ(d.albaran.size(), 10);
    EXPECT_NE(d.albaran, s("0000000961"));

    const auto envio = filas("ENVIOS", d.cargo, d.ori, d.albaran);
    ASSERT_EQ(envio->recordCount(), 1);
    // The link to the original is its three keys joined without separators: 000001, 000001 and
    // 0000000961 make 22 characters. Each part keeps its leading zeros, or the pieces could not be
    // told apart.
    EXPECT_EQ(envio->value(s("V_ASOCIADO_RET")).toString(), s("0000010000010000000961"));
    EXPECT_EQ(envio->value(s("V_TIPO_ASOC")).toString(), s("DEV"));
    // The parties are turned round: the customer who sent the original is now the recipient, and
    // the name at the origin is the one the original was going to.
    EXPECT_EQ(envio->value(s("V_NOM_DES")).toString(), s("Cliente de demostración"));
    EXPECT_EQ(envio->value(s("V_DIR_DES")).toString(), s("Calle de la Industria"));
    EXPECT_EQ(envio->value(s("V_NOM_ORI")).toString(), s("Librería Sol"));
    EXPECT_EQ(envio->value(s("V_COD_USU_ALTA")).toString(), s("DEMO"));
    // The return starts as a new shipment with one parcel, one status and one reading, not with
    // the history of the original. Comparing whole columns also catches an extra row.
    EXPECT_EQ(servertest::column(*filas("ENV_BULTOS", d.cargo, d.ori, d.albaran), s("V_BUL")), QStringList{s("001")});
    EXPECT_EQ(servertest::column(*filas("ENV_ESTADOS", d.cargo, d.ori, d.albaran), s("V_COD_TIPO_EST")), QStringList{s("ALT")});
    EXPECT_EQ(servertest::column(*filas("ENV_TRAZ_DET_BUL", d.cargo, d.ori, d.albaran), s("V_COD_PUN_LEC")), QStringList{s("PL0007")});
    // Out of the store, out of the list; a second scan answers the same return with 7.
    EXPECT_EQ(filas("ENV_DATOS_ADICIONALES", s("000001"), s("000001"), s("0000000961"))->value(s("B_ALMACEN")).toInt(), 0);
    EXPECT_TRUE(lista(client).filas->isEmpty());
    const Devolucion otra = devuelve(client, s("0000000961"), token);
    EXPECT_EQ(otra.codigo, 7);
    // Equal keys show that the second request created no second return but pointed to the first.
    EXPECT_EQ(std::tie(otra.cargo, otra.ori, otra.albaran), std::tie(d.cargo, d.ori, d.albaran));
}

TEST_F(DevolucionServiciosTest, OnlyATokenTheSessionWasGivenCanAskForAReturn)
{
    const QString token = lista(client).token;
    // Logs in as the same user as the main client, so a refusal of this token shows that tokens
    // belong to the session and not to the user.
    ServerTestClient otro{server};
    ASSERT_TRUE(otro.loginUser(s("DEMO"), s("demo")).ok);
    const QString ajeno = lista(otro).token;
    // Changes the first character to one it surely isn't: a 0 becomes 1, and anything else becomes
    // 0. The length stays the same, so the length alone can't give it away.
    QString alterado = token;
    alterado[0] = alterado[0] == u'0' ? u'1' : u'0';
    // In order: no token, one from another session, one with a changed character, one a character
    // too long, and SQL text in place of a token.
    for (const QString& malo : QStringList{QString(), ajeno, alterado, token + u"0"_s, s("SELECT * FROM ENVIOS")}) {
        SCOPED_TRACE(malo.toStdString());
        EXPECT_EQ(servertest::serverException([&] { devuelve(client, s("0000000961"), malo); }), u"ServerError");
    }
    // Nothing was generated by them.
    EXPECT_EQ(lista(client).filas->recordCount(), 1);
    // A customer reads no list.
    ServerTestClient cliente{server};
    ASSERT_TRUE(cliente.loginCustomer(s("000001"), s("00003"), s("demo")));
    EXPECT_EQ(servertest::serverException([&] { lista(cliente); }), u"ServerError");
    // Text that isn't JSON, a word where a date belongs and a missing end date must each raise an
    // error, not give an empty list.
    for (const char* malo : {"no json", R"({"cdeDesde":"hoy","cdeHasta":"02/03/2024"})", R"({"cdeDesde":"01/03/2024"})"}) {
        SCOPED_TRACE(malo);
        EXPECT_EQ(servertest::serverException([&] { lista(client, malo); }), u"ServerError");
    }
}

TEST_F(DevolucionServiciosTest, AShipmentTheSelectionDidNotListIsNotForReturn)
{
    // Taken before the status changes below, so it stands for a selection without 0000000911.
    const QString antes = lista(client).token;
    // 0000000911 comes to ask for a return after the first listing.
    std::optional<remoting::DataParameterArray> salida;
    // Gives the shipment the status PDV, the one the listed shipment carries in the first test.
    // The call fills salida, which this test doesn't read.
    client.mantenimientos->ExecuteCommandEx(
        s("PA_GRABA_ESTADO_ENVIO"),
        servertest::parameters({{s("vAgeCar"), s("000001")}, {s("vAgeOri"), s("000001")}, {s("vAlbaran"), s("0000000911")},
                                {s("vCodEst"), s("PDV")}, {s("vCodUsuGraba"), s("DEMO")}, {s("vCodCliGraba"), QString()},
                                {s("vCodCliDepGraba"), QString()}, {s("vCodRepGraba"), QString()}, {s("vCodAgeGraba"), QString()},
                                {s("dFechaHora"), core::Variant::null()}, {s("bImpDig"), false}, {s("bPantResInci"), false},
                                {s("bProcManual"), true}, {s("bIncCambioEstado"), false}}),
        salida);
    // The old token gets 8 although the shipment now qualifies, because what counts is what the
    // list held when the token was issued. A fresh listing includes it and the return goes
    // through. The refusal has to come first, since the second request makes the return.
    EXPECT_EQ(devuelve(client, s("0000000911"), antes).codigo, 8);
    EXPECT_EQ(devuelve(client, s("0000000911"), lista(client).token).codigo, 0);
}

TEST_F(DevolucionServiciosTest, EachRefusalHasItsCodeAndAParkedShipmentSaysSo)
{
    // One token serves all the cases, so the difference in the answers comes from the shipment and
    // the parcel.
    const QString token = lista(client).token;
    // Worked out at run time in the text format of the answer, since the two are compared as
    // strings.
    const QString dentroDeTres = QDate::currentDate().addDays(3).toString(s("dd/MM/yyyy"));
    // The parked flag is independent of the code: a wrong parcel of 0000000961 gives code 1 with
    // the flag set, while an unknown shipment gives code 1 without it. A date is expected only
    // where delivery was agreed for a later day.
    const struct {
        const char* albaran;
        const char* bulto;
        int codigo;
        bool estacionar;
        QString fecha;
    } casos[] = {
        {"0000000099", "001", 1, false, {}},   // no such shipment
        {"0000000961", "002", 1, true, {}},    // no such parcel of a parked shipment
        {"0000000911", "001", 8, false, {}},   // in transit, not for return
        {"0000000954", "001", 8, true, {}},    // parked, due today
        {"0000000955", "001", 8, true, dentroDeTres}, // parked, agreed for a later day
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.albaran);
        const Devolucion d = devuelve(client, QLatin1String(c.albaran), token, QLatin1String(c.bulto));
        EXPECT_EQ(d.codigo, c.codigo);
        EXPECT_EQ(d.estacionar, c.estacionar);
        EXPECT_EQ(d.fecha, c.fecha);
        // An empty number shows that the refusal created no return.
        EXPECT_TRUE(d.albaran.isEmpty());
    }
    // Another branch's shipment is none the central branch returns, even with its own token.
    ServerTestClient norte{server};
    ASSERT_TRUE(norte.loginUser(s("NOR01"), s("demo")).ok);
    // The answer is 1, the same as for a shipment that doesn't exist, and not 8 as for one that
    // exists but is not for return.
    EXPECT_EQ(devuelve(norte, s("0000000961"), lista(norte).token).codigo, 1);
    EXPECT_EQ(lista(client).filas->recordCount(), 1);
}

TEST_F(DevolucionServiciosTest, TheNextDayIncidentIsRecordedWithItsReadingOrRefusedWithItsCode)
{
    const QString cargo = s("000001");
    // In each pair one code is 0, which shows which half refused. The parcel "0A1" fails on its
    // form with 7, while "009" is well formed but not part of the shipment and fails with 9.
    const struct {
        const char* que;
        const char* cargo;
        const char* albaran;
        const char* bulto;
        const char* punto;
        std::pair<int, int> codigos;
    } casos[] = {
        {"no such shipment", "000001", "0000000099", "001", "PL0006", {1, 0}},
        {"another branch delivers it", "000002", "0000000921", "001", "PL0006", {1, 0}},
        {"delivered already", "000001", "0000000952", "001", "PL0006", {16, 0}},
        {"no reading point", "000001", "0000000911", "001", "", {0, 1}},
        {"unknown reading point", "000001", "0000000911", "001", "PL9999", {0, 2}},
        {"administrators' reading point", "000001", "0000000911", "001", "PL0005", {0, 2}},
        {"letters in the parcel", "000001", "0000000911", "0A1", "PL0006", {0, 7}},
        {"no such parcel", "000001", "0000000911", "009", "PL0006", {0, 9}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(incidencia(client, QLatin1String(c.cargo), QLatin1String(c.albaran), QLatin1String(c.bulto), QLatin1String(c.punto)),
                  c.codigos);
    }
    EXPECT_TRUE(filas("ENV_INCIDENCIAS", cargo, cargo, s("0000000911"))->isEmpty()) << "a refusal records nothing";

    // The same shipment as in five of the refusals above, now with a parcel and a reading point
    // that are accepted.
    EXPECT_EQ(incidencia(client, cargo, s("0000000911"), s("002"), s("PL0006")), std::make_pair(0, 0));
    const auto incidencias = filas("ENV_INCIDENCIAS", cargo, cargo, s("0000000911"));
    ASSERT_EQ(incidencias->recordCount(), 1);
    EXPECT_EQ(incidencias->value(s("V_COD_TIPO_INC")).toString(), s("RDS"));
    EXPECT_EQ(incidencias->value(s("V_COD_USU_ALTA")).toString(), s("DEMO"));
    EXPECT_EQ(incidencias->value(s("B_RESUELTA")).toInt(), 0);
    // The incident is agreed for tomorrow, which is what makes it the next-day one.
    EXPECT_EQ(incidencias->value(s("D_FEC_HORA_CONCERT")).toDateTime().date(), QDate::currentDate().addDays(1));
    const auto lecturas = filas("ENV_TRAZ_DET_BUL", cargo, cargo, s("0000000911"));
    // A single row also shows that the refused attempts left no reading behind.
    ASSERT_EQ(lecturas->recordCount(), 1);
    EXPECT_EQ(lecturas->value(s("V_BUL")).toString(), s("002"));
    EXPECT_EQ(lecturas->value(s("V_COD_PUN_LEC")).toString(), s("PL0006"));
    // An administrator may read at the administrators' point.
    EXPECT_EQ(incidencia(admin, cargo, s("0000000911"), s("001"), s("PL0005")), std::make_pair(0, 0));
    ServerTestClient cliente{server};
    ASSERT_TRUE(cliente.loginCustomer(s("000001"), s("00003"), s("demo")));
    // A customer session is turned away with an exception, not with a pair of codes, although the
    // shipment, parcel and point are ones a branch user could name.
    EXPECT_EQ(servertest::serverException([&] { incidencia(cliente, cargo, s("0000000911"), s("001"), s("PL0006")); }), u"ServerError");
}

} // namespace
