// The actions on a pickup's incidents: the codes of bad inputs, the action types each branch's
// role may use (decided from the session), the rows written with the incident, second address,
// schedule and origin they bring, the inputs noted, the read mark and the mass action's counts.
#include "tests/support/ServerTestClient.h"

#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// Three pickups with an open incident: of 000001 (charge and origin, for 000002), of 000002 for
// 000001 (000001 the destination) and of 000002 collected by 000001 (000001 the origin). The
// action types of each permission, data and requirement.
const QString pickupActionSeed = servertest::testSeed + servertest::writeRightsSeed
                                 + servertest::windowRights({s("nocr")}, servertest::staffWriteWindows) + s(
    "row\tRECOGIDAS\tV_COD=0000000001\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_DES=000002\tV_COD_AGE_SOL=000001"
    "\tB_VALIDADA=1\tV_CP_ORI=28001\tV_POB_ORI=Madrid\tV_DIR_ORI=Calle Mayor\tV_NUM_ORI=1\tV_TLF_ORI=910000001"
    "\tSD_HORA_REC_INI=1899-12-30T09:00:00\tSD_HORA_REC_FIN=1899-12-30T13:00:00\tB_HORARIO_MOD=0\n"
    "row\tRECOGIDAS\tV_COD=0000000002\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_COD_AGE_DES=000001\tV_COD_AGE_SOL=000002"
    "\tB_VALIDADA=1\n"
    "row\tRECOGIDAS\tV_COD=0000000003\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000001\tV_COD_AGE_DES=000002\tV_COD_AGE_SOL=000002"
    "\tB_VALIDADA=1\n"
    "row\tRECOGIDAS\tV_COD=0000000004\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_DES=000001\tV_COD_AGE_SOL=000001"
    "\tB_VALIDADA=1\n"
    "row\tREC_INCIDENCIAS\tV_COD_REC=0000000001\tI_ID=1\tV_COD_TIPO_INC=AUS\tB_RESUELTA=0\tB_LLAMADA_VERIFICADA=0\n"
    "row\tREC_INCIDENCIAS\tV_COD_REC=0000000002\tI_ID=1\tV_COD_TIPO_INC=AUS\tB_RESUELTA=0\tB_LLAMADA_VERIFICADA=0\n"
    "row\tREC_INCIDENCIAS\tV_COD_REC=0000000003\tI_ID=1\tV_COD_TIPO_INC=AUS\tB_RESUELTA=0\tB_LLAMADA_VERIFICADA=0\n"
    "row\tCONS_SEG_DIR_REC\tV_COD_REC=0000000001\tI_ID=1\tV_DIR=Calle Vieja\tV_CP=28001\tB_ULT=1\n"
    "row\tCONS_TIPO_ACTU\tV_COD=RLL\tV_DES=Llamada\tB_ACTIVA=1\tV_APLICABLE=R\tV_PERM_MET_ACTU=A\tV_DATOS_REQ_ENV=N\n"
    "row\tCONS_TIPO_ACTU\tV_COD=RDE\tV_DES=Del destino\tB_ACTIVA=1\tV_APLICABLE=A\tV_PERM_MET_ACTU=O\tV_DATOS_REQ_ENV=N\n"
    "row\tCONS_TIPO_ACTU\tV_COD=ROR\tV_DES=Del origen\tB_ACTIVA=1\tV_APLICABLE=R\tV_PERM_MET_ACTU=D\tV_DATOS_REQ_ENV=N"
    "\tB_PERMITIDO_AGE_DES_ORI=0\n"
    "row\tCONS_TIPO_ACTU\tV_COD=RCI\tV_DES=Cita\tB_ACTIVA=1\tV_APLICABLE=R\tV_PERM_MET_ACTU=A\tV_DATOS_REQ_ENV=F\n"
    "row\tCONS_TIPO_ACTU\tV_COD=RHO\tV_DES=Horario\tB_ACTIVA=1\tV_APLICABLE=R\tV_PERM_MET_ACTU=A\tV_DATOS_REQ_ENV=N\tB_REQ_HORA_REC=1\n"
    "row\tCONS_TIPO_ACTU\tV_COD=ROB\tV_DES=Observada\tB_ACTIVA=1\tV_APLICABLE=R\tV_PERM_MET_ACTU=A\tB_REQ_OBS=1\n"
    "row\tCONS_TIPO_ACTU\tV_COD=ENV\tV_DES=De envíos\tB_ACTIVA=1\tV_APLICABLE=E\tV_PERM_MET_ACTU=A\n"
    "row\tCONS_TIPO_ACTU\tV_COD=OFF\tV_DES=De baja\tB_ACTIVA=0\tV_APLICABLE=R\n"
    "row\tCONS_VAR_GEN_TIPO_ACTU_TIPO_INCI\tV_COD_TIPO_ACTU=RLL\tV_COD_TIPO_INC=AUS\tB_CAMBIA_EST_INC=0\n"
    "row\tCONS_TIPO_INC\tV_COD=AUS\tV_DES=Ausente\n"
    "row\tCONS_AGENCIAS\tV_COD=000001\tV_NOM=Central\tB_ACTIVA=1\n"
    "row\tCONS_AGENCIAS\tV_COD=000002\tV_NOM=Norte\tB_ACTIVA=1\n"
    "row\tCONS_AGENCIAS\tV_COD=000003\tV_NOM=Ajena\tB_ACTIVA=1\n"
    "row\tCONS_AGENCIAS\tV_COD=000009\tV_NOM=Cerrada\tB_ACTIVA=0\n"
    // The pickups' range of hours; a finished pickup, a done one and a type allowed on a done one.
    "row\tCONS_VAR_GEN\tV_NOM=HoraMinHoraIni\tV_VALOR=08:00\n"
    "row\tCONS_VAR_GEN\tV_NOM=HoraMaxHoraFin\tV_VALOR=20:00\n"
    "row\tCONS_VAR_GEN\tV_NOM=EstRealizado\tV_VALOR=REA\n"
    "row\tCONS_TIPO_ESTADOS\tV_COD=ALR\tV_DES=Alta\tB_ACTIVO=1\tB_FINAL=0\n"
    "row\tCONS_TIPO_ESTADOS\tV_COD=FIN\tV_DES=Finalizada\tB_ACTIVO=1\tB_FINAL=1\n"
    "row\tCONS_TIPO_ESTADOS\tV_COD=REA\tV_DES=Realizada\tB_ACTIVO=1\tB_FINAL=1\n"
    "row\tCONS_TIPO_ACTU\tV_COD=RPE\tV_DES=Sobre realizada\tB_ACTIVA=1\tV_APLICABLE=R\tV_PERM_MET_ACTU=A\tV_DATOS_REQ_ENV=N"
    "\tB_PERM_EST_ENTR=1\n"
    "row\tRECOGIDAS\tV_COD=0000000005\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_DES=000001\tV_COD_AGE_SOL=000001"
    "\tB_VALIDADA=1\n"
    "row\tRECOGIDAS\tV_COD=0000000006\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_DES=000001\tV_COD_AGE_SOL=000001"
    "\tB_VALIDADA=1\n"
    "row\tREC_INCIDENCIAS\tV_COD_REC=0000000005\tI_ID=1\tV_COD_TIPO_INC=AUS\tB_RESUELTA=0\tB_LLAMADA_VERIFICADA=0\n"
    "row\tREC_INCIDENCIAS\tV_COD_REC=0000000006\tI_ID=1\tV_COD_TIPO_INC=AUS\tB_RESUELTA=0\tB_LLAMADA_VERIFICADA=0\n"
    "row\tREC_ESTADOS\tV_COD_REC=0000000001\tI_ID=1\tV_COD_TIPO_EST=ALR\tB_ULT=1\n"
    "row\tREC_ESTADOS\tV_COD_REC=0000000005\tI_ID=1\tV_COD_TIPO_EST=ALR\tB_ULT=0\n"
    "row\tREC_ESTADOS\tV_COD_REC=0000000005\tI_ID=2\tV_COD_TIPO_EST=FIN\tB_ULT=1\n"
    "row\tREC_ESTADOS\tV_COD_REC=0000000006\tI_ID=1\tV_COD_TIPO_EST=REA\tB_ULT=1\n"
    // The rescues their customers allow: CLI1 one, already had; CLI2 as many as wanted, within two
    // days of the incident (the pickup 0000000008's recorded five days ago).
    "row\tCLIENTES\tV_COD_AGE=000001\tV_COD=CLI1\tI_NUM_RESC_REC=1\tI_NUM_DIAS_RESC_REC=2\n"
    "row\tCLIENTES\tV_COD_AGE=000001\tV_COD=CLI2\tI_NUM_RESC_REC=5\tI_NUM_DIAS_RESC_REC=2\n"
    "row\tRECOGIDAS\tV_COD=0000000007\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_DES=000001\tV_COD_AGE_SOL=000001"
    "\tV_COD_CLI=CLI1\tB_VALIDADA=1\n"
    "row\tRECOGIDAS\tV_COD=0000000008\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_DES=000001\tV_COD_AGE_SOL=000001"
    "\tV_COD_CLI=CLI2\tB_VALIDADA=1\n"
    "row\tREC_INCIDENCIAS\tV_COD_REC=0000000007\tI_ID=1\tV_COD_TIPO_INC=AUS\tB_RESUELTA=0\tB_LLAMADA_VERIFICADA=0"
    "\tD_FEC_HORA_ALTA=todayT08:00\n"
    "row\tREC_INC_ACTUACIONES\tV_COD_REC=0000000007\tI_ID_REC_INC=1\tI_ID=1\tV_COD_TIPO_ACTU=RCI\tV_COD_AGE=000001"
    "\tD_FEC_HORA_CONCERTADA=today\tB_LEIDA=0\tV_TIPO=INT\n"
    "row\tREC_INCIDENCIAS\tV_COD_REC=0000000008\tI_ID=1\tV_COD_TIPO_INC=AUS\tB_RESUELTA=0\tB_LLAMADA_VERIFICADA=0"
    "\tD_FEC_HORA_ALTA=today-5T08:00\n"
    "row\tREC_INCIDENCIAS\tV_COD_REC=0000000008\tI_ID=2\tV_COD_TIPO_INC=AUS\tB_RESUELTA=0\tB_LLAMADA_VERIFICADA=0"
    "\tD_FEC_HORA_ALTA=today-1T08:00\n");

