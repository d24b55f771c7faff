/*
 * Compares the where fragment and the messages of ConsultaInfRecCli with whole expected strings
 * for branch and customer logins, without a database. The filter is passed in, but agency,
 * customer and login are read from the global SesionActiva, so the loop sets the login before each
 * call. Each accepted text opens with the date range and closes with one of two endings, chosen by
 * login, and the case's own conditions stand between them.
 */
#include "pickups/reports/ConsultaInfRecCli.h"

#include "base/appGlobales.h"
#include "tests/support/SesionActivaGuard.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kDiaValRecGolden = u" where R.D_FEC_REC >= '20261220' and R.D_FEC_REC <= '20261220'"_s;
// Left open so that a case can add a type or a resolved condition before closing it. Where an
// expected text has two closing parentheses, the first ends this exists and the second ends the
// group around the incident choices.
const QString kIncidenciaGolden = u"exists (select INCI.I_ID from REC_INCIDENCIAS INCI where R.V_COD = INCI.V_COD_REC"_s;
// Not validated, of the session's charge agency, and the visibility of a branch user of 000001.
const QString kFinValRecGolden =
    u" and (R.B_VALIDADA = 0) and R.V_COD_AGE_CARGO = '000001'"
    " and (R.V_COD_AGE_CARGO = '000001' or R.V_COD_AGE_ORI = '000001' or R.V_COD_AGE_DES = '000001' or R.V_COD_AGE_SOL = '000001')"
    " and (R.B_VALIDADA = 1 or R.V_COD_AGE_CARGO = '000001')"_s;
// The same for a customer login (user type 4) of C7.
const QString kFinValRecClienteGolden =
    u" and (R.B_VALIDADA = 0) and R.V_COD_AGE_CARGO = '000001' and R.V_COD_AGE_CARGO = '000001' and R.V_COD_CLI = 'C7'"_s;

struct CasoInfRecCli {
    const char* nombre;
    // The loop derives the user type from this, so the two cannot disagree.
    quint8 login;
    std::function<void(FiltroInfRecCli&)> prepara;
    QString texto; // empty: refused
    QStringList mensajes;
};

} // namespace

