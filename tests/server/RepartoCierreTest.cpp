// The delivery closing on the stand-in over HTTP, on the demo's day: the couriers' totals and the
// shipments pending closing by the window's JSON filters, under the session's branch.
#include "tests/support/ServerTestClient.h"

#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "tests/support/Utf8.h"

#include <QtCore/QDate>
#include <QtCore/QHash>

#include <gtest/gtest.h>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// Holds the three streams of one InfCierreReparto answer, each parsed into its own table. The
// tables are owned here, so a Cierre can be moved but not copied, and a table has to be moved out
// to outlive it.
struct Cierre {
    std::unique_ptr<dataset::MemTable> repartidores, pendientes, informe;
};

// GoogleTest builds a new fixture for each test, so marks and closings made by one test are not
// there in the next. No session is opened here: a test logs in before it calls the helpers.
class CierreRepartoTest : public ::testing::Test {
protected:
    // The answer depends on the session of the client passed in, not on the filters alone. A
    // server exception is left to pass through, which the tests of refused filters rely on.
    Cierre fetch(ServerTestClient& c, const char* json)
    {
        std::optional<QByteArray> rep, pen, inf;
        c.consultas->InfCierreReparto(QString::fromUtf8(json), rep, pen, inf);
        return {servertest::loadTable(rep, s("INF_CIERRE_REPARTO")), servertest::loadTable(pen, s("INF_CIERRE_REPARTO_PENDIENTES")),
                servertest::loadTable(inf, s("INF_CIERRE_REPARTO_PENDIENTES_REPORT"))};
    }
    // The closing's demo shipments (0000000951 to 0000000953) among the pending rows.
    static QStringList notas(dataset::MemTable& t)
    {
        QStringList out;
        // The nine-character prefix keeps the demo shipments apart from the ones seeded below:
        // 0000000951 gives "951", while 0000009501 begins with 000000950 and is skipped.
        for (const QString& n : servertest::column(t, s("V_ALBARAN")))
            if (n.startsWith(u"000000095"))
                out.append(n.right(3));
        return out;
    }

    // A procedure's outputs by name.
    static QHash<QString, core::Variant> run(ServerTestClient& c, const char* procedure, const QList<std::pair<QString, core::Variant>>& inputs)
    {
        // Errors reach the caller in two ways: a refusal by the procedure is a code among the
        // outputs, while a request the server rejects is thrown from this call.
        std::optional<remoting::DataParameterArray> outputs;
        c.mantenimientos->ExecuteCommandEx(QLatin1String(procedure), servertest::parameters(inputs), outputs);
        QHash<QString, core::Variant> out;
        // With no outputs the hash stays empty, and reading a name it lacks gives a default
        // Variant instead of a failure. A check on an output is thus only as strong as the value
        // it expects.
        for (int i = 0; outputs && i < outputs->Count(); ++i)
            out.insert(outputs->ItemAt(i)->Name, outputs->ItemAt(i)->Value);
        return out;
    }
    // Returns the procedure's code: 0 when the mark was made, another number when it was refused.
    // The user sent is deliberately not the one logged in, so that a stored mark shows which of
    // the two the server took.
    static int marca(ServerTestClient& c, const QString& courier, const QString& branch, int actualiza = 1)
    {
        return run(c, "PA_MARCA_REPARTIDOR_CERRADO",
                   {{s("vCodRep"), courier}, {s("vCodAge"), branch}, {s("vCodUsuGraba"), s("OTRO")}, {s("bActualiza"), actualiza}})
            .value(s("iCodErrorOut"))
            .toInt();
    }