// Each test starts its own server from this seed, so rows written by one test do not shift the
// identifiers another expects, such as the first action being 1.
VeldaServer::Options seeded()
{
    VeldaServer::Options o;
    o.seed = pickupActionSeed;
    return o;
}

// A time of day is a date and time on 1899-12-30, the day the seed's SD_HORA_ columns use. Keeping
// the same day lets windows compare by time alone: hora(7, 30) comes before the range's start at
// 08:00.
core::DateTime hora(int h, int m = 0)
{
    return core::DateTime::fromQDateTime(QDateTime(QDate(1899, 12, 30), QTime(h, m)));
}

// The defaults are an action the server accepts from USU1: a call (RLL) on incident 1 of the first
// pickup. A test names only what differs, as {.tipo = s("OFF")}. Designated initializers must
// follow the order of the fields here, so moving a field breaks the lists that name it.
struct Actuacion {
    QString rec = s("0000000001");
    // A Variant, not an int, because null is a case of its own: with anadeInc and sinInc set it
    // asks for a new incident, and without them it is refused with 1.
    core::Variant incidencia = 1;
    bool anadeInc = false;
    QString agencia = s("000001"), tipo = s("RLL"), des = s("Llamada"), obs = {};
    bool sinInc = false, segDir = false;
    core::Variant dir = {}, cp = {};
    // Left empty, these mean that no window was given. RHO requires one and answers 8, while the
    // other types accept the absence. The same holds for fecha, whose absence RCI answers with 13.
    core::DateTime ini = {}, fin = {};
    bool origen = false;
    QString cpOri = {}, pobOri = {}, dirOri = {};
    core::DateTime fecha = {};
};

