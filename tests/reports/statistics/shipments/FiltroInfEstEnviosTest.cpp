// The texts of the shipment statistics: golden master and detail texts for each grouping, date
// kind and three-way choice, the states and incidents, and the refusals in their order.
#include "reports/statistics/shipments/FiltroInfEstEnvios.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace informes;

namespace {

// A branch sees a shipment when it is the charge, origin or destination branch. The parentheses
// keep the "or" inside this condition; without them it would let in shipments that fail the dates
// and the rest.
const QString kVisibilidadEst = u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_ORI = '000001' or E.V_COD_AGE_DES = '000001')"_s;
// D_FECHA carries no alias on purpose to be matched: the same text stands in the outer query over
// E and in the total's subselect over E1, and in each the unqualified name refers to that query's
// own table.
const QString kTransitoEst = u" where D_FECHA >= '20260302' and D_FECHA <= '20260309'"_s;
// With the default kinds local is off and regional and national are on, which comes out as a
// single exclusion of 'L'.
const QString kTiposEst = u" and E.V_TIPO_ENV <> 'L'"_s;
// One arg() call fills all three %1, as QString::arg replaces every occurrence of the
// lowest-numbered marker. The result ties a subselect to the shipment by its three key columns.
const QString kEnvioEst = u"E.V_COD_AGE_CARGO = %1.V_COD_AGE_CARGO and E.V_COD_AGE_ORI = %1.V_COD_AGE_ORI and E.V_ALBARAN = %1.V_ALBARAN"_s;

// The common filter for the golden texts. It sets visibilidad, so that every expected text has to
// show where that condition goes.
FiltroInfEstEnvios estEnvios(AgrupacionEstEnvios agrupacion = AgrupacionEstEnvios::AgenciasCargo)
{
    FiltroInfEstEnvios f;
    f.desde = QDate(2026, 3, 2);
    f.hasta = QDate(2026, 3, 9);
    f.agrupacion = agrupacion;
    f.visibilidad = kVisibilidadEst;
    return f;
}

// Flattens the messages to "caption: text" in their order, so one list comparison checks their
// number, wording, kind and sequence.
QStringList mensajesEst(const ConsultaEstEnvios& c)
{
    QStringList out;
    for (const FilterMessage& m : c.mensajes)
        out.append(m.caption + u": "_s + m.text);
    return out;
}

// The conditions a filter adds between the dates and the kinds of shipment.
QString condiciones(const FiltroInfEstEnvios& f)
{
    // The filter must come from estEnvios() with its dates, kinds and visibility untouched and
    // grouped by charge, because the fixed beginning and end cut off below are written for those
    // values.
    const ConsultaEstEnvios c = ConsultaInfEstEnvios(f);
    EXPECT_TRUE(c.valida()) << mensajesEst(c).join(u" | "_s).toStdString();
    // The detail is used because it is nothing but where and order by; the master wraps the same
    // conditions in a select list, a subselect and a group by.
    QString d = c.detalle;
    const QString fin = kTiposEst + kVisibilidadEst + u" order by E.V_COD_AGE_CARGO"_s;
    EXPECT_TRUE(d.startsWith(kTransitoEst)) << d.toStdString();
    EXPECT_TRUE(d.endsWith(fin)) << d.toStdString();
    // Gives what lies between the two fixed parts. With nothing chosen in the filter this is an
    // empty string, which a case can expect as "adds no condition".
    return d.mid(kTransitoEst.size(), d.size() - kTransitoEst.size() - fin.size());
}

} // namespace

