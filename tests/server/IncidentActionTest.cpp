// The action on a shipment's incident: the codes for bad inputs, the rows written (with the incident
// it opens), the inputs noted in the call log, and the next working day of the lookups service.
#include "tests/support/ShipmentSeed.h"

#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// Each type is there for one rule: LLA is tied to incident type AUS by the sixth row, OBS demands
// remarks, NEN demands a concerted date, OFF is inactive, and REX has no incident type tied to it.
// Branch 000009 is there to be refused as inactive.
const QString actionSeed = s(
    "row\tCONS_TIPO_ACTU\tV_COD=LLA\tV_DES=Llamada\tB_ACTIVA=1\tV_DATOS_REQ_ENV=N\n"
    "row\tCONS_TIPO_ACTU\tV_COD=OBS\tV_DES=Con observaciones\tB_ACTIVA=1\tB_REQ_OBS=1\n"
    "row\tCONS_TIPO_ACTU\tV_COD=NEN\tV_DES=Nueva entrega\tB_ACTIVA=1\tV_DATOS_REQ_ENV=F\n"
    "row\tCONS_TIPO_ACTU\tV_COD=OFF\tV_DES=De baja\tB_ACTIVA=0\n"
    "row\tCONS_TIPO_ACTU\tV_COD=REX\tV_DES=Reexpedir\tB_ACTIVA=1\n"
    "row\tCONS_VAR_GEN_TIPO_ACTU_TIPO_INCI\tV_COD_TIPO_ACTU=LLA\tV_COD_TIPO_INC=AUS\tB_CAMBIA_EST_INC=1\n"
    "row\tCONS_AGENCIAS\tV_COD=000001\tV_NOM=Central\tB_ACTIVA=1\n"
    "row\tCONS_AGENCIAS\tV_COD=000009\tV_NOM=Cerrada\tB_ACTIVA=0\n");

// The defaults describe a call on incident 1 of the first shipment, so a case names just what it
// changes. Designated initializers must follow the order of declaration, so moving a field here
// can stop the cases from compiling.
struct Accion {
    QString cargo = s("000001"), ori = s("000001"), albaran = s("0000000001");
    core::Variant incidencia = s("1");
    bool anadeInc = false;
    QString agencia = s("000001"), tipo = s("LLA"), obs = {};
    bool sinInc = false;
    core::DateTime fecha = {};
};

struct Resultado {
    // Starts at -1, which is neither the 0 of success nor one of the codes expected below, so a
    // call that left it unset would show.
    int codigo = -1;
    core::Variant id, fecha, idInc, tipoInc;
};

// Passes the fields of the action in the positions the service expects and gives neutral values
// for the rest. The outputs that no test looks at go into v, resuelta and segDir.
Resultado grabaAccionIncidencia(ServerTestClient& c, const Accion& a)
{
    Resultado r;
    core::Variant v[9];
    bool resuelta = false;
    int segDir = 0;
    c.mantenimientos->GrabaActuacionEnvio(a.cargo, a.ori, a.albaran, a.incidencia, a.anadeInc, a.agencia, a.tipo, s("Descripción"), a.obs,
                                          false, a.sinInc, false, {}, {}, {}, {}, {}, false, false, {}, {}, {}, {}, {}, {}, {}, {}, {},
                                          {}, {}, a.fecha, r.codigo, r.id, v[0], v[1], v[2], v[3], r.fecha, r.idInc, r.tipoInc, v[4],
                                          resuelta, segDir, v[5]);
    return r;
}

// Fetches one table's rows for one shipment. Names and requests run in parallel, so the one name
// has one request. Both branch codes are set to 000001, so just shipments charged to and sent from
// that branch can be found.
std::unique_ptr<dataset::MemTable> filas(ServerTestClient& c, const char* tabla, const char* albaran)
{
    remoting::StringArray names;
    names.AddValue(s(tabla));
    remoting::TableRequestInfoArray requests;
    requests.AddNew().Parameters.set(servertest::parameters(
        {{s("V_COD_AGE_CARGO"), s("000001")}, {s("V_COD_AGE_ORI"), s("000001")}, {s("V_ALBARAN"), s(albaran)}}));
    return servertest::loadTable(c.mantenimientos->GetData(names, requests), s(tabla));
}

} // namespace

