// A pickup's incidents on the demo: the codes of a new incident's bad inputs, the one stored with
// a warning (7), the open ones resolved with it, the resolution with a state and a date, and the
// solved mark decided from the session's branch; the Tralvo pickups take the same.
#include "tests/support/ServerTestClient.h"

#include "platform/dataset/MemTable.h"
#include "service/RecIncidenciasMarcaActuStructArray.h"
#include "service/TablaStructArray.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// The seeded incidents of this pickup have ids 1 and 2. Two tests use them: one closes both along
// with a new incident, the other marks their actions as solved.
const QString recogidaAbierta = s("0000000806");
// NuevaIncidencia repeats this number as its default pickup. The two must stay equal, because the
// refused cases send the default while the rows are counted with this constant.
const QString recogidaLibre = s("0000000801");

// The defaults make a request that the server stores with code 0, so a test names just the fields
// it changes: {.tipo = s("ZZZ")} is bad in its type alone. Designated initialisers must follow the
// order of declaration, so moving a member here can break the calls.
struct NuevaIncidencia {
    QString recogida = s("0000000801");
    QString tipo = s("DIR");
    QString obs = s("Sin número");
    core::Variant hora = {};
    QString nom = {}, dni = {};
    bool resAbiertas = false;
    core::DateTime concertada = {};
};

// The outputs the tests look at. The code starts at -1, which no test expects, so a 0 can't be
// mistaken for an output the call left untouched.
struct IncidenciaGrabada {
    int codigo = -1;
    bool resuelta = false, actualizaPod = false;
    core::Variant id, alta, idActu, tipoActu, cierreAbiertas;
};

// Sends one request and keeps the outputs that IncidenciaGrabada has room for; the rest land in v,
// pod and estPod and are dropped. A refusal comes back as a code in g.codigo and not as an
// exception, so the caller must check it before using the id.
IncidenciaGrabada grabaIncidencia(ServerTestClient& c, const NuevaIncidencia& n)
{
    IncidenciaGrabada g;
    core::Variant v[6];
    int pod = 0, estPod = 0;
    c.mantenimientos->GrabaIncidenciaRecogida(n.recogida, n.tipo, n.obs, n.hora, n.nom, n.dni, s("000001"), n.resAbiertas, n.concertada,
                                              g.codigo, g.id, v[0], v[1], g.alta, g.resuelta, g.idActu, g.tipoActu, v[2], v[3], v[4], pod,
                                              g.actualizaPod, estPod, g.cierreAbiertas);
    return g;
}

// Asks the server again on each call, through the session of c, for the rows whose V_COD_REC is
// the pickup. A table fetched before a write has to be fetched again to see it. The caller owns
// the result.
std::unique_ptr<dataset::MemTable> filas(ServerTestClient& c, const QString& tabla, const QString& recogida)
{
    TablaStructArray list;
    list.AddValue(std::make_unique<TablaStruct>(servertest::request(tabla, {s("V_COD_REC")}, {recogida})));
    return servertest::loadTable(c.mantenimientos->GetDataTablas(list), tabla);
}

// One server serves the whole suite, so what a test stores is still there for the next one. That
// is why the tests compare with a count taken beforehand, or with an id just returned, and not
// with fixed totals on the pickups they write to.
class PickupIncidentTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite; the static pointer is all that keeps the
    // server, so the matching teardown has to delete it.
    static void SetUpTestSuite() { server = new VeldaServer(servertest::demoWithLookups()); }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    static VeldaServer* server;
};

VeldaServer* PickupIncidentTest::server = nullptr;

} // namespace

