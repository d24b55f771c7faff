// The save of a distribution route over HTTP on the demo: its codes, the conflicts with other
// routes' ranges and their overwrite, the couriers as a whole set, and the refusals of the gate.
#include "tests/support/ServerTestClient.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "service/RepPredeterminadoStructArray.h"
#include "service/RutasDisCPStructArray.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// What the route window would send. The defaults describe a new route R09 of branch 000001 without
// ranges, service types or couriers, so a test states only what it is about.
struct RutaEnviadaTest {
    QString age = s("000001"), cod = s("R09"), des = s("Ruta nueva"), grupo = s("G01"), aplicable = s("A");
    // cp holds the ranges to add and cpBorr those to remove; stored ranges in neither list stay.
    // reps works differently: it is the whole set, and a stored courier it does not name is
    // removed.
    QList<std::pair<QString, QString>> cp, cpBorr;
    QStringList tipos, tiposBorr;
    QList<std::pair<QString, bool>> reps;
    QStringList repsBorr;
    // insert tells a new route from an edit of a stored one. sobrescribir accepts taking the
    // conflicting ranges from the other routes; without it they are only reported.
    bool insert = true, sobrescribir = false, automatica = false;
};

struct RespuestaRutaTest {
    // Starts at -1 because 0 means saved: a code the call never filled in cannot pass for success.
    int codigo = -1;
    QStringList conflictos;
};

// Copies the pairs in order without checking them, so reversed or overlong ranges reach the
// server, which is the one that has to refuse them.
RutasDisCPStructArray rangosRutaTest(const QList<std::pair<QString, QString>>& lista)
{
    RutasDisCPStructArray a;
    for (const auto& [ini, fin] : lista) {
        RutasDisCPStruct& r = a.AddNew();
        r.strCPIni = ini;
        r.strCPFin = fin;
    }
    return a;
}

// Makes the save call and gathers its two outputs, the code and the ranges in conflict. It does
// not catch the exceptions of a refusal by session or by length; tests that expect those wrap the
// call in serverException.
RespuestaRutaTest grabaRutaTest(ServerTestClient& c, const RutaEnviadaTest& r)
{
    RepPredeterminadoStructArray reps;
    for (const auto& [cod, pred] : r.reps) {
        RepPredeterminadoStruct& e = reps.AddNew();
        e.strCod = cod;
        e.boPredeterminado = pred;
    }
    RespuestaRutaTest out;
    // Optional: it may come back without a list, and then there are no conflicts to report.
    std::optional<RutasDisCPStructArray> errores;
    c.mantenimientos->GrabaRutasDistribucion(r.age, r.cod, r.des, QString(), r.grupo, r.aplicable, rangosRutaTest(r.cp),
                                             rangosRutaTest(r.cpBorr), servertest::strings(r.tipos), servertest::strings(r.tiposBorr),
                                             reps, servertest::strings(r.repsBorr), r.insert, r.sobrescribir, r.automatica, out.codigo,
                                             errores);
    // Each conflict becomes "R01 28001-28001": the other route's code and its whole stored range,
    // not just the part that overlaps.
    if (errores)
        for (int i = 0; i < errores->Count(); ++i)
            out.conflictos << errores->ItemAt(i)->strCodRutDis + " " + errores->ItemAt(i)->strCPIni + "-" + errores->ItemAt(i)->strCPFin;
    return out;
}