// The codes start at -1, so an output the call left untouched cannot be read as 0, the code of
// success.
struct Salida {
    int codigo = -1, segDir = -1;
    core::Variant id, idInc, tipoInc, idSegDir, horaIni, horaFin;
    bool modHorario = false, modHorarioOri = false;
};

// Maps the named fields to the long positional list of the call and keeps only the outputs the
// tests look at. The rest land in v, pod and e, which exist only to receive them.
Salida graba(ServerTestClient& c, const Actuacion& a)
{
    Salida r;
    core::Variant v[8];
    bool pod = false;
    int e[2] = {};
    // The values written here are the same for all the tests. The telephone 910000009 is one the
    // server stores when origen is set, and the test of the corrected origin expects it in
    // V_TLF_ORI, so the two must change together.
    c.mantenimientos->GrabaActuacionRecogida(
        a.rec, a.incidencia, a.anadeInc, a.agencia, a.tipo, a.des, a.obs, false, a.sinInc, a.segDir, a.dir, core::Variant::null(),
        core::Variant::null(), core::Variant::null(), a.cp, a.ini, a.fin, {}, {}, a.origen, a.cpOri, a.pobOri, a.dirOri, s("CL"), s("7"),
        {}, s("Remitente"), s("910000009"), a.fecha, r.codigo, r.id, v[0], v[1], v[2], v[3], v[4], r.idInc, r.tipoInc, v[5], pod, e[0],
        e[1], r.segDir, r.idSegDir, r.horaIni, r.horaFin, v[6], v[7], r.modHorario, r.modHorarioOri);
    return r;
}

