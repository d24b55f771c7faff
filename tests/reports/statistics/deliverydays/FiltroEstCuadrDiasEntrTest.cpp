// The texts of the delivery-days pivot: the table and golden "AddSQL" of each row dimension, the
// user's own customers ignoring the charge list, and the refusals in their order.
#include "reports/statistics/deliverydays/FiltroEstCuadrDiasEntr.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace informes;

namespace {

// The text starts with " and " because it is pasted behind conditions that already exist. The
// builder gets it ready made, so the same words must come back unchanged in each golden text.
const QString kVisibilidadCuadr = u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_ORI = '000001' or E.V_COD_AGE_DES = '000001')"_s;
// This expression stands in both the group by and the order by. Keeping it in one constant keeps
// the two copies identical.
const QString kDiasCuadr = u"dbo.FN_DIAS_ENTREGA(E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN)"_s;

// Base filter for the cases: a full week of dates, the user's branch and the visibility,
// everything else at its defaults. Those defaults matter: the golden texts expect local shipments
// excluded and no condition from the lists or the customers.
FiltroEstCuadrDiasEntr cuadrante(FilasDiasEntr filas = FilasDiasEntr::AgenciasCargo)
{
    FiltroEstCuadrDiasEntr f;
    f.desde = QDate(2026, 3, 2);
    f.hasta = QDate(2026, 3, 9);
    f.filas = filas;
    f.visibilidad = kVisibilidadCuadr;
    f.agenciaUsuario = u"000001"_s;
    return f;
}

// The two clauses name the same pair in opposite order. For E.V_COD_CLI it groups by customer and
// then days, but orders by days and then customer, so rows arrive with the shortest delivery
// first.
QString agrupa(const QString& columna)
{
    return u" group by "_s + columna + u", "_s + kDiasCuadr + u" order by "_s + kDiasCuadr + u", "_s + columna;
}

} // namespace

TEST(FiltroEstCuadrDiasEntr, EachRowDimensionHasItsTableAndGrouping)
{
    // The exclusion of 'L' comes from the default of the local flag, which the base filter leaves
    // untouched.
    const QString condiciones = u" where (D_FECHA >= '20260302' and D_FECHA <= '20260309') and E.V_TIPO_ENV <> 'L'"_s + kVisibilidadCuadr;
    // The column is held without the "E." alias, as the query reports it, while the golden text
    // uses it with the alias. Only the row of the user's customers adds a condition of its own, on
    // the user's branch, after the visibility.
    const struct {
        FilasDiasEntr filas;
        const char* tabla;
        const char* columna;
        QString addSql;
    } casos[] = {
        {FilasDiasEntr::AgenciasCargo, "EST_CUADR_DIAS_ENTR_AGE_CAR", "V_COD_AGE_CARGO", condiciones + agrupa(u"E.V_COD_AGE_CARGO"_s)},
        {FilasDiasEntr::AgenciasOrigen, "EST_CUADR_DIAS_ENTR_AGE_ORI", "V_COD_AGE_ORI", condiciones + agrupa(u"E.V_COD_AGE_ORI"_s)},
        {FilasDiasEntr::AgenciasDestino, "EST_CUADR_DIAS_ENTR_AGE_DES", "V_COD_AGE_DES", condiciones + agrupa(u"E.V_COD_AGE_DES"_s)},
        {FilasDiasEntr::ClientesAgeUsuario, "EST_CUADR_DIAS_ENTR_CLI", "V_COD_CLI",
         condiciones + u" and E.V_COD_AGE_CARGO = '000001'"_s + agrupa(u"E.V_COD_CLI"_s)},
        {FilasDiasEntr::FechaEntrega, "EST_CUADR_DIAS_ENTR_FEC", "D_FEC_ENTR", condiciones + agrupa(u"E.D_FEC_ENTR"_s)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabla);
        const ConsultaCuadrDiasEntr consulta = ConsultaEstCuadrDiasEntr(cuadrante(c.filas));
        EXPECT_TRUE(consulta.valida());
        EXPECT_EQ(consulta.filas.tabla, QString::fromUtf8(c.tabla));
        EXPECT_EQ(consulta.filas.columna, QString::fromUtf8(c.columna));
        EXPECT_EQ(consulta.addSql, c.addSql);
    }
}

