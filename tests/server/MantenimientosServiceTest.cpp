/*
 * Checks the maintenance calls of the server against real sessions: who may change or delete a
 * shipment, store its proof image, edit its parcels, or move the session to another branch or
 * database. The tests build a seed text, start a VeldaServer on it, log in as one kind of user and
 * compare the answered code with what is then stored. Stored state is read back through the
 * service or straight from the database file, because a refusal must also leave the data as it
 * was. Most rules depend on the session and not on the arguments, so the loops log in with a new
 * client for each row.
 */
#include "tests/support/ServerTestClient.h"
#include "tests/support/ShipmentSeed.h"
#include "tests/support/StoredImage.h"
#include "tests/support/TempDir.h"

#include "platform/dataset/MemTable.h"
#include "service/EnvBultosModStructArray.h"
#include "service/TablaStructArray.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <tuple>

using servertest::ServerTestClient;
using testsupport::VeldaServer;

TEST(MantenimientosServiceTest, TheServersClockIsForSessionsOnly)
{
    VeldaServer server(servertest::seeded());
    ServerTestClient client(server);
    EXPECT_EQ(servertest::serverException([&] { client.mantenimientos->FechaHoraActual(); }), u"SessionNotFoundError");

    ASSERT_TRUE(client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));
    // The server's time is enclosed between two readings of the local clock, so the test needs no
    // fixed limit on how long the call may take.
    const core::DateTime antes = core::DateTime::now();
    const core::DateTime hora = client.mantenimientos->FechaHoraActual();
    const core::DateTime despues = core::DateTime::now();
    // The wire carries the time to the millisecond.
    const double milisegundo = 1.0 / 86400000;
    // Times count in days, so a millisecond is 1/86400000 of a unit. The margin is needed on this
    // side because a time cut to the millisecond can lie just before a reading taken earlier with
    // more precision.
    EXPECT_LE(antes.days() - hora.days(), milisegundo);
    EXPECT_LE(hora.days() - despues.days(), milisegundo);
}

namespace {

// Shipments of branch 000001 dated yesterday (one with a customer settlement row), 40 days ago and
// without a date, besides the shipment seed's (undated, one of them of branch 000002).
QString permisoSeed()
{
    // Dates are counted back from today, so "yesterday" stays recent and "40 days ago" stays old
    // whenever the test runs. The return type is spelled out so that the lambda yields a QString
    // and not a string-builder expression that refers to temporaries.
    const auto fecha = [](int dias) -> QString { return QDate::currentDate().addDays(-dias).toString(u"yyyy-MM-dd") + u"T00:00:00"; };
    // The arg call binds to the literal alone, so a percent sign in the shared seed would not be
    // touched. %1 stands in two rows and both get yesterday's date; %2 is the one of 40 days ago.
    return servertest::shipmentSeed
           + QStringLiteral("row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000101\tV_COD_AGE_DES=000001"
                            "\tV_COD_CLI=CLI1\tD_FECHA=%1\n"
                            "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000102\tV_COD_AGE_DES=000001"
                            "\tD_FECHA=%1\n"
                            "row\tLIQ_CLI\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000102\n"
                            "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000103\tV_COD_AGE_DES=000001"
                            "\tV_COD_CLI=CLI1\tD_FECHA=%2\n")
                 .arg(fecha(1), fecha(40));
}

// The three kinds of session that the permission tests tell apart.
enum class Quien { Usuario, Cliente, Admin };

// Logs in as the seed's branch user USU1, its customer CLI1 or its administrator.
bool entra(ServerTestClient& client, Quien quien)
{
    switch (quien) {
    case Quien::Cliente:
        return client.loginCustomer(QStringLiteral("000001"), QStringLiteral("CLI1"), QStringLiteral("c"));
    case Quien::Admin:
        return client.loginSimple(QStringLiteral("ADM"), QStringLiteral("x"));
    // The branch user leaves the switch for the return at the end, so the function has a return on
    // every path without a default that would hide a newly added value.
    case Quien::Usuario:
        break;
    }
    return client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto"));
}

} // namespace

