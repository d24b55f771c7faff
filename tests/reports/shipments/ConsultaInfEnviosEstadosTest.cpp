/*
 * Checks, with no server involved, the SQL text or the messages that ConsultaInfEnviosEstados
 * gives for a filter. One table of cases drives one loop: it takes a fresh December 2026 filter,
 * lets the case change it, builds the query and compares either the messages or the whole text.
 * The expected text is put together from the date range, the case's own condition and the
 * visibility, in that order, so a condition that moves or repeats fails as surely as a wrong one.
 * A second test pins the column and the printed caption of both date kinds.
 */
#include "reports/shipments/FiltroInfEnviosEstados.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace informes;

namespace {

const QString kVisInfEst = u" and E.V_COD_AGE_CARGO = '000001'"_s;
// The upper bound is the day after Hasta with a strict comparison: 31/12/2026 becomes <
// '20270101', so a shipment at any hour of the last day is still in the range.
const QString kFechasInfEst = u" where E.D_FECHA >= '20261201' and E.D_FECHA < '20270101'"_s;
// The subquery is tied to the outer shipment by charge branch, origin branch and note. The states
// are joined with or inside their own parentheses; without them the or would escape the three key
// comparisons. Haya uses this text as it stands and NoHaya puts "not" before it.
const QString kPasadoInfEst = u"exists (select EST.B_ULT from ENV_ESTADOS EST where EST.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
                              " and EST.V_COD_AGE_ORI = E.V_COD_AGE_ORI and EST.V_ALBARAN = E.V_ALBARAN"
                              " and (EST.V_COD_TIPO_EST = 'A' or EST.V_COD_TIPO_EST = 'B'))"_s;
const QString kPODInfEst = u"exists (select P.V_COD_USU_ALTA from ENV_POD P where P.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
                           " and P.V_COD_AGE_ORI = E.V_COD_AGE_ORI and P.V_ALBARAN = E.V_ALBARAN)"_s;

FiltroInfEnviosEstados filtroInfEst()
{
    FiltroInfEnviosEstados f;
    f.desde = QDate(2026, 12, 1);
    f.hasta = QDate(2026, 12, 31);
    return f;
}

// One row of the table. The members with defaults let a case leave out the messages and the date
// range when it expects none of the former and the usual D_FECHA range.
struct CasoInfEst {
    const char* nombre;
    // Changes a filter that is otherwise the default one for December, so the expected text holds
    // that change and nothing else.
    std::function<void(FiltroInfEnviosEstados&)> ajusta;
    // The text between the date range and the visibility, or the messages the checks leave.
    QString esperado;
    QStringList mensajes = {};
    QString fechas = kFechasInfEst;
};

} // namespace