// The three groupings differ in one column name, which has to appear in the selection, the total,
// the group by and the order by. One missed place would group by one branch and count or sort by
// another.
TEST(FiltroInfEstEnvios, EachGroupingSelectsCountsTheBranchTotalGroupsAndOrdersByItsColumn)
{
    // The conditions common to master and detail, in the order dates, kinds, visibility.
    const QString resto = kTransitoEst + kTiposEst + kVisibilidadEst;
    for (const auto& [agrupacion, columna] : {std::pair{AgrupacionEstEnvios::AgenciasCargo, u"V_COD_AGE_CARGO"_s},
                                              std::pair{AgrupacionEstEnvios::AgenciasOrigen, u"V_COD_AGE_ORI"_s},
                                              std::pair{AgrupacionEstEnvios::AgenciasDestino, u"V_COD_AGE_DES"_s}}) {
        SCOPED_TRACE(columna.toStdString());
        EXPECT_EQ(ColumnaAgrupacionEstEnvios(agrupacion), columna);
        const ConsultaEstEnvios consulta = ConsultaInfEstEnvios(estEnvios(agrupacion));
        ASSERT_TRUE(consulta.valida());
        // The text begins with a space because it is appended directly to the server's statement.
        // The subselect has the dates and the branch but neither the kinds nor the visibility, so
        // narrowing the filter lowers the matched count and leaves the total alone.
        EXPECT_EQ(consulta.maestro, u" E."_s + columna + u" as V_COD_AGE, (select count(E1.V_ALBARAN) from ENVIOS E1"_s + kTransitoEst
                                        + u" and E."_s + columna + u" = E1."_s + columna + u") as I_TOTAL_ENVIOS from ENVIOS E"_s + resto
                                        + u" group by E."_s + columna + u" order by E."_s + columna);
        // The detail has the master's conditions and sort column, so its shipments follow the
        // order of the master's rows.
        EXPECT_EQ(consulta.detalle, resto + u" order by E."_s + columna);
    }
}

TEST(FiltroInfEstEnvios, TheDeliveryDateRunsToTheEndOfItsLastDayAndTitlesThePrint)
{
    FiltroInfEstEnvios f = estEnvios();
    f.fecha = FechaDiasEntrega::Entrega;
    const ConsultaEstEnvios c = ConsultaInfEstEnvios(f);
    // The upper end is the day after hasta with "<": 9 March becomes < '20260310', and a delivery
    // at any hour of the 9th is in. With <= '20260309' only one at midnight would be. The transit
    // date keeps "<=" with the day itself.
    EXPECT_TRUE(c.detalle.startsWith(u" where D_FEC_ENTR >= '20260302' and D_FEC_ENTR < '20260310' and"_s)) << c.detalle.toStdString();
    // The total's subselect must use the same date column and range as the outer query, or matched
    // and total would speak of different periods.
    EXPECT_TRUE(c.maestro.contains(u"from ENVIOS E1 where D_FEC_ENTR >= '20260302' and D_FEC_ENTR < '20260310' and E.V_COD_AGE_CARGO"_s));
    EXPECT_EQ(TituloFechaEstEnvios(FechaDiasEntrega::Entrega), u"Fecha entrega"_s);
    EXPECT_EQ(TituloFechaEstEnvios(FechaDiasEntrega::Transito), u"Fecha tránsito"_s);
}