TEST(MantenimientosServiceTest, PermisoModificarEnvioAnswersFromTheSessionsRights)
{
    testsupport::VeldaServer::Options options;
    options.seed = permisoSeed();
    VeldaServer server(options);
    // One question and its answer: borrar asks about deleting instead of editing, liquidacion asks
    // for the settlement rows to be considered, and codigo is the expected answer.
    struct Caso {
        Quien quien;
        const char* albaran;
        const char* ori;
        bool borrar;
        bool liquidacion;
        int codigo;
        const char* porque;
    };
    // 0 allows the change, 1 means the session does not see the shipment or has no such right, 2
    // is too old to delete and 3 has customer settlement rows. Shipment 0000000103 is 40 days old,
    // so deleting it gives 2 while editing it gives 0. Shipment 0000000102 gives 3 only when the
    // settlement is asked about; it carries no customer code, so CLI1 gets 1 for it.
    const Caso casos[] = {
        {Quien::Usuario, "0000000101", "000001", true, true, 0, "own branch, recent"},
        {Quien::Usuario, "0000000001", "000001", true, true, 0, "no date"},
        {Quien::Usuario, "0000000103", "000001", true, true, 2, "older than the days allowed"},
        {Quien::Usuario, "0000000103", "000001", false, true, 0, "an edit has no date range"},
        {Quien::Usuario, "0000000102", "000001", true, true, 3, "customer settlement rows"},
        {Quien::Usuario, "0000000102", "000001", true, false, 0, "settlement not asked about"},
        {Quien::Usuario, "0000000002", "000002", true, true, 1, "another branch's: not visible"},
        {Quien::Usuario, "0000009999", "000001", true, true, 1, "no such shipment"},
        {Quien::Cliente, "0000000101", "000001", true, false, 1, "customers may not delete"},
        {Quien::Cliente, "0000000101", "000001", false, false, 0, "customers may update their own"},
        {Quien::Cliente, "0000000102", "000001", false, false, 1, "another customer's"},
        {Quien::Admin, "0000000002", "000002", true, true, 0, "administrators see every branch"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        ServerTestClient client(server);
        ASSERT_TRUE(entra(client, c.quien));
        // The rows name only the branch of origin; in this seed the charged branch is the same
        // one, 000002 for the shipment of branch 000002 and 000001 for the rest.
        const QString cargo = c.ori == QStringLiteral("000002") ? QStringLiteral("000002") : QStringLiteral("000001");
        // No row expects -1, so an answer that was never written fails the comparison instead of
        // passing for a permission.
        int codigo = -1;
        client.mantenimientos->PermisoModificarEnvio(cargo, QString::fromLatin1(c.ori), QString::fromLatin1(c.albaran), c.borrar,
                                                     c.liquidacion, codigo);
        EXPECT_EQ(codigo, c.codigo);
    }
}

TEST(MantenimientosServiceTest, TheDaysAllowedForDeletionAreAServerSetting)
{
    testsupport::VeldaServer::Options options;
    options.seed = permisoSeed();
    // The only difference from the test above, where the same user, shipment and flags answer 2.
    // Raising the limit to 60 days lets the shipment of 40 days ago through.
    options.arguments = {QStringLiteral("--delete-days"), QStringLiteral("60")};
    VeldaServer server(options);
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));
    int codigo = -1;
    client.mantenimientos->PermisoModificarEnvio(QStringLiteral("000001"), QStringLiteral("000001"), QStringLiteral("0000000103"), true, true,
                                                 codigo);
    EXPECT_EQ(codigo, 0) << "40 days old, within 60";
}

