/*
 * Checks the pickup routines: the requests built for a load, the load itself, who may change a
 * pickup, the saving of states and the rows for printing. Some tests work on tables filled locally
 * through openLocal and need no server; the others log in to a seeded test server and compare its
 * call log, so they check what was sent as well as what came back. The routines read the global
 * SesionActiva for the user's identity, so a test that changes it or logs in creates a
 * SesionActivaGuard first. The tables live in DataModules and keep their rows and parameters
 * between calls, which is why the order of loads inside a test matters.
 */
#include "pickups/routines/appRecogidas.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "pickups/routines/ErroresRecogida.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PickupSeed.h"
#include "tests/support/ServerTestClient.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/ShipmentsSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using shipmentstest::Login;
using shipmentstest::OnShipmentServer;

namespace {

// The request of a load as a tree: each entry under its master, indented, with its logical
// table, its parameters in order and its fragment between bars.
QString recogidasArbol(const QList<TMaestroDetalle>& entradas)
{
    // Remembers the depth of the tables already met, keyed by address. A master has to come before
    // its details: REC_INCIDENCIAS gets 1, so REC_INC_ACTUACIONES gets 2 and four spaces. A detail
    // listed before its master would find no entry, count from 0 and land at depth 1, so the
    // comparison also catches a wrong order at that depth.
    QHash<const MemTable*, int> nivel;
    QStringList lineas;
    for (const TMaestroDetalle& e : entradas) {
        const int n = e.Maestro ? nivel.value(e.Maestro) + 1 : 0;
        nivel.insert(e.Tabla, n);
        QStringList params;
        // A null parameter prints as the word null, which keeps it apart from the single blank
        // that the routines send for an empty value.
        for (const auto& p : e.Tabla->params())
            params.append(p.name + u'=' + (p.value.isNull() ? u"null"_s : p.value.toString()));
        // The bars make an empty fragment visible as two adjoining bars and keep the leading blank
        // of a fragment such as " and R.V_COD_TIPO_INC in (...)" in the comparison.
        lineas.append(QString(n * 2, u' ') + e.Tabla->logicalName() + u" ["_s + params.join(u',') + u"] |"_s + e.AddSQL + u'|');
    }
    return lineas.join(u'\n');
}

// One kind of user, as the session record describes it. The login kind alone does not tell them
// apart: three rows share LoginKind::Branch and differ only in tipo.
struct RecogidasUsuario {
    const char* name;
    quint8 login;
    const char* tipo;
    const char* cliente;
    const char* departamento;
};

// The tests pick rows by position (0 branch, 1 regional, 2 administrator, 3 customer, 4
// department), so a new row belongs at the end. The name is also the key into
// recogidasGoldenDiferencias.
const RecogidasUsuario recogidasUsuarios[] = {
    {"branch", LoginKind::Branch, "1", "", ""},
    {"regional", LoginKind::Branch, "2", "", ""},
    {"admin", LoginKind::Branch, "3", "", ""},
    {"customer", LoginKind::Customer, "4", "CLI1", ""},
    {"department", LoginKind::Department, "5", "CLI1", "DEP1"},
};

// Overwrites the identity fields of the global session but leaves CodUsuario as it was. The branch
// 000001 is set for customers and departments too; only the regional centre depends on the login
// kind.
void recogidasSesion(const RecogidasUsuario& u)
{
    SesionActiva.TipoLogin = u.login;
    SesionActiva.TipoUsuario = QString::fromLatin1(u.tipo);
    SesionActiva.CodAgencia = u"000001"_s;
    // Customers and departments get an empty centre, which the golden lines show as the blank in
    // V_COD_CR_USU.
    SesionActiva.CodCentroRegional = u.login == LoginKind::Branch ? u"CR0001"_s : QString();
    SesionActiva.CodCliente = QString::fromLatin1(u.cliente);
    SesionActiva.CodDepartamento = QString::fromLatin1(u.departamento);
}

// The branch user's load of pickup 0000000101: the fifteen entries under their masters.
const char* const recogidasGoldenSucursal = R"(RECOGIDAS [V_TIPO_USU=1,V_COD=0000000101,V_COD_AGE_USU=000001,V_COD_CR_USU=CR0001,V_COD_CLI= ,V_COD_CLI_DEP= ] ||
  REC_AVISOS [V_COD_REC=0000000101] ||
  REC_ESTADOS [V_COD_REC=0000000101] ||
  CARGOS_REC [V_TIPO_USU=1,V_COD_REC=0000000101,V_COD_CLI= ,V_COD_CLI_DEP= ,V_COD_AGE_USU=000001,V_COD_CR_USU=CR0001] ||
  REC_POD [V_COD_REC=0000000101] ||
  REC_INCIDENCIAS [V_COD_REC=0000000101] ||
    REC_INC_ACTUACIONES [V_COD_REC=0000000101] ||
  CONS_SEG_DIR_REC [V_COD_REC=0000000101] ||
  REC_DESTINOS [V_COD_REC=0000000101] ||
  MENSAJES_RECOGIDA [V_COD_REC=0000000101] ||
  REC_INTERVENCIONES [V_COD_REC=0000000101] ||
    REC_INTERV_TIPO_GESTION [V_COD_REC=0000000101] ||
    REC_INTERV_RESOLUCIONES [V_COD_REC=0000000101] ||
  REC_PLAN_RECOGIDAS [V_COD_REC=0000000101] ||
  REC_REF [V_COD_REC=0000000101] ||)";

