/*
 * Builds the SQL of three parcel reports from a filter and a user and compares it as text, with no
 * server or database involved. The table-driven test starts from one December filter, adjusts it
 * per case, builds the query and checks either the whole statement, head plus where, or the
 * messages that take its place. One enum picks both the query and the matching head, so a single
 * loop serves the three reports. The other tests look inside the heads, where the user type and
 * the surplus rule show, and at the kinds of date each report offers.
 */
#include "reports/traceability/parcels/FiltroBultos.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace informes;

namespace {

// A branch user of type 1 at branch 000002. The third value is a ready condition with its own
// leading " and ", because it is glued to the end of the where text of the missing and origin
// reports.
const UsuarioBultos kAgencia{u"1"_s, u"000002"_s, u" and (E.V_COD_AGE_ORI = '000002' or E.V_COD_AGE_DES = '000002')"_s};
// No visibility condition, so nothing is glued on. Its branch 000001 shows in an expected where
// text only if a case puts that code in a list.
const UsuarioBultos kAdmin{u"3"_s, u"000001"_s, QString()};

// Sets the dates alone; the rest keeps the filter's defaults, which the first case pins down as
// transit days and rows not excluded. The range ends on 31 December on purpose for the cases: a
// limit of "before the next day" has to roll over to '20270101'.
FiltroBultos filtroBultos()
{
    FiltroBultos f;
    f.desde = QDate(2026, 12, 1);
    f.hasta = QDate(2026, 12, 31);
    return f;
}

// Flattens each message to "caption: text", so one list comparison covers the kind of message, its
// words and the order.
QStringList mensajes(const QueryFragment& q)
{
    QStringList out;
    for (const FilterMessage& m : q.messages())
        out.append(m.caption + u": "_s + m.text);
    return out;
}

enum class Informe { Sobras, Faltas, FaltasOri };

// The switch has no default, so a new enumerator without a case here would reach the
// default-constructed query at the end.
QueryFragment consulta(Informe informe, const FiltroBultos& f, const UsuarioBultos& u)
{
    switch (informe) {
    case Informe::Sobras:
        return ConsultaInfSobras(f, u);
    case Informe::Faltas:
        return ConsultaInfFaltas(f, u);
    case Informe::FaltasOri:
        return ConsultaInfFaltasOri(f, u);
    }
    return QueryFragment();
}

// Only the surplus head depends on the historical flag; the other two take just the user type. The
// expected head comes from the same functions the queries belong with, so the case table proves
// what follows the head, and HeadsCarryTheUserTypeAndTheSurplusRule checks pieces of the heads
// themselves.
QString cabecera(Informe informe, const FiltroBultos& f, const UsuarioBultos& u)
{
    switch (informe) {
    case Informe::Sobras:
        return CabeceraInfSobras(f.historico, u.tipo);
    case Informe::Faltas:
        return CabeceraInfFaltas(u.tipo);
    case Informe::FaltasOri:
        return CabeceraInfFaltasOri(u.tipo);
    }
    return {};
}

// A case expects either SQL or messages. An empty message list means SQL; with a filled one the
// loop wants an empty text and does not look at where, which is why those cases pass {} for it.
struct CasoBultos {
    const char* nombre;
    Informe informe;
    UsuarioBultos usuario;
    // Changes a fresh filter in place. The loop calls it unchecked, so a case without changes
    // still needs a lambda that does nothing: calling an empty std::function throws.
    std::function<void(FiltroBultos&)> ajusta;
    // The whole where text after the head, or the messages in the order the user sees them.
    QString where;
    QStringList mensajes = {};
};

// The "all" mark off and no code chosen, the state a list is refused for. With the mark off and
// codes present, the list narrows the query instead.
const SeleccionConTodos kNinguna{false, {}};

} // namespace