// Reads back the rows of one table whose column equals the value, through the same server and as
// the session of c. The caller owns the table returned.
std::unique_ptr<dataset::MemTable> filas(ServerTestClient& c, const char* tabla, const char* columna, const char* valor)
{
    // GetData takes the table names and their requests as two lists, so one name goes with one
    // request holding the filter.
    remoting::StringArray names;
    names.AddValue(s(tabla));
    remoting::TableRequestInfoArray requests;
    requests.AddNew().Parameters.set(servertest::parameters({{s(columna), s(valor)}}));
    return servertest::loadTable(c.mantenimientos->GetData(names, requests), s(tabla));
}

} // namespace

// Goes through the refusals one by one and then counts the rows of the pickups they named, so a
// code returned after a partial write would still fail.
TEST(PickupActionTest, EachBadInputHasItsCodeAndWritesNothing)
{
    VeldaServer server{seeded()};
    ServerTestClient staff{server};
    ASSERT_TRUE(staff.loginSimple(s("USU1"), s("secreto")));
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    const core::DateTime manana = core::DateTime::fromDate(QDate::currentDate().addDays(1));
    // Each case spoils one thing of an accepted action. A window of 14:00 to 10:00 lies inside the
    // range of 08:00 to 20:00 and so gives 10, while 07:30 or 20:30 passes a limit and gives 9.
    // Customer CLI1 may have one rescue and the seed holds it already. Incident 1 of pickup
    // 0000000008 is five days old where CLI2 allows two. Both give 12.
    const struct {
        const char* what;
        Actuacion actuacion;
        int code;
    } cases[] = {
        {"no such incident", {.incidencia = 7}, 1},
        {"no incident named", {.incidencia = core::Variant::null()}, 1},
        {"an unknown type", {.tipo = s("XXX")}, 2},
        {"an inactive type", {.tipo = s("OFF")}, 2},
        {"a shipment-only type", {.tipo = s("ENV")}, 2},
        {"an inactive branch", {.agencia = s("000009")}, 3},
        {"a branch that is none of the pickup's", {.agencia = s("000003")}, 3},
        {"a pickup the session cannot see", {.rec = s("0000000099")}, 4},
        {"a new incident of a type without an incident type",
         {.rec = s("0000000004"), .incidencia = core::Variant::null(), .anadeInc = true, .tipo = s("RDE"), .sinInc = true}, 5},
        {"remarks required", {.tipo = s("ROB"), .obs = s("  ")}, 7},
        {"a schedule type without a window", {.tipo = s("RHO")}, 8},
        {"a window ending before it starts", {.tipo = s("RHO"), .ini = hora(14), .fin = hora(10)}, 10},
        {"an agreed date of today", {.tipo = s("RCI"), .fecha = hoy}, 13},
        {"an agreed date missing", {.tipo = s("RCI")}, 13},
        {"a window starting before the pickups' range", {.tipo = s("RHO"), .ini = hora(7, 30), .fin = hora(10)}, 9},
        {"a window ending after the pickups' range", {.tipo = s("RHO"), .ini = hora(18), .fin = hora(20, 30)}, 9},
        {"a finished pickup", {.rec = s("0000000005")}, 11},
        {"a rescue beyond the customer's number", {.rec = s("0000000007"), .tipo = s("RCI"), .fecha = manana}, 12},
        {"a rescue beyond the customer's days", {.rec = s("0000000008"), .tipo = s("RCI"), .fecha = manana}, 12},
        {"a done pickup and a type not allowed on it", {.rec = s("0000000006")}, 14},
    };
    for (const auto& c : cases)
        EXPECT_EQ(graba(staff, c.actuacion).codigo, c.code) << c.what;
    // The first pickup has an incident but no action in the seed, and most of the cases above aim
    // at it, so one stray write would show here.
    EXPECT_EQ(filas(staff, "REC_INC_ACTUACIONES", "V_COD_REC", "0000000001")->recordCount(), 0);
    // The seed ties no incident type to RDE, so the action that wanted to open an incident got 5.
    // It must not leave that incident behind.
    EXPECT_EQ(filas(staff, "REC_INCIDENCIAS", "V_COD_REC", "0000000004")->recordCount(), 0);
    for (const char* rec : {"0000000005", "0000000006", "0000000008"})
        EXPECT_EQ(filas(staff, "REC_INC_ACTUACIONES", "V_COD_REC", rec)->recordCount(), 0) << rec;
    // The one action is the seed's own, the rescue that used up the customer's allowance.
    EXPECT_EQ(filas(staff, "REC_INC_ACTUACIONES", "V_COD_REC", "0000000007")->recordCount(), 1);
}

