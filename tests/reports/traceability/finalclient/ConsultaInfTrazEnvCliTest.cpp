/*
 * Turns report filters into SQL text in memory and compares that text, or the messages left
 * instead of it, with literal strings; no server or database takes part. A filter starts from one
 * fixed day, a case's function alters it, and ConsultaInfTrazEnvCli combines it with a user into a
 * QueryFragment. A valid fragment must equal the base statement, the conditions and the user's
 * visibility joined without separators. The base statement has its own test, so a change to its
 * wording does not touch the expected conditions.
 */
#include "reports/traceability/finalclient/FiltroInfTrazEnvCli.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

using namespace Qt::Literals::StringLiterals;
using namespace informes;

namespace {

// Begins with " and " because the query appends it directly after the last condition.
const QString kVisible = u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_ORI = '000001' or E.V_COD_AGE_DES = '000001')"_s;

// The day is fixed so that the expected literals hold on any date. With both ends on 1 January the
// query must read >= '20270101' and < '20270102', which keeps the whole day.
FiltroInfTrazEnvCli hoy()
{
    FiltroInfTrazEnvCli f;
    f.desde = f.hasta = QDate(2027, 1, 1);
    return f;
}

// Only the type varies between cases; the branch and the visibility stay the same, so a difference
// in the text comes from the type or the filter.
UsuarioInfTrazEnvCli sucursal(const char* tipo = "1")
{
    return {QString::fromLatin1(tipo), u"000001"_s, kVisible};
}

} // namespace

