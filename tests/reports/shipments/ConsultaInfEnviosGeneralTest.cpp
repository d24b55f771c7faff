/*
 * Checks, with no server involved, the SQL fragment that ConsultaInfEnviosGeneral builds from a
 * filter and the session's values. Each case changes a fresh filter and session, and the loop
 * compares the complete text: date range, relation to the branch, the case's conditions,
 * visibility and order. Comparing the whole string pins the sequence of the steps as well as their
 * wording. Two further tests cover the day literals across a year's end and the refusal when
 * either date is missing.
 */
#include "reports/shipments/FiltroInfEnviosGeneral.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace informes;

namespace {

// The parentheses keep the or within the visibility; without them its second half would let rows
// past the date range and the other conditions, since and binds tighter than or.
const QString kVisInfGen = u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_DES = '000001')"_s;
const QString kFechasInfGen = u" where E.D_FEC_ENTR >= '20261201' and E.D_FEC_ENTR < '20270101'"_s;
// The delivery date comes first and the three key columns follow, so shipments with the same
// delivery date still have a fixed order. The clause has to close the text, after the last
// condition.
const QString kOrdenInfGen = u" order by E.D_FEC_ENTR, E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN"_s;
const QString kIncidenciasInfGen =
    u" and exists(select EI.B_RESUELTA from ENV_INCIDENCIAS EI where EI.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
    " and EI.V_COD_AGE_ORI = E.V_COD_AGE_ORI and EI.V_ALBARAN = E.V_ALBARAN and EI.B_RESUELTA = 1)"_s;

// A valid starting point with both dates set, so that a case fails on its own change and not on a
// missing range.
FiltroInfEnviosGeneral filtroInfGen()
{
    FiltroInfEnviosGeneral f;
    f.desde = QDate(2026, 12, 1);
    f.hasta = QDate(2026, 12, 31);
    // "Todos", so that each case shows its own step alone.
    f.tipoEnvios = TipoEnviosInfGeneral::Todos;
    return f;
}

SesionInfEnviosGeneral sesionInfGen()
{
    // The order of the values matters: the branch the relation compares with, the state that
    // EnReparto looks for, the state that EnTransito looks for, and the visibility text that goes
    // into the query unchanged.
    return {u"000001"_s, u"REP"_s, u"ALT"_s, kVisInfGen};
}

// One row of the table. The change reaches the session too, because some conditions take their
// value from there and not from the filter.
struct CasoInfGen {
    const char* nombre;
    std::function<void(FiltroInfEnviosGeneral&, SesionInfEnviosGeneral&)> ajusta;
    // What follows the date range and the branch's step ("Propios" unless the case changes it).
    QString esperado;
    // Kept apart from the expected text because it stands before it in the query, and most cases
    // leave it at the default relation.
    QString relacion = u" and E.V_COD_AGE_CARGO = '000001'"_s;
};

} // namespace