    static VeldaServer::Options options()
    {
        // This runs while the server member is being initialised, so it can use no other member of
        // the fixture.
        VeldaServer::Options o = servertest::demoWithLookups();
        // Beside the demo: a shipment of the central branch to another branch, and one of the
        // central branch without a courier, each with its parcel; the northern clerk closes her
        // branch's round.
        o.seed = s("right\tdemonorte\tmenu=bbtnCierreReparto\ttipo=LE\n"
                   "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000009501\tD_FECHA=today\tV_COD_AGE_DES=000002"
                   "\tV_COD_REP=NRP01\tI_BUL=1\tB_ANULADO=0\n"
                   "row\tENV_BULTOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000009501\tV_BUL=001\n"
                   "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000009502\tD_FECHA=today\tV_COD_AGE_DES=000001"
                   "\tI_BUL=1\tB_ANULADO=0\n"
                   "row\tENV_BULTOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000009502\tV_BUL=001\n");
        return o;
    }
    // The keys go as plain text so that a test can send malformed ones. The user and branch are
    // fixed to the central ones whatever the session is, so a different answer for another clerk
    // comes from the session.
    static QHash<QString, core::Variant> cierra(ServerTestClient& c, const char* cargo, const char* albaran, const char* bulto)
    {
        return run(c, "PA_CIERRE_REPARTO",
                   {{s("vCodAgeCargo"), QString::fromLatin1(cargo)}, {s("vAlbaran"), QString::fromLatin1(albaran)}, {s("vBul"), QString::fromLatin1(bulto)},
                    {s("vCodUsu"), s("DEMO")}, {s("vCodAgeUsu"), s("000001")}});
    }
    // The pending row of a demo shipment, or none.
    std::unique_ptr<dataset::MemTable> pendiente(const char* albaran)
    {
        // Each call asks the server again, so the row shows the state after the latest closing.
        Cierre c = fetch(client, R"({"chbRep":true})");
        // The table is returned with its cursor still on the matching row, so the caller can read
        // values at once. Moving it out inside the loop is sound because the function returns
        // there. A null result means the shipment is not pending, and has to be ruled out before a
        // field is read.
        for (c.pendientes->first(); !c.pendientes->eof(); c.pendientes->next())
            if (c.pendientes->value(s("V_ALBARAN")).toString() == QLatin1String(albaran))
                return std::move(c.pendientes);
        return nullptr;
    }

    // The order of these two members matters: the client is built on a running server and is
    // destroyed before it.
    VeldaServer server{options()};
    ServerTestClient client{server};
};

TEST_F(CierreRepartoTest, TheCouriersTotalsCountTheirDeliveredShipmentsOfTheDay)
{
    ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
    Cierre c = fetch(client, R"({"chbRep":true,"chbVerAnteriores":false,"chlbRep_marcados":[],"chlbRep_desmarcados":[]})");
    // The branch's active couriers, the one on leave left out.
    EXPECT_EQ(servertest::column(*c.repartidores, s("V_COD_REP")), (QStringList{s("REP01"), s("REP02")}));
    // From here the rows are read by position: REP01, then REP02, as the column check above has
    // established.
    c.repartidores->first();
    EXPECT_EQ(c.repartidores->value(s("V_NOM_REP")).toString(), s("Repartidor Uno"));
    EXPECT_DOUBLE_EQ(c.repartidores->value(s("F_REEMBOLSO")).toDouble(), 40.0);
    EXPECT_EQ(c.repartidores->value(s("I_RETORNOS")).toInt(), 1);
    EXPECT_EQ(c.repartidores->value(s("I_ACUSES")).toInt(), 1);
    // The closing time stays empty until the courier is marked as closed; adding up the day's
    // totals does not mark anyone.
    EXPECT_TRUE(c.repartidores->value(s("D_FEC_HORA_CIERRE")).isEmpty());
    c.repartidores->next();
    // A courier with nothing to add up still has a row, with zeros, instead of dropping out of the
    // list.
    EXPECT_DOUBLE_EQ(c.repartidores->value(s("F_REEMBOLSO")).toDouble(), 0.0);
    EXPECT_EQ(c.repartidores->value(s("I_ACUSES")).toInt(), 0);
}

