// The day's platform routes and their vehicles on the demo: who reads which routes by the list's
// fragments, and the vehicles' billing code and cost kept from the users without "AdmRutas".
#include "tests/support/ServerTestClient.h"

#include "platform/core/DateTime.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>

#include <memory>

using dataset::ChangeStatus;
using dataset::ChangeType;
using dataset::Field;
using dataset::FieldType;
using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;
using namespace Qt::Literals::StringLiterals;

namespace {

// Built on the first call and shared by the tests of this suite, so what one writes remains for
// the next. They keep apart by route: the billing test writes vehicles of R02, the platforms' test
// those of R03, and the list test only reads.
VeldaServer& rutasDiariasServer()
{
    static VeldaServer server(servertest::demoWithLookups());
    return server;
}

// The day as a typed value, for parameters and delta keys. rutasDiariasLiteral gives the same day
// as text for the fragments, and the two must use the same offset to speak of the same routes.
core::Variant rutasDiariasDia(int offset = 0)
{
    return core::DateTime::fromDate(QDate::currentDate().addDays(offset));
}

QString rutasDiariasLiteral(int offset = 0)
{
    return QDate::currentDate().addDays(offset).toString(u"yyyyMMdd"_s);
}

// Reads the vehicles of one route and day as the given session sees them: the same call returns
// different billing codes and costs for different logins, which the tests below depend on.
std::unique_ptr<dataset::MemTable> vehiculos(ServerTestClient& c, const QString& ruta, int offset = 0)
{
    remoting::StringArray names;
    names.AddValue(s("RUTAS_VEHICULO_DIARIAS"));
    remoting::TableRequestInfoArray requests;
    // The request belongs to the table name added above it: one name, one request, in the same
    // order.
    remoting::TableRequestInfo& info = requests.AddNew();
    info.MaxRecords = -1;
    // ruta is wrapped in core::Variant so that both pairs have the same type; otherwise the type
    // of the braced list could not be deduced.
    for (const auto& [name, value] : {std::pair{s("D_FECHA"), rutasDiariasDia(offset)}, std::pair{s("V_COD_RUTA"), core::Variant(ruta)}}) {
        remoting::DataParameter& p = info.Parameters->AddNew();
        p.Name = name;
        p.Value = value;
    }
    return servertest::loadTable(c.mantenimientos->GetData(names, requests), s("RUTAS_VEHICULO_DIARIAS"));
}

// Sends the delta as a stream and reads back a result per change. A refused vehicle shows as a
// status other than Resolved, so callers have to look at it and must not wait for an exception.
QList<dataset::ChangeResult> graba(ServerTestClient& c, const dataset::Delta& delta)
{
    return dataset::TableStream::readResults(*c.mantenimientos->UpdateData(dataset::TableStream::writeDelta(delta)));
}

// A delta of the vehicles table on the columns a platform fills, keyed as the client keys them.
dataset::Delta deltaVehiculos(ChangeType type, const QString& ruta, int id, const QList<core::Variant>& antes, const QList<core::Variant>& despues)
{
    dataset::Delta delta;
    delta.tableName = s("RUTAS_VEHICULO_DIARIAS");
    // The order of the fields is the order of the values: three keys first, then plate, billing
    // code, cost and doubling. Callers pass only the last four, in this order, since the keys are
    // put in front below.
    delta.fields = {Field(s("D_FECHA"), FieldType::DateTime, 0, dataset::FieldFlag::Key),
                    Field(s("V_COD_RUTA"), FieldType::String, 10, dataset::FieldFlag::Key),
                    Field(s("I_ID"), FieldType::Integer, 0, dataset::FieldFlag::Key),
                    Field(s("V_MATRICULA"), FieldType::String, 15),
                    Field(s("V_COD_FACTU"), FieldType::String, 15),
                    Field(s("F_COSTE"), FieldType::Float),
                    Field(s("B_DOBLAJE"), FieldType::Boolean)};
    dataset::DeltaChange change;
    change.id = 1;
    change.type = type;
    // An insert has no earlier row, so it passes antes empty and oldValues stays empty. Otherwise
    // the old values repeat the same keys as the new ones, always with today's date.
    if (!antes.isEmpty())
        change.oldValues = QList<core::Variant>{rutasDiariasDia(), ruta, id} + antes;
    change.newValues = QList<core::Variant>{rutasDiariasDia(), ruta, id} + despues;
    delta.changes = {change};
    return delta;
}

} // namespace