TEST(ConsultaInfEnviosGeneral, EachStepGivesItsConditionInOrder)
{
    using F = FiltroInfEnviosGeneral;
    using S = SesionInfEnviosGeneral;
    const CasoInfGen casos[] = {
        {"defaults but the kind: the dates, own shipments, visibility and order", [](F&, S&) {}, {}},
        {"Recibidos", [](F& f, S&) { f.envios = EnviosInfGeneral::Recibidos; }, {}, u" and E.V_COD_AGE_DES = '000001'"_s},
        {"Con este origen", [](F& f, S&) { f.envios = EnviosInfGeneral::ConEsteOrigen; }, {}, u" and E.V_COD_AGE_ORI = '000001'"_s},
        {"Con incidencias, Resueltas", [](F& f, S&) { f.tipoEnvios = TipoEnviosInfGeneral::ConIncidencias; }, kIncidenciasInfGen},
        {"Con incidencias, Sin resolver",
         [](F& f, S&) {
             f.tipoEnvios = TipoEnviosInfGeneral::ConIncidencias;
             // The default is resolved, as the previous case shows by setting the kind alone and
             // getting B_RESUELTA = 1; turning it off changes the value compared to 0.
             f.resueltas = false;
         },
         u" and exists(select EI.B_RESUELTA from ENV_INCIDENCIAS EI where EI.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
         " and EI.V_COD_AGE_ORI = E.V_COD_AGE_ORI and EI.V_ALBARAN = E.V_ALBARAN and EI.B_RESUELTA = 0)"_s},
        {"Tipo de inc. is read only with Con incidencias", [](F& f, S&) { f.resueltas = false; }, {}},
        {"Interciudades", [](F& f, S&) { f.tipoEnvios = TipoEnviosInfGeneral::Interciudades; },
         u" and dbo.FN_TRANSITO(E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_COD_AGE_DES) = 'I'"_s},
        {"En reparto: EstAsigRep", [](F& f, S&) { f.tipoEnvios = TipoEnviosInfGeneral::EnReparto; }, u" and EE.V_COD_TIPO_EST = 'REP'"_s},
        {"En tránsito: EstAltaEnv", [](F& f, S&) { f.tipoEnvios = TipoEnviosInfGeneral::EnTransito; }, u" and EE.V_COD_TIPO_EST = 'ALT'"_s},
        {"a missing general variable compares with an empty text",
         [](F& f, S& s) {
             f.tipoEnvios = TipoEnviosInfGeneral::EnReparto;
             // An empty state does not drop the condition. It stays as = '', so the query is
             // narrowed instead of listing shipments in any state.
             s.estAsigRep.clear();
         },
         u" and EE.V_COD_TIPO_EST = ''"_s},
        {"Con cargos adic.: a shipment's additional charges by its 22-character code",
         [](F& f, S&) { f.tipoEnvios = TipoEnviosInfGeneral::ConCargosAdic; },
         u" and exists(select C.B_RECLAM from CARGOS C join TIPO_CAR TC on TC.V_COD = C.V_COD_TIPO_CAR"
         " where C.V_COD_ENVIO = E.V_COD_AGE_CARGO + E.V_COD_AGE_ORI + E.V_ALBARAN and TC.V_TIPO = 'A')"_s},
        {"Tec. dest. Sí", [](F& f, S&) { f.tecleDes = ThreeWay::Yes; }, u" and E.B_TECLE_DES = 1"_s},
        {"Tec. dest. No", [](F& f, S&) { f.tecleDes = ThreeWay::No; }, u" and E.B_TECLE_DES = 0"_s},
        {"service type and charge branch, on top of Propios",
         [](F& f, S&) {
             f.tipoServ = u"48"_s;
             // The chosen charge branch is added to the relation and does not replace it, so the
             // query asks for '000001' and '000002' in the same column and can match no shipment.
             f.ageCargo = u"000002"_s;
         },
         u" and E.V_COD_TIPO_SERV = '48' and E.V_COD_AGE_CARGO = '000002'"_s},
        {"a quote in a code is doubled", [](F& f, S&) { f.tipoServ = u"4'8"_s; }, u" and E.V_COD_TIPO_SERV = '4''8'"_s},
        {"three rows with mixed connectors, an empty value skipped with its connector",
         [](F& f, S&) {
             // Each connector belongs to the row before the join: the And of the first row leads
             // to V_CAMPO_3, the empty second row takes its Or with it, and the Or of the third
             // leads to V_CAMPO_4. The typed 50% is wrapped as '%50%%', and the quote of O'B is
             // doubled.
             f.campos = {{0, CriterioCondicion::Contiene, u"50%"_s, Connector::And},
                         {1, CriterioCondicion::EsIgual, QString(), Connector::Or},
                         {2, CriterioCondicion::ComienzaPor, u"a_b"_s, Connector::Or},
                         {3, CriterioCondicion::EsIgual, u"O'B"_s, Connector::And}};
         },
         u" and (E.V_CAMPO_1 like '%50%%' and E.V_CAMPO_3 like 'a_b%' or E.V_CAMPO_4 = 'O''B')"_s},
        {"only empty values: no group",
         [](F& f, S&) { f.campos = {{0, CriterioCondicion::Contiene, QString(), Connector::And}}; }, {}},
        {"fifth field Sí", [](F& f, S&) { f.campo5 = ThreeWay::Yes; }, u" and E.B_CAMPO_5 = 1"_s},
        {"fifth field No", [](F& f, S&) { f.campo5 = ThreeWay::No; }, u" and E.B_CAMPO_5 = 0"_s},
    };
    for (const CasoInfGen& c : casos) {
        SCOPED_TRACE(c.nombre);
        FiltroInfEnviosGeneral f = filtroInfGen();
        // Filter and session are rebuilt for each case, so a change such as the cleared state does
        // not leak into the next one.
        SesionInfEnviosGeneral s = sesionInfGen();
        c.ajusta(f, s);
        const QueryFragment q = ConsultaInfEnviosGeneral(f, s);
        // A refused filter ends the whole test here, since the text of such a query would have
        // nothing to be compared with.
        ASSERT_TRUE(q.isValid());
        // The parts are joined in the order the query must have. Comparing as std::string makes a
        // failure print readable text.
        EXPECT_EQ(q.text().toStdString(), QString(kFechasInfGen + c.relacion + c.esperado + kVisInfGen + kOrdenInfGen).toStdString());
    }
}

TEST(ConsultaInfEnviosGeneral, DatesGoInAsDayLiteralsWhateverTheDisplayFormat)
{
    FiltroInfEnviosGeneral f = filtroInfGen();
    f.desde = QDate(1999, 12, 31);
    // The day after 01/01/2000 gives '20000102', and the lower bound falls in the year before, so
    // both the added day and the year change are covered. The literals have no separators, so no
    // day and month order can be misread.
    f.hasta = QDate(2000, 1, 1);
    const QueryFragment q = ConsultaInfEnviosGeneral(f, sesionInfGen());
    EXPECT_TRUE(q.text().startsWith(u" where E.D_FEC_ENTR >= '19991231' and E.D_FEC_ENTR < '20000102'"_s)) << qPrintable(q.text());
}

TEST(ConsultaInfEnviosGeneral, AMissingDateIsRefusedWithItsMessage)
{
    // The first pass leaves out Desde and the second leaves out Hasta; one missing end is enough
    // for the refusal, and the message is the same for both.
    for (const bool faltaDesde : {true, false}) {
        FiltroInfEnviosGeneral f = filtroInfGen();
        (faltaDesde ? f.desde : f.hasta).reset();
        const QueryFragment q = ConsultaInfEnviosGeneral(f, sesionInfGen());
        // The count is asserted first because the next lines index the list.
        ASSERT_EQ(q.messages().size(), 1);
        EXPECT_EQ(q.messages()[0].text, u"Debe indicar un rango de fechas"_s);
        EXPECT_EQ(q.messages()[0].caption, u"Información"_s);
    }
}
