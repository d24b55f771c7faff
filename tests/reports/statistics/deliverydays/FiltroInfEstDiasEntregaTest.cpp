// The texts of the delivery-days statistics: golden master and detail texts for each grouping and
// setting, and the refusals with their order and where each run stops.
#include "reports/statistics/deliverydays/FiltroInfEstDiasEntrega.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace informes;

namespace {

// Begins with " and " so that it can follow the kinds directly; cleared, it simply vanishes from
// the text.
const QString kVisibilidadDias = u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_ORI = '000001' or E.V_COD_AGE_DES = '000001')"_s;
// D_FECHA has no alias on purpose of use: the same words serve the outer query over E and the
// subquery over E1, where the name resolves to the inner table.
const QString kTransitoDias = u" where D_FECHA >= '20260302' and D_FECHA <= '20260309'"_s;

// Base filter of the file: one week by transit date with the chosen grouping. The untouched
// defaults exclude local shipments and add no list or customer condition, so a case shows just
// what it changes.
FiltroInfEstDiasEntrega diasEntrega(AgrupacionDiasEntrega agrupacion = AgrupacionDiasEntrega::AgenciaCargo)
{
    FiltroInfEstDiasEntrega f;
    f.desde = QDate(2026, 3, 2);
    f.hasta = QDate(2026, 3, 9);
    f.agrupacion = agrupacion;
    f.visibilidad = kVisibilidadDias;
    return f;
}

// Caption and text are joined so that one comparison covers the kind of message, its wording and
// its order.
QStringList mensajesDias(const ConsultaDiasEntrega& c)
{
    QStringList out;
    for (const FilterMessage& m : c.mensajes)
        out.append(m.caption + u": "_s + m.text);
    return out;
}

} // namespace

TEST(FiltroInfEstDiasEntrega, EachGroupingSelectsGroupsAndOrdersByItsColumn)
{
    // Master and detail share this where clause, so both cover the same shipments.
    const QString resto = kTransitoDias + u" and E.V_TIPO_ENV <> 'L'"_s + kVisibilidadDias;
    // The master text starts at its column list, without the word select, and the detail at its
    // where. In the agency groupings the subquery repeats only the dates, so I_TOTAL_ENVIOS also
    // counts shipments that the kinds or the visibility leave out of the outer query. By shipment
    // there is no subquery: the total is the constant '1'.
    const struct {
        AgrupacionDiasEntrega agrupacion;
        QString maestro;
        QString detalle;
    } casos[] = {
        {AgrupacionDiasEntrega::AgenciaCargo,
         u" E.V_COD_AGE_CARGO as V_COD_AGE, (select count(E1.V_ALBARAN) from ENVIOS E1"_s + kTransitoDias
             + u" and E.V_COD_AGE_CARGO = E1.V_COD_AGE_CARGO) as I_TOTAL_ENVIOS from ENVIOS E"_s + resto
             + u" group by E.V_COD_AGE_CARGO order by E.V_COD_AGE_CARGO"_s,
         resto + u" order by E.V_COD_AGE_CARGO"_s},
        {AgrupacionDiasEntrega::AgenciaOrigen,
         u" E.V_COD_AGE_ORI as V_COD_AGE, (select count(E1.V_ALBARAN) from ENVIOS E1"_s + kTransitoDias
             + u" and E.V_COD_AGE_ORI = E1.V_COD_AGE_ORI) as I_TOTAL_ENVIOS from ENVIOS E"_s + resto
             + u" group by E.V_COD_AGE_ORI order by E.V_COD_AGE_ORI"_s,
         resto + u" order by E.V_COD_AGE_ORI"_s},
        {AgrupacionDiasEntrega::AgenciaDestino,
         u" E.V_COD_AGE_DES as V_COD_AGE, (select count(E1.V_ALBARAN) from ENVIOS E1"_s + kTransitoDias
             + u" and E.V_COD_AGE_DES = E1.V_COD_AGE_DES) as I_TOTAL_ENVIOS from ENVIOS E"_s + resto
             + u" group by E.V_COD_AGE_DES order by E.V_COD_AGE_DES"_s,
         resto + u" order by E.V_COD_AGE_DES"_s},
        {AgrupacionDiasEntrega::Envio,
         u" (E.V_COD_AGE_CARGO + E.V_COD_AGE_ORI + E.V_ALBARAN) as V_COD_AGE, '1' as I_TOTAL_ENVIOS from ENVIOS E"_s + resto
             + u" group by E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN order by E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN"_s,
         resto + u" order by E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN"_s},
    };
    for (const auto& c : casos) {
        // The cases have no label of their own, so the grouping's column names the failing one.
        SCOPED_TRACE(ColumnaAgrupacionDiasEntrega(c.agrupacion).toStdString());
        const ConsultaDiasEntrega consulta = ConsultaInfEstDiasEntrega(diasEntrega(c.agrupacion));
        EXPECT_TRUE(consulta.valida());
        EXPECT_EQ(consulta.maestro, c.maestro);
        EXPECT_EQ(consulta.detalle, c.detalle);
    }
}