TEST(MantenimientosServiceTest, GrabaImgComprobanteStoresTheImageOnlyOfAShipmentTheSessionMayChange)
{
    testsupport::TempDir dir;
    // The database is kept in a named file so that the test can read the stored row itself, apart
    // from the service call it checks.
    const QString database = dir.file(QStringLiteral("servidor.db"));
    testsupport::VeldaServer::Options options = servertest::shipmentSeeded();
    options.arguments = {QStringLiteral("--database"), database};
    VeldaServer server(options);
    // Gives the stored image and the user of record as one value, such as "primera|USU1", and an
    // empty one when nothing is stored. Joining them lets a single comparison catch a wrong image
    // and a wrong user alike.
    const auto guardado = [&](const char* albaran) {
        return testsupport::storedBlob(database, QStringLiteral("SELECT IM_COMPROBANTE || '|' || V_COD_USU_GRABA FROM ENV_DIG_IMAGEN "
                                                                "WHERE V_ALBARAN = '%1'")
                                                     .arg(QLatin1StringView(albaran)));
    };
    // queda is what must be stored once the call is over, whether or not the call was accepted.
    struct Caso {
        Quien quien;
        const char* cargo;
        const char* albaran;
        QByteArray imagen;
        int codigo;
        QByteArray queda;
        const char* porque;
    };
    // The rows share one database and their order matters. The second overwrites what the first
    // stored, and shipment 0000000002 is refused twice with nothing stored before the
    // administrator's image finally goes in.
    const Caso casos[] = {
        {Quien::Usuario, "000001", "0000000001", "primera", 0, "primera|USU1", "own branch"},
        {Quien::Usuario, "000001", "0000000001", "segunda", 0, "segunda|USU1", "a second store replaces the first"},
        {Quien::Usuario, "000002", "0000000002", "ajena", 1, "", "another branch's: not visible"},
        {Quien::Usuario, "000001", "0000009999", "nada", 1, "", "no such shipment"},
        {Quien::Usuario, "000001", "0000000003", "", 2, "", "no image"},
        {Quien::Cliente, "000002", "0000000002", "otra", 1, "", "another customer's"},
        {Quien::Admin, "000002", "0000000002", "central", 0, "central|ADM", "administrators change every branch's"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        // A new client, since the next row may log in as a different user, which a live session
        // would refuse.
        ServerTestClient client(server);
        ASSERT_TRUE(entra(client, c.quien));
        int codigo = -1;
        // The user of record is the session's, whatever the client names.
        client.mantenimientos->GrabaImgComprobante(QString::fromLatin1(c.cargo), QString::fromLatin1(c.cargo), QString::fromLatin1(c.albaran),
                                                   c.imagen, QStringLiteral("OTRO"), codigo);
        EXPECT_EQ(codigo, c.codigo);
        // Checked for refusals too: a code of 1 or 2 must come with an unchanged table.
        EXPECT_EQ(guardado(c.albaran), c.queda);
    }
}

namespace {

// Shipment 0000000101 (recent, 1 document and 2 packages) and 0000000103 (40 days old), three
// parcels each.
QString bultosSeed()
{
    // Shipment 0000000104 is added here with counters that agree with its parcels, 1 document and
    // 2 packages making 3. It has no date, so the limit on old deletions does not apply to it;
    // 0000000103, already in the permission seed, is the old one.
    QString seed = permisoSeed()
                   + QStringLiteral("row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000104\tV_COD_AGE_DES=000001"
                                    "\tV_COD_CLI=CLI1\tI_DOC=1\tI_PAQ=2\tI_BUL=3\n");
    // %2 is used twice in each row, so the reference follows the parcel number: parcel 001 gets
    // R001, and so on. The tests recognise an unchanged parcel by that pair.
    for (const char* albaran : {"0000000104", "0000000103"})
        for (const char* bul : {"001", "002", "003"})
            seed += QStringLiteral("row\tENV_BULTOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=%1\tV_BUL=%2\tV_REF=R%2\n")
                        .arg(QLatin1String(albaran), QLatin1String(bul));
    return seed;
}

// Builds the list of changes from triples of parcel number, new reference and delete flag. Their
// order is kept, and the server's call log shows it.
EnvBultosModStructArray bultosCambios(const char* albaran, const QList<std::tuple<const char*, const char*, bool>>& cambios)
{
    EnvBultosModStructArray a;
    for (const auto& [bul, ref, elim] : cambios) {
        // The reference points into the array, so it is filled completely before the next round
        // adds another element.
        EnvBultosModStruct& b = a.AddNew();
        // Both shipments used with this helper that exist are of branch 000001, so the branch is
        // fixed and only the shipment number is a parameter.
        b.strCodAgeCargo = QStringLiteral("000001");
        b.strCodAgeOri = QStringLiteral("000001");
        b.strAlbaran = QLatin1String(albaran);
        b.strBul = QLatin1String(bul);
        b.strRef = QLatin1String(ref);
        b.boElimBul = elim;
    }
    return a;
}

// The shipment's parcels as "bul=ref" and its I_DOC, I_PAQ and I_BUL.
std::pair<QStringList, QList<int>> bultosGuardados(ServerTestClient& client, const char* albaran)
{
    // Names and values are paired by position: the two lists have to keep the same order and
    // length. Both requests reuse them, since parcels and shipment share this key.
    const QStringList clave{QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN")};
    const QList<core::Variant> valores{QStringLiteral("000001"), QStringLiteral("000001"), QString::fromLatin1(albaran)};
    TablaStructArray peticion;
    // The two tables are asked for in one call, so the parcels and the counters compared by the
    // tests come from the same answer.
    peticion.AddValue(std::make_unique<TablaStruct>(servertest::request(QStringLiteral("ENV_BULTOS"), clave, valores)));
    peticion.AddValue(std::make_unique<TablaStruct>(servertest::request(QStringLiteral("ENVIOS"), clave, valores)));
    const std::optional<QByteArray> stream = client.mantenimientos->GetDataTablas(peticion);
    std::unique_ptr<dataset::MemTable> bultos = servertest::loadTable(stream, QStringLiteral("ENV_BULTOS"));
    QStringList filas;
    // Collects the rows in the order the server sends them, and the tests compare the list as it
    // is. A shipment without parcels gives an empty list.
    for (bultos->first(); !bultos->eof(); bultos->next())
        filas.append(bultos->value(QStringLiteral("V_BUL")).toString() + u'=' + bultos->value(QStringLiteral("V_REF")).toString());
    // The counters are taken from the row the loaded table stands on, without a loop, because the
    // full key matches one shipment.
    const std::unique_ptr<dataset::MemTable> envio = servertest::loadTable(stream, QStringLiteral("ENVIOS"));
    return {filas, {envio->value(QStringLiteral("I_DOC")).toInt(), envio->value(QStringLiteral("I_PAQ")).toInt(),
                    envio->value(QStringLiteral("I_BUL")).toInt()}};
}

} // namespace

TEST(MantenimientosServiceTest, ModificaEnvBultosChangesAndDeletesParcelsAndRecountsTheShipment)
{
    testsupport::VeldaServer::Options options;
    options.seed = bultosSeed();
    VeldaServer server(options);
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));
    int codigo = -1, doc = -1, paq = -1;
    // Deletes 001 and 003 and gives 002 a new reference, in one call. Of the three parcels one is
    // left, and it counts as the document: 1 document and 0 packages, where the seed had 1 and 2.
    client.mantenimientos->ModificaEnvBultos(bultosCambios("0000000104", {{"001", "", true}, {"003", "", true}, {"002", "Nueva", false}}),
                                             codigo, doc, paq);
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(doc, 1);
    EXPECT_EQ(paq, 0);
    // The answered counts could be right while the stored ones are not, so the shipment's own row
    // is read back: 1 document, 0 packages, 1 parcel in all.
    const auto [filas, cuentas] = bultosGuardados(client, "0000000104");
    EXPECT_EQ(filas, QStringList{QStringLiteral("002=Nueva")});
    EXPECT_EQ(cuentas, (QList<int>{1, 0, 1}));
    QStringList notas;
    // Only the entries of this method are kept, whatever else the client's calls left in the log.
    // Comparing the whole list also proves that the change was logged once.
    for (const auto& e : server.callLog())
        if (e.method == u"ModificaEnvBultos")
            notas.append(e.detail);
    // Changes are separated by bars and their fields by semicolons: parcel, reference, a field
    // left empty here, and 1 for a deletion or 0 for an edit. They stand in the order sent.
    EXPECT_EQ(notas, QStringList{QStringLiteral("001;;;1|003;;;1|002;Nueva;;0")});
}