TEST_F(PickupIncidentTest, EachBadInputHasItsCodeAndWritesNothing)
{
    ServerTestClient c{*server};
    ASSERT_TRUE(c.loginUser(s("DEMO"), s("demo")).ok);
    // Midnight at the start of yesterday, which is before now at whatever hour the test runs.
    const core::DateTime ayer = core::DateTime::fromDate(QDate::currentDate().addDays(-1));
    // Each case departs from the valid defaults just enough to reach one code. Remarks of two
    // blanks count as none and give 8, and a type of another use gives the same 2 as an unknown
    // one.
    const struct {
        const char* what;
        NuevaIncidencia n;
        int code;
    } cases[] = {
        {"no such pickup", {.recogida = s("0000009999")}, 1},
        {"no type", {.tipo = s("")}, 13},
        {"unknown type", {.tipo = s("ZZZ")}, 2},
        {"a type for shipments only", {.tipo = s("ROT")}, 2},
        {"a proof name or identity required", {.tipo = s("AUS")}, 4},
        {"the time required", {.tipo = s("HOR")}, 5},
        {"remarks required", {.tipo = s("FAL"), .obs = s("  ")}, 8},
        {"administrators and platforms only", {.tipo = s("PLA")}, 9},
        {"an agreed date not after now", {.tipo = s("CON"), .concertada = ayer}, 12},
    };
    // Counted before the loop because other tests of the suite may already have stored incidents
    // on this pickup.
    const int antes = filas(c, s("REC_INCIDENCIAS"), recogidaLibre)->recordCount();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const IncidenciaGrabada g = grabaIncidencia(c, k.n);
        EXPECT_EQ(g.codigo, k.code);
        // An empty id tells that no incident was created, also for the first case, whose pickup is
        // not the one being counted.
        EXPECT_TRUE(g.id.isEmpty());
    }
    EXPECT_EQ(filas(c, s("REC_INCIDENCIAS"), recogidaLibre)->recordCount(), antes);
}

TEST_F(PickupIncidentTest, StoredIncidentsTheirActionsAndTheProof)
{
    ServerTestClient c{*server};
    ASSERT_TRUE(c.loginUser(s("DEMO"), s("demo")).ok);
    // With its automatic action.
    const IncidenciaGrabada dir = grabaIncidencia(c, {.obs = s("Falta la nave")});
    ASSERT_EQ(dir.codigo, 0);
    EXPECT_EQ(dir.tipoActu.toString(), s("AVI"));
    // Stored with a warning: its automatic action is inactive.
    const IncidenciaGrabada ave = grabaIncidencia(c, {.tipo = s("AVE")});
    EXPECT_EQ(ave.codigo, 7);
    // Ids run on within the pickup, so this holds only while nothing else is stored on it between
    // the two calls.
    EXPECT_EQ(ave.id.toInt(), dir.id.toInt() + 1);
    EXPECT_FALSE(ave.alta.isEmpty());
    // Code 7 still gives an id and a creation time; the missing action id is what sets it apart
    // from code 0.
    EXPECT_TRUE(ave.idActu.isEmpty());
    // Resolved at once; and one with the proof's name written.
    EXPECT_TRUE(grabaIncidencia(c, {.tipo = s("RES")}).resuelta);
    const IncidenciaGrabada aus = grabaIncidencia(c, {.tipo = s("AUS"), .nom = s("Ana Pérez")});
    ASSERT_EQ(aus.codigo, 0);
    EXPECT_TRUE(aus.actualizaPod);
    EXPECT_EQ(filas(c, s("REC_POD"), recogidaLibre)->value(s("V_NOM")).toString(), s("Ana Pérez"));
    const std::unique_ptr<dataset::MemTable> incs = filas(c, s("REC_INCIDENCIAS"), recogidaLibre);
    // The pickup has several incidents by now, so the row is found by id before its user is read.
    ASSERT_TRUE(incs->locate(s("I_ID"), ave.id));
    EXPECT_EQ(incs->value(s("V_COD_USU_ALTA")).toString(), s("DEMO")) << "the session's user, never the client's";
}

