// The services search's fragment and the services report's call, built from their settings alone.
#include "invoicing/reports/FiltroConsServicios.h"
#include "invoicing/reports/FiltroInfServicios.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Gives every test the same starting filter: one branch, one customer and a range of eight days, 2
// to 9 March 2026. The couriers and "Completo" stay at the struct's own defaults, which add no
// condition to the fragment, so a case changes only the setting it is about.
FiltroConsServicios filtroConsServicios(std::optional<QString> departamento = std::nullopt)
{
    FiltroConsServicios f;
    f.agencia = u"000001"_s;
    f.cliente = u"00001"_s;
    f.departamento = std::move(departamento);
    f.desde = QDate(2026, 3, 2);
    f.hasta = QDate(2026, 3, 9);
    return f;
}

} // namespace

// Per login kind, "Completo" and the couriers' group, each value quoted with its quotes doubled and the days
// as 'yyyymmdd'.
TEST(FiltrosServicios, TheSearchFragmentFollowsTheLoginAndTheFilter)
{
    // The customer condition is written even when the code is blank, as the branch case shows,
    // while the department's appears only when its optional holds a value.
    const QString comun = u" where S.V_COD_AGE = '000001' and S.V_COD_CLI = '00001'"_s;
    // Both ends of the range are inclusive. The dates come after the branch, customer and
    // department, and before "Completo" and the couriers; the texts are compared whole, so this
    // order is part of what is checked.
    const QString fechas = u" and S.D_FECHA >= '20260302' and S.D_FECHA <= '20260309'"_s;
    struct Caso {
        const char* nombre;
        std::function<void(FiltroConsServicios&)> ajusta;
        QString esperado;
    };
    const Caso casos[] = {
        {"customer, everything", [](FiltroConsServicios&) {}, comun + fechas},
        {"department", [](FiltroConsServicios& f) { f.departamento = u"DEP1"_s; }, comun + u" and S.V_COD_CLI_DEP = 'DEP1'"_s + fechas},
        {"branch login: no customer", [](FiltroConsServicios& f) { f.cliente.clear(); },
         u" where S.V_COD_AGE = '000001' and S.V_COD_CLI = ''"_s + fechas},
        {"a department and a customer with quotes",
         [](FiltroConsServicios& f) {
             f.cliente = u"O'B"_s;
             f.departamento = u"D'1"_s;
         },
         u" where S.V_COD_AGE = '000001' and S.V_COD_CLI = 'O''B' and S.V_COD_CLI_DEP = 'D''1'"_s + fechas},
        {"complete", [](FiltroConsServicios& f) { f.completo = ThreeWay::Yes; }, comun + fechas + u" and S.B_COMPLETO = 1"_s},
        {"incomplete", [](FiltroConsServicios& f) { f.completo = ThreeWay::No; }, comun + fechas + u" and S.B_COMPLETO = 0"_s},
        {"Todos ticked ignores the couriers", [](FiltroConsServicios& f) { f.repartidores = {u"REP01"_s}; }, comun + fechas},
        {"Todos unticked, none ticked: every courier", [](FiltroConsServicios& f) { f.todosRepartidores = false; }, comun + fechas},
        {"one courier",
         [](FiltroConsServicios& f) {
             f.todosRepartidores = false;
             f.repartidores = {u"REP01"_s};
         },
         comun + fechas + u" and (S.V_COD_REP = 'REP01')"_s},
        {"two couriers in list order, one with a quote",
         [](FiltroConsServicios& f) {
             f.todosRepartidores = false;
             f.repartidores = {u"R'2"_s, u"REP01"_s};
             f.completo = ThreeWay::Yes;
         },
         comun + fechas + u" and S.B_COMPLETO = 1 and (S.V_COD_REP = 'R''2' or S.V_COD_REP = 'REP01')"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A fresh filter per case, so that one case's adjustment does not reach the next.
        FiltroConsServicios f = filtroConsServicios();
        c.ajusta(f);
        const QueryFragment consulta = ConsultaConsServicios(f);
        EXPECT_TRUE(consulta.isValid());
        EXPECT_EQ(consulta.text(), c.esperado);
    }
}

// A missing date stops the search with the one message, titled "Información", whichever it is.
TEST(FiltrosServicios, AMissingDateGivesTheRangeMessage)
{
    // First pass without "Desde", second without "Hasta"; the search and the report must answer
    // both alike.
    for (const bool faltaDesde : {true, false}) {
        FiltroConsServicios f = filtroConsServicios();
        (faltaDesde ? f.desde : f.hasta).reset();
        const QueryFragment consulta = ConsultaConsServicios(f);
        ASSERT_FALSE(consulta.isValid());
        // The count is asserted before front() is read, because front() on an empty list is
        // undefined.
        ASSERT_EQ(consulta.messages().size(), 1);
        EXPECT_EQ(consulta.messages().front().text, u"Debe indicar un rango de fechas"_s);
        EXPECT_EQ(consulta.messages().front().caption, u"Información"_s);

        FiltroInfServicios informe;
        informe.desde = faltaDesde ? std::nullopt : std::optional(QDate(2026, 3, 2));
        informe.hasta = faltaDesde ? std::optional(QDate(2026, 3, 9)) : std::nullopt;
        QueryFragment mensajes;
        // The report's builder returns an empty optional and leaves the reason in the fragment
        // passed to it, whereas the search's returns the fragment itself.
        EXPECT_FALSE(ConsultaInfServicios(informe, mensajes));
        ASSERT_EQ(mensajes.messages().size(), 1);
        EXPECT_EQ(mensajes.messages().front().text, u"Debe indicar un rango de fechas"_s);
    }
}

// The report's call: the days, the windows on 1900-01-01 (defaults 00:00 to 23:59) and the two indexes as the
// radio groups give them.
TEST(FiltrosServicios, TheReportCallCarriesTheDaysWindowsAndStates)
{
    // The result of fromParts is dereferenced unchecked, so h and m must form a valid time of day.
    const auto hora = [](int h, int m) { return *core::DateTime::fromParts(1900, 1, 1, h, m); };
    FiltroInfServicios f;
    f.desde = QDate(2026, 3, 2);
    f.hasta = QDate(2026, 3, 9);
    QueryFragment mensajes;
    std::optional<PeticionInfServicios> p = ConsultaInfServicios(f, mensajes);
    ASSERT_TRUE(p);
    EXPECT_TRUE(mensajes.isValid());
    // The fields go by position: the two days, the morning window, the afternoon window, then the
    // service index and the line index. 3 and 5 are what an untouched filter sends.
    PeticionInfServicios esperada{core::DateTime::fromDate(QDate(2026, 3, 2)),
                                  core::DateTime::fromDate(QDate(2026, 3, 9)),
                                  hora(0, 0),
                                  hora(23, 59),
                                  hora(0, 0),
                                  hora(23, 59),
                                  3,
                                  5};
    EXPECT_EQ(*p, esperada);

    // The 45 seconds are there to be dropped: 9:30:45 has to travel as 9:30:00.
    f.mananaDesde = QTime(9, 30, 45);
    f.mananaHasta = QTime(12, 0);
    f.tardeDesde = QTime(16, 15);
    f.tardeHasta = QTime(20, 5);
    f.servicios = 1;
    f.locales = 4;
    p = ConsultaInfServicios(f, mensajes);
    ASSERT_TRUE(p);
    // Only the windows and indexes change in the expected request; the two days stay as set above,
    // which shows that the other settings do not disturb them.
    esperada.horaManIni = hora(9, 30); // the seconds go
    esperada.horaManFin = hora(12, 0);
    esperada.horaTarIni = hora(16, 15);
    esperada.horaTarFin = hora(20, 5);
    esperada.filtroVisualizar = 1;
    esperada.filtroVisualizarLocales = 4;
    EXPECT_EQ(*p, esperada);
}