TEST(MantenimientosServiceTest, ModificaEnvBultosRefusesWithoutChangingAnything)
{
    testsupport::VeldaServer::Options options;
    options.seed = bultosSeed();
    VeldaServer server(options);
    // One refused change, always to parcel 002; elimina makes it a deletion instead of a new
    // reference.
    struct Caso {
        bool cliente;
        const char* albaran;
        bool elimina;
        int codigo;
        const char* porque;
    };
    // The customer is refused on a shipment that is its own, so the reason is the kind of session
    // and not visibility. The last row is a deletion because the day limit concerns deletions, as
    // the permission test shows for the same shipment.
    const Caso casos[] = {
        {true, "0000000104", false, 1, "customers only read parcels"},
        {false, "0000009999", false, 1, "no such shipment"},
        {false, "0000000103", true, 2, "a deletion older than the days allowed"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        ServerTestClient client(server);
        ASSERT_TRUE(c.cliente ? client.loginCustomer(QStringLiteral("000001"), QStringLiteral("CLI1"), QStringLiteral("c"))
                              : client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));
        int codigo = -1, doc = -1, paq = -1;
        client.mantenimientos->ModificaEnvBultos(bultosCambios(c.albaran, {{"002", "X", c.elimina}}), codigo, doc, paq);
        EXPECT_EQ(codigo, c.codigo);
    }
    // The stored parcels are checked after the loop, with a branch user's session, because that
    // user sees both shipments. Any "X" written by one of the rows would show up as the reference
    // of 002.
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));
    for (const char* albaran : {"0000000104", "0000000103"})
        EXPECT_EQ(bultosGuardados(client, albaran).first,
                  (QStringList{QStringLiteral("001=R001"), QStringLiteral("002=R002"), QStringLiteral("003=R003")}));
    // A parcel that is not there fails the whole call.
    int codigo = -1, doc = -1, paq = -1;
    // The first change is valid and the second names a parcel that does not exist. The order is
    // the point: by the time 009 fails, 001 may already have been handled.
    EXPECT_EQ(servertest::serverException([&] {
        client.mantenimientos->ModificaEnvBultos(bultosCambios("0000000104", {{"001", "", true}, {"009", "", true}}), codigo, doc, paq);
    }), QStringLiteral("ServerError"));
    // Three parcels are left, so the deletion of 001 did not survive the failure of 009: the call
    // takes effect as a whole or not at all.
    EXPECT_EQ(bultosGuardados(client, "0000000104").first.size(), 3);
}