TEST_F(CierreRepartoTest, ThePendingShipmentsAreTheUndeliveredOnesWithTheParcelsTheCourierRead)
{
    ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
    Cierre c = fetch(client, R"({"chbRep":true,"chbVerAnteriores":false})");
    // 0000000952 was delivered: nothing to close.
    EXPECT_EQ(notas(*c.pendientes), (QStringList{s("951"), s("953")}));
    // The report lists the same shipments in the same order as the window; the two differ in their
    // columns.
    EXPECT_EQ(notas(*c.informe), notas(*c.pendientes));
    // The break leaves the cursor on shipment 0000000951 for the checks that follow. If the
    // shipment were absent the loop would end at eof, which the assertion after it catches before
    // a value is read.
    for (c.pendientes->first(); !c.pendientes->eof(); c.pendientes->next())
        if (c.pendientes->value(s("V_ALBARAN")).toString() == u"0000000951")
            break;
    ASSERT_FALSE(c.pendientes->eof());
    EXPECT_EQ(c.pendientes->value(s("V_COD_REP")).toString(), s("REP01"));
    EXPECT_EQ(c.pendientes->value(s("V_NOM")).toString(), s("Repartidor Uno"));
    // The shipment has three parcels and the courier read 001 and 002, so the traced count is 2
    // against a total of 3. Parcel 003 is the unread one that later tests bring back.
    EXPECT_EQ(c.pendientes->value(s("I_BUL")).toInt(), 3);
    EXPECT_EQ(c.pendientes->value(s("V_BUL_TRAZADOS")).toString(), s("001,002"));
    EXPECT_EQ(c.pendientes->value(s("I_BUL_TRAZADOS")).toInt(), 2);
    // Columns are looked up by their text, so this spelling has to match the one in the answer.
    EXPECT_EQ(c.pendientes->value(s("Total bultos cerardos")).toInt(), 0);
    EXPECT_EQ(c.pendientes->value(s("V_COD_TIPO_EST")).toString(), s("REP"));
    EXPECT_EQ(c.pendientes->value(s("V_DES_EST")).toString(), s("En reparto"));
    // The report's extra columns travel in the report's stream only.
    for (const char* extra : {"F_PESO_ORI", "V_DIR_ORI", "V_COD_AGE_DES"}) {
        SCOPED_TRACE(extra);
        EXPECT_FALSE(c.pendientes->hasField(QLatin1String(extra)));
        EXPECT_TRUE(c.informe->hasField(QLatin1String(extra)));
    }
    EXPECT_FALSE(c.informe->hasField(s("X_FINAL_")));
}

TEST_F(CierreRepartoTest, TheChosenCouriersNarrowBothListsUnlessAllAre)
{
    ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
    // The cases separate the flag from the list. With chbRep false only the marked couriers count,
    // so an empty list gives no rows at all; with chbRep true the same empty list gives every
    // active courier of the branch. The second case also shows that blanks around a code are
    // ignored and that the unmarked list may be left out.
    const struct {
        const char* json;
        QStringList couriers;
        QStringList pending;
    } cases[] = {
        {R"({"chbRep":false,"chlbRep_marcados":["REP02"],"chlbRep_desmarcados":["REP01"]})", {s("REP02")}, {s("953")}},
        {R"({"chbRep":false,"chlbRep_marcados":[" REP01 "]})", {s("REP01")}, {s("951")}},
        {R"({"chbRep":false,"chlbRep_marcados":[]})", {}, {}},
        {R"({"chbRep":true,"chlbRep_marcados":[]})", {s("REP01"), s("REP02")}, {s("951"), s("953")}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.json);
        Cierre c = fetch(client, k.json);
        // The same choice has to narrow all three tables: choosing REP02 leaves one courier and
        // shipment 953 in both the window's list and the report.
        EXPECT_EQ(servertest::column(*c.repartidores, s("V_COD_REP")), k.couriers);
        EXPECT_EQ(notas(*c.pendientes), k.pending);
        EXPECT_EQ(notas(*c.informe), k.pending);
    }
}

