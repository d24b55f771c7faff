// A writing method or procedure of the stand-in writes only while the session's profile gives one
// of its windows (server/windows.tsv) "LE": with "SL" on every window a call of each subsystem is
// refused with its road's answer and stores nothing, for every kind of session; with "LE" the same
// call stores. The server does not start on a windows file naming what it lacks.
#include "tests/support/PickupSeed.h"

#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "service/IntegerArray.h"
#include "service/RecDestinosOutStructArray.h"
#include "service/RepPredeterminadoStructArray.h"
#include "service/RutasDisCPStructArray.h"
#include "tests/support/StoredImage.h"
#include "tests/support/TempDir.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

// Named, not anonymous: the folder's tests are built as one unit.
namespace windowrightstest {

using Inputs = QList<std::pair<QString, core::Variant>>;

// Branch, Region and Admin are staff and Customer is not. A new value needs its own case in the
// helpers below: without one userOf would send ADM for it, while login and nameOf would treat it
// as Branch.
enum class Kind { Branch, Region, Admin, Customer };

const core::Variant none = core::Variant::null();

// The standing pickups' windows, which the tables' rights name too.
const QStringList standingWindows = {s("bbtnRecFijas"), s("bbtnTralvoFijos")};

// The shipment seed whose staff (USU1, ADMCR, ADM) and customer CLI1 hold the right on every
// window of their menus; a pickup of 000001 to validate, the branch and service type of a standing
// pickup, and the towns of an imported pickup.
QString seedWith(const QString& right)
{
    // The two servers of a test differ only in right; the rows are the same, so a refusal cannot
    // come from missing data. Pickup 0000000901 is the one the first road validates, and town Uno
    // with postcode 28101 is the sender's town in newPickup and importedPickup.
    return servertest::testSeed
           + servertest::windowRights({s("u1"), s("cr"), s("adm")}, servertest::staffWriteWindows + standingWindows, right)
           + servertest::windowRights({s("c1")}, servertest::customerWriteWindows, right) + servertest::shipmentRows
           + s("row\tRECOGIDAS\tV_COD=0000000901\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_DES=000001"
               "\tV_COD_AGE_SOL=000001\tV_COD_CLI=CLI1\tB_VALIDADA=0\tB_SABADO=0\tB_AUT_KM=0\tB_MODIF_REC=0\n"
               "row\tCONS_AGENCIAS\tV_COD=000001\tV_NOM=Uno\tB_ACTIVA=1\n"
               "row\tCONS_TIPO_SERV\tV_COD=24\tV_DES=24 horas\tB_ACTIVO=1\n"
               "row\tCONS_VAR_GEN\tV_NOM=EstAltaRec\tV_VALOR=ALR\tV_TIPO=TEXTO\n"
               "row\tCONS_TIPO_ESTADOS\tV_COD=ALR\tV_DES=Alta de recogida\tB_ACTIVO=1\tB_FINAL=0\tV_APLICABLE=R\tB_AUTOMATICO=1\n"
               "row\tCONS_POBLA\tI_COD=101\tV_POB=Uno\tV_COD_PRO=28\tV_CP=28101\tV_COD_AGE=000001\n"
               "row\tCONS_POBLA\tI_COD=102\tV_POB=Dos\tV_COD_PRO=28\tV_CP=28102\tV_COD_AGE=000001\n");
}

// The user code of a staff kind's session, null for the customer.
core::Variant userOf(Kind kind)
{
    return kind == Kind::Customer ? none : core::Variant(s(kind == Kind::Branch ? "USU1" : kind == Kind::Region ? "ADMCR" : "ADM"));
}

// The saving party of the kind's session, as the client sends it.
Inputs party(Kind kind, const char* user, const char* customer, const char* department, const char* branch)
{
    // One side is filled and the other null: staff give a user, with customer and branch null, and
    // the customer gives CLI1 of 000001 with the user null. The input names are arguments because
    // the procedures differ, as vCodUsuGraba and vCodUsu do.
    const bool staff = kind != Kind::Customer;
    return {{s(user), userOf(kind)},
            {s(customer), staff ? none : core::Variant(s("CLI1"))},
            {s(department), none},
            {s(branch), staff ? none : core::Variant(s("000001"))}};
}

// "OUTPUT=value" of the procedure's answer, the exception's class when it raises one.
QString outcome(ServerTestClient& c, const char* procedure, const Inputs& inputs, const char* output)
{
    std::optional<remoting::DataParameterArray> outputs;
    const QString error =
        servertest::serverException([&] { c.mantenimientos->ExecuteCommandEx(s(procedure), servertest::parameters(inputs), outputs); });
    if (!error.isEmpty())
        return error;
    // An answer without outputs, or without this one, falls through to the "no" text below, which
    // matches no expected answer and so fails with a readable reason. The comparison is exact, so
    // iCodError does not pick up iCodErrorOut.
    for (int i = 0; outputs && i < outputs->Count(); ++i)
        if (outputs->ItemAt(i)->Name == QLatin1StringView(output))
            return s(output) + u'=' + outputs->ItemAt(i)->Value.toString();
    return s("no ") + s(output);
}

// The exception's class, else what the call answers.
QString answer(const std::function<QString()>& call)
{
    // Turning both ends into text lets a road be compared with one string: a call that throws
    // gives the class name, such as "ServerError", and one that returns gives its own result.
    QString result;
    const QString error = servertest::serverException([&] { result = call(); });
    return error.isEmpty() ? result : error;
}

// The state goes to shipment 0000000001, which reading() and courier() use too, so for staff on
// the server with "LE" those later calls find the shipment as this one left it.
Inputs shipmentState(Kind kind)
{
    return Inputs{{s("vAgeCar"), s("000001")},   {s("vAgeOri"), s("000001")},   {s("vAlbaran"), s("0000000001")},
                  {s("vCodEst"), s("ENT")},      {s("vCodRepGraba"), QString()}, {s("dFechaHora"), none},
                  {s("bImpDig"), false},         {s("bPantResInci"), false},    {s("bProcManual"), true},
                  {s("bIncCambioEstado"), false}}
           + party(kind, "vCodUsuGraba", "vCodCliGraba", "vCodCliDepGraba", "vCodAgeGraba");
}

Inputs reading(Kind kind)
{
    return Inputs{{s("vAgeCar"), s("000001")},     {s("vAgeOri"), s("000001")},   {s("vAlbaran"), s("0000000001")},
                  {s("vBulto"), s("001")},         {s("vCodPto"), s("PL1")},      {s("vCodRepAlta"), none},
                  {s("dFechaHora"), none},         {s("bVerificaEnvio"), true},   {s("bValidaEnvio"), true},
                  {s("bDevuelveLeidos"), true},    {s("bVerificaLeido"), false},  {s("bBuscaPorCargoAlbaran"), false}}
           + party(kind, "vCodUsu", "vCodCliAlta", "vCodCliDepAlta", "vCodAgeAlta");
}

// This procedure takes only a user, without the customer or branch of a saving party. Its road is
// open to staff alone, so userOf gives no null here.
Inputs courier(Kind kind)
{
    return {{s("vAgeCar"), s("000001")}, {s("vAgeOri"), s("000001")}, {s("vAlbaran"), s("0000000001")}, {s("vAgeDes"), s("000001")},
            {s("vCodRep"), s("REP01")},  {s("vCodUsuAlta"), userOf(kind)}, {s("bBuscaPorCargoAlbaran"), false}};
}

Inputs newShipment(Kind kind)
{
    // The shipment number is fixed, and it is new each time because the test starts fresh servers
    // for each kind and inserts it once on each.
    Inputs values{{s("vCodAgeCargo"), s("000001")}, {s("vCodAgeOri"), s("000001")}, {s("vAlbaran"), s("0000000601")},
                  {s("vCodAgeDes"), s("000001")},   {s("vCPOri"), s("28001")},      {s("vCPDes"), s("28002")},
                  {s("iDoc"), 0},                   {s("iPaq"), 1},                 {s("bInsert"), true},
                  {s("bProvisional"), false},       {s("bRetorno"), false},         {s("vCodTipoServ"), s("24")}};
    if (kind == Kind::Customer)
        values += Inputs{{s("vCodCli"), s("CLI1")}};
    return servertest::fileInputs("pa_graba_envio.tsv", values + party(kind, "vCodUsuGraba", "vCodCliGraba", "vCodCliDepGraba", "vCodAgeGraba"));
}

Inputs standingPickup()
{
    // The start and end dates both follow the clock, so the standing pickup covers the day the
    // test runs; fixed dates would run out.
    const core::Variant today(core::DateTime::fromDate(QDate::currentDate()));
    return servertest::fileInputs("pa_graba_recfija.tsv",
                                  {{s("vCod"), s(" ")}, {s("vCodAgeCargo"), s("000001")}, {s("dFecIni"), today}, {s("dFecFin"), today},
                                   {s("vCodTipoServ"), s("24")}, {s("vCodCli"), s("CLI1")}, {s("vCPOri"), s("28001")}, {s("vCPDes"), s("28001")},
                                   {s("bRecProgWeb"), false}});
}

QString newRoute(ServerTestClient& c)
{
    RutasDisCPStructArray rangos;
    RutasDisCPStruct& r = rangos.AddNew();
    r.strCPIni = s("28101");
    r.strCPFin = s("28109");
    std::optional<RutasDisCPStructArray> errores;
    // Starting at -1 keeps a call that leaves codigo alone from looking like the stored answer,
    // which is 0.
    int codigo = -1;
    c.mantenimientos->GrabaRutasDistribucion(s("000001"), s("R09"), s("Ruta nueva"), QString(), s("G1"), s("A"), rangos,
                                             RutasDisCPStructArray(), servertest::strings({}), servertest::strings({}),
                                             RepPredeterminadoStructArray(), servertest::strings({}), true, false, false, codigo, errores);
    return s("intCodErrorOut=%1").arg(codigo);
}

// A new pickup of CLI1 from the pickup form, with its notices: "saved CODE" or its error code.
QString newPickup(ServerTestClient& c)
{
    // V_COD is a single blank because the pickup has no code yet, and the notice row sent with it
    // carries the same blank in V_COD_REC.
    const Inputs row{{s("V_COD"), s(" ")},          {s("V_COD_AGE_CARGO"), s("000001")}, {s("V_COD_AGE_SOL"), s("000001")},
                     {s("V_COD_CLI"), s("CLI1")},    {s("V_NOM_ORI"), s("Remitente")},    {s("V_CP_ORI"), s("28101")},
                     {s("V_POB_ORI"), s("Uno")},     {s("V_CP_DES"), s("28102")},        {s("B_VALIDADA"), true},
                     {s("B_SABADO"), false},         {s("D_FEC_REC"), core::Variant(core::DateTime::fromDate(QDate(2025, 12, 9)))}};
    int codError = 0, idNoAdm = 0, codErrorEst = 0;
    core::DateTime alta;
    QString cod, guid, tipo, ageOri, proOri, ageDes, proDes, env;
    double porte = 0;
    std::optional<RecDestinosOutStructArray> destinos;
    const bool saved = c.mantenimientos->GrabaRecogida(
        QString(), QString(), false, servertest::rowStream(s("RECOGIDAS"), row), servertest::rowStream(s("REC_AVISOS"), {{s("V_COD_REC"), s(" ")}}),
        std::optional<QByteArray>(), std::optional<QByteArray>(), IntegerArray(), s("RECOGIDAS"), false, codError, idNoAdm, codErrorEst, cod, alta,
        guid, tipo, ageOri, proOri, ageDes, proDes, porte, destinos, env);
    // A refusal by exception does not reach this line; answer() catches it. A call that returns
    // false gives its code, such as intCodError=5, which cannot be taken for "saved".
    return saved ? s("saved") : s("intCodError=%1").arg(codError);
}

// One pickup of the import's file, its sender's town one of the branch's.
QString importedPickup(ServerTestClient& c)
{
    dataset::MemTable rows;
    rows.setLogicalName(s("tbTabla"));
    for (const char* field : {"V_NOM_ORI", "V_CP_ORI", "V_POB_ORI", "V_CP_DES"})
        rows.addField(dataset::Field(QString::fromLatin1(field), dataset::FieldType::String, 250));
    // The order matters: fields are added before open(), and values go into the row between
    // append() and post().
    rows.open();
    rows.append();
    for (const auto& [field, value] : {std::pair{"V_NOM_ORI", "Remitente"}, {"V_CP_ORI", "28101"}, {"V_POB_ORI", "Uno"}, {"V_CP_DES", "28102"}})
        rows.setValue(QString::fromLatin1(field), s(value));
    rows.post();
    dataset::MemTable defaults;
    defaults.setLogicalName(s("tbValoresDef0"));
    defaults.addField(dataset::Field(s("V_NOM"), dataset::FieldType::String, 30));
    defaults.addField(dataset::Field(s("V_VALOR"), dataset::FieldType::String, 250));
    defaults.addField(dataset::Field(s("F_VALOR"), dataset::FieldType::Float));
    // The defaults table is opened with its three columns and no row, so the import is sent no
    // default values.
    defaults.open();
    int imported = -1;
    int refused = -1;
    c.mantenimientos->GrabaRecogidasImp(dataset::TableStream::write(rows, {}), QString(), QString(), QString(), QString(),
                                        dataset::TableStream::write(defaults, {}), imported, refused);
    return s("%1 imported, %2 refused").arg(imported).arg(refused);
}

// One way to write through the server; call gives text both when it is refused and when it stores,
// so one comparison covers either.
struct Road {
    QList<Kind> kinds;
    const char* what;
    std::function<QString(ServerTestClient&, Kind)> call;
    const char* refused; // with "SL"
    const char* stored;  // with "LE"
};

// Defined above roads because that list is built from it at start-up, and objects of one source
// are initialised in the order they are written.
const QList<Kind> staff = {Kind::Branch, Kind::Region, Kind::Admin};

// The roads run in this order against the same pair of databases, so a later one meets what the
// earlier ones stored. Service methods refuse by raising ServerError; the procedures return a
// number of their own, from iCodError=1 for the courier to iCodErrorOut=7 for a standing pickup.
const QList<Road> roads = {
    {staff, "pickups: the validation",
     [](ServerTestClient& c, Kind) {
         // ValidaRecogidas hands back nothing that is used here, so reaching the fixed text is the
         // proof that it did not throw.
         return answer([&] {
             c.mantenimientos->ValidaRecogidas(servertest::strings({s("0000000901")}));
             return s("validated");
         });
     },
     "ServerError", "validated"},
    {staff + QList<Kind>{Kind::Customer}, "pickups: a new one from the form",
     [](ServerTestClient& c, Kind) { return answer([&] { return newPickup(c); }); }, "ServerError", "saved"},
    // The import draws its codes from the counter first, which the profile refuses already.
    {staff + QList<Kind>{Kind::Customer}, "pickup imports: a pickup of the file",
     [](ServerTestClient& c, Kind) { return answer([&] { return importedPickup(c); }); }, "ServerError", "1 imported, 0 refused"},
    {staff, "standing pickups: a new one",
     [](ServerTestClient& c, Kind) { return outcome(c, "PA_GRABA_RECFIJA", standingPickup(), "iCodErrorOut"); }, "iCodErrorOut=7",
     "iCodErrorOut=0"},
    {staff + QList<Kind>{Kind::Customer}, "shipments: a new one",
     [](ServerTestClient& c, Kind k) { return outcome(c, "PA_GRABA_ENVIO", newShipment(k), "iCodErrorOut"); }, "iCodErrorOut=3",
     "iCodErrorOut=0"},
    {staff, "shipments: a state",
     [](ServerTestClient& c, Kind k) { return outcome(c, "PA_GRABA_ESTADO_ENVIO", shipmentState(k), "iCodError"); }, "iCodError=4",
     "iCodError=0"},
    {staff + QList<Kind>{Kind::Customer}, "tracking: a parcel's reading",
     [](ServerTestClient& c, Kind k) { return outcome(c, "PA_GRABA_TRAZA_ENVIO", reading(k), "iCodError"); }, "iCodError=4",
     "iCodError=0"},
    {staff, "distribution: a shipment's courier",
     [](ServerTestClient& c, Kind k) { return outcome(c, "PA_ASIGNA_REP_ENVIO", courier(k), "iCodError"); }, "iCodError=1", "iCodError=0"},
    {staff, "routes: a new distribution route", [](ServerTestClient& c, Kind) { return answer([&] { return newRoute(c); }); },
     "ServerError", "intCodErrorOut=0"},
};

// One server seeded with the right on every window, its database kept for the dumps.
struct Served {
    // The lambda reads database while server is being built, so database has to be declared before
    // server: members are initialised in declaration order.
    explicit Served(const QString& right)
        : server([&] {
              VeldaServer::Options o;
              o.seed = seedWith(right);
              o.arguments = {s("--database"), database};
              return o;
          }())
    {
    }
    // Reads by the file's path and not through a session, so the rights under test do not shape
    // what is compared.
    QString dump() const { return testsupport::storedDump(database); }