TEST(RutasDiariasTest, EachLoginReadsTheRoutesOfItsPlatformsThroughTheListsFragments)
{
    const QString hoy = u" where RD.D_FECHA = '"_s + rutasDiariasLiteral() + u'\'';
    // Seen together the cases place the routes: R01 and R03 leave from 000012 and R02 arrives
    // there. That is why NOR01, asking for that origin, gets R01 and R03 without R02, while CON01
    // gets R01 alone from the same fragment.
    const struct {
        const char* what;
        const char* login;
        QString fragment;
        QStringList rutas;
    } cases[] = {
        {"a platform, both sides", "SUR01", hoy + u" and (R.V_COD_AGE_ORI = '000012' or R.V_COD_AGE_DES = '000012')"_s,
         {s("R01"), s("R02"), s("R03")}},
        {"a platform, departures", "SUR01", hoy + u" and R.V_COD_AGE_ORI = '000012'"_s, {s("R01"), s("R03")}},
        {"a platform, arrivals", "SUR01", hoy + u" and R.V_COD_AGE_DES = '000012'"_s, {s("R02")}},
        {"a platform, yesterday", "SUR01", u" where RD.D_FECHA = '"_s + rutasDiariasLiteral(-1) + u"' and R.V_COD_AGE_ORI = '000012'"_s,
         {s("R01")}},
        {"an administrator at a branch that is no platform", "ADM01", hoy, {s("R01"), s("R02"), s("R03")}},
        {"a branch that is neither platform", "DEMO", hoy + u" and (R.V_COD_AGE_ORI = '000001' or R.V_COD_AGE_DES = '000001')"_s, {}},
        {"the other platform asking for another's routes", "NOR01", hoy + u" and R.V_COD_AGE_ORI = '000012'"_s, {s("R01"), s("R03")}},
        {"a branch asking for a platform's routes: only its own day's distribution route", "CON01",
         hoy + u" and R.V_COD_AGE_ORI = '000012'"_s, {s("R01")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new client for each case, because each one logs in as someone else; the server behind
        // them is the same.
        ServerTestClient client(rutasDiariasServer());
        ASSERT_TRUE(client.loginSimple(QString::fromLatin1(c.login), s("demo")));
        const auto rows = servertest::loadTable(
            client.mantenimientos->TraeRegAddSQL(s("RUTAS_DIARIAS"), servertest::strings({}), servertest::variants({}), c.fragment), s("RUTAS_DIARIAS"));
        // Compares the order of the rows as well as their codes. An empty expected list is a valid
        // outcome: the query succeeds and returns no routes.
        EXPECT_EQ(servertest::column(*rows, s("V_COD_RUTA")), c.rutas);
        // Only the cases that return R01 check its joined name and destination; the arrivals case
        // and the empty one skip this.
        if (rows->locate(s("V_COD_RUTA"), s("R01"))) {
            EXPECT_EQ(rows->value(s("V_NOM_ORI")).toString(), u"Agencia Sur"_s);
            EXPECT_EQ(rows->value(s("V_COD_AGE_DES")).toString(), u"000002"_s);
        }
    }
}

TEST(RutasDiariasTest, TheBillingCodeAndCostAreKeptFromThePlatformsWithoutTheRight)
{
    // Two sessions take part throughout: SUR01 makes the restricted reads and writes, and the
    // administrator reads what was really stored. Reading back as SUR01 would show a blank cost
    // whether or not it had been overwritten.
    ServerTestClient admin(rutasDiariasServer());
    ASSERT_TRUE(admin.loginSimple(s("ADM01"), s("demo")));
    ServerTestClient sur(rutasDiariasServer());
    ASSERT_TRUE(sur.loginSimple(s("SUR01"), s("demo")));

    auto propios = vehiculos(sur, s("R02"));
    // Exactly one vehicle is needed at this point: the values are read without locating a row. The
    // insert further down gives R02 a second one.
    ASSERT_EQ(propios->recordCount(), 1);
    EXPECT_TRUE(propios->value(s("V_COD_FACTU")).isNull());
    EXPECT_DOUBLE_EQ(propios->value(s("F_COSTE")).toDouble(), 0) << "read as the client's default";
    EXPECT_EQ(propios->value(s("V_MATRICULA")).toString(), u"9012DFG"_s);
    auto todos = vehiculos(admin, s("R02"));
    EXPECT_EQ(todos->value(s("V_COD_FACTU")).toString(), u"FAC-R02"_s);
    EXPECT_DOUBLE_EQ(todos->value(s("F_COSTE")).toDouble(), 180);

    // The platform's update sends what it read and what it typed: its other columns change, the cost stays.
    auto results = graba(sur, deltaVehiculos(ChangeType::Update, s("R02"), 3, {s("9012DFG"), core::Variant::null(), 0.0, false},
                                             {s("0000XYZ"), s("MIO"), 999.0, false}));
    ASSERT_EQ(results.size(), 1);
    // The old values sent were a null code and a cost of 0, as SUR01 had read them, while the
    // stored ones are FAC-R02 and 180. The change must resolve all the same, without being taken
    // for a conflict on those two columns.
    EXPECT_EQ(results[0].status, ChangeStatus::Resolved) << results[0].message.toStdString();
    todos = vehiculos(admin, s("R02"));
    // The plate is the one typed, while "MIO" and 999 were dropped without refusing the rest of
    // the change.
    EXPECT_EQ(todos->value(s("V_MATRICULA")).toString(), u"0000XYZ"_s);
    EXPECT_EQ(todos->value(s("V_COD_FACTU")).toString(), u"FAC-R02"_s);
    EXPECT_DOUBLE_EQ(todos->value(s("F_COSTE")).toDouble(), 180);

    // A doubling vehicle it adds gets its number from the server and no cost.
    results = graba(sur, deltaVehiculos(ChangeType::Insert, s("R02"), -1, {}, {s("1111AAA"), s("MIO"), 55.0, true}));
    ASSERT_EQ(results.size(), 1);
    ASSERT_EQ(results[0].status, ChangeStatus::Resolved) << results[0].message.toStdString();
    // The insert was sent with I_ID -1 and the real number comes back among the result's server
    // values. If it were missing, numero would stay 0 and the check against 5 would fail.
    int numero = 0;
    for (const dataset::FieldValue& v : results[0].serverValues)
        if (v.fieldName == u"I_ID")
            numero = v.value.toInt();
    EXPECT_GT(numero, 5) << "after the demo's vehicles";
    todos = vehiculos(admin, s("R02"));
    // R02 now has more than one vehicle, so the new one is located by its number before its
    // columns are read.
    ASSERT_TRUE(todos->locate(s("I_ID"), numero));
    // Read by the administrator, so the null code and zero cost are what was stored, although
    // "MIO" and 55 were sent.
    EXPECT_TRUE(todos->value(s("V_COD_FACTU")).isNull());
    EXPECT_DOUBLE_EQ(todos->value(s("F_COSTE")).toDouble(), 0);

    // The administrator, who has the right, writes them.
    results = graba(admin, deltaVehiculos(ChangeType::Update, s("R02"), numero, {s("1111AAA"), core::Variant::null(), 0.0, true},
                                          {s("1111AAA"), s("FAC-D"), 75.5, true}));
    // value(0) returns a default result if the list is empty, where an index would read out of
    // range.
    EXPECT_EQ(results.value(0).status, ChangeStatus::Resolved) << results.value(0).message.toStdString();
    todos = vehiculos(admin, s("R02"));
    ASSERT_TRUE(todos->locate(s("I_ID"), numero));
    EXPECT_EQ(todos->value(s("V_COD_FACTU")).toString(), u"FAC-D"_s);
    EXPECT_DOUBLE_EQ(todos->value(s("F_COSTE")).toDouble(), 75.5);
}

TEST(RutasDiariasTest, OnlyThePlatformsOfARouteWriteItsVehicles)
{
    // The vehicle of R03 passes through the four cases in turn: the first two must leave it as it
    // was, and each of the last two replaces its plate.
    const struct {
        const char* what;
        const char* login;
        bool stored;
    } cases[] = {
        {"a branch that is neither platform", "DEMO", false},
        {"a branch clerk elsewhere", "CON01", false},
        {"the destination platform", "NOR01", true},
        {"the origin platform", "SUR01", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ServerTestClient client(rutasDiariasServer());
        ASSERT_TRUE(client.loginSimple(QString::fromLatin1(c.login), s("demo")));
        ServerTestClient admin(rutasDiariasServer());
        ASSERT_TRUE(admin.loginSimple(s("ADM01"), s("demo")));
        // Read anew in each case, because an earlier one may have changed the plate and the update
        // must send the current one as its old value. The administrator reads it, so it does not
        // depend on what the tested login may see.
        const QString antes = vehiculos(admin, s("R03"))->value(s("V_MATRICULA")).toString();
        // The plate derives from the login, NOR01 giving NOR0XYZ and SUR01 giving SUR0XYZ, so each
        // write is distinct from the one before.
        const QString matricula = QString::fromLatin1(c.login).left(4) + u"XYZ"_s;
        const auto results = graba(client, deltaVehiculos(ChangeType::Update, s("R03"), 4, {antes, core::Variant::null(), 0.0, false},
                                                          {matricula, core::Variant::null(), 0.0, false}));
        ASSERT_EQ(results.size(), 1);
        EXPECT_EQ(results[0].status == ChangeStatus::Resolved, c.stored) << results[0].message.toStdString();
        // Checks the stored row besides the status: a refusal must leave the plate as antes, and
        // an accepted change must really be written.
        EXPECT_EQ(vehiculos(admin, s("R03"))->value(s("V_MATRICULA")).toString(), c.stored ? matricula : antes);
    }
}