// What the refusals above leave a pickup: the window within the range, an action that is no
// rescue, a rescue within the days of its incident and a type allowed on a done pickup.
TEST(PickupActionTest, TheRangeTheRescuesAndTheDoneStateLetTheRestThrough)
{
    VeldaServer server{seeded()};
    ServerTestClient staff{server};
    ASSERT_TRUE(staff.loginSimple(s("USU1"), s("secreto")));
    const core::DateTime manana = core::DateTime::fromDate(QDate::currentDate().addDays(1));
    // These are the near sides of the limits above. A window of exactly 08:00 to 20:00 is
    // accepted, so both ends belong to the range. Incident 2 of pickup 0000000008 is one day old
    // and within the two allowed, where incident 1 was refused. The call on 0000000007 carries no
    // agreed date and is not counted as a rescue. RPE is marked in the seed as allowed on a done
    // pickup.
    const struct {
        const char* what;
        Actuacion actuacion;
    } cases[] = {
        {"a window at the range's ends", {.tipo = s("RHO"), .ini = hora(8), .fin = hora(20)}},
        {"no rescue on a customer without more", {.rec = s("0000000007")}},
        {"a rescue within the days of its incident", {.rec = s("0000000008"), .incidencia = 2, .tipo = s("RCI"), .fecha = manana}},
        {"a type allowed on a done pickup", {.rec = s("0000000006"), .tipo = s("RPE")}},
    };
    // The accepted cases do write, but each on a different pickup, so none changes the ground of
    // the next.
    for (const auto& c : cases)
        EXPECT_EQ(graba(staff, c.actuacion).codigo, 0) << c.what;
}

// The same user gets different answers on different pickups. On 0000000002 and 0000000003 USU1
// sends the same branch, 000002, and yet ROR is refused on one and RDE on the other: what counts
// is the place of the session's branch in the pickup, not the branch sent.
TEST(PickupActionTest, TheSessionsRoleOnThePickupDecidesTheTypesWhateverTheClientOffers)
{
    VeldaServer server{seeded()};
    const struct {
        const char* login;
        const char* password;
        const char* rec;
        const char* agencia;
        int rll, rde, ror; // the codes of a type of "A", "O" and "D"
    } cases[] = {
        {"USU1", "secreto", "0000000001", "000001", 0, 0, 0}, // the charge branch
        {"USU1", "secreto", "0000000002", "000002", 0, 0, 4}, // the destination branch
        {"USU1", "secreto", "0000000003", "000002", 0, 4, 0}, // the origin branch
        {"NOCR", "x", "0000000001", "000001", 0, 0, 4},       // 000002, the destination of the first
        {"ADM", "x", "0000000003", "000002", 0, 0, 0},        // an administrator
    };
    // All rows share one server, and accepted actions stay stored. That does no harm here, since
    // an incident takes several actions, as the first pickup does from USU1 and then from NOCR.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.login) + " on " + c.rec);
        ServerTestClient client{server};
        ASSERT_TRUE(client.loginSimple(s(c.login), s(c.password)));
        EXPECT_EQ(graba(client, {.rec = s(c.rec), .agencia = s(c.agencia), .tipo = s("RLL")}).codigo, c.rll);
        EXPECT_EQ(graba(client, {.rec = s(c.rec), .agencia = s(c.agencia), .tipo = s("RDE")}).codigo, c.rde);
        EXPECT_EQ(graba(client, {.rec = s(c.rec), .agencia = s(c.agencia), .tipo = s("ROR")}).codigo, c.ror);
    }
    // The origin branch's action that opens its incident needs a type allowed to it.
    ServerTestClient origen{server};
    ASSERT_TRUE(origen.loginSimple(s("USU1"), s("secreto")));
    // The same branch could add ROR to the existing incident in the table above. Opening a new one
    // is judged more strictly: the seed sets B_PERMITIDO_AGE_DES_ORI to 0 for ROR, and the answer
    // is 4.
    EXPECT_EQ(graba(origen, {.rec = s("0000000003"), .incidencia = core::Variant::null(), .anadeInc = true, .agencia = s("000002"),
                             .tipo = s("ROR"), .sinInc = true})
                  .codigo,
              4);
}