// "route ini-fin" of every range of the branch, in the order of the key.
QStringList rangosGuardadosTest(ServerTestClient& c, const char* tabla, const QStringList& campos, const QString& age = s("000001"))
{
    // Works for any table filtered by V_COD_AGE, not only for ranges: the tests also read
    // couriers, service types, groups and lookups through it. The names and the requests go in
    // parallel, one of each.
    remoting::StringArray names;
    names.AddValue(s(tabla));
    remoting::TableRequestInfoArray requests;
    requests.AddNew().Parameters.set(servertest::parameters({{s("V_COD_AGE"), age}}));
    std::unique_ptr<dataset::MemTable> t = servertest::loadTable(c.mantenimientos->GetData(names, requests), s(tabla));
    QStringList out;
    for (t->first(); !t->eof(); t->next()) {
        QStringList fila;
        // An empty column still leaves its separating space, so a group without V_COD_PUN_LEC
        // reads "G01 " with a blank at the end.
        for (const QString& campo : campos)
            fila << t->value(campo).toString();
        out << fila.join(u' ');
    }
    // Sorts on the joined text, so the first of campos decides the order whatever order the server
    // returns.
    out.sort();
    return out;
}

QStringList cpsTest(ServerTestClient& c)
{
    return rangosGuardadosTest(c, "RUTAS_DIS_CP", {s("V_COD_RUT_DIS"), s("V_CP_INI"), s("V_CP_FIN")});
}

// The default mark is part of the text, as True or False, so a change of default shows as a
// difference even when the couriers are the same.
QStringList repsTest(ServerTestClient& c)
{
    return rangosGuardadosTest(c, "RUTAS_DIS_REP", {s("V_COD_RUT_DIS"), s("V_COD_REP"), s("V_NOM_REP"), s("B_PREDETERMINADO")});
}

// The ranges of branch 000001 before any save. Comparing with them shows that a refused save
// neither added nor took away a range.
const QStringList cpsDemoTest{s("R01 28001 28001"), s("R02 28002 28009")};

} // namespace