TEST(FiltroInfEstDiasEntrega, EachSettingAddsItsConditionBeforeTheKindsAndTheVisibility)
{
    // Held apart because some cases drop or replace it, while the others expect it just before the
    // visibility.
    const QString tipos = u" and E.V_TIPO_ENV <> 'L'"_s;
    struct Caso {
        const char* que;
        FiltroInfEstDiasEntrega filtro;
        QString esperado;
    };
    QList<Caso> casos;
    FiltroInfEstDiasEntrega f = diasEntrega();
    // The range becomes half open: hasta is 9 March and the text asks for less than '20260310', so
    // any hour of the last day is included.
    f.fecha = FechaDiasEntrega::Entrega;
    casos.append({"delivery dates, a date-time taken to the end of its last day", f,
                  u" where D_FEC_ENTR >= '20260302' and D_FEC_ENTR < '20260310'"_s + tipos + kVisibilidadDias});
    f = diasEntrega();
    // Several codes are joined with "or" inside one pair of parentheses. Without them the
    // following "and" conditions would bind to the last code alone.
    f.tipoServ = {false, {u"24"_s, u"4'8"_s}};
    casos.append({"service types, a quote doubled", f,
                  kTransitoDias + u" and (E.V_COD_TIPO_SERV = '24' or E.V_COD_TIPO_SERV = '4''8')"_s + tipos + kVisibilidadDias});
    f = diasEntrega();
    // The false in each pair means "not all", which is what makes the listed codes count.
    f.ageCar = {false, {u"000001"_s}};
    f.ageOri = {false, {u"000002"_s, u"000003"_s}};
    f.ageDes = {false, {u"000004"_s}};
    casos.append({"charge, origin and destination branches in that order", f,
                  kTransitoDias
                      + u" and (E.V_COD_AGE_CARGO = '000001') and (E.V_COD_AGE_ORI = '000002' or E.V_COD_AGE_ORI = '000003')"
                        " and (E.V_COD_AGE_DES = '000004')"_s
                      + tipos + kVisibilidadDias});
    f = diasEntrega();
    f.todosClientes = false;
    // The blanks around the code are trimmed before it is quoted. The start code is not set, and
    // the range still gets both bounds.
    f.cliHasta = u" 00009 "_s;
    casos.append({"customers from the empty code", f,
                  kTransitoDias + u" and (E.V_COD_CLI >= '' and E.V_COD_CLI <= '00009')"_s + tipos + kVisibilidadDias});
    // The filter is not rebuilt here: it keeps the end code of the previous case and adds only a
    // start.
    f.cliDesde = u"O'B"_s;
    casos.append({"customers from a code with a quote", f,
                  kTransitoDias + u" and (E.V_COD_CLI >= 'O''B' and E.V_COD_CLI <= '00009')"_s + tipos + kVisibilidadDias});
    f = diasEntrega();
    // With regional and national on by default, all three kinds are now allowed and the condition
    // disappears altogether.
    f.local = true;
    casos.append({"every kind: no exclusion", f, kTransitoDias + kVisibilidadDias});
    // Continues from the previous case, so both flags have to be turned off to leave national
    // alone.
    f.local = false;
    f.regional = false;
    casos.append({"only national: two exclusions", f,
                  kTransitoDias + u" and E.V_TIPO_ENV <> 'L' and E.V_TIPO_ENV <> 'R'"_s + kVisibilidadDias});
    f = diasEntrega();
    f.visibilidad.clear();
    casos.append({"an administrator: no visibility", f, kTransitoDias + tipos});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // The detail is enough to check the conditions, as it is the where clause plus the order.
        // The grouping stays by charge branch throughout, hence the fixed ending.
        EXPECT_EQ(ConsultaInfEstDiasEntrega(c.filtro).detalle, c.esperado + u" order by E.V_COD_AGE_CARGO"_s);
    }
}