TEST_F(CierreRepartoTest, AnotherBranchSeesNoneOfTheCentralBranchsClosing)
{
    ASSERT_TRUE(client.loginUser(s("NOR01"), s("demo")).ok);
    // The filter is as wide as it gets, with all couriers and earlier days included, so the
    // central shipments can be missing only because of the session's branch.
    Cierre c = fetch(client, R"({"chbRep":true,"chbVerAnteriores":true})");
    EXPECT_EQ(servertest::column(*c.repartidores, s("V_COD_REP")), (QStringList{s("NRP01"), s("NRP02")}));
    EXPECT_EQ(notas(*c.pendientes), QStringList());
}

TEST_F(CierreRepartoTest, BadFiltersAndCustomersAreRefused)
{
    ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
    // In order: text that is not JSON, an array instead of an object, a flag sent as text, a list
    // sent as text, a code of seven characters, a number in the list and an empty code. The last
    // case has chbRep true, so the lists are checked even when they do not narrow anything.
    for (const char* bad : {"no json", "[]", R"({"chbRep":"si"})", R"({"chbRep":false,"chlbRep_marcados":"REP01"})",
                            R"({"chbRep":false,"chlbRep_marcados":["REP0001"]})", R"({"chbRep":false,"chlbRep_marcados":[7]})",
                            R"({"chbRep":true,"chlbRep_desmarcados":[""]})"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(servertest::serverException([&] { fetch(client, bad); }), u"ServerError");
    }
    // The customer has a session of its own on the same server and sends a filter that works for a
    // clerk, so the refusal comes from the kind of session.
    ServerTestClient customer{server};
    ASSERT_TRUE(customer.loginCustomer(s("000001"), s("00003"), s("demo")));
    EXPECT_EQ(servertest::serverException([&] { fetch(customer, R"({"chbRep":true})"); }), u"ServerError");
}

TEST_F(CierreRepartoTest, ACourierIsMarkedClosedOnceADayByItsOwnBranch)
{
    ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
    // Fetches anew on each call and reads the row the table opens on, without moving the cursor.
    // The filter therefore has to leave REP01 alone in the list.
    const auto cierre = [&] {
        Cierre c = fetch(client, R"({"chbRep":false,"chlbRep_marcados":["REP01"]})");
        return c.repartidores->value(s("D_FEC_HORA_CIERRE"));
    };
    // The empty value before the mark is what gives the later checks their meaning: the time seen
    // afterwards was set by this test.
    EXPECT_TRUE(cierre().isEmpty());
    EXPECT_EQ(marca(client, s("REP01"), s("000001")), 0);
    const core::Variant marcado = cierre();
    ASSERT_FALSE(marcado.isEmpty());
    EXPECT_EQ(marcado.toDateTime().date(), QDate::currentDate());
    // These cases run after REP01 has been marked, which the first one needs to get code 1. Code 2
    // covers a courier or branch that does not belong to the session's branch as well as an
    // unknown courier, and code 3 is the answer when bActualiza is 0.
    const struct {
        const char* courier;
        const char* branch;
        int actualiza;
        int code;
    } cases[] = {
        {"REP01", "000001", 1, 1}, // marked already
        {"NRP01", "000001", 1, 2}, // another branch's courier
        {"NRP01", "000002", 1, 2}, // another branch sent
        {"REP02", "000002", 1, 2},
        {"XXXXX", "000001", 1, 2},
        {"REP02", "000001", 0, 3},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.courier) + " " + k.branch);
        EXPECT_EQ(marca(client, QLatin1String(k.courier), QLatin1String(k.branch), k.actualiza), k.code);
    }
    // Another branch's clerk cannot mark the central branch's courier, nor a customer any.
    ServerTestClient norte{server};
    ASSERT_TRUE(norte.loginUser(s("NOR01"), s("demo")).ok);
    EXPECT_EQ(marca(norte, s("REP02"), s("000001")), 2);
    // This is the same courier and branch that gave the central clerk code 2, now accepted because
    // the session belongs to that branch.
    EXPECT_EQ(marca(norte, s("NRP01"), s("000002")), 0);
    ServerTestClient customer{server};
    ASSERT_TRUE(customer.loginCustomer(s("000001"), s("00003"), s("demo")));
    EXPECT_EQ(servertest::serverException([&] { marca(customer, s("REP02"), s("000001")); }), u"ServerError");
    // A code of seven characters is thrown back as an exception, unlike the unknown but well-sized
    // XXXXX, which gets a code.
    EXPECT_EQ(servertest::serverException([&] { marca(client, s("REP0002"), s("000001")); }), u"ServerError");
    // The mark is the session's branch's and user's.
    remoting::StringArray names;
    names.AddValue(s("REP_CIERRES_REPARTO"));
    remoting::TableRequestInfoArray requests;
    // One request goes with the one table name, left as AddNew creates it, so the narrowing of the
    // rows comes from the server.
    requests.AddNew();
    std::unique_ptr<dataset::MemTable> marcas =
        servertest::loadTable(client.mantenimientos->GetData(names, requests), s("REP_CIERRES_REPARTO"));
    // Three things show in this single row: the refused calls stored nothing, the northern mark on
    // NRP01 is not visible to the central branch, and the user stored is DEMO and not the OTRO
    // that was sent.
    EXPECT_EQ(servertest::column(*marcas, s("V_COD_REP")), QStringList{s("REP01")});
    EXPECT_EQ(servertest::column(*marcas, s("V_COD_USU")), QStringList{s("DEMO")});
}