TEST(FiltroInfEstEnvios, EachThreeWayChoiceAddsItsConditionForYesAndNo)
{
    using C = ComboEstEnvios;
    // Builds the Yes and No forms from one text, so they can differ only in the "not". The
    // declared return type makes the lambda give a QString even in a build where + yields a
    // QStringBuilder.
    const auto existe = [](const QString& no, const QString& texto) -> QString { return u" and "_s + no + u"exists (select"_s + texto; };
    // CARGOS keeps the shipment's key in one code, so it is cut by position: 6 characters of
    // charge branch, 6 of origin, 10 of number. For 0000000001 of 000001 that is
    // 0000010000010000000001, cut at 1, 7 and 13.
    const QString cargos = u" C.V_COD_ENVIO from CARGOS C where substring(C.V_COD_ENVIO, 1, 6) = E.V_COD_AGE_CARGO"
                           u" and substring(C.V_COD_ENVIO, 7, 6) = E.V_COD_AGE_ORI and substring(C.V_COD_ENVIO, 13, 10) = E.V_ALBARAN)"_s;
    const QString pod = u" P.V_ALBARAN from ENV_POD P where E.V_COD_AGE_CARGO = P.V_COD_AGE_CARGO"
                        u" and E.V_COD_AGE_ORI = P.V_COD_AGE_ORI and E.V_ALBARAN = P.V_ALBARAN)"_s;
    const QString traz = u" T.V_BUL from ENV_TRAZ T where E.V_COD_AGE_CARGO = T.V_COD_AGE_CARGO and"
                         u" E.V_COD_AGE_ORI = T.V_COD_AGE_ORI and E.V_ALBARAN = T.V_ALBARAN)"_s;
    const QString trazRep = u" TR.V_BUL from ENV_TRAZ_REP TR where E.V_COD_AGE_CARGO = TR.V_COD_AGE_CARGO and"
                            u" E.V_COD_AGE_ORI = TR.V_COD_AGE_ORI and E.V_ALBARAN = TR.V_ALBARAN)"_s;
    const QString liq = u" Q.V_ALBARAN from LIQ_CLI Q where E.V_COD_AGE_CARGO = Q.V_COD_AGE_CARGO and"
                        u" E.V_COD_AGE_ORI = Q.V_COD_AGE_ORI and E.V_ALBARAN = Q.V_ALBARAN)"_s;
    // RECOGIDAS also holds the key as one code, V_COD_ENV, and is cut at the same positions as
    // CARGOS.
    const QString rec = u" REC.V_COD from RECOGIDAS REC where substring(REC.V_COD_ENV, 1, 6) = E.V_COD_AGE_CARGO"
                        u" and substring(REC.V_COD_ENV, 7, 6) = E.V_COD_AGE_ORI and substring(REC.V_COD_ENV, 13, 10) = E.V_ALBARAN)"_s;
    // Flags compare with 1 and 0, amounts with > 0 and = 0, and what lives in another table
    // becomes exists or not exists. Follow-up and gravity are not here, since each depends on the
    // other; they have their own test below.
    const struct {
        C combo;
        QString si, no;
    } casos[] = {
        {C::Sabado, u" and (E.B_SABADO = 1)"_s, u" and (E.B_SABADO = 0)"_s},
        {C::Reembolso, u" and (E.F_REEMBOLSO > 0)"_s, u" and (E.F_REEMBOLSO = 0)"_s},
        {C::PorteDeb, u" and (E.F_PORTE_DEB > 0)"_s, u" and (E.F_PORTE_DEB = 0)"_s},
        {C::Acuse, u" and (E.B_ACUSE = 1)"_s, u" and (E.B_ACUSE = 0)"_s},
        {C::TecleDes, u" and (E.B_TECLE_DES = 1)"_s, u" and (E.B_TECLE_DES = 0)"_s},
        {C::GestOri, u" and (E.B_GEST_ORI = 1)"_s, u" and (E.B_GEST_ORI = 0)"_s},
        {C::GestDes, u" and (E.B_GEST_DES = 1)"_s, u" and (E.B_GEST_DES = 0)"_s},
        {C::Retorno, u" and (E.B_RETORNO = 1)"_s, u" and (E.B_RETORNO = 0)"_s},
        {C::Anticipo, u" and (E.F_ANTICIPO > 0)"_s, u" and (E.F_ANTICIPO = 0)"_s},
        {C::Valor, u" and (E.F_VALOR > 0)"_s, u" and (E.F_VALOR = 0)"_s},
        {C::CobCte, u" and (E.F_COB_CLI > 0)"_s, u" and (E.F_COB_CLI = 0)"_s},
        {C::Cargos, existe(QString(), cargos), existe(u"not "_s, cargos)},
        {C::POD, existe(QString(), pod), existe(u"not "_s, pod)},
        {C::Trazabilidad, existe(QString(), traz), existe(u"not "_s, traz)},
        {C::TrazabilidadRep, existe(QString(), trazRep), existe(u"not "_s, trazRep)},
        {C::Liq, existe(QString(), liq), existe(u"not "_s, liq)},
        {C::Rec, existe(QString(), rec), existe(u"not "_s, rec)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.combo));
        FiltroInfEstEnvios f = estEnvios();
        // The same filter goes from Yes to No, so the second text also shows that a choice
        // replaces the former one and does not add to it.
        f.combo(c.combo) = ThreeWay::Yes;
        EXPECT_EQ(condiciones(f), c.si);
        f.combo(c.combo) = ThreeWay::No;
        EXPECT_EQ(condiciones(f), c.no);
    }
}

