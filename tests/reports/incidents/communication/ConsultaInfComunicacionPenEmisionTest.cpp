/*
 * Checks how a filter becomes a where clause or a list of messages, with no server or database
 * involved. The cases of the first two tests start from the same valid week, let a lambda change
 * it in place and pass it to ConsultaInfComunicacionPenEmision. Texts are compared whole, so a
 * changed space, quote or order of conditions fails a case. The padding of delivery notes is also
 * tested alone, because the query expects it to have been done beforehand.
 */
#include "reports/incidents/communication/FiltroInfComunicacionPenEmision.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace comunicaciones;

namespace {

// The upper bound is the day after "hasta", compared with "<": 8 January gives '20270109', so a
// row of 8 January at 17:30 still matches.
const QString kFechasEntrega = u" where E.D_FEC_ENTR >= '20270104' and E.D_FEC_ENTR < '20270109'"_s;
// Follows the dates and comes before the customer conditions; its leading " and" lets it be
// appended as it stands.
const QString kAgencia = u" and E.V_COD_AGE_CARGO = '000001' and E.V_COD_AGE_ORI = '000001'"_s;

// Fixed dates keep the expected literals true on whatever day the tests run. The other fields keep
// their defaults, which must pass the checks and add no condition.
FiltroInfComunicacionPenEmision filtroSemana()
{
    FiltroInfComunicacionPenEmision f;
    f.desde = QDate(2027, 1, 4);
    f.hasta = QDate(2027, 1, 8);
    return f;
}

} // namespace

// The whole text of each filter: the dates as 'yyyymmdd' with the last day whole (the columns
// are date-times), the notes as shown, the login's agency for every user type but "3", the
// customers trimmed and quoted.
TEST(ConsultaInfComunicacionPenEmision, EachFilterGivesItsWholeText)
{
    using F = FiltroInfComunicacionPenEmision;
    const struct {
        const char* nombre;
        QString tipoUsuario;
        std::function<void(F&)> ajusta;
        QString texto;
    } casos[] = {
        {"delivery date, branch user", u"1"_s, [](F&) {}, kFechasEntrega + kAgencia},
        {"transit date", u"1"_s, [](F& f) { f.fecha = FechaPenEmision::Transito; },
         u" where E.D_FECHA >= '20270104' and E.D_FECHA < '20270109'"_s + kAgencia},
        {"one day", u"1"_s, [](F& f) { f.hasta = f.desde; }, u" where E.D_FEC_ENTR >= '20270104' and E.D_FEC_ENTR < '20270105'"_s + kAgencia},
        {"regional administrator: the agency too", u"2"_s, [](F&) {}, kFechasEntrega + kAgencia},
        {"administrator: no agency", u"3"_s, [](F&) {}, kFechasEntrega},
        {"delivery notes padded on leaving", u"3"_s, [](F& f) {
             // Padding comes before the query is built. The bounds are quoted text, and as text
             // '123' sorts after '0000000456', so an unpadded range would match nothing.
             f.albaranDesde = AlbaranRelleno(u"123"_s);
             f.albaranHasta = AlbaranRelleno(u"0000000456"_s);
         },
         kFechasEntrega + u" and E.V_ALBARAN >= '0000000123' and E.V_ALBARAN <= '0000000456'"_s},
        {"blank notes add nothing", u"3"_s, [](F& f) { f.albaranDesde = u"  "_s; }, kFechasEntrega},
        {"\"Todos\" ignores the customer edits", u"3"_s, [](F& f) { f.cliDesde = u"00001"_s; }, kFechasEntrega},
        {"customers from and to, trimmed", u"3"_s, [](F& f) {
             // Without this the two bounds below would be ignored, as in the case above.
             f.todosClientes = false;
             f.cliDesde = u" 00001 "_s;
             f.cliHasta = u"00009"_s;
         },
         kFechasEntrega + u" and E.V_COD_CLI >= '00001' and E.V_COD_CLI <= '00009'"_s},
        {"a list with blanks and a quote", u"1"_s, [](F& f) {
             f.todosClientes = false;
             // Split at the commas, with the inner quote doubled so that O'N stays one SQL
             // literal, 'O''N'.
             f.cliLista = u" 00001 ,00002, O'N "_s;
         },
         kFechasEntrega + kAgencia + u" and E.V_COD_CLI in ('00001', '00002', 'O''N')"_s},
    };
    for (const auto& caso : casos) {
        F f = filtroSemana();
        caso.ajusta(f);
        // The agency is passed for type "3" too, so its absence from that text depends on the user
        // type alone.
        const QueryFragment consulta = ConsultaInfComunicacionPenEmision(f, caso.tipoUsuario, u"000001"_s);
        EXPECT_TRUE(consulta.isValid()) << caso.nombre;
        EXPECT_EQ(consulta.text(), caso.texto) << caso.nombre;
    }
}

// Every failed check leaves its message, in order: a missing date ("Información"), then the
// customers with no edit filled ("Error"); a filled edit passes.
TEST(ConsultaInfComunicacionPenEmision, TheDateAndCustomerChecksLeaveTheirMessages)
{
    using F = FiltroInfComunicacionPenEmision;
    const struct {
        const char* nombre;
        std::function<void(F&)> ajusta;
        QStringList mensajes;
    } casos[] = {
        {"no from date", [](F& f) { f.desde.reset(); }, {u"Información: Debe indicar un rango de fechas"_s}},
        {"no to date", [](F& f) { f.hasta.reset(); }, {u"Información: Debe indicar un rango de fechas"_s}},
        {"customers unchecked with every edit blank", [](F& f) {
             f.todosClientes = false;
             // Two spaces count as blank, so the edit does not satisfy the check.
             f.cliLista = u"  "_s;
         },
         {u"Error: Debe rellenar al menos un campo en el filtro de clientes"_s}},
        {"both", [](F& f) {
             // A failed date check must not stop the customer check.
             f.desde.reset();
             f.todosClientes = false;
         },
         {u"Información: Debe indicar un rango de fechas"_s, u"Error: Debe rellenar al menos un campo en el filtro de clientes"_s}},
        {"only the list filled", [](F& f) {
             f.todosClientes = false;
             f.cliLista = u"00001"_s;
         },
         {}},
    };
    for (const auto& caso : casos) {
        F f = filtroSemana();
        caso.ajusta(f);
        const QueryFragment consulta = ConsultaInfComunicacionPenEmision(f, u"1"_s, u"000001"_s);
        QStringList mensajes;
        for (const FilterMessage& m : consulta.messages())
            mensajes.append(m.caption + u": "_s + m.text);
        // Joining compares number, order and wording at once; a case without messages expects an
        // empty string.
        EXPECT_EQ(mensajes.join(u" | "_s).toStdString(), caso.mensajes.join(u" | "_s).toStdString()) << caso.nombre;
    }
}

// A delivery note left short gets its zeros up to 10 digits; an empty one stays empty, a whole
// one as it is.
TEST(ConsultaInfComunicacionPenEmision, ADeliveryNoteIsPaddedWithZerosToTenDigits)
{
    const std::pair<QString, QString> casos[] = {
        {u"123"_s, u"0000000123"_s}, {u"1"_s, u"0000000001"_s}, {QString(), QString()}, {u"1234567890"_s, u"1234567890"_s}};
    // QString equality treats null and empty alike, so the empty case accepts either.
    for (const auto& [tecleado, mostrado] : casos)
        EXPECT_EQ(AlbaranRelleno(tecleado), mostrado) << tecleado.toStdString();
}