TEST(IncidentActionTest, EachBadInputHasItsCodeAndWritesNothing)
{
    // The lambda is called on the spot, because the seed has to be extended before the server is
    // constructed with it.
    VeldaServer server{[] {
        VeldaServer::Options o = servertest::shipmentSeeded();
        o.seed += actionSeed;
        return o;
    }()};
    ServerTestClient staff{server};
    ASSERT_TRUE(staff.loginSimple(s("USU1"), s("secreto")));
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    // Some cases differ in one detail. Adding an incident gives 11 on the first shipment, where
    // one is still unresolved, but 4 on the third, where REX has no incident type to open it with.
    // Remarks of two blanks count as missing. A date of today gives the same 13 as no date at all,
    // while tomorrow is accepted in the next test.
    const struct {
        const char* what;
        Accion accion;
        int code;
    } cases[] = {
        {"no such incident", {.incidencia = s("7")}, 1},
        {"no incident named", {.incidencia = core::Variant::null()}, 1},
        {"an unknown type", {.tipo = s("XXX")}, 2},
        {"an inactive type", {.tipo = s("OFF")}, 2},
        {"an inactive branch", {.agencia = s("000009")}, 3},
        {"an unknown branch", {.agencia = s("000077")}, 3},
        {"a new incident of a type without an incident type",
         {.albaran = s("0000000003"), .incidencia = core::Variant::null(), .anadeInc = true, .tipo = s("REX"), .sinInc = true}, 4},
        {"a shipment of another branch", {.cargo = s("000002"), .ori = s("000002"), .albaran = s("0000000002")}, 6},
        {"remarks required", {.tipo = s("OBS"), .obs = s("  ")}, 8},
        {"a new incident beside an unresolved one", {.incidencia = core::Variant::null(), .anadeInc = true, .sinInc = true}, 11},
        {"a concerted date of today", {.tipo = s("NEN"), .fecha = hoy}, 13},
        {"a concerted date missing", {.tipo = s("NEN")}, 13},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grabaAccionIncidencia(staff, c.accion).codigo, c.code) << c.what;
    // Read after the whole loop, so one row written by any case on the first shipment would show.
    // The third shipment is checked for incidents because the case with code 4 tried to open one
    // there.
    EXPECT_EQ(filas(staff, "ENV_INC_ACTUACIONES", "0000000001")->recordCount(), 0);
    EXPECT_EQ(filas(staff, "ENV_INCIDENCIAS", "0000000003")->recordCount(), 0);
}