TEST(ConsultasBultos, EachWindowSendsItsHeadAndWhereTextOrItsMessagesInOrder)
{
    using F = FiltroBultos;
    const QString vis = kAgencia.visibilidad;
    const CasoBultos casos[] = {
        // Surplus parcels.
        {"surplus, administrator, defaults: transit days, not excluded", Informe::Sobras, kAdmin, [](F&) {},
         u" where E.D_FECHA >= '20261201' and E.D_FECHA <= '20261231' and T.V_COD_PUN_LEC is not null and E.B_EXCLUIR_SOBRA = 0"_s},
        {"surplus, branch user: the reading branch is the own one whatever the list holds", Informe::Sobras, kAgencia,
         [](F& f) { f.ageLect = kNinguna; },
         u" where E.D_FECHA >= '20261201' and E.D_FECHA <= '20261231' and T.V_COD_PUN_LEC is not null and P.V_COD_AGE = '000002'"
         " and E.B_EXCLUIR_SOBRA = 0"_s},
        {"surplus, every list narrowed, in the order of the checks", Informe::Sobras, kAdmin,
         [](F& f) {
             // A reading is a moment, not a day, so the range is half open: from '20261201' up to
             // but not including '20270101'. With "<= '20261231'" a reading at 10:00 on the last
             // day would fall outside, since that literal means midnight.
             f.fecha = FechaBultos::Lectura;
             // Two codes become an "or" pair inside one pair of brackets. Without the brackets the
             // "or" would split the whole chain of "and" conditions.
             f.ageCargo = {false, {u"000001"_s, u"000002"_s}};
             f.ageOri = {false, {u"000003"_s}};
             f.ageDes = {false, {u"000004"_s}};
             f.ageLect = {false, {u"000005"_s}};
             f.estadoUlt = {false, {u"REP"_s}};
             // Searches the shipment's state history through an exists on charge branch, origin
             // branch and note, so one row with either listed state is enough. The last state,
             // above, is a plain test on S.
             f.pasado = ParBultos::Sea;
             f.estadosPasados = {u"LLE"_s, u"ALM"_s};
             f.tipoServ = {false, {u"24"_s}};
             // The "not" covers the whole "or" group. The isnull matters here: a shipment without
             // incident compares '' with '01' and '02', both false, and stays in; a bare null
             // would make the negation unknown and drop the row.
             f.incidencia = ParBultos::NoSea;
             f.incidencias = {u"01"_s, u"02"_s};
             // Asking for every row leaves the B_EXCLUIR_SOBRA condition out, so the expected text
             // ends at the incidents.
             f.excluidos = ThreeWay::All;
         },
         u" where T.D_FEC_HORA_LEC >= '20261201' and T.D_FEC_HORA_LEC < '20270101' and T.V_COD_PUN_LEC is not null"
         " and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_CARGO = '000002') and (E.V_COD_AGE_ORI = '000003')"
         " and (E.V_COD_AGE_DES = '000004') and (P.V_COD_AGE = '000005') and (S.V_COD_TIPO_EST = 'REP')"
         " and exists(select EST.B_ULT from ENV_ESTADOS EST        where E.V_COD_AGE_CARGO = EST.V_COD_AGE_CARGO"
         "          and E.V_COD_AGE_ORI = EST.V_COD_AGE_ORI          and E.V_ALBARAN = EST.V_ALBARAN"
         " and (EST.V_COD_TIPO_EST = 'LLE' or EST.V_COD_TIPO_EST = 'ALM'))"
         " and (E.V_COD_TIPO_SERV = '24')"
         " and not ((isnull(INC.V_COD_TIPO_INC, '') = '01') or (isnull(INC.V_COD_TIPO_INC, '') = '02'))"_s},
        {"surplus, states not passed, excluded only, last state change", Informe::Sobras, kAdmin,
         [](F& f) {
             f.fecha = FechaBultos::AltaUltEstado;
             f.pasado = ParBultos::NoSea;
             // The quote in the code must come out doubled, 'O''B', or it would end the SQL
             // literal after the O.
             f.estadosPasados = {u"O'B"_s};
             f.incidencia = ParBultos::Sea;
             f.incidencias = {u"03"_s};
             // Yes turns the flag test into "= 1", against the "= 0" of the default.
             f.excluidos = ThreeWay::Yes;
         },
         u" where S.D_FEC_HORA_ALTA >= '20261201' and S.D_FEC_HORA_ALTA < '20270101' and T.V_COD_PUN_LEC is not null"
         " and not exists(select EST.B_ULT from ENV_ESTADOS EST        where E.V_COD_AGE_CARGO = EST.V_COD_AGE_CARGO"
         "          and E.V_COD_AGE_ORI = EST.V_COD_AGE_ORI          and E.V_ALBARAN = EST.V_ALBARAN"
         " and (EST.V_COD_TIPO_EST = 'O''B')) and ((isnull(INC.V_COD_TIPO_INC, '') = '03')) and E.B_EXCLUIR_SOBRA = 1"_s},
        {"surplus, no date: one message, nothing else checked", Informe::Sobras, kAdmin,
         [](F& f) {
             // A missing range ends the checks at once. The charge and last state lists are
             // emptied as well, so if the checks went on their errors would join the single
             // message.
             f.desde.reset();
             f.hasta.reset();
             f.ageCargo = kNinguna;
             f.estadoUlt = kNinguna;
         },
         {}, {u"Información: Debe indicar un rango de fechas"_s}},
        {"surplus, no charge and no origin branch: only the charge's message", Informe::Sobras, kAdmin,
         [](F& f) {
             // The charge branch comes first and its failure ends the checks; the origin and the
             // last state, empty too, must add nothing.
             f.ageCargo = kNinguna;
             f.ageOri = kNinguna;
             f.estadoUlt = kNinguna;
         },
         {}, {u"Error: Debe indicar al menos una agencia de cargo"_s}},
        {"surplus, no reading branch for an administrator", Informe::Sobras, kAdmin, [](F& f) { f.ageLect = kNinguna; }, {},
         {u"Error: Debe indicar al menos una agencia de lectura"_s}},
        {"surplus, the state twice and the incident type, the service type skipped", Informe::Sobras, kAdmin,
         [](F& f) {
             // Failures from the states onwards do add up: last state, passed states and incident
             // type give one message each, the first two with the same words. The empty service
             // type between them stays silent here, although on its own it gives its message in
             // the case after this one.
             f.estadoUlt = kNinguna;
             f.pasado = ParBultos::Sea;
             f.tipoServ = kNinguna;
             f.incidencia = ParBultos::Sea;
         },
         {},
         {u"Error: Debe indicar al menos un estado"_s, u"Error: Debe indicar al menos un estado"_s,
          u"Error: Debe indicar al menos un tipo de incidencia"_s}},
        {"surplus, no service type", Informe::Sobras, kAdmin, [](F& f) { f.tipoServ = kNinguna; }, {},
         {u"Error: Debe indicar al menos un tipo de servicio"_s}},
        // Missing parcels.
        {"missing, branch user: destination forced, visibility last", Informe::Faltas, kAgencia,
         [](F& f) { f.ageDes = kNinguna; },
         u" where E.D_FECHA >= '20261201' and E.D_FECHA <= '20261231' and E.V_COD_AGE_DES = '000002' and E.B_EXCLUIR_FALTA = 0"_s + vis},
        {"missing, administrator: points and the incident under EI, every row", Informe::Faltas, kAdmin,
         [](F& f) {
             f.fecha = FechaBultos::Lectura;
             f.ageDes = {false, {u"000004"_s}};
             f.puntos = {false, {u"P01"_s, u"P02"_s}};
             // The missing report tests the incident on EI where the surplus report uses INC. Each
             // alias has to be the one its own head declares in its closing words, "as EI" or "as
             // INC".
             f.incidencia = ParBultos::Sea;
             f.incidencias = {u"01"_s};
             f.excluidos = ThreeWay::All;
         },
         u" where T.D_FEC_HORA_LEC >= '20261201' and T.D_FEC_HORA_LEC < '20270101' and (E.V_COD_AGE_DES = '000004')"
         " and (T.V_COD_PUN_LEC = 'P01' or T.V_COD_PUN_LEC = 'P02') and ((isnull(EI.V_COD_TIPO_INC, '') = '01'))"_s},
        {"missing, no point checked", Informe::Faltas, kAdmin, [](F& f) { f.puntos = kNinguna; }, {},
         {u"Error: Debe indicar al menos un punto de lectura"_s}},
        {"missing, no destination for an administrator comes before the points", Informe::Faltas, kAdmin,
         [](F& f) {
             // The points are empty too, so a second message here would mean that the checks went
             // on after the destination failed.
             f.ageDes = kNinguna;
             f.puntos = kNinguna;
         },
         {}, {u"Error: Debe indicar al menos una agencia de destino"_s}},
        {"missing, excluded only", Informe::Faltas, kAdmin, [](F& f) { f.excluidos = ThreeWay::Yes; },
         u" where E.D_FECHA >= '20261201' and E.D_FECHA <= '20261231' and E.B_EXCLUIR_FALTA = 1"_s},
        // Not read at origin.
        {"origin, branch user: origin forced, documented the whole last day", Informe::FaltasOri, kAgencia,
         [](F& f) {
             f.fecha = FechaBultos::Documentacion;
             // For a branch user the origin is fixed to 000002, so an empty list is no error. The
             // same empty list gives an administrator the message about the origin branch.
             f.ageOri = kNinguna;
         },
         u" where E.D_FEC_HORA_ALTA >= '20261201' and E.D_FEC_HORA_ALTA < '20270101' and E.V_COD_AGE_ORI = '000002'"_s + vis},
        {"origin, states before branches in the text", Informe::FaltasOri, kAdmin,
         [](F& f) {
             // Delivery is compared by day with both ends included, '20261201' to '20261231',
             // unlike documentation in the case above, which runs to before '20270101'.
             f.fecha = FechaBultos::Entrega;
             f.ageCargo = {false, {u"000001"_s}};
             f.estadoUlt = {false, {u"ENT"_s}};
             f.tipoServ = {false, {u"10"_s}};
             // The incident is switched on with no type chosen, which the surplus report refuses.
             // The origin report neither complains nor adds a condition.
             f.incidencia = ParBultos::Sea;
         },
         u" where E.D_FEC_ENTR >= '20261201' and E.D_FEC_ENTR <= '20261231' and (S.V_COD_TIPO_EST = 'ENT')"
         " and (E.V_COD_TIPO_SERV = '10') and (E.V_COD_AGE_CARGO = '000001')"_s},
        {"origin, no state and no charge branch: only the state's message", Informe::FaltasOri, kAdmin,
         [](F& f) {
             // This report checks the last state before the charge branch and stops there, the
             // reverse of the surplus report.
             f.estadoUlt = kNinguna;
             f.ageCargo = kNinguna;
         },
         {}, {u"Error: Debe indicar al menos un estado"_s}},
        {"origin, no origin branch for an administrator", Informe::FaltasOri, kAdmin, [](F& f) { f.ageOri = kNinguna; }, {},
         {u"Error: Debe indicar al menos una agencia de origen"_s}},
        {"origin, only the end date missing", Informe::FaltasOri, kAdmin, [](F& f) { f.hasta.reset(); }, {},
         {u"Información: Debe indicar un rango de fechas"_s}},
    };
    for (const CasoBultos& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new filter for each case, so no adjustment leaks into the next one.
        FiltroBultos f = filtroBultos();
        c.ajusta(f);
        const QueryFragment q = consulta(c.informe, f, c.usuario);
        EXPECT_EQ(mensajes(q), c.mensajes);
        // With messages expected the text must be empty, so a refused filter leaves no half-built
        // statement to send. Otherwise the head is built from the adjusted filter, since a case
        // may change what the head depends on.
        EXPECT_EQ(q.text(), c.mensajes.isEmpty() ? cabecera(c.informe, f, c.usuario) + c.where : QString());
    }
}