// What differs for the other login kinds, by table.
const std::map<std::string, std::vector<std::string>> recogidasGoldenDiferencias = {
    {"regional",
     {"RECOGIDAS [V_TIPO_USU=2,V_COD=0000000101,V_COD_AGE_USU=000001,V_COD_CR_USU=CR0001,V_COD_CLI= ,V_COD_CLI_DEP= ] ||",
      "  CARGOS_REC [V_TIPO_USU=2,V_COD_REC=0000000101,V_COD_CLI= ,V_COD_CLI_DEP= ,V_COD_AGE_USU=000001,V_COD_CR_USU=CR0001] ||"}},
    {"admin",
     {"RECOGIDAS [V_TIPO_USU=3,V_COD=0000000101,V_COD_AGE_USU=000001,V_COD_CR_USU=CR0001,V_COD_CLI= ,V_COD_CLI_DEP= ] ||",
      "  CARGOS_REC [V_TIPO_USU=3,V_COD_REC=0000000101,V_COD_CLI= ,V_COD_CLI_DEP= ,V_COD_AGE_USU=000001,V_COD_CR_USU=CR0001] ||"}},
    {"customer",
     {"RECOGIDAS [V_TIPO_USU=4,V_COD=0000000101,V_COD_AGE_USU=000001,V_COD_CR_USU= ,V_COD_CLI=CLI1,V_COD_CLI_DEP= ] ||",
      "  CARGOS_REC [V_TIPO_USU=4,V_COD_REC=0000000101,V_COD_CLI=CLI1,V_COD_CLI_DEP= ,V_COD_AGE_USU=000001,V_COD_CR_USU= ] ||",
      "  REC_INCIDENCIAS [V_COD_REC=0000000101] | and R.V_COD_TIPO_INC in ('A', 'B')|"}},
    {"department",
     {"RECOGIDAS [V_TIPO_USU=5,V_COD=0000000101,V_COD_AGE_USU=000001,V_COD_CR_USU= ,V_COD_CLI=CLI1,V_COD_CLI_DEP=DEP1] ||",
      "  CARGOS_REC [V_TIPO_USU=5,V_COD_REC=0000000101,V_COD_CLI=CLI1,V_COD_CLI_DEP=DEP1,V_COD_AGE_USU=000001,V_COD_CR_USU= ] ||",
      "  REC_INCIDENCIAS [V_COD_REC=0000000101] | and R.V_COD_TIPO_INC in ('A', 'B')|"}},
};

// Builds the expected tree from the branch user's one by swapping whole lines for the given user.
// A user without an entry, such as "branch", gets the base tree unchanged. A difference can
// replace a line but not add one, because it is matched against the tables already there.
QString recogidasEsperado(const char* usuario)
{
    QStringList esperado = QString::fromUtf8(recogidasGoldenSucursal).split(u'\n');
    if (const auto it = recogidasGoldenDiferencias.find(usuario); it != recogidasGoldenDiferencias.end())
        for (const std::string& linea : it->second) {
            // Lines are matched by table name, the first word. SectionSkipEmpty is needed because
            // details are indented: without it the first section of "  CARGOS_REC [...]" would be
            // an empty string, and one indented difference would overwrite every indented line.
            const QString l = QString::fromStdString(linea);
            for (QString& e : esperado)
                if (e.section(u' ', 0, 0, QString::SectionSkipEmpty) == l.section(u' ', 0, 0, QString::SectionSkipEmpty))
                    e = l;
        }
    return esperado.join(u'\n');
}