TEST_F(CierreRepartoTest, AParcelBroughtBackGoesBackOnItsRouteOnce)
{
    ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
    // Parcel 003 is the one the courier had not read, so closing does not depend on an earlier
    // reading by the courier.
    QHash<QString, core::Variant> r = cierra(client, "000001", "0000000951", "003");
    EXPECT_EQ(r.value(s("iCodErrorOut")).toInt(), 0);
    EXPECT_FALSE(r.value(s("bCerradoOut")).toBool());
    EXPECT_FALSE(r.value(s("bEstacionarOut")).toBool());
    EXPECT_FALSE(r.value(s("bImprimeEtiquetaOut")).toBool());
    EXPECT_EQ(r.value(s("vCodRutaDisOut")).toString(), s("R01"));
    EXPECT_EQ(r.value(s("vDesRutaDisOut")).toString(), s("Ruta centro"));
    EXPECT_TRUE(r.value(s("vEstacionarOut")).isEmpty());
    std::unique_ptr<dataset::MemTable> fila = pendiente("0000000951");
    ASSERT_TRUE(fila);
    EXPECT_EQ(fila->value(s("Bultos cerrados")).toString(), s("003"));
    EXPECT_EQ(fila->value(s("Total bultos cerardos")).toInt(), 1);
    // One closed parcel of three does not change the shipment's state: it is still out for
    // delivery and still pending.
    EXPECT_EQ(fila->value(s("V_COD_TIPO_EST")).toString(), s("REP"));
    // Read again: closed already, still on its route.
    r = cierra(client, "000001", "0000000951", "003");
    EXPECT_EQ(r.value(s("iCodErrorOut")).toInt(), 0);
    EXPECT_TRUE(r.value(s("bCerradoOut")).toBool());
    EXPECT_EQ(r.value(s("vCodRutaDisOut")).toString(), s("R01"));
    // The second reading must not be added to the total, which stays at 1.
    EXPECT_EQ(pendiente("0000000951")->value(s("Total bultos cerardos")).toInt(), 1);
    // Its other parcels close it: it leaves the pending list.
    EXPECT_EQ(cierra(client, "000001", "0000000951", "001").value(s("iCodErrorOut")).toInt(), 0);
    // With 003 and 001 already in, this is the last of the three parcels. After it the lookup
    // finds no row and returns null.
    EXPECT_EQ(cierra(client, "000001", "0000000951", "002").value(s("iCodErrorOut")).toInt(), 0);
    EXPECT_FALSE(pendiente("0000000951"));
}