    // Declared first and thus destroyed last, so the directory object outlives the server that
    // uses the file in it.
    testsupport::TempDir dir;
    const QString database = dir.file(s("windows.db"));
    VeldaServer server;
};

bool login(ServerTestClient& c, Kind kind)
{
    switch (kind) {
    case Kind::Region: return c.loginSimple(s("ADMCR"), s("x"));
    case Kind::Admin: return c.loginSimple(s("ADM"), s("x"));
    case Kind::Customer: return c.loginCustomer(s("000001"), s("CLI1"), s("c"));
    case Kind::Branch: break;
    }
    return c.loginSimple(s("USU1"), s("secreto"));
}

const char* nameOf(Kind kind)
{
    switch (kind) {
    case Kind::Region: return "region";
    case Kind::Admin: return "admin";
    case Kind::Customer: return "customer";
    case Kind::Branch: break;
    }
    return "branch";
}

TEST(WindowRightsTest, AWriteFromAWindowOfTheProfileWithoutLEIsRefusedAndStoresNothing)
{
    for (const Kind kind : {Kind::Branch, Kind::Region, Kind::Admin, Kind::Customer}) {
        SCOPED_TRACE(nameOf(kind));
        Served looks(s("SL"));
        Served keeps(s("LE"));
        ServerTestClient onlyLooks(looks.server);
        ServerTestClient writes(keeps.server);
        // Both logins come before the first dump, so whatever a login stores is not taken for the
        // work of a call. Without a session the answers below would mean nothing, hence ASSERT.
        ASSERT_TRUE(login(onlyLooks, kind));
        ASSERT_TRUE(login(writes, kind));
        for (const Road& road : roads) {
            // Staff kinds go through all nine roads, the customer through four: a new pickup, the
            // import, a new shipment and a reading.
            if (!road.kinds.contains(kind))
                continue;
            SCOPED_TRACE(road.what);
            // The refusal text alone does not show that nothing was written before it, so the
            // dumps are compared too. EXPECT_TRUE on == keeps a failure from printing two whole
            // dumps.
            const QString before = looks.dump();
            EXPECT_EQ(road.call(onlyLooks, kind).toStdString(), road.refused);
            EXPECT_TRUE(looks.dump() == before) << "a refused call stores nothing";
            // Taken anew for each road: the earlier roads have changed this database, and against
            // a dump from the start this call would pass without storing anything.
            const QString beforeStored = keeps.dump();
            EXPECT_EQ(road.call(writes, kind).toStdString(), road.stored);
            EXPECT_FALSE(keeps.dump() == beforeStored) << "the same call with \"LE\" stores";
        }
    }
}

// The built-in list starts (the test above); a line naming what the server lacks stops it.
TEST(WindowRightsTest, TheServerRefusesAWindowsLineNamingAMethodNoServiceHasOrAnUndeclaredProcedure)
{
    const struct {
        const char* what;
        const char* text;
        const char* says;
    } cases[] = {
        {"a method no service has", "# a comment\nPA_GRABA_ENVIO\tbbtnEnviosAge\nMantenimientosService.GrabaNada\tbbtnEnviosAge\n",
         "windows.tsv, line 3: no service has the method MantenimientosService.GrabaNada"},
        {"a method of another service", "ConsultasService.GrabaRecogida\tbbtnRecogidas\n",
         "windows.tsv, line 1: no service has the method ConsultasService.GrabaRecogida"},
        {"a sub-road of a method no service has", "MantenimientosService.GrabaNada:validacion\t-\tbranch\n",
         "windows.tsv, line 1: no service has the method MantenimientosService.GrabaNada"},
        {"an undeclared procedure", "mantenimientosservice.grabarecogida\tbbtnRecogidas\nPA_GRABA_NADA\tbbtnEnviosAge\n",
         "windows.tsv, line 2: no procedure PA_GRABA_NADA is declared"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VeldaServer::Options bad = servertest::seeded();
        bad.windows = QString::fromUtf8(c.text);
        try {
            VeldaServer server(bad);
            ADD_FAILURE() << "the server started";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // Names match without regard to case, and a procedure of another file counts.
    VeldaServer::Options more = servertest::seeded();
    // The procedure is declared here in upper case and named in lower case in windows, so the
    // start succeeds only if both the case and the added declaration are accepted.
    more.procedures = s("procedure\tPA_PRUEBA_VENTANA\nsql\tSELECT 1 AS uno\n");
    more.windows = s("mantenimientosservice.grabarecogida\tbbtnRecogidas\npa_prueba_ventana\tbbtnEnviosAge\n");
    EXPECT_NO_THROW(VeldaServer{more});
}

} // namespace windowrightstest