namespace {

// The test seed with branches 000003 (of CR0001), 000004 and 000005 (of CR0002, a route of the
// latter's own), a regional centre's administrator of several branches, and the profiles' rights
// on the window "Acceso a histórico": the administrator's "LE", the regional centre's "SA", the
// customer's "SL" on its own menu's entry and the department's on the branch users'.
VeldaServer::Options cambioSesionOptions(const QString& database)
{
    // Extends the shared seed instead of replacing it, so the users and routes the other tests
    // rely on keep their values here.
    VeldaServer::Options o = servertest::seeded();
    o.seed += QStringLiteral("row\tAGENCIAS\tV_COD=000003\tV_NOM=Tercera\tV_COD_CR=CR0001\tB_PROPIA=1\n"
                             "row\tAGENCIAS\tV_COD=000004\tV_NOM=Cuarta\tV_COD_CR=CR0002\tB_PROPIA=1\n"
                             "row\tAGENCIAS\tV_COD=000005\tV_NOM=Quinta\tV_COD_CR=CR0002\tB_PROPIA=1\n"
                             "row\tRUTAS_DIARIAS\tV_COD_AGE=000005\tV_COD_RUTA=R05\tD_FECHA=2024-01-16T00:00:00"
                             "\tV_COD_AGE_ORI=000005\tV_COD_AGE_DES=000005\n"
                             "login\tcrm\tkind=user\tcod=ADMCRM\tpass=x\tage=000001\ttipo=2\tmultidel=1\n"
                             "right\tadm\tmenu=bbtnAccHistoricoAge\ttipo=LE\n"
                             "right\tcr\tmenu=bbtnAccHistoricoAge\ttipo=SA\n"
                             "right\tc1\tmenu=bbtnAccHistoricoCli\ttipo=SL\n"
                             "right\td1\tmenu=bbtnAccHistoricoAge\ttipo=LE\n");
    // The file name comes from the caller, which needs it to dump the database before and after a
    // call.
    o.arguments = {QStringLiteral("--database"), database};
    return o;
}

// The kinds of session for the tests that change a session. CentroMulti differs from Centro in
// that its user may work for several branches.
enum class Sesion { Usuario, Centro, CentroMulti, Admin, Cliente, Departamento };

// The switch has no default, so a compiler that warns about missing enumerators points here when a
// kind is added.
bool entraComo(ServerTestClient& client, Sesion sesion)
{
    switch (sesion) {
    case Sesion::Usuario: return client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto"));
    case Sesion::Centro: return client.loginSimple(QStringLiteral("ADMCR"), QStringLiteral("x"));
    case Sesion::CentroMulti: return client.loginSimple(QStringLiteral("ADMCRM"), QStringLiteral("x"));
    case Sesion::Admin: return client.loginSimple(QStringLiteral("ADM"), QStringLiteral("x"));
    case Sesion::Cliente: return client.loginCustomer(QStringLiteral("000001"), QStringLiteral("CLI1"), QStringLiteral("c"));
    case Sesion::Departamento:
        return client.loginDepartment(QStringLiteral("000001"), QStringLiteral("CLI1"), QStringLiteral("DEP1"), QStringLiteral("d"));
    }
    // Reached only by a value outside the enumeration; the callers assert the result, so such a
    // value stops the test.
    return false;
}

// The daily routes the session reads: a branch's are those of its platforms and its own.
int rutasLeidas(ServerTestClient& client)
{
    // No filter is sent, so the count depends only on what the session may see. That makes it a
    // simple probe for the branch the server currently holds for the session.
    return servertest::loadTable(client.mantenimientos->GetData(servertest::strings({QStringLiteral("RUTAS_DIARIAS")}), std::nullopt),
                                 QStringLiteral("RUTAS_DIARIAS"))
        ->recordCount();
}

} // namespace

