/*
 * Checks that a filter, turned into a pair of queries, returns the expected delivery notes: one
 * list for those that can be assigned and one for those that cannot. A table holds the cases, each
 * with a small function that changes a default filter. The loop builds both fragments with
 * ConsultaInfAsigRep, runs their text through the fixture's notes() and compares the two lists.
 * The expected numbers belong to the data the fixture works on, so the two have to change
 * together.
 */
#include "distribution/assignment/FiltroInfAsigRep.h"

#include "tests/support/InfAsigRepFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

class InfAsigRepServidorTest : public servertest::InfAsigRepFixture {
protected:
    QStringList albaranes(const QueryFragment& fragmento) { return notes(fragmento.text()); }
};

TEST_F(InfAsigRepServidorTest, TheFiltersFragmentsSplitTheBranchsDayIntoTheTwoLists)
{
    const struct {
        const char* nombre;
        // Runs on a filter whose two dates are already 6 May 2024, so a case states just its
        // differences and the date cases overwrite that day.
        std::function<void(FiltroInfAsigRep&)> cambia;
        // Compared as QStringList, so the order of the notes counts as well as their presence.
        QStringList asignables, noAsignables;
    } casos[] = {
        {"unassigned with every state", [](FiltroInfAsigRep&) {}, {u"7001"_s, u"7003"_s, u"7004"_s},
         {u"7012"_s, u"7013"_s, u"7014"_s, u"7015"_s}},
        {"every courier state", [](FiltroInfAsigRep& f) { f.estadoRep = EstadoRepInfAsigRep::Todos; },
         {u"7001"_s, u"7002"_s, u"7003"_s, u"7004"_s}, {u"7011"_s, u"7012"_s, u"7013"_s, u"7014"_s, u"7015"_s}},
        {"assigned", [](FiltroInfAsigRep& f) { f.estadoRep = EstadoRepInfAsigRep::Asignado; }, {u"7002"_s}, {}},
        {"chosen last states decide alone",
         [](FiltroInfAsigRep& f) { f.estados = {false, {u"RCD"_s, u"ENT"_s}}; }, {u"7003"_s}, {u"7011"_s}},
        {"morning band", [](FiltroInfAsigRep& f) { f.estadoRep = EstadoRepInfAsigRep::Todos; f.franja = FranjaInfAsigRep::Manana; },
         {u"7001"_s}, {}},
        {"agreed hours", [](FiltroInfAsigRep& f) { f.estadoRep = EstadoRepInfAsigRep::Todos; f.concertado = ThreeWay::Yes; },
         {u"7002"_s}, {}},
        {"changed by the consignee", [](FiltroInfAsigRep& f) { f.estadoRep = EstadoRepInfAsigRep::Todos; f.modificados = ThreeWay::Yes; },
         {u"7002"_s}, {}},
        // The transit date-time of 10:00 on the 5th lies after a range ending on the 5th.
        {"transit days", [](FiltroInfAsigRep& f) {
             f.estadoRep = EstadoRepInfAsigRep::Todos;
             f.tipoFecha = FechaInfAsigRep::Transito;
             f.desde = QDate(2024, 5, 4);
             f.hasta = QDate(2024, 5, 6);
         },
         {u"7001"_s, u"7002"_s, u"7003"_s, u"7004"_s}, {u"7011"_s, u"7012"_s, u"7013"_s, u"7014"_s, u"7015"_s}},
        {"no assignment that day", [](FiltroInfAsigRep& f) { f.estadoRep = EstadoRepInfAsigRep::Todos; f.tipoFecha = FechaInfAsigRep::Asignacion; },
         {}, {}},
        {"transit day of the time", [](FiltroInfAsigRep& f) {
             f.estadoRep = EstadoRepInfAsigRep::Todos;
             f.tipoFecha = FechaInfAsigRep::Transito;
             // The narrow counterpart of the 4 to 6 May case: with both ends on the 5th the two
             // lists are empty, while the wider range returns all nine notes.
             f.desde = f.hasta = QDate(2024, 5, 5);
         },
         {}, {}},
        {"a service type list", [](FiltroInfAsigRep& f) { f.estadoRep = EstadoRepInfAsigRep::Todos; f.tiposServ = {false, {u"99"_s}}; },
         {}, {u"7012"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        FiltroInfAsigRep f;
        f.desde = f.hasta = QDate(2024, 5, 6);
        c.cambia(f);
        const ConsultasInfAsigRep consultas = ConsultaInfAsigRep(f, u"000001"_s, QString());
        // An invalid fragment ends the whole test before its text is run. The two checks below let
        // later cases go on and print the query that gave the wrong list.
        ASSERT_TRUE(consultas.asignable.isValid());
        EXPECT_EQ(albaranes(consultas.asignable), c.asignables) << consultas.asignable.text().toStdString();
        EXPECT_EQ(albaranes(consultas.noAsignable), c.noAsignables) << consultas.noAsignable.text().toStdString();
    }
}

} // namespace