TEST_F(CierreRepartoTest, AParcelToDeliverOnALaterDayIsParkedUntilThen)
{
    ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
    const QHash<QString, core::Variant> r = cierra(client, "000001", "0000000953", "002");
    EXPECT_EQ(r.value(s("iCodErrorOut")).toInt(), 0);
    EXPECT_TRUE(r.value(s("bEstacionarOut")).toBool());
    // The date comes back as day-first text, not as a date value, so the expected value is
    // formatted in the same way.
    EXPECT_EQ(r.value(s("vEstacionarOut")).toString(), QDate::currentDate().addDays(2).toString(s("dd/MM/yyyy")));
    // Parking one parcel changes the state of the shipment but does not take it out of the pending
    // list.
    EXPECT_EQ(pendiente("0000000953")->value(s("V_COD_TIPO_EST")).toString(), s("EST"));
    EXPECT_EQ(pendiente("0000000953")->value(s("V_DES_EST")).toString(), s("Estacionado"));
}

TEST_F(CierreRepartoTest, EachRefusalHasItsCodeAndClosesNothing)
{
    ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
    // Code 1 is for keys of the wrong length or with a letter in them. Code 3 is for a shipment
    // not found, which includes a real number under the wrong charging branch. Code 14 is for
    // parcel 004 of a three-parcel shipment, 10 for a delivered shipment, 13 for one bound for
    // another branch and 11 for one without a courier.
    const struct {
        const char* cargo;
        const char* albaran;
        const char* bulto;
        int code;
    } cases[] = {
        {"00001", "0000000951", "001", 1},  {"000001", "00000951", "001", 1}, {"000001", "00000009A1", "001", 1},
        {"000001", "0000000951", "1", 1},   {"000001", "0000000951", "0A1", 1}, {"000001", "0000009999", "001", 3},
        {"000002", "0000000951", "001", 3}, {"000001", "0000000951", "004", 14}, {"000001", "0000000952", "001", 10},
        {"000001", "0000009501", "001", 13}, {"000001", "0000009502", "001", 11},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.cargo) + k.albaran + k.bulto);
        EXPECT_EQ(cierra(client, k.cargo, k.albaran, k.bulto).value(s("iCodErrorOut")).toInt(), k.code);
    }
    // Several of the refused calls named this shipment, so a total of zero shows that none of them
    // left a parcel closed.
    EXPECT_EQ(pendiente("0000000951")->value(s("Total bultos cerardos")).toInt(), 0);
    // The closing point is the central branch's: another branch has none of its own.
    ServerTestClient norte{server};
    ASSERT_TRUE(norte.loginUser(s("NOR01"), s("demo")).ok);
    // The central clerk got 13 for these same keys. The northern session gets 12 although the call
    // still sends branch 000001.
    EXPECT_EQ(cierra(norte, "000001", "0000009501", "001").value(s("iCodErrorOut")).toInt(), 12);
    // Texts longer than their columns and customers are refused outright.
    EXPECT_EQ(servertest::serverException([&] { cierra(client, "0000001", "0000000951", "001"); }), u"ServerError");
    // Length is treated unevenly: a parcel of one character gets code 1, while one of four is
    // thrown back before any code is given.
    EXPECT_EQ(servertest::serverException([&] { cierra(client, "000001", "0000000951", "0001"); }), u"ServerError");
    ServerTestClient customer{server};
    ASSERT_TRUE(customer.loginCustomer(s("000001"), s("00003"), s("demo")));
    EXPECT_EQ(servertest::serverException([&] { cierra(customer, "000001", "0000000951", "001"); }), u"ServerError");
}