TEST_F(PickupIncidentTest, ResolvingTheOpenOnesWithANewIncidentAndByTheResolution)
{
    ServerTestClient c{*server};
    ASSERT_TRUE(c.loginUser(s("DEMO"), s("demo")).ok);
    // 0000000806 has two open incidents, each with an unread action.
    const IncidenciaGrabada nueva = grabaIncidencia(c, {.recogida = recogidaAbierta, .resAbiertas = true});
    ASSERT_EQ(nueva.codigo, 0);
    const std::unique_ptr<dataset::MemTable> incs = filas(c, s("REC_INCIDENCIAS"), recogidaAbierta);
    // The two seeded incidents; the new one is left out, as it stays open until it is resolved
    // below.
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(incs->locate(s("I_ID"), id));
        EXPECT_TRUE(incs->value(s("B_RESUELTA")).toBool());
        // The closing time handed back must be the one written on both rows, so they were closed
        // with a single time.
        EXPECT_DOUBLE_EQ(incs->value(s("D_FEC_HORA_CIERRE")).toDouble(), nueva.cierreAbiertas.toDouble());
    }
    // The new one resolved with the state "Pendiente de realización" and tomorrow, the courier removed.
    const core::DateTime manana = core::DateTime::fromDate(QDate::currentDate().addDays(1));
    // Starting at -1 makes each 0 below a value the call has written.
    int codigo = -1, estado = -1, fecha = -1;
    core::Variant cierre;
    // The state and the date each follow a flag that tells whether to apply them; the second call
    // below sends false with an empty value for both.
    c.mantenimientos->ResuelveIncidenciaRecogida(recogidaAbierta, nueva.id.toInt(), true, s("PNR"), true, manana, true, true, codigo, cierre,
                                                 estado, fecha);
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(estado, 0);
    EXPECT_EQ(fecha, 0);
    EXPECT_FALSE(cierre.isEmpty());
    const std::unique_ptr<dataset::MemTable> estados = filas(c, s("REC_ESTADOS"), recogidaAbierta);
    // The pickup keeps a row for each state it has had, and B_ULT marks the latest.
    ASSERT_TRUE(estados->locate(s("B_ULT"), true));
    EXPECT_EQ(estados->value(s("V_COD_TIPO_EST")).toString(), s("PNR"));
    const std::unique_ptr<dataset::MemTable> acts = filas(c, s("REC_INC_ACTUACIONES"), recogidaAbierta);
    for (acts->first(); !acts->eof(); acts->next())
        EXPECT_TRUE(acts->value(s("B_LEIDA")).toBool());
    // Resolved already: code 1.
    c.mantenimientos->ResuelveIncidenciaRecogida(recogidaAbierta, nueva.id.toInt(), false, {}, false, {}, false, false, codigo, cierre,
                                                 estado, fecha);
    // The variable held 0 from the first call, so the 1 is the answer of the second.
    EXPECT_EQ(codigo, 1);
}

TEST_F(PickupIncidentTest, SolvedOnlyFromTheCentralBranchWithTheRefusalsListed)
{
    // Sends pairs of pickup and incident and returns the codes of the refused ones. Accepted pairs
    // don't appear, so an empty list means that none was refused, or that no array came back.
    const auto marca = [](ServerTestClient& c, const QList<std::pair<QString, int>>& incidencias) {
        std::optional<RecIncidenciasMarcaActuStructArray> entrada = RecIncidenciasMarcaActuStructArray();
        for (const auto& [recogida, id] : incidencias) {
            RecIncidenciasMarcaActuStruct& i = entrada->AddNew();
            i.strCodRecogida = recogida;
            i.intIdInci = id;
            // A user other than the session's, sent on purpose so that the stored V_COD_USU_SOL
            // shows which of the two the server takes.
            i.strCodUsuSol = s("OTRO");
        }
        std::optional<RecIncidenciasMarcaActuStructArray> salida;
        c.mantenimientos->MarcaActuacionesSolucionadasRecogida(entrada, salida);
        QList<int> codigos;
        for (int i = 0; salida && i < salida->Count(); ++i)
            codigos.append(salida->ItemAt(i)->intCodError);
        return codigos;
    };
    ServerTestClient central{*server};
    ASSERT_TRUE(central.loginUser(s("DEMO"), s("demo")).ok);
    // Three pairs give two codes: the first is accepted and left out, the unknown pickup gives 1
    // and the unknown incident 99 gives 2. One refusal doesn't stop the others.
    EXPECT_EQ(marca(central, {{recogidaAbierta, 1}, {s("0000009999"), 1}, {recogidaAbierta, 99}}), (QList<int>{1, 2}));
    EXPECT_EQ(marca(central, {{recogidaAbierta, 1}}), QList<int>{3}) << "every action solved already";
    const std::unique_ptr<dataset::MemTable> acts = filas(central, s("REC_INC_ACTUACIONES"), recogidaAbierta);
    // A key of two columns: action 1 of incident 1, the one marked above.
    ASSERT_TRUE(acts->locate(s("I_ID_REC_INC;I_ID"), {1, 1}));
    EXPECT_EQ(acts->value(s("V_COD_USU_SOL")).toString(), s("DEMO")) << "the session's user, never strCodUsuSol";

    ServerTestClient cliente{*server};
    std::optional<QByteArray> perfil;
    QString codAge, cod, nom, codCR, version, url, error;
    int dias = 0, duracion = 0;
    bool demo = false;
    ASSERT_TRUE(cliente.login->LoginCli(s("000001"), s("00001"), s("demo"), false, {}, {}, perfil, codAge, cod, nom, codCR, version, url, dias,
                                        duracion, demo, error));
    // Incident 2 has not been marked in this test, whereas incident 1 would already have its
    // actions solved, the case that gives code 3.
    EXPECT_EQ(marca(cliente, {{recogidaAbierta, 2}}), QList<int>{4}) << "not the central branch";
}