TEST(FiltroInfRecCli, EachFilterGivesItsGoldenFragment)
{
    // Declared before the session is written, so it lives until the last case is done.
    testsupport::SesionActivaGuard sesion;
    SesionActiva.CodAgencia = u"000001"_s;
    // Set for every case, yet C7 may appear only in the text of the customer login.
    SesionActiva.CodCliente = u"C7"_s;
    const CasoInfRecCli casos[] = {
        {"the day's pickups by pickup date, both bounds inclusive", LoginKind::Branch, [](FiltroInfRecCli&) {},
         kDiaValRecGolden + kFinValRecGolden, {}},
        {"by request date the whole \"Hasta\" day is in", LoginKind::Branch,
         [](FiltroInfRecCli& f) {
             // A strict < on the following day takes in requests made at any hour of 31 December
             // and rolls the year over. The start stays on the 20th.
             f.tipoFecha = FechaInfRecCli::Solicitud;
             f.hasta = QDate(2026, 12, 31);
         },
         u" where R.D_FEC_HORA_ALTA >= '20261220' and R.D_FEC_HORA_ALTA < '20270101'"_s + kFinValRecGolden, {}},
        {"a branch user's customer range, then only its end", LoginKind::Branch,
         [](FiltroInfRecCli& f) {
             // Both bounds are inclusive and share one parenthesis; the spaces around C9 are
             // trimmed.
             f.clienteDesde = u"C1"_s;
             f.clienteHasta = u" C9 "_s;
         },
         kDiaValRecGolden + u" and (R.V_COD_CLI >= 'C1' and R.V_COD_CLI <= 'C9')"_s + kFinValRecGolden, {}},
        {"a customer login never sends a range", LoginKind::Customer,
         [](FiltroInfRecCli& f) {
             // C1 must not reach the text, because the customer comes from the session as C7. The
             // department is still taken from the filter, with its quote doubled.
             f.clienteDesde = u"C1"_s;
             f.departamento = u"D'2"_s;
         },
         kDiaValRecGolden + u" and R.V_COD_CLI = 'C7' and R.V_COD_CLI_DEP = 'D''2'"_s + kFinValRecClienteGolden, {}},
        {"the last state among those checked", LoginKind::Branch,
         [](FiltroInfRecCli& f) { f.estados = {false, {u"PE"_s, u"RE"_s}}; },
         kDiaValRecGolden
             + u" and exists (select EST.I_ID from REC_ESTADOS EST where (R.V_COD = EST.V_COD_REC) and (EST.B_ULT = 1 and"
               " (EST.V_COD_TIPO_EST = 'PE' or EST.V_COD_TIPO_EST = 'RE')))"_s
             + kFinValRecGolden,
         {}},
        {"\"Sin incidencias\" alone: the not-exists part and a single parenthesis, no types", LoginKind::Branch,
         [](FiltroInfRecCli& f) {
             // Only the choice of no incidents stays on. The type T1 is then left out of the text,
             // as a pickup without incidents has no type to compare.
             f.incResueltas = f.incSinResolver = false;
             f.tiposInc = {false, {u"T1"_s}};
         },
         kDiaValRecGolden + u" and (not "_s + kIncidenciaGolden + u"))"_s + kFinValRecGolden, {}},
        {"both incident choices without \"Sin incidencias\": any incident of the types checked", LoginKind::Branch,
         [](FiltroInfRecCli& f) {
             // Resolved and unresolved both stay on and cover every incident, so no B_RESUELTA
             // condition is expected. The types go inside the exists, where they are tested on the
             // pickup's own incidents.
             f.sinIncidencias = false;
             f.tiposInc = {false, {u"T1"_s, u"T2"_s}};
         },
         kDiaValRecGolden + u" and ("_s + kIncidenciaGolden
             + u" and (INCI.V_COD_TIPO_INC = 'T1' or INCI.V_COD_TIPO_INC = 'T2')))"_s + kFinValRecGolden,
         {}},
        {"none or resolved ones", LoginKind::Branch, [](FiltroInfRecCli& f) { f.incSinResolver = false; },
         kDiaValRecGolden + u" and (not "_s + kIncidenciaGolden + u") or "_s + kIncidenciaGolden + u" and INCI.B_RESUELTA = 1))"_s
             + kFinValRecGolden,
         {}},
        {"custom fields: an empty row skipped with its connector, a quote doubled, field 5", LoginKind::Branch,
         [](FiltroInfRecCli& f) {
             // Position 0 is V_CAMPO_1 and 3 is V_CAMPO_4. Once the empty row is dropped, the "or"
             // of the first row joins these two.
             f.condiciones = {{0, CriterioCondicion::Contiene, u"O'Brien"_s, Connector::Or},
                              {1, CriterioCondicion::EsIgual, QString(), Connector::And},
                              {3, CriterioCondicion::ComienzaPor, u"A"_s, Connector::Or}};
             f.campo5 = ThreeWay::Yes;
         },
         kDiaValRecGolden + u" and (R.V_CAMPO_1 like '%O''Brien%' or R.V_CAMPO_4 like 'A%') and (R.B_CAMPO_5 = 1)"_s
             + kFinValRecGolden,
         {}},
        {"agencies and service types", LoginKind::Branch,
         [](FiltroInfRecCli& f) {
             // The codes of one list are joined with "or" and the two lists with "and".
             f.origen = {false, {u"000002"_s}};
             f.tiposServ = {false, {u"24"_s, u"48"_s}};
         },
         kDiaValRecGolden + u" and (R.V_COD_AGE_ORI = '000002') and (R.V_COD_TIPO_SERV = '24' or R.V_COD_TIPO_SERV = '48')"_s
             + kFinValRecGolden,
         {}},
        {"nothing checked in every list and no dates: each message, nothing fetched", LoginKind::Branch,
         [](FiltroInfRecCli& f) {
             f.desde.reset();
             // The chain assigns from right to left, leaving all five lists with the choice of all
             // off and no codes.
             f.estados = f.tiposInc = f.origen = f.destino = f.tiposServ = {false, {}};
             // Leaves the two choices that need an incident, so the empty list of types is
             // reported along with the rest.
             f.sinIncidencias = false;
         },
         {},
         {u"Debe indicar un rango de fechas"_s, u"Debe indicar al menos un estado"_s, u"Debe indicar al menos una incidencia"_s,
          u"Debe indicar al menos una agencia de origen"_s, u"Debe indicar al menos una agencia de destino"_s,
          u"Debe indicar al menos un tipo de servicio"_s}},
    };
    for (const CasoInfRecCli& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Written before the query is built; a login left over from the previous case would bring
        // the wrong ending.
        SesionActiva.TipoLogin = c.login;
        SesionActiva.TipoUsuario = c.login == LoginKind::Customer ? u"4"_s : u"1"_s;
        FiltroInfRecCli f;
        // Set before prepara runs, so a case can replace or reset either date.
        f.desde = f.hasta = QDate(2026, 12, 20);
        c.prepara(f);
        const QueryFragment consulta = ConsultaInfRecCli(f);
        QStringList mensajes;
        for (const FilterMessage& m : consulta.messages())
            mensajes.append(m.text);
        EXPECT_EQ(mensajes, c.mensajes);
        // An empty expected text marks a refusal; the messages above are compared in both
        // outcomes, so an accepted filter must leave none.
        if (!c.texto.isEmpty()) {
            EXPECT_TRUE(consulta.isValid());
            EXPECT_EQ(consulta.text(), c.texto);
        } else {
            EXPECT_FALSE(consulta.isValid());
        }
    }
}