TEST_F(CierreRepartoTest, AParkedParcelGoesBackIntoDeliveryUnlessAgreedForALaterDay)
{
    ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
    // The two lists run in parallel, one entry per row, so the first label flag belongs to the
    // first shipment. They are copied out before the table is released.
    const auto estacionados = [&] {
        std::optional<QByteArray> out;
        client.consultas->InfEstacionados(s(R"({"cbbFechas":0,"cdeDesde":"01/01/2025","cdeHasta":"02/01/2025"})"), out);
        auto t = servertest::loadTable(out, s("INF_ESTACIONADOS"));
        return std::pair(servertest::column(*t, s("V_ALBARAN")), servertest::column(*t, s("B_REETIQUETAR")));
    };
    EXPECT_EQ(estacionados().first, (QStringList{s("0000000954"), s("0000000955")}));
    // Shipment 0000000954 is flagged for a new label and 0000000955 is not; the flag returns below
    // as bImprimeEtiquetaOut when 954 goes back.
    EXPECT_EQ(estacionados().second, (QStringList{s("1"), s("0")}));
    const auto reintroduce = [&](const char* albaran, const char* bulto) {
        return run(client, "PA_REINTRODUCE_REPARTO",
                   {{s("vCodUsu"), s("DEMO")}, {s("vCodAgeUsu"), s("000001")}, {s("vCodAgeCargo"), s("000001")},
                    {s("vAlbaran"), QString::fromLatin1(albaran)}, {s("vBul"), QString::fromLatin1(bulto)}});
    };
    // Agreed for three days on: it stays parked, the date answered.
    QHash<QString, core::Variant> r = reintroduce("0000000955", "001");
    // Code 8 is not an empty refusal: the parking flag and date are filled in with it, so the
    // caller can say when the parcel is due.
    EXPECT_EQ(r.value(s("iCodErrorOut")).toInt(), 8);
    EXPECT_TRUE(r.value(s("bEstacionarOut")).toBool());
    EXPECT_EQ(r.value(s("vEstacionarOut")).toString(), QDate::currentDate().addDays(3).toString(s("dd/MM/yyyy")));
    // Due today: back on its route, with a new label, out of the store.
    r = reintroduce("0000000954", "001");
    EXPECT_EQ(r.value(s("iCodErrorOut")).toInt(), 0);
    EXPECT_FALSE(r.value(s("bCerradoOut")).toBool());
    EXPECT_FALSE(r.value(s("bEstacionarOut")).toBool());
    EXPECT_TRUE(r.value(s("bImprimeEtiquetaOut")).toBool());
    EXPECT_EQ(r.value(s("vCodRutaDisOut")).toString(), s("R02"));
    EXPECT_EQ(r.value(s("vDesRutaDisOut")).toString(), s("Ruta puerto"));
    EXPECT_EQ(estacionados().first, QStringList{s("0000000955")});
    // No longer parked; bad keys and parcels; another branch without a store point.
    const struct {
        const char* albaran;
        const char* bulto;
        // Code 6 means the parcel is not parked now: 954 has just gone back, which makes this
        // table depend on the call above, and 951 is still out. Code 3 covers 955, which has no
        // parcel 002, an unknown shipment and 9501, which is bound for another branch. Code 1 is
        // for a letter or a missing digit.
        int code;
    } cases[] = {{"0000000954", "001", 6}, {"0000000951", "001", 6}, {"0000000955", "002", 3}, {"0000009999", "001", 3},
                 {"0000009501", "001", 3}, {"000000095A", "001", 1}, {"0000000955", "01", 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.albaran) + k.bulto);
        EXPECT_EQ(reintroduce(k.albaran, k.bulto).value(s("iCodErrorOut")).toInt(), k.code);
    }
    ServerTestClient norte{server};
    ASSERT_TRUE(norte.loginUser(s("NOR01"), s("demo")).ok);
    // The lambda above is tied to the central client and user, so the northern call is spelled out
    // here.
    EXPECT_EQ(run(norte, "PA_REINTRODUCE_REPARTO",
                  {{s("vCodUsu"), s("NOR01")}, {s("vCodAgeUsu"), s("000002")}, {s("vCodAgeCargo"), s("000001")},
                   {s("vAlbaran"), s("0000000955")}, {s("vBul"), s("001")}})
                  .value(s("iCodErrorOut"))
                  .toInt(),
              4);
    std::optional<QByteArray> out;
    norte.consultas->InfEstacionados(s(R"({"cdeDesde":"01/01/2025","cdeHasta":"02/01/2025"})"), out);
    // Shipment 0000000955 is still parked at this point, so an empty list here comes from the
    // branch of the session.
    EXPECT_EQ(servertest::loadTable(out, s("INF_ESTACIONADOS"))->recordCount(), 0);
    // A day that does not exist and a missing start date are refused, not read as an open range.
    for (const char* bad : {"no json", R"({"cdeDesde":"32/01/2025","cdeHasta":"02/01/2025"})", R"({"cdeHasta":"02/01/2025"})"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(servertest::serverException([&] { client.consultas->InfEstacionados(QString::fromUtf8(bad), out); }), u"ServerError");
    }
}

} // namespace