TEST(FiltroInfEstEnvios, FollowUpAndGravityGiveTheirRowsAndNoFollowUpIgnoresGravity)
{
    // Left without its closing parenthesis so that each case can put the gravity inside the
    // exists, on the same follow-up row.
    const QString s = u"exists (select S.I_ID from ENV_SEGUIMIENTO S where E.V_COD_AGE_CARGO = S.V_COD_AGE_CARGO"
                      u" and E.V_COD_AGE_ORI = S.V_COD_AGE_ORI and E.V_ALBARAN = S.V_ALBARAN"_s;
    // With follow-up at No the three gravities give the same text. With follow-up at All a gravity
    // gives an "or", and the whole pair goes in parentheses: "and" binds tighter, so without them
    // the shipments with no follow-up would get past the dates.
    const struct {
        ThreeWay seguimiento, grave;
        QString esperado;
    } casos[] = {
        {ThreeWay::All, ThreeWay::All, QString()},
        {ThreeWay::Yes, ThreeWay::All, u" and "_s + s + u')'},
        {ThreeWay::Yes, ThreeWay::Yes, u" and "_s + s + u" and S.B_GRAVE = 1)"_s},
        {ThreeWay::Yes, ThreeWay::No, u" and "_s + s + u" and S.B_GRAVE = 0)"_s},
        {ThreeWay::No, ThreeWay::All, u" and not "_s + s + u')'},
        {ThreeWay::No, ThreeWay::Yes, u" and not "_s + s + u')'},
        {ThreeWay::No, ThreeWay::No, u" and not "_s + s + u')'},
        // "Todos" with a gravity keeps the shipments without any follow-up too.
        {ThreeWay::All, ThreeWay::Yes, u" and ("_s + s + u" and S.B_GRAVE = 1) or not "_s + s + u"))"_s},
        {ThreeWay::All, ThreeWay::No, u" and ("_s + s + u" and S.B_GRAVE = 0) or not "_s + s + u"))"_s},
    };
    for (const auto& c : casos) {
        // Two digits identify the pair in a failure: the follow-up's value in the tens, the
        // gravity's in the units.
        SCOPED_TRACE(int(c.seguimiento) * 10 + int(c.grave));
        FiltroInfEstEnvios f = estEnvios();
        f.combo(ComboEstEnvios::Seguimto) = c.seguimiento;
        f.combo(ComboEstEnvios::Grave) = c.grave;
        EXPECT_EQ(condiciones(f), c.esperado);
    }
}