// The steps run in order on one server and build on each other: the second schedule change needs
// the first, and the last counts include the incident and action written just before.
TEST(PickupActionTest, TheActionWritesItsIncidentSecondAddressScheduleAndOriginAsTheSessionsUser)
{
    VeldaServer server{seeded()};
    ServerTestClient staff{server};
    ASSERT_TRUE(staff.loginSimple(s("USU1"), s("secreto")));
    const QDate manana = QDate::currentDate().addDays(1);

    // RCI needs an agreed date later than today, hence tomorrow. The second address goes along in
    // the same call, switched on by segDir.
    Salida r = graba(staff, {.tipo = s("RCI"), .obs = s("línea 1 línea 2"), .segDir = true, .dir = s("Calle Nueva"), .cp = s("28002"),
                             .fecha = core::DateTime::fromDate(manana)});
    ASSERT_EQ(r.codigo, 0);
    EXPECT_EQ(r.idInc.toInt(), 1);
    EXPECT_EQ(r.id.toInt(), 1);
    EXPECT_EQ(r.segDir, 0);
    // The seed's address is number 1, so the new one is 2. Its own result code, segDir, is
    // separate from that of the action.
    EXPECT_EQ(r.idSegDir.toInt(), 2);
    EXPECT_FALSE(r.modHorario);
    auto actuaciones = filas(staff, "REC_INC_ACTUACIONES", "V_COD_REC", "0000000001");
    ASSERT_EQ(actuaciones->recordCount(), 1);
    EXPECT_EQ(actuaciones->value(s("T_OBS")).toString(), s("línea 1 línea 2"));
    EXPECT_EQ(actuaciones->value(s("D_FEC_HORA_CONCERTADA")).toDateTime().date(), manana);
    EXPECT_EQ(actuaciones->value(s("V_COD_USU_ALTA")).toString(), s("USU1"));
    EXPECT_EQ(actuaciones->value(s("V_COD_AGE_ALTA")).toString(), s("000001"));
    EXPECT_FALSE(actuaciones->value(s("B_LEIDA")).toBool());
    auto direcciones = filas(staff, "CONS_SEG_DIR_REC", "V_COD_REC", "0000000001");
    ASSERT_EQ(direcciones->recordCount(), 2);
    // locate moves the table to the row found, and value then reads from that row, so each check
    // must follow its own locate.
    ASSERT_TRUE(direcciones->locate(s("I_ID"), 1));
    EXPECT_FALSE(direcciones->value(s("B_ULT")).toBool()) << "the newest address alone is the last";
    ASSERT_TRUE(direcciones->locate(s("I_ID"), 2));
    EXPECT_TRUE(direcciones->value(s("B_ULT")).toBool());
    EXPECT_EQ(direcciones->value(s("V_DIR")).toString(), s("Calle Nueva"));

    // A schedule change: the first keeps the pickup's own window in _ORI, the second does not.
    r = graba(staff, {.tipo = s("RHO"), .ini = hora(15), .fin = hora(18)});
    ASSERT_EQ(r.codigo, 0);
    EXPECT_TRUE(r.modHorario);
    // The seed's window is 09:00 to 13:00 with B_HORARIO_MOD at 0. The change to 15:00 copies it
    // to the _ORI columns, and the change to 16:00 must leave them alone, or the pickup's first
    // window would be lost under 15:00 to 18:00.
    EXPECT_TRUE(r.modHorarioOri);
    EXPECT_EQ(r.horaIni.toDateTime().toQDateTime().time(), QTime(15, 0));
    r = graba(staff, {.tipo = s("RHO"), .ini = hora(16), .fin = hora(19)});
    EXPECT_TRUE(r.modHorario);
    EXPECT_FALSE(r.modHorarioOri);
    auto recogida = filas(staff, "RECOGIDAS", "V_COD", "0000000001");
    EXPECT_EQ(recogida->value(s("SD_HORA_REC_INI")).toDateTime().toQDateTime().time(), QTime(16, 0));
    EXPECT_EQ(recogida->value(s("SD_HORA_REC_INI_ORI")).toDateTime().toQDateTime().time(), QTime(9, 0));
    EXPECT_EQ(recogida->value(s("SD_HORA_REC_FIN_ORI")).toDateTime().toQDateTime().time(), QTime(13, 0));
    EXPECT_TRUE(recogida->value(s("B_HORARIO_MOD")).toBool());

    // The corrected origin, the old one kept in _ORIGINAL.
    r = graba(staff, {.origen = true, .cpOri = s("28002"), .pobOri = s("Madrid"), .dirOri = s("Calle Menor")});
    ASSERT_EQ(r.codigo, 0);
    recogida = filas(staff, "RECOGIDAS", "V_COD", "0000000001");
    EXPECT_EQ(recogida->value(s("V_DIR_ORI")).toString(), s("Calle Menor"));
    EXPECT_EQ(recogida->value(s("V_CP_ORI")).toString(), s("28002"));
    EXPECT_EQ(recogida->value(s("V_TLF_ORI")).toString(), s("910000009"));
    EXPECT_EQ(recogida->value(s("V_DIR_ORI_ORIGINAL")).toString(), s("Calle Mayor"));
    EXPECT_EQ(recogida->value(s("V_CP_ORI_ORIGINAL")).toString(), s("28001"));

    // An action that opens its incident: the incident first, then the action on it.
    r = graba(staff, {.rec = s("0000000004"), .incidencia = core::Variant::null(), .anadeInc = true, .sinInc = true});
    ASSERT_EQ(r.codigo, 0);
    // The call named no incident type. AUS comes from the row of the seed that ties RLL to it.
    EXPECT_EQ(r.tipoInc.toString(), s("AUS"));
    auto incidencias = filas(staff, "REC_INCIDENCIAS", "V_COD_REC", "0000000004");
    ASSERT_EQ(incidencias->recordCount(), 1);
    EXPECT_EQ(incidencias->value(s("V_COD_USU_ALTA")).toString(), s("USU1"));
    EXPECT_FALSE(incidencias->value(s("B_RESUELTA")).toBool());
    // A description beyond its column: the incident is stored, the action is not (6).
    r = graba(staff, {.rec = s("0000000004"), .incidencia = core::Variant::null(), .anadeInc = true, .des = QString(101, u'x'),
                      .sinInc = true});
    // The description has 101 characters. The incident is written before the action and is not
    // undone when the action fails, so idInc still returns 2 and a caller must not take a code
    // other than 0 to mean that nothing was stored.
    EXPECT_EQ(r.codigo, 6);
    EXPECT_EQ(r.idInc.toInt(), 2);
    EXPECT_EQ(filas(staff, "REC_INCIDENCIAS", "V_COD_REC", "0000000004")->recordCount(), 2);
    // The single action is that of the step before, which opened incident 1.
    EXPECT_EQ(filas(staff, "REC_INC_ACTUACIONES", "V_COD_REC", "0000000004")->recordCount(), 1);

    // The loop keeps the last matching entry, which is the call refused with 6, so a refused
    // action is noted as well. With no entry the text stays empty and the check fails.
    QString nota;
    for (const auto& e : server.callLog())
        if (e.method == u"GrabaActuacionRecogida")
            nota = e.detail;
    EXPECT_TRUE(nota.startsWith(s("GrabaActuacionRecogida;strCodRec=String:0000000004;vIdIncidencia=Null;boAddInci=Boolean:True;")))
        << nota.toStdString();
}