// The customer's incident types and the advanced profile as a login leaves them.
void recogidasTiposCliente(DataModules& d, const QStringList& tipos, const char* opcion = nullptr, bool valor = true)
{
    // The rows belong to CLI1 of branch 000001, the same customer and branch that recogidasSesion
    // puts in the session.
    QList<dataset::FieldValues> filas;
    for (const QString& t : tipos)
        filas.append({{u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD_CLI"_s, u"CLI1"_s}, {u"V_COD_INC"_s, t}});
    DataModules::openLocal(d.mantenimientos.tbCliTipoInc, filas);
    QList<dataset::FieldValues> perfil;
    // Without an option the profile table is still opened, but with no rows, so a repeated call
    // also removes the option left by the call before.
    if (opcion)
        perfil.append({{u"V_NOM"_s, QString::fromLatin1(opcion)}, {u"V_VALOR"_s, valor ? u"True"_s : u"False"_s}});
    DataModules::openLocal(d.client.tbPerfilesAv, perfil);
}

QStringList recogidasColumna(MemTable& tabla, const QString& campo)
{
    // A closed table gives an empty list, so a load that failed shows up as a plain mismatch in
    // the comparison.
    return tabla.isActive() ? servertest::column(tabla, campo) : QStringList();
}

// A pickup server with the session of that kind.
struct OnPickupServer : OnShipmentServer {
    // Staff is the default login. The seed is fixed here, so a test that needs extra server rows
    // builds OnShipmentServer directly.
    explicit OnPickupServer(Login login = Login::Staff) : OnShipmentServer(login, servertest::pickupSeed) {}

    // Returns the details of the calls to one method in log order. For GetDataTablas the detail is
    // the comma-separated list of tables, so comparing with a list of one string checks both the
    // number of calls and what was asked for.
    QStringList llamadas(const QString& metodo) const
    {
        QStringList out;
        for (const auto& e : server->callLog())
            if (e.method == metodo)
                out.append(e.detail);
        return out;
    }
};

// The table names of a full load in request order, the same order as the golden tree, with masters
// ahead of their details.
const QString recogidasCargaNombres =
    u"RECOGIDAS,REC_AVISOS,REC_ESTADOS,CARGOS_REC,REC_POD,REC_INCIDENCIAS,REC_INC_ACTUACIONES,CONS_SEG_DIR_REC,REC_DESTINOS,"
    "MENSAJES_RECOGIDA,REC_INTERVENCIONES,REC_INTERV_TIPO_GESTION,REC_INTERV_RESOLUCIONES,REC_PLAN_RECOGIDAS,REC_REF"_s;

} // namespace

// Compares the request before it is sent, so no server is needed. The types A and B are filled in
// for every user, yet only the customer and department trees carry them as a fragment on
// REC_INCIDENCIAS; the three branch users send none.
TEST(appRecogidas, TheLoadRequestPerLoginKindIsTheGoldenTree)
{
    testsupport::SesionActivaGuard sesion;
    DataModules d;
    recogidasTiposCliente(d, {u"A"_s, u"B"_s});
    for (const RecogidasUsuario& u : recogidasUsuarios) {
        SCOPED_TRACE(u.name);
        recogidasSesion(u);
        const QList<TMaestroDetalle> entradas = EntradasCargaRecogida(d.client, d.mantenimientos, u"0000000101"_s, moaRecRecogida);
        EXPECT_EQ(entradas.size(), 15);
        EXPECT_EQ(recogidasArbol(entradas), recogidasEsperado(u.name));
    }
}

// A Tralvo load has 14 entries where a normal one has 15, the destinations being the one left out.
TEST(appRecogidas, TralvoLoadsTheTwinsWithoutDestinations)
{
    testsupport::SesionActivaGuard sesion;
    DataModules d;
    recogidasTiposCliente(d, {});
    recogidasSesion(recogidasUsuarios[0]);
    const QList<TMaestroDetalle> entradas = EntradasCargaRecogida(d.client, d.mantenimientos, u"0000000201"_s, moaRecTralvo);
    ASSERT_EQ(entradas.size(), 14);
    TfcdmMantenimientos& m = d.mantenimientos;
    EXPECT_EQ(entradas[0].Tabla, &m.tbRecTralvo);
    EXPECT_EQ(entradas[0].Tabla->logicalName(), u"REC_TRALVO"_s);
    for (const TMaestroDetalle& e : entradas) {
        SCOPED_TRACE(e.Tabla->objectName().toStdString());
        EXPECT_NE(e.Tabla, &m.tbRecDestinos);
        // tbConsSegDirRec is the one table that both modes fill, so loading a Tralvo pickup
        // replaces what a normal load left in it.
        EXPECT_TRUE(e.Tabla == &m.tbConsSegDirRec || e.Tabla == &m.tbRecTralvo || e.Tabla->objectName().endsWith(u"Tralvo"_s))
            << "a twin wherever the data module has one";
    }
    // These three members are null in Tralvo mode, so code that takes a table straight from the
    // structure has to check the pointer first. Todas() gives 14 tables here and 18 for
    // moaRecIncidencia.
    const TablasRecogida tralvo = TablasRecogidaModo(m, moaRecTralvo);
    EXPECT_EQ(tralvo.tbRecRepartidor, nullptr);
    EXPECT_EQ(tralvo.tbRecSeguimiento, nullptr);
    EXPECT_EQ(tralvo.tbRecDocDig, nullptr);
    EXPECT_EQ(tralvo.Todas().size(), 14);
    EXPECT_EQ(TablasRecogidaModo(m, moaRecIncidencia).Todas().size(), 18);
}

TEST(appRecogidas, OneCallLoadsThePickupWithItsDetailsIncidentsOnTheirLastRow)
{
    testsupport::SesionActivaGuard sesion;
    OnPickupServer o;
    ASSERT_TRUE(o.loggedIn);
    // Drops whatever the setup logged; otherwise the check for exactly one call below would count
    // it too.
    o.server->clearCallLog();
    // The last argument is the I_ID of the destination to stand on after the load, here the second
    // of three.
    EXPECT_TRUE(CargaTablasRecogida(o.d->client, o.d->mantenimientos, u"0000000101"_s, moaRecRecogida, 2));
    EXPECT_EQ(o.llamadas(u"GetDataTablas"_s), QStringList{recogidasCargaNombres});
    EXPECT_EQ(o.server->callLog().size(), 1) << "one request";
    TfcdmMantenimientos& m = o.d->mantenimientos;
    EXPECT_EQ(recogidasColumna(m.tbRecogidas, u"V_NOM_ORI"_s), QStringList{u"Almacenes O'Brien"_s});
    // The expected counts depend on the seed. The server also holds other pickups, so a larger
    // count would mean that the parameter V_COD_REC did not narrow the rows.
    const struct {
        MemTable* tabla;
        int filas;
    } detalles[] = {{&m.tbRecAvisos, 1}, {&m.tbRecEstados, 1},        {&m.tbCargosRec, 1},           {&m.tbRecPod, 1},
                    {&m.tbRecIncidencias, 3}, {&m.tbRecIncActuaciones, 3}, {&m.tbConsSegDirRec, 1},       {&m.tbRecDestinos, 3},
                    {&m.tbMensajesRecogida, 1}, {&m.tbRecIntervenciones, 1}, {&m.tbRecIntervTipoGestion, 1},
                    {&m.tbRecIntervResoluciones, 1}, {&m.tbRecPlanRecogidas, 1}, {&m.tbRecRef, 1}};
    for (const auto& t : detalles) {
        SCOPED_TRACE(t.tabla->objectName().toStdString());
        EXPECT_TRUE(t.tabla->isActive());
        EXPECT_EQ(t.tabla->recordCount(), t.filas) << "only the pickup's rows";
        // A load that disables the controls while it fills the tables has to enable them again, or
        // views bound to them would stay frozen.
        EXPECT_FALSE(t.tabla->controlsDisabled());
    }
    // The cursor positions are part of the result: the incidents end on the last of their 3 rows,
    // while the destinations follow the argument and stand on 2.
    EXPECT_EQ(m.tbRecIncidencias.value(u"I_ID"_s).toInt(), 3) << "the incidents stand on their last row";
    EXPECT_EQ(m.tbRecDestinos.value(u"I_ID"_s).toInt(), 2) << "the destinations on the one asked for";
    EXPECT_EQ(m.tbCargosRec.value(u"V_COD"_s).toString(), u"0000000501"_s);

    // Loads in the other mode over the same modules. The Tralvo rows go to twin tables, so the 3
    // destinations of the first pickup must survive although a destination number is passed again.
    o.server->clearCallLog();
    EXPECT_TRUE(CargaTablasRecogida(o.d->client, o.d->mantenimientos, u"0000000201"_s, moaRecTralvo, 1));
    EXPECT_EQ(recogidasColumna(m.tbRecTralvo, u"V_NOM_ORI"_s), QStringList{u"Tralvo Uno"_s});
    EXPECT_EQ(m.tbRecEstadosTralvo.recordCount(), 1);
    EXPECT_EQ(m.tbRecIncidenciasTralvo.recordCount(), 1);
    EXPECT_EQ(m.tbRecDestinos.recordCount(), 3) << "Tralvo leaves the destinations alone";
    EXPECT_EQ(o.llamadas(u"GetDataTablas"_s).size(), 1);
}

TEST(appRecogidas, ACodeTheSessionMayNotSeeLoadsNothing)
{
    testsupport::SesionActivaGuard sesion;
    for (const Login login : {Login::Staff, Login::Customer, Login::Department}) {
        SCOPED_TRACE(shipmentstest::loginName(login));
        OnPickupServer o(login);
        ASSERT_TRUE(o.loggedIn);
        TfcdmMantenimientos& m = o.d->mantenimientos;
        // A pickup the session may see is loaded first so that the tables hold rows. The refused
        // load has to empty or close them; starting from unopened tables, the check below would
        // prove nothing.
        ASSERT_TRUE(CargaTablasRecogida(o.d->client, m, u"0000000101"_s, moaRecRecogida, 0));
        EXPECT_FALSE(CargaTablasRecogida(o.d->client, m, u"0000000102"_s, moaRecRecogida, 0));
        for (MemTable* t : TablasRecogidaModo(m, moaRecRecogida).Todas())
            EXPECT_TRUE(!t->isActive() || t->isEmpty()) << t->objectName().toStdString();
    }
}

TEST(appRecogidas, ACustomerSendingAnotherCustomersIdentityReadsNothingMore)
{
    testsupport::SesionActivaGuard sesion;
    OnPickupServer o(Login::Customer);
    ASSERT_TRUE(o.loggedIn);
    TfcdmMantenimientos& m = o.d->mantenimientos;
    // The record of the session names CLI3 of branch 000002, as an administrator: the server keeps
    // to the session's own customer.
    SesionActiva.CodCliente = u"CLI3"_s;
    // These changes touch only the client's record. The login on the server stays that of the
    // original customer, and its answers have to follow that login and not the parameters.
    SesionActiva.CodAgencia = u"000002"_s;
    SesionActiva.TipoUsuario = u"3"_s;
    EXPECT_FALSE(CargaTablasRecogida(o.d->client, m, u"0000000102"_s, moaRecRecogida, 0));
    // Confirms that the false identity really reached the request parameters, so the refusal comes
    // from the server and not from a client that quietly kept CLI1.
    EXPECT_EQ(m.tbRecogidas.param(u"V_COD_CLI"_s)->toString(), u"CLI3"_s) << "the parameters were sent";
    EXPECT_TRUE(m.tbCargosRec.isEmpty());
    EXPECT_TRUE(m.tbRecIncidencias.isEmpty());
    // Still under the false identity, the customer's own pickup loads, with 2 of its 3 incidents:
    // the one of type C is withheld although the session record now claims an administrator.
    EXPECT_TRUE(CargaTablasRecogida(o.d->client, m, u"0000000101"_s, moaRecRecogida, 0));
    EXPECT_EQ(m.tbRecIncidencias.recordCount(), 2) << "its own pickup, its incident types only";
}

TEST(appRecogidas, ACustomersIncidentsKeepToItsTypesOnTheServer)
{
    testsupport::SesionActivaGuard sesion;
    // The option is set only on the client, which makes it leave out the incident fragment. The
    // customer and department cases must still get A and B alone, so the server applies the
    // restriction by itself. Staff see the three rows in their stored order A, C, B.
    const struct {
        const char* name;
        Login login;
        const char* opcion; // the client's advanced profile, which the server does not read
        QStringList tipos;
    } casos[] = {
        {"customer sending the types", Login::Customer, nullptr, {u"A"_s, u"B"_s}},
        {"customer sending no fragment", Login::Customer, "VerTodasRecInci", {u"A"_s, u"B"_s}},
        {"department sending no fragment", Login::Department, "VerTodasRecInci", {u"A"_s, u"B"_s}},
        {"staff", Login::Staff, nullptr, {u"A"_s, u"C"_s, u"B"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        OnPickupServer o(c.login);
        ASSERT_TRUE(o.loggedIn);
        recogidasTiposCliente(*o.d, {u"A"_s, u"B"_s}, c.opcion);
        TfcdmMantenimientos& m = o.d->mantenimientos;
        ASSERT_TRUE(CargaTablasRecogida(o.d->client, m, u"0000000101"_s, moaRecRecogida, 0));
        EXPECT_EQ(recogidasColumna(m.tbRecIncidencias, u"V_COD_TIPO_INC"_s), c.tipos);
        // The actions follow their incidents: 2 rows for a customer or department, 3 for staff.
        // Filtering the incidents alone would let actions of a hidden incident through.
        EXPECT_EQ(m.tbRecIncActuaciones.recordCount(), c.tipos.size()) << "the actions of the incidents it sees";
    }
}

TEST(appRecogidas, AProfileThatShowsEveryIncidentTypeShowsThemOnTheServerToo)
{
    testsupport::SesionActivaGuard sesion;
    // The option goes into the server's seed as well as into the client's table below. Both are
    // needed: without the first the server would withhold type C, and without the second the
    // client would send a fragment limited to A and B.
    OnShipmentServer o(Login::Customer, servertest::pickupSeed + u"advanced\tc1\tnom=VerTodasRecInci\tvalor=True\n"_s);
    ASSERT_TRUE(o.loggedIn);
    recogidasTiposCliente(*o.d, {u"A"_s, u"B"_s}, "VerTodasRecInci");
    ASSERT_TRUE(CargaTablasRecogida(o.d->client, o.d->mantenimientos, u"0000000101"_s, moaRecRecogida, 0));
    EXPECT_EQ(recogidasColumna(o.d->mantenimientos.tbRecIncidencias, u"V_COD_TIPO_INC"_s), (QStringList{u"A"_s, u"C"_s, u"B"_s}));
}

TEST(appRecogidas, TheDataLoadTakesThePickupNoticesReferencesDestinationsAndPlanInOneCall)
{
    testsupport::SesionActivaGuard sesion;
    OnPickupServer o;
    ASSERT_TRUE(o.loggedIn);
    TfcdmMantenimientos& m = o.d->mantenimientos;
    // Both modes ask for the same logical names apart from the root table and the destinations.
    // The Tralvo twins share names such as REC_AVISOS with the normal tables, so the log alone
    // does not show which local table was filled; the row counts after the loop do.
    const struct {
        TModoAperturaRecogidas modo;
        const char* codigo;
        const char* tablas;
    } casos[] = {
        {moaRecRecogida, "0000000101", "RECOGIDAS,REC_AVISOS,REC_REF,REC_DESTINOS,REC_PLAN_RECOGIDAS"},
        {moaRecTralvo, "0000000201", "REC_TRALVO,REC_AVISOS,REC_REF,REC_PLAN_RECOGIDAS"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        o.server->clearCallLog();
        EXPECT_TRUE(CargaDatosRecogida(o.d->client, m, QString::fromLatin1(c.codigo), c.modo));
        EXPECT_EQ(o.llamadas(u"GetDataTablas"_s), QStringList{QString::fromLatin1(c.tablas)});
    }
    // The destinations come from the first case and are still there after the Tralvo case, which
    // does not request them.
    EXPECT_EQ(m.tbRecDestinos.recordCount(), 3);
    EXPECT_EQ(m.tbRecAvisosTralvo.recordCount(), 1);
    EXPECT_FALSE(m.tbRecIncidencias.isActive()) << "no other table";
}

TEST(appRecogidas, AnEmptyValueIsOneBlankAndAnUnchangedOneKeepsTheTable)
{
    testsupport::SesionActivaGuard sesion;
    recogidasSesion(recogidasUsuarios[3]);
    DataModules d;
    MemTable& recogidas = d.mantenimientos.tbRecogidas;
    // The boolean argument asks for the user's identity parameters to be set along with the code;
    // with false, as for the states below, only the code is passed.
    AsignaParamUsuario(QString(), recogidas, true, u"V_COD"_s);
    EXPECT_EQ(recogidas.param(u"V_COD"_s)->toString(), u" "_s);
    EXPECT_EQ(recogidas.param(u"V_COD_CR_USU"_s)->toString(), u" "_s) << "a customer has no regional centre";
    EXPECT_EQ(recogidas.param(u"V_COD_CLI"_s)->toString(), u"CLI1"_s);

    MemTable& estados = d.mantenimientos.tbRecEstados;
    // The parameter is set before the table is opened, so that the second call meets an equal
    // value. Opening first would make this call itself the change that closes the table.
    AsignaParamUsuario(u"0000000101"_s, estados, false, u"V_COD_REC"_s);
    DataModules::openLocal(estados);
    AsignaParamUsuario(u"0000000101"_s, estados, false, u"V_COD_REC"_s);
    EXPECT_TRUE(estados.isActive()) << "the same value leaves the table open";
    AsignaParamUsuario(u"0000000102"_s, estados, false, u"V_COD_REC"_s);
    EXPECT_FALSE(estados.isActive()) << "another value closes it";

    AsignaParamUsuario(u"0000000101"_s, recogidas, true, u"V_COD"_s);
    DataModules::openLocal(recogidas);
    // The code stays the same and only the branch of the session changes. Comparing the code alone
    // would leave the table open with rows fetched for the former branch.
    SesionActiva.CodAgencia = u"000002"_s;
    AsignaParamUsuario(u"0000000101"_s, recogidas, true, u"V_COD"_s);
    EXPECT_FALSE(recogidas.isActive()) << "another branch is a change of the identity";
    EXPECT_EQ(recogidas.param(u"V_COD_AGE_USU"_s)->toString(), u"000002"_s);
}

TEST(appRecogidas, TheIncidentTypesOfACustomerReadTheirOwnProfileKey)
{
    testsupport::SesionActivaGuard sesion;
    DataModules d;
    // The result is a list ready for an SQL "in": the types A and B'C become 'A', 'B''C', with the
    // inner quote doubled. An empty result means that no restriction goes into the request, which
    // holds for branch users, for a customer whose option is on and for one without any types.
    const struct {
        const char* name;
        int usuario;
        const char* opcion;
        bool valor;
        QStringList tipos;
        QString esperado;
    } casos[] = {
        {"branch", 0, nullptr, false, {u"A"_s}, QString()},
        {"customer", 3, nullptr, false, {u"A"_s, u"B'C"_s}, u"'A', 'B''C'"_s},
        {"department", 4, nullptr, false, {u"A"_s}, u"'A'"_s},
        {"customer seeing every type", 3, "VerTodasRecInci", true, {u"A"_s}, QString()},
        {"customer with the option off", 3, "VerTodasRecInci", false, {u"A"_s}, u"'A'"_s},
        {"the shipments' key does not count", 3, "VerTodasInci", true, {u"A"_s}, u"'A'"_s},
        {"customer without types", 3, nullptr, false, {}, QString()},
    };
    // The same modules serve all the cases, so session, types and option are set anew each time.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        recogidasSesion(recogidasUsuarios[c.usuario]);
        recogidasTiposCliente(d, c.tipos, c.opcion, c.valor);
        EXPECT_EQ(TiposIncClienteRec(d.client, d.mantenimientos), c.esperado);
    }
}

TEST(appRecogidas, WhoMayModifyOrActOnAPickup)
{
    testsupport::SesionActivaGuard sesion;
    MessageBoxRecorder cajas;
    DataModules d;
    // Branches 000001 and 000003 share the centre CR0001, and 000002 lies in another. A regional
    // user of CR0001 is therefore accepted for a pickup from 000003 although the session's own
    // branch is 000001.
    DataModules::openLocal(d.consultas.tbConsAgencias, {{{u"V_COD"_s, u"000001"_s}, {u"V_COD_CR"_s, u"CR0001"_s}},
                                                       {{u"V_COD"_s, u"000002"_s}, {u"V_COD_CR"_s, u"CR0002"_s}},
                                                       {{u"V_COD"_s, u"000003"_s}, {u"V_COD_CR"_s, u"CR0001"_s}}});
    MemTable& recogidas = d.mantenimientos.tbRecogidas;
    MemTable& estados = d.mantenimientos.tbRecEstados;
    // For a branch user, modifying depends on the charge branch and acting on the origin branch,
    // so with charge 000001 and origin 000002 the user may modify but not act. Modifying also
    // needs the last state to equal the value of the variable EstAltaRec, except for the
    // administrator. The state plays no part in acting.
    const struct {
        const char* name;
        int usuario;
        const char* cargo;
        const char* origen;
        const char* ultimo; // the last state; null for none
        bool variable;      // "EstAltaRec" is a general variable
        bool modifica;
        bool actua;
    } casos[] = {
        {"branch user of the charge branch", 0, "000001", "000002", "ALR", true, true, false},
        {"branch user of the origin branch", 0, "000002", "000001", "ALR", true, false, true},
        {"branch user once the pickup moved on", 0, "000001", "000001", "FIN", true, false, true},
        {"branch user without the variable", 0, "000001", "000001", "ALR", false, false, true},
        {"regional user of a centre's branch", 1, "000002", "000003", "ALR", true, true, true},
        {"regional user of another centre", 1, "000002", "000002", "ALR", true, false, false},
        {"administrator whatever the state", 2, "000002", "000002", "FIN", false, true, true},
        {"customer while registered", 3, "000002", "000002", "ALR", true, true, true},
        {"customer once the pickup moved on", 3, "000002", "000002", "FIN", true, false, true},
        {"department without states", 4, "000001", "000001", nullptr, true, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        recogidasSesion(recogidasUsuarios[c.usuario]);
        DataModules::openLocal(recogidas, {{{u"V_COD"_s, u"0000000101"_s},
                                            {u"V_COD_AGE_CARGO"_s, QString::fromLatin1(c.cargo)},
                                            {u"V_COD_AGE_ORI"_s, QString::fromLatin1(c.origen)},
                                            {u"V_COD_AGE_DES"_s, u"000002"_s},
                                            {u"V_COD_AGE_SOL"_s, u"000002"_s}}});
        // The registration first, then the last state when it is another.
        QList<dataset::FieldValues> filas;
        if (c.ultimo) {
            const QString ultimo = QString::fromLatin1(c.ultimo);
            // When the pickup has moved on, the registration row stays but loses B_ULT. The check
            // has to look at the current state: finding an ALR row anywhere would wrongly accept a
            // pickup in FIN.
            filas.append({{u"I_ID"_s, 1}, {u"V_COD_TIPO_EST"_s, u"ALR"_s}, {u"B_ULT"_s, ultimo == u"ALR"}});
            if (ultimo != u"ALR")
                filas.append({{u"I_ID"_s, 2}, {u"V_COD_TIPO_EST"_s, ultimo}, {u"B_ULT"_s, true}});
        }
        DataModules::openLocal(estados, filas);
        QList<dataset::FieldValues> variables;
        if (c.variable)
            variables.append({{u"V_NOM"_s, u"EstAltaRec"_s}, {u"V_VALOR"_s, u"ALR"_s}});
        DataModules::openLocal(d.consultas.tbConsVarGen, variables);
        cajas.clear();
        EXPECT_EQ(PuedeModificarRecogida(d.consultas, u"No puede modificar"_s, recogidas, estados), c.modifica);
        EXPECT_EQ(TienePermisoRecogida(d.consultas, u"No puede actuar"_s, recogidas), c.actua);
        // Each refusal shows one box with the text passed in. The expected texts follow the order
        // of the two calls above, modifying first.
        QStringList esperadas;
        if (!c.modifica)
            esperadas.append(u"No puede modificar"_s);
        if (!c.actua)
            esperadas.append(u"No puede actuar"_s);
        EXPECT_EQ(cajas.texts(), esperadas);
        for (const auto& caja : cajas.boxes())
            EXPECT_EQ(caja.title, u"Información"_s);
    }
    // A refusal without text shows nothing when acting, and an empty box when modifying.
    recogidasSesion(recogidasUsuarios[1]);
    // The charge branch 000002 belongs to CR0002, so the regional user of CR0001 is refused by
    // both checks.
    DataModules::openLocal(recogidas, {{{u"V_COD_AGE_CARGO"_s, u"000002"_s}}});
    cajas.clear();
    EXPECT_FALSE(TienePermisoRecogida(d.consultas, QString(), recogidas));
    EXPECT_TRUE(cajas.boxes().isEmpty());
    EXPECT_FALSE(PuedeModificarRecogida(d.consultas, QString(), recogidas, estados));
    EXPECT_EQ(cajas.boxes().size(), 1);
}

TEST(appRecogidas, TheStatesTableIsFetchedWhenClosedBeforeTheStateTest)
{
    testsupport::SesionActivaGuard sesion;
    OnPickupServer o;
    ASSERT_TRUE(o.loggedIn);
    TfcdmMantenimientos& m = o.d->mantenimientos;
    ASSERT_TRUE(CargaTablasRecogida(o.d->client, m, u"0000000101"_s, moaRecRecogida, 0));
    // Gives the code that counts as registration. Without this row the state test would refuse, as
    // in the case without the variable above.
    DataModules::openLocal(o.d->consultas.tbConsVarGen, {{{u"V_NOM"_s, u"EstAltaRec"_s}, {u"V_VALOR"_s, u"ALR"_s}}});
    // Closed on purpose, so that the permission check has to open the states itself. Reading the
    // closed table as having no last state would refuse the change, as happens to the department
    // user without states.
    m.tbRecEstados.close();
    EXPECT_TRUE(PuedeModificarRecogida(o.d->consultas, u"No"_s, m.tbRecogidas, m.tbRecEstados));
    EXPECT_EQ(m.tbRecEstados.recordCount(), 1);
}

TEST(appRecogidas, AStateGoesWithItsThirteenInputsAndTheSessionsUser)
{
    testsupport::SesionActivaGuard sesion;
    MessageBoxRecorder cajas;
    OnPickupServer o;
    ASSERT_TRUE(o.loggedIn);
    o.server->clearCallLog();
    // The first boolean asks for a message on failure and does not travel to the server. The rest
    // do: true becomes bModDatosTralvo, then 4 shipments, weight 7.25 and 3 packages. The return
    // value is 0 on success and otherwise the error number.
    EXPECT_EQ(GrabaEstadoRecogida(u"0000000101"_s, u"FIN"_s, true, true, 4, 7.25, 3), 0);
    // The whole call is compared, names, types and order included. Only the user of the session
    // identifies who saves; the other saving parties go as empty strings and the date as
    // Unassigned.
    EXPECT_EQ(o.procedureCalls().join(u'\n').toStdString(),
              std::string{"PA_GRABA_ESTADO_RECOGIDA;vCod=String:0000000101;vCodEst=String:FIN;vCodUsuGraba=String:USU1;"
                          "vCodRepGraba=String:;vCodAgeGraba=String:;vCodCliGraba=String:;vCodCliDepGraba=String:;dFechaHora=Unassigned;"
                          "bRecFija=Boolean:False;bModDatosTralvo=Boolean:True;iNumEnviosMDR=Integer:4;fPesoMDR=Double:7.25;"
                          "iBultosMDR=Integer:3"});
    EXPECT_TRUE(cajas.boxes().isEmpty());
    TfcdmMantenimientos& m = o.d->mantenimientos;
    // Reads the pickup back from the server: the figures 4 and 3 were stored, and the states grew
    // from one to two.
    ASSERT_TRUE(CargaTablasRecogida(o.d->client, m, u"0000000101"_s, moaRecRecogida, 0));
    EXPECT_EQ(m.tbRecogidas.value(u"I_NUM_ENVIOS"_s).toInt(), 4);
    EXPECT_EQ(m.tbRecogidas.value(u"I_BUL"_s).toInt(), 3);
    ASSERT_EQ(m.tbRecEstados.recordCount(), 2);
    // The cursor may stand on either of the two states after the load, so the current one is
    // looked up by its flag before its fields are read.
    ASSERT_TRUE(m.tbRecEstados.locate(u"B_ULT"_s, core::Variant(true)));
    EXPECT_EQ(m.tbRecEstados.value(u"V_COD_TIPO_EST"_s).toString(), u"FIN"_s);
    EXPECT_EQ(m.tbRecEstados.value(u"V_COD_USU_ALTA"_s).toString(), u"USU1"_s);

    // The first case depends on the save above: pickup 0000000101 now stands in FIN, a final
    // state, so even a valid state is refused with 7. The next two use 0000000201, which is not
    // final, so that their own errors 2 and 1 come out.
    const struct {
        const char* name;
        const char* codigo;
        const char* estado;
        int error;
    } refusals[] = {
        {"a final pickup", "0000000101", "ALR", 7},
        {"an unknown state", "0000000201", "XYZ", 2},
        {"an empty state", "0000000201", "", 1},
        {"a pickup of another branch", "0000000102", "ALR", 4},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        cajas.clear();
        EXPECT_EQ(GrabaEstadoRecogida(QString::fromLatin1(r.codigo), QString::fromLatin1(r.estado), true, false, 0, 0, 0), r.error);
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].title, u"Error"_s);
        EXPECT_EQ(cajas.boxes()[0].text, TextoErrorEstadoRecogida(r.error));
        cajas.clear();
        // The same refusal without the message. The error number must not change, since it is all
        // the caller has to go by when no box is shown.
        EXPECT_EQ(GrabaEstadoRecogida(QString::fromLatin1(r.codigo), QString::fromLatin1(r.estado), false, false, 0, 0, 0), r.error);
        EXPECT_TRUE(cajas.boxes().isEmpty()) << "asked for no message";
    }
    EXPECT_EQ(GrabaEstadoRecogida(u"0000000201"_s, u"ALR"_s, false, false, 0, 0, 0), 0) << "a Tralvo pickup takes states too";

    // Read by staff of its own branch, the other branch's pickup kept its one state.
    servertest::ServerTestClient suya(*o.server);
    // A second client on the same server, because the first session may not see pickup 0000000102
    // and could not tell a refused write from a hidden one.
    ASSERT_TRUE(suya.loginSimple(u"USU2"_s, u"x"_s));
    remoting::StringArray nombres;
    nombres.AddValue(u"REC_ESTADOS"_s);
    remoting::TableRequestInfoArray peticiones;
    // Each requested name needs its request entry at the same position. This one carries no
    // parameters, so the answer is not tied to one pickup and the loop below picks the rows by
    // code.
    peticiones.AddNew();
    const auto estados = servertest::loadTable(suya.mantenimientos->GetData(nombres, peticiones), u"REC_ESTADOS"_s);
    QStringList deLaOtra;
    for (estados->first(); !estados->eof(); estados->next())
        if (estados->value(u"V_COD_REC"_s).toString() == u"0000000102")
            deLaOtra.append(estados->value(u"V_COD_TIPO_EST"_s).toString());
    EXPECT_EQ(deLaOtra, QStringList{u"ALR"_s});
}

TEST(appRecogidas, AnotherSavingPartyOrAnOverlongInputIsRefusedAndWritesNothing)
{
    testsupport::SesionActivaGuard sesion;
    OnPickupServer o;
    ASSERT_TRUE(o.loggedIn);
    // These inputs fail with a server exception, not with an error number as in the refusals
    // above. The lengths are one past the limit: 11 characters for a code of at most 10, and
    // "FINAL" with 5 for a state of at most 4.
    const struct {
        const char* name;
        std::function<void()> prepara;
        QString codigo;
        QString estado;
        const char* mensaje;
    } casos[] = {
        {"another user", [] { SesionActiva.CodUsuario = u"ADM"_s; }, u"0000000101"_s, u"FIN"_s, "saving party"},
        {"a code longer than its column", [] {}, u"00000001010"_s, u"FIN"_s, "longer than 10"},
        {"a state longer than its column", [] {}, u"0000000101"_s, u"FINAL"_s, "longer than 4"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        // Puts the logged-in user back before each case, since the first one changes it. Otherwise
        // the length cases would be refused for the wrong user and never reach their own check.
        SesionActiva.CodUsuario = u"USU1"_s;
        c.prepara();
        QString mensaje;
        EXPECT_FALSE(servertest::serverException([&] { GrabaEstadoRecogida(c.codigo, c.estado, false, false, 0, 0, 0); }, &mensaje).isEmpty());
        EXPECT_TRUE(mensaje.contains(QString::fromLatin1(c.mensaje))) << mensaje.toStdString();
    }
    SesionActiva.CodUsuario = u"USU1"_s;
    TfcdmMantenimientos& m = o.d->mantenimientos;
    ASSERT_TRUE(CargaTablasRecogida(o.d->client, m, u"0000000101"_s, moaRecRecogida, 0));
    // The one row is the registration state; a refused save that had still written would leave
    // two.
    EXPECT_EQ(m.tbRecEstados.recordCount(), 1) << "nothing written";
}

TEST(appRecogidas, ACustomersStateIsRefusedByItsRights)
{
    testsupport::SesionActivaGuard sesion;
    OnPickupServer o(Login::Customer);
    ASSERT_TRUE(o.loggedIn);
    // The load below shows that this customer can see the pickup, so seeing it is not enough to
    // change its state. The number is 4, the same as for a pickup that does not exist.
    EXPECT_EQ(GrabaEstadoRecogida(u"0000000101"_s, u"FIN"_s, false, false, 0, 0, 0), 4);
    ASSERT_TRUE(CargaTablasRecogida(o.d->client, o.d->mantenimientos, u"0000000101"_s, moaRecRecogida, 0));
    EXPECT_EQ(o.d->mantenimientos.tbRecEstados.recordCount(), 1);
}

TEST(appRecogidas, TheStateTextsAreTheTablesOwn)
{
    // The position in the list is the error number. The last entry, 8, lies beyond the known
    // errors and checks that such a number falls back to the same text as 0.
    const char* const textos[] = {
        "Error desconocido",
        "El código de estado viene vacío",
        "El estado no existe o está inactivo",
        "El usuario no existe",
        "La recogida no existe o el usuario no tiene suficientes permisos para emprender esta acción",
        "Fallo en el proceso de grabación del estado",
        "El estado no está disponible para este usuario.",
        "El usuario no puede añadir ningún estado estando la recogida en un estado final",
        "Error desconocido",
    };
    for (int codigo = 0; codigo < int(std::size(textos)); ++codigo)
        EXPECT_EQ(TextoErrorEstadoRecogida(codigo), QString::fromUtf8(textos[codigo])) << codigo;
}

TEST(appRecogidas, AShipmentCodeIsAskedForOnlyWhenGiven)
{
    testsupport::SesionActivaGuard sesion;
    OnPickupServer o;
    ASSERT_TRUE(o.loggedIn);
    o.server->clearCallLog();
    EXPECT_FALSE(ExisteEnvio(QString()));
    EXPECT_TRUE(o.server->callLog().isEmpty()) << "no call for an empty code";
    EXPECT_TRUE(ExisteEnvio(u"0000010000010000000001"_s));
    EXPECT_FALSE(ExisteEnvio(u"0000020000020000000002"_s)) << "another branch's shipment";
    // Shows how the 22 characters are cut: 000001 is the charge branch, the next 000001 the origin
    // branch and the last ten, 0000000001, the delivery note. It is the first call in the log
    // because the empty code made none.
    EXPECT_EQ(o.procedureCalls().value(0),
              u"PA_EXISTE_ENVIO;vCodAgeCargo=String:000001;vCodAgeOri=String:000001;vAlbaran=String:0000000001"_s);
}

TEST(appRecogidas, ThePrintRowsComeFromOneFilteredFetch)
{
    // The filter starts from a condition that is false, so every code can be added in the same way
    // with "or" and none needs special treatment as the first. Quotes inside a code are doubled.
    EXPECT_EQ(FiltroImpresionRecogidas({u"O'Brien"_s}), u" where 1 = 2 or R.V_COD = 'O''Brien'"_s);
    EXPECT_EQ(FiltroImpresionRecogidas({u"0000000101"_s, u"0000000102"_s}),
              u" where 1 = 2 or R.V_COD = '0000000101' or R.V_COD = '0000000102'"_s);

    testsupport::SesionActivaGuard sesion;
    OnPickupServer o;
    ASSERT_TRUE(o.loggedIn);
    TfcdmConsultas& c = o.d->consultas;
    o.server->clearCallLog();
    // An empty list returns before any request and leaves the print table closed, so callers
    // cannot count on it being open afterwards.
    CargaImpresionRecogidas(c, {});
    EXPECT_TRUE(o.server->callLog().isEmpty()) << "an empty list does nothing";
    EXPECT_FALSE(c.tbImpresionRecogidas.isActive());

    CargaImpresionRecogidas(c, {u"O'Brien"_s});
    EXPECT_TRUE(c.tbImpresionRecogidas.isEmpty()) << "the server takes the quoted code";
    CargaImpresionRecogidas(c, {u"0000000101"_s, u"0000000102"_s});
    // Two calls for the two non-empty loads: the second asked for two codes and still made only
    // one.
    EXPECT_EQ(o.llamadas(u"TraeRegAddSql"_s).size(), 2) << o.methods().join(u',').toStdString();
    // Pickup 0000000102 was asked for too, but the server leaves it out without an error, so the
    // number of rows may be lower than the number of codes.
    ASSERT_EQ(c.tbImpresionRecogidas.recordCount(), 1) << "only the pickup the session sees";
    c.tbImpresionRecogidas.first();
    EXPECT_EQ(c.tbImpresionRecogidas.value(u"V_COD"_s).toString(), u"0000000101"_s);
    EXPECT_EQ(c.tbImpresionRecogidas.value(u"V_NOM_ORI"_s).toString(), u"Almacenes O'Brien"_s);
    EXPECT_EQ(c.tbImpresionRecogidas.value(u"V_NOM_AGE_CARGO"_s).toString(), u"Central"_s);
    EXPECT_EQ(c.tbImpresionRecogidas.value(u"V_COD_TIPO_EST"_s).toString(), u"ALR"_s);
    EXPECT_EQ(c.tbImpresionRecogidas.value(u"I_NUM_REC_DESTINOS"_s).toInt(), 3);
    EXPECT_EQ(c.tbImpresionRecogidas.value(u"V_ULT_DIR"_s).toString(), u"Calle Segunda"_s);
    // The rows are only for printing and must not be taken for pending edits.
    EXPECT_FALSE(c.tbImpresionRecogidas.hasChanges());

    // Appending to the rows of the load before would give 2 here.
    CargaImpresionRecogidas(c, {u"0000000101"_s});
    EXPECT_EQ(c.tbImpresionRecogidas.recordCount(), 1) << "the rows before are gone";

    // Each fragment departs from the form that FiltroImpresionRecogidas builds: another opening
    // condition, an extra condition after a valid code, a code without quotes, and no code at all.
    // The server has to refuse the whole fragment, even when part of it is well formed.
    const QString otras[] = {u" where 1 = 1"_s, u" where 1 = 2 or R.V_COD = '0000000101' or 1 = 1"_s, u" where 1 = 2 or R.V_COD = 0"_s,
                             u" where 1 = 2"_s};
    for (const QString& fragmento : otras) {
        SCOPED_TRACE(fragmento.toStdString());
        QString mensaje;
        MemTable& extra = c.tbInfRecogidasExtra;
        // Closed before the parameter changes, so that open() below has to send the new fragment
        // and does not keep the rows of an earlier fetch.
        extra.close();
        extra.setParam(u"AddSQL"_s, core::Variant(fragmento));
        EXPECT_FALSE(servertest::serverException([&] { extra.open(); }, &mensaje).isEmpty());
        EXPECT_TRUE(mensaje.contains(u"no such fragment"_s)) << mensaje.toStdString();
    }
}