// Alternatives go inside one exists, joined with "or": last states and incident types. States
// passed through get one exists each, joined with "and".
TEST(FiltroInfEstEnvios, StatesAndIncidentsGiveOneExistsEachInTheirOrder)
{
    const QString ee = u"exists(select EE.I_ID from ENV_ESTADOS EE where "_s + kEnvioEst.arg(u"EE"_s);
    // Ends just before the quoted state. Each state needs its own exists because a row of
    // ENV_ESTADOS holds one state: asking a single row to be both 'REP' and 'ENT' would match
    // nothing.
    const QString est = u"exists(select EST.I_ID from ENV_ESTADOS EST where "_s + kEnvioEst.arg(u"EST"_s) + u" and EST.V_COD_TIPO_EST = "_s;
    // Types and resolution belong in this one subselect, so that they are asked of the same
    // incident. With both resolutions ticked, as by default, no condition on B_RESUELTA is added.
    const QString inc = u"exists(select I.I_ID from ENV_INCIDENCIAS I where "_s + kEnvioEst.arg(u"I"_s);
    struct Caso {
        const char* que;
        std::function<void(FiltroInfEstEnvios&)> cambia;
        QString esperado;
    };
    const QList<Caso> casos = {
        {"último estado, uno", [](FiltroInfEstEnvios& f) { f.estadoUlt = {false, {u"ENT"_s}}; },
         u" and "_s + ee + u" and (EE.V_COD_TIPO_EST = 'ENT'))"_s},
        {"último estado, dos", [](FiltroInfEstEnvios& f) { f.estadoUlt = {false, {u"ENT"_s, u"REP"_s}}; },
         u" and "_s + ee + u" and (EE.V_COD_TIPO_EST = 'ENT' or EE.V_COD_TIPO_EST = 'REP'))"_s},
        {"haya pasado por uno",
         [](FiltroInfEstEnvios& f) {
             f.paso = PasoEstEnvios::HayaPasado;
             f.estadosPaso = {u"REP"_s};
         },
         u" and "_s + est + u"'REP')"_s},
        {"haya pasado por dos: los dos",
         [](FiltroInfEstEnvios& f) {
             f.paso = PasoEstEnvios::HayaPasado;
             f.estadosPaso = {u"REP"_s, u"ENT"_s};
         },
         u" and "_s + est + u"'REP') and "_s + est + u"'ENT')"_s},
        {"no haya pasado por uno",
         [](FiltroInfEstEnvios& f) {
             f.paso = PasoEstEnvios::NoHayaPasado;
             f.estadosPaso = {u"REP"_s};
         },
         u" and not "_s + est + u"'REP')"_s},
        {"no haya pasado por dos: ninguno",
         [](FiltroInfEstEnvios& f) {
             // Each state is denied separately and the two are joined with "and", so a shipment
             // that went through just one of them is out too.
             f.paso = PasoEstEnvios::NoHayaPasado;
             f.estadosPaso = {u"REP"_s, u"ENT"_s};
         },
         u" and not "_s + est + u"'REP') and not "_s + est + u"'ENT')"_s},
        {"tipos de incidencia", [](FiltroInfEstEnvios& f) { f.incidencias = {false, {u"AUS"_s, u"DIR"_s}}; },
         u" and "_s + inc + u" and (I.V_COD_TIPO_INC = 'AUS' or I.V_COD_TIPO_INC = 'DIR'))"_s},
        {"resueltas", [](FiltroInfEstEnvios& f) { f.sinResolver = false; }, u" and "_s + inc + u" and I.B_RESUELTA = 1)"_s},
        {"sin resolver", [](FiltroInfEstEnvios& f) { f.resueltas = false; }, u" and "_s + inc + u" and I.B_RESUELTA = 0)"_s},
        {"código con comilla", [](FiltroInfEstEnvios& f) { f.estadoUlt = {false, {u"E'1"_s}}; },
         u" and "_s + ee + u" and (EE.V_COD_TIPO_EST = 'E''1'))"_s},
        {"orden: estados, incidencias, otras tablas, agencias, valores, clientes",
         [](FiltroInfEstEnvios& f) {
             // The fields are set in roughly the reverse of the order expected in the text, so the
             // order can only come from the builder and not from the sequence of assignments.
             f.todosClientes = false;
             f.cliHasta = u"00009"_s;
             f.combo(ComboEstEnvios::Acuse) = ThreeWay::Yes;
             f.combo(ComboEstEnvios::Cargos) = ThreeWay::No;
             f.ageDes = {false, {u"000002"_s}};
             f.estadoUlt = {false, {u"ENT"_s}};
             // Unticking the unresolved leaves the resolved, which is written as B_RESUELTA = 1.
             f.sinResolver = false;
         },
         u" and "_s + ee + u" and (EE.V_COD_TIPO_EST = 'ENT'))"_s + u" and "_s + inc + u" and I.B_RESUELTA = 1)"_s
             + u" and not exists (select C.V_COD_ENVIO from CARGOS C where substring(C.V_COD_ENVIO, 1, 6) = E.V_COD_AGE_CARGO"
               u" and substring(C.V_COD_ENVIO, 7, 6) = E.V_COD_AGE_ORI and substring(C.V_COD_ENVIO, 13, 10) = E.V_ALBARAN)"
               u" and (E.V_COD_AGE_DES = '000002') and (E.B_ACUSE = 1) and (E.V_COD_CLI >= '' and E.V_COD_CLI <= '00009')"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        FiltroInfEstEnvios f = estEnvios();
        c.cambia(f);
        EXPECT_EQ(condiciones(f), c.esperado);
    }
}

// The checks run in three stages. A missing date is reported alone; then the lists, incidents and
// customers are all checked and their messages gathered; the kinds of shipment are looked at only
// if nothing failed before.
TEST(FiltroInfEstEnvios, TheChecksRunTogetherInOrderAndStopBeforeTheKinds)
{
    struct Caso {
        const char* que;
        std::function<void(FiltroInfEstEnvios&)> cambia;
        QStringList mensajes;
    };
    const QList<Caso> casos = {
        {"sin fechas: solo la fecha", [](FiltroInfEstEnvios& f) {
             // The two faults added below, an empty state list and no kinds, must not show up next
             // to the missing date.
             f.desde.reset();
             f.estadoUlt = {false, {}};
             f.local = f.regional = f.nacional = false;
         },
         {u"Información: Debe indicar un rango de fechas"_s}},
        {"último estado e incidencias sin marcar", [](FiltroInfEstEnvios& f) {
             // The false with an empty list means "not all, and none chosen", which is refused.
             // Two such lists give two messages, so the user sees both at once.
             f.estadoUlt = {false, {}};
             f.incidencias = {false, {}};
         },
         {u"Error: Debe indicar al menos un estado"_s, u"Error: Debe indicar al menos un tipo de incidencia"_s}},
        {"ningún estado de incidencia", [](FiltroInfEstEnvios& f) { f.resueltas = f.sinResolver = false; },
         {u"Error: Debe marcar al menos un estado de incidencia"_s}},
        {"haya pasado por sin estados", [](FiltroInfEstEnvios& f) { f.paso = PasoEstEnvios::HayaPasado; },
         {u"Error: Debe indicar al menos un estado"_s}},
        {"cada lista, en orden", [](FiltroInfEstEnvios& f) {
             // Set in another order than the messages come out: charge, origin, destination,
             // service, customers.
             f.tipoServ = {false, {}};
             f.ageDes = {false, {}};
             f.ageOri = {false, {}};
             f.ageCar = {false, {}};
             f.todosClientes = false;
             f.cliDesde = u"00001"_s;
             // Blanks count as empty. A lower end alone is not accepted, while an upper end alone
             // is, as the last test shows.
             f.cliHasta = u"  "_s;
             // No kind is ticked either, yet the expected list has no message for it, since the
             // earlier errors stop the checks first.
             f.local = f.regional = f.nacional = false;
         },
         {u"Error: Debe indicar al menos una agencia de cargo"_s, u"Error: Debe indicar al menos una agencia de origen"_s,
          u"Error: Debe indicar al menos una agencia de destino"_s, u"Error: Debe indicar al menos un tipo de servicio"_s,
          u"Error: Debe rellenar al menos el campo hasta del filtro de clientes"_s}},
        {"ningún tipo de envío", [](FiltroInfEstEnvios& f) { f.local = f.regional = f.nacional = false; },
         {u"Error: Debe indicar al menos un tipo de envío(local, regional o nacional)"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        FiltroInfEstEnvios f = estEnvios();
        c.cambia(f);
        const ConsultaEstEnvios consulta = ConsultaInfEstEnvios(f);
        EXPECT_FALSE(consulta.valida());
        EXPECT_EQ(mensajesEst(consulta), c.mensajes);
        // A refused filter leaves both texts empty, so there is no half-built query that a caller
        // could send.
        EXPECT_TRUE(consulta.maestro.isEmpty());
        EXPECT_TRUE(consulta.detalle.isEmpty());
    }
}

TEST(FiltroInfEstEnvios, ACustomerRangeWithOnlyItsUpperEndHasAnEmptyLowerBound)
{
    FiltroInfEstEnvios f = estEnvios();
    f.todosClientes = false;
    // The blanks around the code are trimmed: " 00005 " is compared as '00005'. The lower bound is
    // still written when it was not given.
    f.cliHasta = u" 00005 "_s;
    EXPECT_EQ(condiciones(f), u" and (E.V_COD_CLI >= '' and E.V_COD_CLI <= '00005')"_s);
    // The apostrophe is doubled, O'Neil to 'O''Neil', so that it stays inside the SQL string and
    // does not end it. The upper end is still the one set above.
    f.cliDesde = u"O'Neil"_s;
    EXPECT_EQ(condiciones(f), u" and (E.V_COD_CLI >= 'O''Neil' and E.V_COD_CLI <= '00005')"_s);
}