TEST(ConsultaInfEnviosEstados, EachStepGivesItsConditionOrItsMessage)
{
    using F = FiltroInfEnviosEstados;
    // The first member is the "all" flag. Turned off with an empty list, the selection earns a
    // message; with two codes it gives two comparisons joined by or, and with it on the list adds
    // no condition.
    const SeleccionConTodos ninguna{false, {}};
    const SeleccionConTodos dos{false, {u"000001"_s, u"000002"_s}};
    const CasoInfEst casos[] = {
        {"every list all, no passed state, Todos: the dates and the visibility alone", [](F&) {}, {}},
        {"the delivery date", [](F& f) { f.fecha = FechaInfEnviosEstados::Entrega; }, {}, {},
         u" where E.D_FEC_ENTR >= '20261201' and E.D_FEC_ENTR < '20270101'"_s},
        {"charge branches", [&](F& f) { f.ageCargo = dos; },
         u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_CARGO = '000002')"_s},
        {"origin branch, one", [](F& f) { f.ageOri = {false, {u"000002"_s}}; }, u" and (E.V_COD_AGE_ORI = '000002')"_s},
        {"destination branches", [&](F& f) { f.ageDes = dos; }, u" and (E.V_COD_AGE_DES = '000001' or E.V_COD_AGE_DES = '000002')"_s},
        {"last state", [](F& f) { f.estadoUlt = {false, {u"ENT"_s}}; }, u" and (UE.V_COD_TIPO_EST = 'ENT')"_s},
        {"a customer range", [](F& f) {
             f.todosClientes = false;
             // Both bounds are inclusive, and the codes are compared as text, so the leading zeros
             // matter.
             f.cliDesde = u"00001"_s;
             f.cliHasta = u"00009"_s;
         },
         u" and (E.V_COD_CLI >= '00001' and E.V_COD_CLI <= '00009')"_s},
        {"a customer range with Hasta alone", [](F& f) {
             f.todosClientes = false;
             // Without Desde the lower bound stays in the query as >= '', while a missing Hasta is
             // refused, as the case with nothing ticked shows.
             f.cliHasta = u"00009"_s;
         },
         u" and (E.V_COD_CLI >= '' and E.V_COD_CLI <= '00009')"_s},
        {"a quote in a customer code", [](F& f) {
             f.todosClientes = false;
             f.cliHasta = u"0'9"_s;
         },
         u" and (E.V_COD_CLI >= '' and E.V_COD_CLI <= '0''9')"_s},
        {"Haya pasado por A or B", [](F& f) {
             f.pasado = PasadoInfEnviosEstados::Haya;
             f.estadosPasados = {u"A"_s, u"B"_s};
         },
         u" and "_s + kPasadoInfEst},
        {"No haya pasado por A or B", [](F& f) {
             f.pasado = PasadoInfEnviosEstados::NoHaya;
             f.estadosPasados = {u"A"_s, u"B"_s};
         },
         u" and not "_s + kPasadoInfEst},
        {"proof of delivery Sí", [](F& f) { f.comprobante = ThreeWay::Yes; }, u" and "_s + kPODInfEst},
        {"proof of delivery No", [](F& f) { f.comprobante = ThreeWay::No; }, u" and not "_s + kPODInfEst},
        {"custom fields: % and _ act as wildcards, an empty value is skipped", [](F& f) {
             // The first number counts from 0, so 3 is V_CAMPO_4. A row's connector joins it to
             // the next row kept: the Or of the first row survives the skipped second one, and the
             // And of the last row has nothing to join. ComienzaPor adds one % to the typed 1_%,
             // which gives '1_%%'.
             f.campos = {{3, CriterioCondicion::ComienzaPor, u"1_%"_s, Connector::Or},
                         {0, CriterioCondicion::EsIgual, QString(), Connector::And},
                         {1, CriterioCondicion::Contiene, u"x"_s, Connector::And}};
             f.campo5 = ThreeWay::No;
         },
         u" and (E.V_CAMPO_4 like '1_%%' or E.V_CAMPO_2 like '%x%') and E.B_CAMPO_5 = 0"_s},
        {"each list with nothing ticked, and the other checks, in their order", [&](F& f) {
             f.ageCargo = ninguna;
             f.ageOri = ninguna;
             f.ageDes = ninguna;
             f.todosClientes = false;
             f.estadoUlt = ninguna;
             // Haya with no states listed repeats the message that the last state already left,
             // which is why the expected list ends with the same text twice.
             f.pasado = PasadoInfEnviosEstados::Haya;
         },
         {},
         {u"Debe indicar al menos una agencia de cargo"_s, u"Debe indicar al menos una agencia de origen"_s,
          u"Debe indicar al menos una agencia de destino"_s, u"Debe rellenar al menos el campo hasta del filtro de clientes"_s,
          u"Debe indicar al menos un estado"_s, u"Debe indicar al menos un estado"_s}},
        {"a missing date and a later fault: both messages", [&](F& f) {
             // A missing date does not stop the later checks, so both messages are kept in the
             // order of the checks.
             f.desde.reset();
             f.ageDes = ninguna;
         },
         {},
         {u"Debe indicar un rango de fechas"_s, u"Debe indicar al menos una agencia de destino"_s}},
    };
    for (const CasoInfEst& c : casos) {
        SCOPED_TRACE(c.nombre);
        FiltroInfEnviosEstados f = filtroInfEst();
        c.ajusta(f);
        const QueryFragment q = ConsultaInfEnviosEstados(f, kVisInfEst);
        QStringList mensajes;
        for (const FilterMessage& m : q.messages()) {
            mensajes.append(m.text);
            // The date message has its own caption, and the other messages share "Error".
            EXPECT_EQ(m.caption, m.text == u"Debe indicar un rango de fechas" ? u"Información"_s : u"Error"_s);
        }
        EXPECT_EQ(mensajes, c.mensajes);
        // The text is compared just for the cases that expect no message; for a refused filter the
        // messages are the whole result.
        if (c.mensajes.isEmpty()) {
            EXPECT_EQ(q.text().toStdString(), QString(c.fechas + c.esperado + kVisInfEst).toStdString());
        }
    }
}

TEST(ConsultaInfEnviosEstados, TheDateKindNamesItsColumnAndItsPrintedCaption)
{
    EXPECT_EQ(ColumnaFechaInfEnviosEstados(FechaInfEnviosEstados::Transito), u"E.D_FECHA"_s);
    EXPECT_EQ(ColumnaFechaInfEnviosEstados(FechaInfEnviosEstados::Entrega), u"E.D_FEC_ENTR"_s);
    EXPECT_EQ(TituloFechaInfEnviosEstados(FechaInfEnviosEstados::Transito), u"Fecha tránsito"_s);
    EXPECT_EQ(TituloFechaInfEnviosEstados(FechaInfEnviosEstados::Entrega), u"Fecha entrega"_s);
}