TEST(FiltroEstCuadrDiasEntr, TheUsersOwnCustomersIgnoreTheChargeListAndTheOtherListsNarrow)
{
    // The expected text stops before the grouping, which the loop adds, so each case spells out
    // only its where clause.
    struct Caso {
        const char* que;
        FiltroEstCuadrDiasEntr filtro;
        QString condiciones;
    };
    // Dates and remainder are kept apart because the list and customer conditions go between them.
    const QString fechas = u" where (D_FECHA >= '20260302' and D_FECHA <= '20260309')"_s;
    const QString resto = u" and E.V_TIPO_ENV <> 'L'"_s + kVisibilidadCuadr;
    QList<Caso> casos;
    // One filter variable serves all the cases. Each append stores a copy, so later changes don't
    // reach the cases already listed.
    FiltroEstCuadrDiasEntr f = cuadrante(FilasDiasEntr::ClientesAgeUsuario);
    f.ageCar = {false, {}};
    casos.append({"own customers: no charge branch ticked, no message", f, fechas + resto + u" and E.V_COD_AGE_CARGO = '000001'"_s});
    f.ageCar = {false, {u"000002"_s}};
    casos.append({"own customers: a charge branch ticked, not asked", f, fechas + resto + u" and E.V_COD_AGE_CARGO = '000001'"_s});
    // Starting again from the base filter drops the customer rows, so the charge list counts from
    // here on.
    f = cuadrante();
    f.ageCar = {false, {u"000002"_s}};
    // The quote in 00'03 must come out as '00''03', otherwise it would end the SQL literal early.
    f.ageOri = {false, {u"000001"_s, u"00'03"_s}};
    f.tipoServ = {false, {u"24"_s}};
    casos.append({"charge branches by the other rows, with the rest in order", f,
                  fechas
                      + u" and (E.V_COD_TIPO_SERV = '24') and (E.V_COD_AGE_CARGO = '000002')"
                        " and (E.V_COD_AGE_ORI = '000001' or E.V_COD_AGE_ORI = '00''03')"_s
                      + resto});
    f = cuadrante();
    // D_FEC_ENTR carries a time, so the upper bound is the day after, exclusive: with hasta on 9
    // March, a delivery that day at 18:00 is still below '20260310'.
    f.fecha = FechaDiasEntrega::Entrega;
    f.todosClientes = false;
    f.cliHasta = u"00009"_s;
    casos.append({"delivery dates to the end of the last day, customers from the empty code", f,
                  u" where (D_FEC_ENTR >= '20260302' and D_FEC_ENTR < '20260310') and (E.V_COD_CLI >= '' and E.V_COD_CLI <= '00009')"_s
                      + resto});
    f = cuadrante();
    // Turning local on and regional off swaps the exclusion from 'L' to 'R'.
    f.local = true;
    f.regional = false;
    // Only the user's own condition changes with this code. The visibility is fixed text and keeps
    // 000001.
    f.agenciaUsuario = u"O'B"_s;
    f.filas = FilasDiasEntr::ClientesAgeUsuario;
    casos.append({"a quote in the user's branch doubled", f,
                  fechas + u" and E.V_TIPO_ENV <> 'R'"_s + kVisibilidadCuadr + u" and E.V_COD_AGE_CARGO = 'O''B'"_s});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const ConsultaCuadrDiasEntr consulta = ConsultaEstCuadrDiasEntr(c.filtro);
        EXPECT_TRUE(consulta.valida());
        // The grouping column is taken from the result itself, which is enough here because the
        // first test pins the column of each row dimension.
        EXPECT_EQ(consulta.addSql, c.condiciones + agrupa(u"E."_s + consulta.filas.columna));
    }
}

TEST(FiltroEstCuadrDiasEntr, TheRefusalsComeInOrder)
{
    struct Caso {
        const char* que;
        FiltroEstCuadrDiasEntr filtro;
        QStringList mensajes;
    };
    QList<Caso> casos;
    FiltroEstCuadrDiasEntr f = cuadrante();
    // The end date is removed too, yet only one message is expected, which shows that this check
    // ends the run before the dates are looked at.
    f.bultos = f.envios = f.porcentaje = false;
    f.hasta.reset();
    casos.append({"nothing to show stops at once", f, {u"Error: Debe indicar al menos un dato a mostrar(bultos, envíos o porcentaje)."_s}});
    f = cuadrante();
    // Parcels stay on, and one figure is enough to pass the first check.
    f.envios = f.porcentaje = false;
    f.hasta.reset();
    f.tipoServ = {false, {}};
    casos.append({"empty dates and no service type: both, the date first", f,
                  {u"Información: Debe indicar un rango de fechas"_s, u"Error: Debe indicar al menos un tipo de servicio"_s}});
    f = cuadrante();
    // These refusals don't stop each other: three faults in the filter give three messages, in the
    // order charge, destination, customers.
    f.ageCar = {false, {}};
    f.ageDes = {false, {}};
    f.todosClientes = false;
    casos.append({"charge, destination, customers", f,
                  {u"Error: Debe indicar al menos una agencia de cargo"_s, u"Error: Debe indicar al menos una agencia de destino"_s,
                   u"Error: Debe rellenar al menos el campo hasta del filtro de clientes"_s}});
    f = cuadrante();
    // Local is already off by default, so these two leave no kind at all.
    f.regional = f.nacional = false;
    casos.append({"no kind of shipment", f, {u"Error: Debe indicar al menos un tipo de envío(local, regional o nacional)"_s}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const ConsultaCuadrDiasEntr consulta = ConsultaEstCuadrDiasEntr(c.filtro);
        QStringList vistos;
        for (const FilterMessage& m : consulta.mensajes)
            vistos << m.caption + u": "_s + m.text;
        EXPECT_EQ(vistos, c.mensajes);
        // A refusal must leave no partial SQL behind, whatever conditions were built before it.
        EXPECT_TRUE(consulta.addSql.isEmpty());
    }
}