TEST(RutasDistribucionTest, EachRefusalHasItsCodeAndWritesNothing)
{
    VeldaServer server{servertest::demoWithLookups()};
    ServerTestClient demo{server};
    ASSERT_TRUE(demo.loginUser(s("DEMO"), s("demo")).ok);
    // Starts from a route that could be saved, on the free postcode 28010, and lets cambia alter
    // it, so the code returned can be put down to that one alteration.
    const auto ruta = [](auto cambia) {
        RutaEnviadaTest r;
        r.cp = {{s("28010"), s("28010")}};
        r.tipos = {s("24")};
        cambia(r);
        return r;
    };
    // In the last case 28001-28003 meets both R01 and R02, and 28005-28006 meets R02 again, yet
    // R02 is expected only once. Conflicts are listed by stored range, not by pair of overlapping
    // ranges.
    const struct {
        const char* what;
        RutaEnviadaTest ruta;
        int codigo;
        QStringList conflictos;
    } casos[] = {
        {"a new route with a code in use", ruta([](RutaEnviadaTest& r) { r.cod = s("R01"); }), 5, {}},
        {"a range whose start passes its end", ruta([](RutaEnviadaTest& r) { r.cp = {{s("28006"), s("28005")}}; }), 4, {}},
        {"a range of no postcode of the branch", ruta([](RutaEnviadaTest& r) { r.cp = {{s("28030"), s("28039")}}; }), 1, {}},
        {"a new route without ranges", ruta([](RutaEnviadaTest& r) { r.cp.clear(); }), 3, {}},
        {"every range of a route removed",
         ruta([](RutaEnviadaTest& r) {
             // Removing the only range of R01 while adding none would leave the route without any,
             // which gives the same code 3 as a new route sent without ranges.
             r.cod = s("R01");
             r.insert = false;
             r.cp.clear();
             r.cpBorr = {{s("28001"), s("28001")}};
         }),
         3,
         {}},
        {"ranges of other routes of a shared service type",
         ruta([](RutaEnviadaTest& r) { r.cp = {{s("28001"), s("28003")}, {s("28005"), s("28006")}}; }),
         2,
         {s("R01 28001-28001"), s("R02 28002-28009")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        const RespuestaRutaTest r = grabaRutaTest(demo, c.ruta);
        EXPECT_EQ(r.codigo, c.codigo);
        EXPECT_EQ(r.conflictos, c.conflictos);
        // Checked after each case since they share one server: a range written by mistake would
        // otherwise disturb the cases that follow.
        EXPECT_EQ(cpsTest(demo), cpsDemoTest);
    }
    // Another service type does not conflict.
    RutaEnviadaTest otro = ruta([](RutaEnviadaTest& r) {
        // 28003 lies inside R02's 28002-28009, but type 10 is not shared with it, so the save
        // succeeds with code 0.
        r.cp = {{s("28003"), s("28003")}};
        r.tipos = {s("10")};
    });
    EXPECT_EQ(grabaRutaTest(demo, otro).codigo, 0);
    // Sharing a type later makes a kept range overlap: refused without conflicts to overwrite.
    otro.insert = false;
    // No range is sent this time; the 28003 saved just before stays on the route and is what comes
    // to overlap with R02 once type 48 is added.
    otro.cp.clear();
    otro.tipos = {s("48")};
    const RespuestaRutaTest compartido = grabaRutaTest(demo, otro);
    EXPECT_EQ(compartido.codigo, 2);
    // Code 2 with an empty list: the request brings no range of its own that could be overwritten,
    // so a caller must not take an empty list as a sign of success.
    EXPECT_TRUE(compartido.conflictos.isEmpty());
    // R09 still has type 10 alone, so the refused edit did not leave the new type half saved.
    EXPECT_EQ(rangosGuardadosTest(demo, "RUTAS_DIS_TIPO_SERV", {s("V_COD_RUT_DIS"), s("V_COD_TIPO_SERV")}).filter(s("R09")),
              QStringList{s("R09 10")});
}

TEST(RutasDistribucionTest, OverwritingTakesTheConflictingRangesFromTheOtherRoutes)
{
    VeldaServer server{servertest::demoWithLookups()};
    ServerTestClient demo{server};
    ASSERT_TRUE(demo.loginUser(s("DEMO"), s("demo")).ok);
    RutaEnviadaTest r;
    // One range in conflict and one free: 28001 belongs to R01 and 28010 to nobody. Only the first
    // is reported.
    r.cp = {{s("28001"), s("28001")}, {s("28010"), s("28010")}};
    r.tipos = {s("24")};
    r.reps = {{s("REP01"), false}, {s("REP02"), true}};
    ASSERT_EQ(grabaRutaTest(demo, r).conflictos, QStringList{s("R01 28001-28001")});
    // The same request goes again with just the flag changed, and is still an insert: the first
    // attempt must not have left R09 behind, or this one would return 5 for a code in use.
    r.sobrescribir = true;
    EXPECT_EQ(grabaRutaTest(demo, r).codigo, 0);
    // R01 had only 28001-28001 and so no longer appears; R02, which did not conflict, keeps its
    // range.
    EXPECT_EQ(cpsTest(demo), (QStringList{s("R02 28002 28009"), s("R09 28001 28001"), s("R09 28010 28010")}));
    EXPECT_EQ(repsTest(demo).filter(s("R09")),
              (QStringList{s("R09 REP01 Repartidor Uno False"), s("R09 REP02 Repartidor Dos True")}));
    // The route in edit: a range removed, another added, the service types kept.
    RutaEnviadaTest edita = r;
    // The copy still carries the two couriers, which matters because an edit sent without them
    // would remove them from the route.
    edita.insert = false;
    edita.sobrescribir = false;
    edita.cp = {{s("28020"), s("28020")}};
    // 28001 is in neither list and remains, while 28010 goes and 28020 comes in, as the final list
    // shows.
    edita.cpBorr = {{s("28010"), s("28010")}};
    edita.tipos.clear();
    EXPECT_EQ(grabaRutaTest(demo, edita).codigo, 0);
    EXPECT_EQ(cpsTest(demo), (QStringList{s("R02 28002 28009"), s("R09 28001 28001"), s("R09 28020 28020")}));
}

TEST(RutasDistribucionTest, TheCouriersSentAreTheRoutesWholeSet)
{
    VeldaServer server{servertest::demoWithLookups()};
    ServerTestClient demo{server};
    ASSERT_TRUE(demo.loginUser(s("DEMO"), s("demo")).ok);
    RutaEnviadaTest r;
    // An edit of R01 with no ranges to add or remove: it keeps the one it has, so the save is not
    // refused for lack of ranges and only the couriers change.
    r.cod = s("R01");
    r.insert = false;
    // The cases run in order on the same route, each starting from the couriers the previous one
    // left. REP01 disappears in the third without being in repsBorr, and REP02, sent in both lists
    // in the fourth, ends up removed. An empty set leaves the route without couriers.
    const struct {
        const char* what;
        QList<std::pair<QString, bool>> reps;
        QStringList repsBorr;
        QStringList guardados;
    } casos[] = {
        {"the default moved", {{s("REP01"), false}, {s("REP02"), true}}, {}, {s("R01 REP01 Repartidor Uno False"), s("R01 REP02 Repartidor Dos True")}},
        {"an untick reaches the row", {{s("REP01"), false}, {s("REP02"), false}}, {}, {s("R01 REP01 Repartidor Uno False"), s("R01 REP02 Repartidor Dos False")}},
        {"one not sent goes", {{s("REP02"), true}}, {}, {s("R01 REP02 Repartidor Dos True")}},
        {"one added and one removed", {{s("REP01"), true}, {s("REP02"), false}}, {s("REP02")}, {s("R01 REP01 Repartidor Uno True")}},
        {"none left", {}, {}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        r.reps = c.reps;
        r.repsBorr = c.repsBorr;
        EXPECT_EQ(grabaRutaTest(demo, r).codigo, 0);
        EXPECT_EQ(repsTest(demo).filter(s("R01")), c.guardados);
    }
}

TEST(RutasDistribucionTest, TheGateAndTheBoundsRefuseWhatTheSessionMayNotWrite)
{
    VeldaServer server{servertest::demoWithLookups()};
    ServerTestClient norte{server};
    ASSERT_TRUE(norte.loginUser(s("NOR01"), s("demo")).ok);
    // Keeps the default branch 000001, while the session that sends it belongs to 000002.
    RutaEnviadaTest ajena;
    ajena.cp = {{s("28001"), s("28001")}};
    ajena.tipos = {s("10")};
    // These refusals arrive as a server exception and not as one of the codes, so grabaRutaTest
    // never returns a result here.
    EXPECT_EQ(servertest::serverException([&] { grabaRutaTest(norte, ajena); }), s("ServerError"));
    // Now for the session's own branch, so the branch is no longer a reason to refuse. First the
    // route code is too long, with six characters; then the code is put right and the start of the
    // range has six digits where a postcode has five.
    RutaEnviadaTest larga;
    larga.age = s("000002");
    larga.cod = s("R00009");
    larga.cp = {{s("28020"), s("28020")}};
    EXPECT_EQ(servertest::serverException([&] { grabaRutaTest(norte, larga); }), s("ServerError"));
    larga.cod = s("R09");
    larga.cp = {{s("280200"), s("28020")}};
    EXPECT_EQ(servertest::serverException([&] { grabaRutaTest(norte, larga); }), s("ServerError"));

    ServerTestClient demo{server};
    ASSERT_TRUE(demo.loginUser(s("DEMO"), s("demo")).ok);
    // Read back as DEMO, of the branch the first request aimed at: its ranges and its two routes
    // are as they were, with no R09 added.
    EXPECT_EQ(cpsTest(demo), cpsDemoTest);
    EXPECT_EQ(rangosGuardadosTest(demo, "RUTAS_DISTRIBUCION", {s("V_COD")}), (QStringList{s("R01"), s("R02")}));

    ServerTestClient cliente{server};
    ASSERT_TRUE(cliente.loginCustomer(s("000001"), s("00001"), s("demo")));
    // A customer session is refused too, although it was opened for 000001, the same branch as the
    // route.
    EXPECT_EQ(servertest::serverException([&] { grabaRutaTest(cliente, ajena); }), s("ServerError"));
}

TEST(RutasDistribucionTest, ABranchWritesItsOwnRouteGroupsOnly)
{
    VeldaServer server{servertest::demoWithLookups()};
    ServerTestClient demo{server};
    ASSERT_TRUE(demo.loginUser(s("DEMO"), s("demo")).ok);
    // Builds the insert of one group. newValues follows the order of fields, and an insert carries
    // no old values.
    const auto grupo = [](const QString& age, const QString& cod) {
        dataset::Delta d;
        d.tableName = s("GRUPOS_RUTA_DIS");
        d.fields = {dataset::Field(s("V_COD_AGE"), dataset::FieldType::String, 6), dataset::Field(s("V_COD"), dataset::FieldType::String, 5),
                    dataset::Field(s("V_DES"), dataset::FieldType::String, 60),
                    dataset::Field(s("V_COD_PUN_LEC"), dataset::FieldType::String, 6)};
        dataset::DeltaChange c;
        c.id = 1;
        c.type = dataset::ChangeType::Insert;
        c.newValues = {age, cod, s("Grupo nuevo"), s("PL0003")};
        d.changes = {c};
        return d;
    };
    // G000009 has seven characters for a column declared with five. It must be refused, not cut
    // down to fit.
    const struct {
        const char* what;
        QString age, cod;
        bool escrito;
    } casos[] = {
        {"its own branch's", s("000001"), s("G09"), true},
        {"another branch's", s("000002"), s("G19"), false},
        {"a code longer than its column", s("000001"), s("G000009"), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        const QList<dataset::ChangeResult> r =
            dataset::TableStream::readResults(*demo.mantenimientos->UpdateData(dataset::TableStream::writeDelta(grupo(c.age, c.cod))));
        // A refusal here is a result with another status, unlike the route's save, which throws;
        // the single result has to be present before its status is read.
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r.first().status == dataset::ChangeStatus::Resolved, c.escrito) << r.first().message.toStdString();
    }
    // G19 belongs to the other branch and would not show in this list anyway; its refusal is
    // proved by the status above. G09 is the only addition.
    EXPECT_EQ(rangosGuardadosTest(demo, "GRUPOS_RUTA_DIS", {s("V_COD"), s("V_COD_PUN_LEC")}),
              (QStringList{s("G01 "), s("G02 "), s("G03 PL0003"), s("G09 PL0003")}));
}

TEST(RutasDistribucionTest, TheLookupsAreReadOnlyCopiesOfTheSavedRoutesAndGroups)
{
    VeldaServer server{servertest::demoWithLookups()};
    ServerTestClient demo{server};
    ASSERT_TRUE(demo.loginUser(s("DEMO"), s("demo")).ok);
    // Reads the code and description of a lookup for a given branch, as DEMO and straight from the
    // server each time, so a change saved in between must show on the next call.
    const auto consulta = [&demo](const char* tabla, const QString& age) {
        return rangosGuardadosTest(demo, tabla, {s("V_COD"), s("V_DES")}, age);
    };
    EXPECT_EQ(consulta("CONS_RUTAS_DISTRIBUCION", s("000001")), (QStringList{s("R01 Ruta centro"), s("R02 Ruta puerto")}));
    EXPECT_EQ(consulta("CONS_RUTAS_DISTRIBUCION", s("000002")), QStringList{s("R11 Ruta norte")}) << "every branch's, as the routes";

    RutaEnviadaTest r;
    r.cp = {{s("28010"), s("28010")}};
    r.tipos = {s("24")};
    ASSERT_EQ(grabaRutaTest(demo, r).codigo, 0);
    EXPECT_EQ(consulta("CONS_RUTAS_DISTRIBUCION", s("000001")),
              (QStringList{s("R01 Ruta centro"), s("R02 Ruta puerto"), s("R09 Ruta nueva")}));
    // G01 and A are the defaults of RutaEnviadaTest, so this shows that the group and V_APLICABLE
    // are copied along with the description.
    EXPECT_EQ(rangosGuardadosTest(demo, "CONS_RUTAS_DISTRIBUCION", {s("V_COD"), s("V_COD_GRUPO_RUTA_DIS"), s("V_APLICABLE")}),
              (QStringList{s("R01 G01 A"), s("R02 G02 A"), s("R09 G01 A")}));
    // An edit that changes only the description: no ranges or types are sent and the stored ones
    // stay, which is why the save is accepted.
    r.insert = false;
    r.cp.clear();
    r.tipos.clear();
    r.des = s("Ruta renombrada");
    ASSERT_EQ(grabaRutaTest(demo, r).codigo, 0);
    // The list is sorted by its text, so R09 is the last entry and its new name is read from
    // there.
    EXPECT_EQ(consulta("CONS_RUTAS_DISTRIBUCION", s("000001")).last(), s("R09 Ruta renombrada"));

    // A group saved as the groups window saves it (its delta) is in its lookup at once.
    const auto fila = [](const char* tabla, const QString& cod, const QString& des) {
        // The table is a parameter so that the same delta serves twice: on GRUPOS_RUTA_DIS, where
        // it is accepted, and on the two lookups, where it must be refused.
        dataset::Delta d;
        d.tableName = s(tabla);
        d.fields = {dataset::Field(s("V_COD_AGE"), dataset::FieldType::String, 6), dataset::Field(s("V_COD"), dataset::FieldType::String, 5),
                    dataset::Field(s("V_DES"), dataset::FieldType::String, 60)};
        dataset::DeltaChange c;
        c.id = 1;
        c.type = dataset::ChangeType::Insert;
        c.newValues = {s("000001"), cod, des};
        d.changes = {c};
        return dataset::TableStream::writeDelta(d);
    };
    const QList<dataset::ChangeResult> grupo = dataset::TableStream::readResults(
        *demo.mantenimientos->UpdateData(fila("GRUPOS_RUTA_DIS", s("G09"), s("Grupo nuevo"))));
    ASSERT_EQ(grupo.size(), 1);
    ASSERT_EQ(grupo.first().status, dataset::ChangeStatus::Resolved) << grupo.first().message.toStdString();
    EXPECT_EQ(consulta("CONS_GRUPOS_RUTA_DIS", s("000001")),
              (QStringList{s("G01 Grupo centro"), s("G02 Grupo puerto"), s("G03 Grupo cinta"), s("G09 Grupo nuevo")}));

    // Nobody writes the copies, an administrator neither.
    ServerTestClient admin{server};
    ASSERT_TRUE(admin.loginUser(s("ADM01"), s("demo")).ok);
    // Each session tries both lookups. The administrator is included to show that the refusal
    // depends on the table and not on the user's rights.
    for (ServerTestClient* c : {&demo, &admin}) {
        for (const char* tabla : {"CONS_RUTAS_DISTRIBUCION", "CONS_GRUPOS_RUTA_DIS"}) {
            SCOPED_TRACE(tabla);
            QString mensaje;
            // The whole call fails with an exception, with no result per change to read. The
            // message is checked as well, because ServerError alone could come from some other
            // failure.
            EXPECT_EQ(servertest::serverException([&] { c->mantenimientos->UpdateData(fila(tabla, s("X01"), s("Copia"))); }, &mensaje),
                      s("ServerError"));
            EXPECT_TRUE(mensaje.contains(s("read-only copy"))) << mensaje.toStdString();
        }
    }
    // Four groups are the three of the demo plus G09, and three routes are R01, R02 and R09, so no
    // X01 was written by any of the attempts.
    EXPECT_EQ(consulta("CONS_GRUPOS_RUTA_DIS", s("000001")).size(), 4);
    EXPECT_EQ(consulta("CONS_RUTAS_DISTRIBUCION", s("000001")).size(), 3);
}