// The conditions follow the statement in the report's order, the visibility last; a customer
// range with one end bounds that side alone; every typed value is quoted with its quotes doubled.
TEST(ConsultaInfTrazEnvCli, TheConditionsFollowTheStatementInTheirOrder)
{
    using F = FiltroInfTrazEnvCli;
    const struct {
        const char* nombre;
        std::function<void(F&)> ajusta;
        const char* tipo;
        // Holds just the part between the base statement and the visibility.
        QString condiciones;
    } casos[] = {
        {"the defaults: transit dates, pending readings, not validated", [](F&) {}, "1",
         u" and E.D_FECHA >= '20270101' and E.D_FECHA < '20270102' and E.I_BUL > ISNULL(ET.I_LEIDOS, 0) and E.B_VALIDADO = 0"
         " and E.V_COD_AGE_CARGO = '000001'"_s},
        {"documentation dates over a week, states and services restricted, both customer ends, an administrator",
         [](F& f) {
             // The kind of date picks the column compared: E.D_FEC_HORA_ALTA here, E.D_FECHA by
             // default and E.D_FEC_ENTR for deliveries.
             f.fecha = FechaInfTrazEnvCli::Documentacion;
             // The last day is included, so the bound becomes the day after, exclusive: 7 January
             // gives < '20270108'.
             f.hasta = QDate(2027, 1, 7);
             // With the flag false only the listed codes pass. They are joined by "or" inside
             // parentheses, without which the "or" would escape the surrounding "and" conditions.
             f.estadoUlt = {false, {u"TRA"_s, u"REP"_s}};
             f.tipoServ = {false, {u"24"_s}};
             f.cliDesde = u"00001"_s;
             // The spaces must be trimmed: with both ends given the text reads between '00001' and
             // '00003'.
             f.cliHasta = u" 00003 "_s;
             f.lecturas = LecturasInfTrazEnvCli::Todos;
             f.validados = ValidadosInfTrazEnvCli::Todos;
         },
         "3",
         u" and E.D_FEC_HORA_ALTA >= '20270101' and E.D_FEC_HORA_ALTA < '20270108'"
         " and (S.V_COD_TIPO_EST = 'TRA' or S.V_COD_TIPO_EST = 'REP') and (E.V_COD_TIPO_SERV = '24')"
         " and E.V_COD_CLI between '00001' and '00003' and E.V_COD_AGE_CARGO = '000001'"_s},
        {"only \"Desde\": the lower bound alone", [](F& f) { f.cliDesde = u"00003"_s; }, "1",
         u" and E.D_FECHA >= '20270101' and E.D_FECHA < '20270102' and E.V_COD_CLI >= '00003' and E.I_BUL > ISNULL(ET.I_LEIDOS, 0)"
         " and E.B_VALIDADO = 0 and E.V_COD_AGE_CARGO = '000001'"_s},
        {"only \"Hasta\", a quote in it", [](F& f) { f.cliHasta = u"0'3"_s; }, "1",
         u" and E.D_FECHA >= '20270101' and E.D_FECHA < '20270102' and E.V_COD_CLI <= '0''3' and E.I_BUL > ISNULL(ET.I_LEIDOS, 0)"
         " and E.B_VALIDADO = 0 and E.V_COD_AGE_CARGO = '000001'"_s},
        {"blank ends are no bound", [](F& f) { f.cliDesde = f.cliHasta = u" "_s; }, "1",
         u" and E.D_FECHA >= '20270101' and E.D_FECHA < '20270102' and E.I_BUL > ISNULL(ET.I_LEIDOS, 0) and E.B_VALIDADO = 0"
         " and E.V_COD_AGE_CARGO = '000001'"_s},
        {"delivery dates, every parcel read, validated, origin and destination restricted, a regional centre",
         [](F& f) {
             f.fecha = FechaInfTrazEnvCli::Entrega;
             // Read in full means parcels equal to readings; ISNULL makes a shipment without any
             // reading count as 0.
             f.lecturas = LecturasInfTrazEnvCli::SinPendientes;
             f.validados = ValidadosInfTrazEnvCli::Validados;
             f.ageOri = {false, {u"000001"_s, u"000002"_s}};
             f.ageDes = {false, {u"000012"_s}};
         },
         "2",
         u" and E.D_FEC_ENTR >= '20270101' and E.D_FEC_ENTR < '20270102' and E.I_BUL = ISNULL(ET.I_LEIDOS, 0) and E.B_VALIDADO <> 0"
         " and E.V_COD_AGE_CARGO = '000001' and (E.V_COD_AGE_ORI = '000001' or E.V_COD_AGE_ORI = '000002')"
         " and (E.V_COD_AGE_DES = '000012')"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        F f = hoy();
        c.ajusta(f);
        const UsuarioInfTrazEnvCli u = sucursal(c.tipo);
        const QueryFragment q = ConsultaInfTrazEnvCli(f, u);
        // An invalid query has an empty text, so comparing it would only hide the real cause.
        ASSERT_TRUE(q.isValid());
        // Comparing the whole text also catches an extra condition or a lost space between the
        // parts.
        EXPECT_EQ(q.text(), SentenciaInfTrazEnvCli(u.Administrador()) + c.condiciones + kVisible);
    }
}

// Only types "2" and "3" count the readings at the administrators' points: the others' statement
// keeps both reading subqueries to the points open to all, and ends where the conditions begin.
TEST(ConsultaInfTrazEnvCli, TheStatementOfTheOthersKeepsToThePointsOpenToAll)
{
    const QString admin = SentenciaInfTrazEnvCli(true);
    const QString otros = SentenciaInfTrazEnvCli(false);
    for (const QString& s : {admin, otros}) {
        EXPECT_TRUE(s.startsWith(u"select E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN, E.V_COD_AGE_DES,   S.V_COD_TIPO_EST,"_s));
        // Ending in a complete "where" condition lets each added condition start with " and ",
        // even when it is the first.
        EXPECT_TRUE(s.endsWith(u" join CLIENTES C   on E.V_COD_CLI = C.V_COD   and E.V_COD_AGE_CARGO = C.V_COD_AGE where E.B_CLIENTE <> 0"_s));
    }
    EXPECT_EQ(admin.count(u"PL.B_SOLO_ADMIN = 0"_s), 0);
    // One for each reading subquery, T1 and T2.
    EXPECT_EQ(otros.count(u"PL.B_SOLO_ADMIN = 0"_s), 2);
    EXPECT_TRUE(otros.contains(u"where PL.V_COD = T1.V_COD_PUN_LEC"_s));
    EXPECT_TRUE(otros.contains(u"where PL.V_COD = T2.V_COD_PUN_LEC"_s));
    for (const char* tipo : {"1", "2", "3"}) {
        const UsuarioInfTrazEnvCli u = sucursal(tipo);
        // The string_view compares characters; comparing the bare pointers would compare
        // addresses.
        EXPECT_TRUE(ConsultaInfTrazEnvCli(hoy(), u).text().startsWith(SentenciaInfTrazEnvCli(std::string_view(tipo) != "1"))) << tipo;
    }
}

// Every failed check leaves its message in order and the query does not run.
TEST(ConsultaInfTrazEnvCli, EveryFailedCheckLeavesItsMessageInOrder)
{
    const struct {
        const char* nombre;
        std::function<void(FiltroInfTrazEnvCli&)> ajusta;
        QStringList mensajes;
    } casos[] = {
        {"no \"Hasta\"", [](FiltroInfTrazEnvCli& f) { f.hasta.reset(); }, {u"Información: Debe indicar un rango de fechas"_s}},
        {"every list unticked with no item",
         [](FiltroInfTrazEnvCli& f) {
             f.desde.reset();
             // A restricted list with no item is an error, whereas the untouched lists of the
             // defaults pass and add no condition.
             f.estadoUlt = f.tipoServ = f.ageOri = f.ageDes = {false, {}};
         },
         {u"Información: Debe indicar un rango de fechas"_s, u"Error: Debe indicar al menos un estado"_s,
          u"Error: Debe indicar al menos un tipo de servicio"_s, u"Error: Debe indicar al menos una agencia de origen"_s,
          u"Error: Debe indicar al menos una agencia de destino"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        FiltroInfTrazEnvCli f = hoy();
        c.ajusta(f);
        const QueryFragment q = ConsultaInfTrazEnvCli(f, sucursal());
        QStringList mensajes;
        for (const FilterMessage& m : q.messages())
            mensajes << m.caption + u": "_s + m.text;
        // Caption, text, order and number of messages are all compared at once.
        EXPECT_EQ(mensajes, c.mensajes);
        EXPECT_TRUE(q.text().isEmpty());
    }
}