TEST_F(PickupIncidentTest, ATralvoPickupTakesAnIncidentItsResolutionWithADateAndTheSolvedMark)
{
    ServerTestClient c{*server};
    ASSERT_TRUE(c.loginUser(s("DEMO"), s("demo")).ok);
    const QString tralvo = s("0000000811");
    const IncidenciaGrabada dir = grabaIncidencia(c, {.recogida = tralvo});
    ASSERT_EQ(dir.codigo, 0) << "the pickup of the Tralvo table is found";
    EXPECT_EQ(dir.tipoActu.toString(), s("AVI"));

    std::optional<RecIncidenciasMarcaActuStructArray> entrada = RecIncidenciasMarcaActuStructArray();
    RecIncidenciasMarcaActuStruct& i = entrada->AddNew();
    i.strCodRecogida = tralvo;
    i.intIdInci = dir.id.toInt();
    std::optional<RecIncidenciasMarcaActuStructArray> rechazadas;
    c.mantenimientos->MarcaActuacionesSolucionadasRecogida(entrada, rechazadas);
    // The list comes back even when nothing was refused, and it must be there before it is
    // dereferenced.
    ASSERT_TRUE(rechazadas);
    EXPECT_EQ(rechazadas->Count(), 0);
    EXPECT_TRUE(filas(c, s("REC_INC_ACTUACIONES"), tralvo)->value(s("B_SOLUCIONADO")).toBool());

    const QDate manana = QDate::currentDate().addDays(1);
    int codigo = -1, estado = -1, fecha = -1;
    core::Variant cierre;
    // Here the state flag is false and the date flag true, so the date alone is changed.
    c.mantenimientos->ResuelveIncidenciaRecogida(tralvo, dir.id.toInt(), false, {}, true, core::DateTime::fromDate(manana), false, false,
                                                 codigo, cierre, estado, fecha);
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(fecha, 0);
    TablaStructArray list;
    // The request is built by hand because filas filters on V_COD_REC, while a pickup's own row is
    // found by V_COD.
    list.AddValue(std::make_unique<TablaStruct>(servertest::request(s("REC_TRALVO"), {s("V_COD")}, {tralvo})));
    const std::unique_ptr<dataset::MemTable> fila = servertest::loadTable(c.mantenimientos->GetDataTablas(list), s("REC_TRALVO"));
    ASSERT_EQ(fila->recordCount(), 1);
    EXPECT_EQ(fila->value(s("D_FEC_REC")).toDateTime().date(), manana) << "the new date on the Tralvo row";
}