TEST_F(CierreRepartoTest, AParcelBroughtBackIsReadAtTheDemosOwnClosingPointNotTheAdministratorsQualityControl)
{
    ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
    // Reads a table through the same call a client would use. Names in params and entries in
    // values pair up by position, and the fragment carries any further condition.
    const auto rows = [&](const char* table, const QString& fragment, const QStringList& params = {}, const QList<core::Variant>& values = {}) {
        return servertest::loadTable(client.consultas->TraeRegAddSQL(QLatin1String(table), servertest::strings(params),
                                                                     servertest::variants(values), fragment),
                                     QLatin1String(table));
    };
    const std::unique_ptr<dataset::MemTable> variable = rows("CONS_VAR_GEN", s(" where V_NOM = 'PtoLecCierreRep'"));
    ASSERT_EQ(variable->recordCount(), 1);
    // The closing point is read from the setting instead of being written into the test, so the
    // checks below follow whatever the demo data defines.
    const QString closing = variable->value(s("V_VALOR")).toString();
    ASSERT_EQ(cierra(client, "000001", "0000000951", "003").value(s("iCodErrorOut")).toInt(), 0);
    const std::unique_ptr<dataset::MemTable> readings = rows("ENV_TRAZ_DET_BUL", QString(), {s("V_COD_AGE_CARGO"), s("V_COD_AGE_ORI"), s("V_ALBARAN")},
                                                             {s("000001"), s("000001"), s("0000000951")});
    // Collects every reading of parcel 003. As the courier never read it, the closing's own
    // reading must be the only one, and a second reading at another point would fail the
    // comparison too.
    QStringList readAt;
    for (readings->first(); !readings->eof(); readings->next())
        if (readings->value(s("V_BUL")).toString() == u"003")
            readAt.append(readings->value(s("V_COD_PUN_LEC")).toString());
    EXPECT_EQ(readAt, QStringList{closing});

    // The branch reads at the closing point; the quality-control point stays the administrators'.
    const struct {
        // The first point is the one taken from the setting. It must be open to ordinary clerks,
        // since the closing above was made by one, while PL0009 must stay restricted.
        QString point, description;
        bool soloAdmin;
    } points[] = {{closing, s("Cierre de reparto"), false}, {s("PL0009"), s("Control de calidad"), true}};
    for (const auto& p : points) {
        SCOPED_TRACE(p.point.toStdString());
        const std::unique_ptr<dataset::MemTable> point = rows("PUNTO_LECT", s(" where V_COD = '%1'").arg(p.point));
        ASSERT_EQ(point->recordCount(), 1);
        EXPECT_EQ(point->value(s("V_DES")).toString(), p.description);
        EXPECT_EQ(point->value(s("B_SOLO_ADMIN")).toBool(), p.soloAdmin);
    }
}