TEST(ConsultasBultos, HeadsCarryTheUserTypeAndTheSurplusRule)
{
    // The runs of blanks belong to the expected text: contains compares them one by one, so merely
    // re-indenting the SQL of a head breaks these checks.
    const QString ett1TipoD = u"on PT.V_COD = ETT1.V_COD_PUN_LEC                      and PT.V_TIPO = 'D'"_s;
    // The reading point belongs to neither end of the shipment. A parcel from 000001 to 000012
    // read at a point of 000002 meets both conditions.
    const QString otraAgencia = u"                      and PT.V_COD_AGE <> E.V_COD_AGE_ORI                      and PT.V_COD_AGE <> E.V_COD_AGE_DES"_s;
    const QString soloAdmin = u"and PL.B_SOLO_ADMIN = 0)"_s;
    const QString pieza4 = u"              inner join PUNTO_LECT PT                on PT.V_COD = T1.V_COD_PUN_LEC"_s;

    const QString actual = CabeceraInfSobras(false, u"1"_s);
    EXPECT_TRUE(actual.startsWith(u" select E.V_COD_AGE_CARGO"_s));
    EXPECT_TRUE(actual.contains(soloAdmin));
    EXPECT_TRUE(actual.contains(pieza4));
    EXPECT_FALSE(actual.contains(ett1TipoD + otraAgencia));
    // The head has to stop right after its last join, because the where text, with its own leading
    // blank, is appended straight to it.
    EXPECT_TRUE(actual.endsWith(u"order by INC.I_ID desc) as INC"_s));

    const QString historico = CabeceraInfSobras(true, u"2"_s);
    // The historical head starts without the leading blank that the current one has, and
    // startsWith tells the two apart.
    EXPECT_TRUE(historico.startsWith(u"select E.V_COD_AGE_CARGO"_s));
    EXPECT_TRUE(historico.contains(ett1TipoD + otraAgencia + u"                    where ETT1.V_COD_AGE_CARGO"_s));
    EXPECT_FALSE(historico.contains(pieza4));
    EXPECT_FALSE(historico.contains(soloAdmin));

    // The user type travels as the last argument of the function the head calls, as a quoted
    // literal. The second pair shows the doubling: O'1 must arrive as 'O''1'.
    for (const auto& [tipo, citado] : {std::pair{u"1"_s, u"E.I_BUL, '1') as T left join PUNTO_LECT P"_s},
                                       std::pair{u"O'1"_s, u"E.I_BUL, 'O''1') as T left join"_s}}) {
        SCOPED_TRACE(tipo.toStdString());
        EXPECT_TRUE(CabeceraInfFaltas(tipo).contains(u"cross apply dbo.FN_ENV_TRAZ_FALTAS_DES("_s));
        EXPECT_TRUE(CabeceraInfFaltas(tipo).contains(citado));
        EXPECT_TRUE(CabeceraInfFaltas(tipo).endsWith(u"order by EI.I_ID desc) as EI"_s));
        EXPECT_TRUE(CabeceraInfFaltasOri(tipo).contains(u"cross apply dbo.FN_ENV_TRAZ_FALTAS_ORI("_s));
        EXPECT_TRUE(CabeceraInfFaltasOri(tipo).contains(citado));
        EXPECT_TRUE(CabeceraInfFaltasOri(tipo).endsWith(u"on AP.V_COD = P.V_COD_AGE"_s));
    }
}

TEST(ConsultasBultos, DateKindsOfEachWindow)
{
    // The order counts as well as the content, since the windows' date boxes list the kinds in the
    // same order. The titles are gathered from the origin list alone, as it holds the four surplus
    // kinds plus documentation.
    QStringList sobras, ori, titulos;
    for (FechaBultos f : FechasInfSobras())
        sobras.append(TextoFechaBultos(f));
    for (FechaBultos f : FechasInfFaltasOri()) {
        ori.append(TextoFechaBultos(f));
        titulos.append(TituloFechaBultos(f));
    }
    EXPECT_EQ(sobras, (QStringList{u"Tránsito"_s, u"Entrega"_s, u"Lectura"_s, u"Alta últ. estado"_s}));
    EXPECT_EQ(ori, (QStringList{u"Documentación"_s, u"Tránsito"_s, u"Entrega"_s, u"Lectura"_s, u"Alta últ. estado"_s}));
    EXPECT_EQ(titulos,
              (QStringList{u"Fecha documentación"_s, u"Fecha tránsito"_s, u"Fecha entrega"_s, u"Fecha lectura"_s, u"Fec. últ. estado"_s}));
}