TEST(PickupActionTest, AnActionIsReadByTheSessionsUserOnce)
{
    VeldaServer server{seeded()};
    ServerTestClient staff{server};
    ASSERT_TRUE(staff.loginSimple(s("USU1"), s("secreto")));
    // Writes action 1 on incident 1, the one read below. The calls name pickup, incident and
    // action in that order.
    ASSERT_EQ(graba(staff, {}).codigo, 0);
    int codigo = -1;
    core::Variant leida;
    staff.mantenimientos->LeeActuacionRecogida(s("0000000001"), 1, 7, codigo, leida);
    EXPECT_EQ(codigo, 1) << "no such action";
    EXPECT_TRUE(leida.isNull());
    staff.mantenimientos->LeeActuacionRecogida(s("0000000001"), 1, 1, codigo, leida);
    ASSERT_EQ(codigo, 0);
    EXPECT_EQ(leida.toDateTime().date(), QDate::currentDate());
    auto actuaciones = filas(staff, "REC_INC_ACTUACIONES", "V_COD_REC", "0000000001");
    EXPECT_TRUE(actuaciones->value(s("B_LEIDA")).toBool());
    EXPECT_EQ(actuaciones->value(s("V_COD_USU_LEIDA")).toString(), s("USU1"));
    // Reading an action already read is no error: it answers 0, like the first time.
    staff.mantenimientos->LeeActuacionRecogida(s("0000000001"), 1, 1, codigo, leida);
    EXPECT_EQ(codigo, 0) << "read again, the mark stays";
}