// A user of several branches moves the session to a known branch of the centre it names, as a
// branch user of another branch than its own; an unknown branch, another centre's pair, a user of
// one branch or a customer are refused, the session and the database as they were.
TEST(MantenimientosServiceTest, CambiaAgenciaMultidelMovesTheSessionOnlyToAKnownBranchItMayActFor)
{
    // Declared before the server so that the directory outlives it: the server is destroyed first,
    // and the database file's directory after it.
    testsupport::TempDir dir;
    const QString database = dir.file(QStringLiteral("sesion.db"));
    VeldaServer server(cambioSesionOptions(database));
    // The route counts tell the branches apart: for USU1, 000001 reads 2 routes, 000003 reads 3
    // and 000004 none. A refused move must therefore still read 2, and a move that went through by
    // mistake would show another number.
    const struct {
        const char* what;
        Sesion sesion;
        const char* branch;
        const char* centre;
        bool moved;
        int routes; // the daily routes read after: 000003 is a platform of all but R05
        // Needed for the rows that return home. Without a first move the session would already be
        // in 000001, and a call that did nothing would look like a success.
        bool away = false; // first moved to 000004
    } cases[] = {
        {"a user of several branches, to a branch of its centre", Sesion::Usuario, "000003", "CR0001", true, 3},
        {"a user of several branches, back to its own", Sesion::Usuario, "000001", "CR0001", true, 2, true},
        {"a user of several branches, to another centre's branch", Sesion::Usuario, "000004", "CR0002", true, 0},
        {"a user of several branches, to a branch that does not exist", Sesion::Usuario, "999999", "CR0001", false, 2},
        {"a user of several branches, to an empty branch", Sesion::Usuario, "", "", false, 2},
        {"a user of several branches, naming another centre than the branch's", Sesion::Usuario, "000003", "CR0002", false, 2},
        {"a user of one branch, to another", Sesion::Centro, "000003", "CR0001", false, 3},
        {"a centre's administrator, to another centre's branch, not that centre's", Sesion::CentroMulti, "000004", "CR0002", true, 0},
        {"a centre's administrator, back to its own branch and centre", Sesion::CentroMulti, "000001", "CR0001", true, 3, true},
        {"a customer", Sesion::Cliente, "000001", "CR0001", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ServerTestClient client(server);
        ASSERT_TRUE(entraComo(client, c.sesion));
        // Routes are the probe for staff sessions only; for a customer the test relies on the
        // exception and the database dump.
        const bool staff = c.sesion != Sesion::Cliente;
        if (c.away)
            client.mantenimientos->CambiaAgenciaMultidel(QStringLiteral("000004"), QStringLiteral("CR0002"));
        // Taken after the move away, so it describes the session exactly as the call under test
        // finds it.
        const int before = staff ? rutasLeidas(client) : 0;
        // The dump comes right before the call, so whatever the login or the reads may have
        // written is already in it and cannot be blamed on the move.
        const QString dump = testsupport::storedDump(database);
        const QString error = servertest::serverException(
            [&] { client.mantenimientos->CambiaAgenciaMultidel(QString::fromLatin1(c.branch), QString::fromLatin1(c.centre)); });
        EXPECT_EQ(error, c.moved ? QString() : QStringLiteral("ServerError"));
        // Holds for accepted moves as well: the branch is changed in the session alone, and
        // nothing is stored.
        EXPECT_EQ(testsupport::storedDump(database), dump);
        if (!staff)
            continue;
        EXPECT_EQ(rutasLeidas(client), c.routes);
        // For a refused move the count before must equal the count after. For an accepted one the
        // value is compared with itself, since the earlier branch has its own number of routes.
        EXPECT_EQ(before, c.moved ? before : c.routes);
    }

    // A silent login goes on in a known branch it may act for, of the centre the database gives.
    ServerTestClient again(server);
    QString version;
    // The login succeeds in all three rows; only the branch it lands in differs. 000003 with its
    // own centre reads 3 routes, while an unknown branch, or 000003 paired with CR0002, leaves the
    // user in its own branch with 2.
    for (const auto& [branch, centre, routes] : {std::tuple{"000003", "CR0001", 3}, std::tuple{"999999", "CR0001", 2},
                                                 std::tuple{"000003", "CR0002", 2}}) {
        SCOPED_TRACE(branch);
        ASSERT_TRUE(again.login->LoginSimple(QStringLiteral("USU1"), QStringLiteral("secreto"), QStringLiteral("CLIENT"),
                                             QStringLiteral("ACTUAL"), QStringLiteral("ACTUAL"), false, QString::fromLatin1(branch),
                                             QString::fromLatin1(centre), version));
        EXPECT_EQ(rutasLeidas(again), routes);
        // Each round needs a session opened by its own login. The same user logging in on a live
        // session would keep that session, and with it possibly the branch of the round before.
        again.mantenimientos->Logout(QString(), QString());
    }
}

// Only a session whose profile gives its own menu's "Acceso a histórico" a right other than "SA"
// changes its database, by the method or by a silent login on a historical one.
TEST(MantenimientosServiceTest, CambiaBDHistoricoIsForTheSessionsWhoseProfileGivesTheHistoricalWindow)
{
    testsupport::TempDir dir;
    const QString database = dir.file(QStringLiteral("historico.db"));
    VeldaServer server(cambioSesionOptions(database));
    // changes is the expectation for both ways to a historical database, the method call and the
    // silent login.
    const struct {
        const char* what;
        Sesion sesion;
        bool changes;
    } cases[] = {
        {"an administrator with \"LE\"", Sesion::Admin, true},
        {"a customer with \"SL\" on its menu's entry", Sesion::Cliente, true},
        {"a branch user without the window", Sesion::Usuario, false},
        {"a regional centre with \"SA\"", Sesion::Centro, false},
        {"a department with the branch users' entry alone", Sesion::Departamento, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ServerTestClient client(server);
        ASSERT_TRUE(entraComo(client, c.sesion));
        // Compared after the call to show that changing the session's database writes nothing to
        // this one, whether accepted or refused.
        const QString dump = testsupport::storedDump(database);
        const QString error =
            servertest::serverException([&] { client.mantenimientos->CambiaBDHistorico(QStringLiteral("LIQ2013A"), QStringLiteral("SRVH1")); });
        EXPECT_EQ(error, c.changes ? QString() : QStringLiteral("ServerError"));
        EXPECT_EQ(testsupport::storedDump(database), dump);
        // The session's database, as the historical state's call notes it.
        server.clearCallLog();
        int codError = 0;
        // The exception and codError are ignored on purpose: whether the state can be added does
        // not matter here, only the database that the log entry names for the session.
        servertest::serverException([&] {
            client.mantenimientos->AddEstadoEnvBDHist(QStringLiteral("000001"), QStringLiteral("000001"), QStringLiteral("0000000001"),
                                                      QStringLiteral("ENT"), codError);
        });
        const QList<VeldaServer::CallLogEntry> log = server.callLog();
        // Stops the test before last() is called, which must not be used on an empty list.
        ASSERT_FALSE(log.isEmpty());
        // An accepted change ends the entry with LIQ2013A; a refused one still ends it with
        // ACTUAL, so the session stayed on its database.
        EXPECT_TRUE(log.last().detail.endsWith(c.changes ? u";LIQ2013A" : u";ACTUAL")) << log.last().detail.toStdString();

        // A second client asks for the historical database directly at login, so the result does
        // not depend on the change made in the first client's session.
        ServerTestClient silent(server);
        QString version;
        const QString bd = QStringLiteral("LIQ2013A"), srv = QStringLiteral("SRVH1");
        bool historical = false;
        // Customers and departments have login methods of their own; the three kinds of staff
        // share LoginSimple and differ only in user and password.
        switch (c.sesion) {
        case Sesion::Cliente:
            historical = silent.login->LoginCliSimple(QStringLiteral("000001"), QStringLiteral("CLI1"), QStringLiteral("c"), bd, srv, version);
            break;
        case Sesion::Departamento:
            historical = silent.login->LoginDepSimple(QStringLiteral("000001"), QStringLiteral("CLI1"), QStringLiteral("DEP1"),
                                                      QStringLiteral("d"), bd, srv, version);
            break;
        default: {
            // Both strings have to name the same user: USU1 goes with "secreto", while ADM and
            // ADMCR both use "x".
            const QString user = c.sesion == Sesion::Admin ? QStringLiteral("ADM") : c.sesion == Sesion::Centro ? QStringLiteral("ADMCR") : QStringLiteral("USU1");
            const QString password = c.sesion == Sesion::Usuario ? QStringLiteral("secreto") : QStringLiteral("x");
            historical = silent.login->LoginSimple(user, password, QStringLiteral("CLIENT"), bd, srv, false, QString(), QString(), version);
        }
        }
        // Without the right the login fails altogether instead of falling back to the current
        // database. This differs from an unknown branch, where the silent login succeeds in the
        // user's own.
        EXPECT_EQ(historical, c.changes) << "a silent login on the historical database";
    }
}