TEST(FiltroInfEstDiasEntrega, TheRefusalsComeInOrderAndEachRunStopsWhereItShould)
{
    struct Caso {
        const char* que;
        FiltroInfEstDiasEntrega filtro;
        QStringList mensajes;
    };
    const QString fechas = u"Información: Debe indicar un rango de fechas"_s;
    const QString servicio = u"Error: Debe indicar al menos un tipo de servicio"_s;
    const QString origen = u"Error: Debe indicar al menos una agencia de origen"_s;
    QList<Caso> casos;
    FiltroInfEstDiasEntrega f = diasEntrega();
    // Two things are wrong in this filter, and the grouping decides how many are reported. The
    // agency masters need the dates for their own subquery, and the run ends there.
    f.hasta.reset();
    f.tipoServ = {false, {}};
    casos.append({"an agency grouping stops at the missing date", f, {fechas}});
    // The same filter by shipment has no such subquery, so the missing date is found along with
    // the other conditions and the service type is reported after it.
    f.agrupacion = AgrupacionDiasEntrega::Envio;
    casos.append({"by shipment the date comes from the conditions, once, and the others follow", f, {fechas, servicio}});
    f = diasEntrega();
    f.tipoServ = {false, {}};
    f.ageOri = {false, {}};
    casos.append({"no service type and no origin: two in a row", f, {servicio, origen}});
    f = diasEntrega();
    f.ageCar = {false, {}};
    f.ageDes = {false, {}};
    f.todosClientes = false;
    // A start code doesn't make up for the end code, and an end code of blanks counts as empty.
    f.cliDesde = u"00001"_s;
    f.cliHasta = u"  "_s;
    casos.append({"charge, destination and customers together", f,
                  {u"Error: Debe indicar al menos una agencia de cargo"_s, u"Error: Debe indicar al menos una agencia de destino"_s,
                   u"Error: Debe rellenar al menos el campo hasta del filtro de clientes"_s}});
    f = diasEntrega();
    f.regional = false;
    f.nacional = false;
    casos.append({"no kind of shipment", f, {u"Error: Debe indicar al menos un tipo de envío(local, regional o nacional)"_s}});
    // There is still no kind of shipment selected, but its message gives way to the one of the
    // service type: 24 or any other type has to be chosen first.
    f.tipoServ = {false, {}};
    casos.append({"the kinds are checked only after the other conditions passed", f, {servicio}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const ConsultaDiasEntrega consulta = ConsultaInfEstDiasEntrega(c.filtro);
        EXPECT_EQ(mensajesDias(consulta), c.mensajes);
        // Both texts must be empty, even when the refusal came late in the run.
        EXPECT_TRUE(consulta.maestro.isEmpty());
        EXPECT_TRUE(consulta.detalle.isEmpty());
    }
}