TEST(PickupActionTest, TheMassActionCountsThePickupsItReached)
{
    VeldaServer server{seeded()};
    ServerTestClient staff{server};
    ASSERT_TRUE(staff.loginSimple(s("USU1"), s("secreto")));
    // Two pickups with an open incident, 0000000004 without one, and 0000000099, which the seed
    // does not have. The two counts always add up to these four.
    const QString xml = s("<Recogidas><Recogida><V_COD>0000000001</V_COD></Recogida><Recogida><V_COD>0000000002</V_COD></Recogida>"
                          "<Recogida><V_COD>0000000004</V_COD></Recogida><Recogida><V_COD>0000000099</V_COD></Recogida></Recogidas>");
    int noAfectadas = -1, afectadas = -1;
    // RHX is not among the seed's types. That is reported through the counts alone, as the call
    // has no result code.
    staff.mantenimientos->GrabaActuacionRecogidaMasiva(xml, s("RHX"), s("?"), s("obs"), core::DateTime(), false, noAfectadas, afectadas);
    EXPECT_EQ(afectadas, 0);
    EXPECT_EQ(noAfectadas, 4) << "an unknown type reaches none";
    staff.mantenimientos->GrabaActuacionRecogidaMasiva(xml, s("RLL"), s("Llamada"), s("Sin respuesta"), core::DateTime(), true, noAfectadas,
                                                       afectadas);
    EXPECT_EQ(afectadas, 2) << "the pickups with an incident";
    EXPECT_EQ(noAfectadas, 2) << "one without incidents, one unseen";
    auto actuaciones = filas(staff, "REC_INC_ACTUACIONES", "V_COD_REC", "0000000002");
    ASSERT_EQ(actuaciones->recordCount(), 1);
    // The list names only pickups, so the server itself finds the incident the action belongs to.
    EXPECT_EQ(actuaciones->value(s("I_ID_REC_INC")).toInt(), 1);
    EXPECT_EQ(actuaciones->value(s("V_COD_USU_ALTA")).toString(), s("USU1"));
    // The call sent an empty date with the flag set to true, so this date after today was chosen
    // by the server.
    EXPECT_GT(actuaciones->value(s("D_FEC_HORA_CONCERTADA")).toDateTime().date(), QDate::currentDate());
    // The elements are left unclosed. A list that cannot be parsed raises an exception instead of
    // counting its pickups as not reached.
    EXPECT_THROW(staff.mantenimientos->GrabaActuacionRecogidaMasiva(s("<Recogidas><Recogida>"), s("RLL"), QString(), QString(),
                                                                    core::DateTime(), false, noAfectadas, afectadas),
                 std::exception);
}