TEST(IncidentActionTest, TheActionAndTheIncidentItOpensAreWrittenAndItsInputsNoted)
{
    VeldaServer server{[] {
        VeldaServer::Options o = servertest::shipmentSeeded();
        o.seed += actionSeed;
        return o;
    }()};
    ServerTestClient staff{server};
    ASSERT_TRUE(staff.loginSimple(s("USU1"), s("secreto")));
    // Tomorrow is the earliest date that passes, as today is refused with 13.
    const QDate manana = QDate::currentDate().addDays(1);
    Resultado r = grabaAccionIncidencia(staff, {.tipo = s("NEN"), .obs = s("Llamar antes"), .fecha = core::DateTime::fromDate(manana)});
    ASSERT_EQ(r.codigo, 0);
    // The incident id comes back as it was sent; the action's id is 1 because it is the first one
    // written.
    EXPECT_EQ(r.idInc.toInt(), 1);
    EXPECT_EQ(r.id.toInt(), 1);
    auto actuaciones = filas(staff, "ENV_INC_ACTUACIONES", "0000000001");
    ASSERT_EQ(actuaciones->recordCount(), 1);
    EXPECT_EQ(actuaciones->value(s("V_COD_TIPO_ACTU")).toString(), s("NEN"));
    EXPECT_EQ(actuaciones->value(s("T_OBS")).toString(), s("Llamar antes"));
    EXPECT_EQ(actuaciones->value(s("D_FEC_HORA_CONCERTADA")).toDateTime().date(), manana);
    EXPECT_EQ(actuaciones->value(s("V_COD_USU_ALTA")).toString(), s("USU1"));

    // A new incident on a shipment without open ones: its type from the action's, then the action.
    r = grabaAccionIncidencia(staff, {.albaran = s("0000000003"), .incidencia = core::Variant::null(), .anadeInc = true, .sinInc = true});
    ASSERT_EQ(r.codigo, 0);
    // The action is an LLA by default, and the seed ties LLA to AUS, so the new incident gets that
    // type without the caller naming it.
    EXPECT_EQ(r.tipoInc.toString(), s("AUS"));
    auto incidencias = filas(staff, "ENV_INCIDENCIAS", "0000000003");
    ASSERT_EQ(incidencias->recordCount(), 1);
    EXPECT_EQ(incidencias->value(s("I_ID")).toInt(), r.idInc.toInt());
    EXPECT_FALSE(incidencias->value(s("B_RESUELTA")).toBool());
    actuaciones = filas(staff, "ENV_INC_ACTUACIONES", "0000000003");
    ASSERT_EQ(actuaciones->recordCount(), 1);
    // The action has to point at the incident opened in the same call, whose id the caller learns
    // from idInc.
    EXPECT_EQ(actuaciones->value(s("I_ID_ENV_INC")).toInt(), r.idInc.toInt());
    // A retry after the incident exists names none and adds none: the action joins the latest.
    r = grabaAccionIncidencia(staff, {.albaran = s("0000000003"), .incidencia = core::Variant::null(), .sinInc = true});
    // Here anadeInc is false and no incident is named, as in the case that gives code 1 in the
    // previous test; sinInc being true is what lets it pass.
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(filas(staff, "ENV_INCIDENCIAS", "0000000003")->recordCount(), 1);

    QString nota;
    // Later entries overwrite earlier ones, so nota ends up with the last of the three calls, the
    // retry.
    for (const auto& e : server.callLog())
        if (e.method == u"GrabaActuacionEnvio")
            nota = e.detail;
    // One semicolon stands before each input, from cargo to fecha: 31 inputs, 31 semicolons, and
    // none at the end. A new input parameter changes this number.
    EXPECT_EQ(nota.count(u';'), 31);
    EXPECT_TRUE(nota.startsWith(s("GrabaActuacionEnvio;strCodAgeCargo=String:000001;strCodAgeOri=String:000001;"
                                  "strAlbaran=String:0000000003;vIdIncidencia=Null;boAddInci=Boolean:False;")))
        << nota.toStdString();
}

TEST(IncidentActionTest, TheNextWorkingDaySkipsTheWeekendAndSaturdayCountsWhenAsked)
{
    VeldaServer server{servertest::shipmentSeeded()};
    ServerTestClient staff{server};
    ASSERT_TRUE(staff.loginSimple(s("USU1"), s("secreto")));
    QDate viernes = QDate::currentDate();
    // Qt counts Monday as 1, so 5 is Friday. The loop starts from today and takes six steps at
    // most, none if today is Friday.
    while (viernes.dayOfWeek() != 5)
        viernes = viernes.addDays(1);
    // From Friday the next working day is Monday, three days on, or Saturday, one day on, when
    // Saturday counts. From Thursday it is Friday, which shows that a day in midweek moves by just
    // one.
    for (const auto& [dia, sabado, siguiente] : {std::tuple{viernes, false, viernes.addDays(3)}, std::tuple{viernes, true, viernes.addDays(1)},
                                                std::tuple{viernes.addDays(-1), false, viernes}}) {
        core::DateTime out;
        staff.consultas->DevuelveSiguienteDiaHabil(core::DateTime::fromDate(dia), s("000001"), s("Madrid"), s("28001"), s("28"), sabado, out);
        EXPECT_EQ(out.date(), siguiente) << dia.toString(Qt::ISODate).toStdString() << sabado;
    }
}
