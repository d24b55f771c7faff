/*
 * Compares the SQL text and the refusal messages that ConsultaInfRecogidas builds from a filter
 * and a session with expected strings; no database is opened. Each golden case starts from a fresh
 * base filter and agency session, changes a few settings and compares the whole fragment, so the
 * order of the conditions is fixed as well as their wording. The expected text is joined from
 * shared pieces: the date range first, the visibility last, and the origin agency before or after
 * the case's own part. A second suite feeds incomplete filters and compares the full list of
 * messages, and a last test looks at the captions.
 */
#include "pickups/reports/ConsultaInfRecogidas.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace recogidas;

namespace {

// Handed in through the session and expected back unchanged at the end of every accepted text. It
// starts with "and" because the date range has already opened the where clause.
const QString kVisibilidadInfRec = u" and (R.V_COD_AGE_ORI = '000001' or R.V_COD_AGE_DES = '000001')"_s;
// The pickup date keeps both ends inclusive, unlike the request and last-state dates, whose cases
// expect a strict upper bound on the following day.
const QString kFechasInfRec = u" where R.D_FEC_REC >= '20261201' and R.D_FEC_REC <= '20261231'"_s;
// Expected for user type "1" while the filter keeps its default choice of pickups. The Solicitadas
// case replaces it with a condition on two other agency columns, and user type "2" gets neither.
const QString kOrigenInfRec = u" and R.V_COD_AGE_ORI = '000001'"_s;

FiltroInfRecogidas filtroBaseInfRec()
{
    FiltroInfRecogidas f;
    f.desde = QDate(2026, 12, 1);
    f.hasta = QDate(2026, 12, 31);
    return f;
}

// The braces fill the members by position, so the order here has to follow the struct's
// declaration.
SesionInfRecogidas sesionAgenciaInfRec()
{
    return {u"1"_s, u"000001"_s, kVisibilidadInfRec, false};
}

// One row of the golden table. The test wraps esperado in the usual start and end, while completo
// is compared as it stands and wins when both are filled. A row with neither expects just the
// usual start and end.
struct CasoConsultaInfRec {
    // Becomes part of the gtest name, so it has to be unique in the suite and made of letters,
    // digits and underscores.
    const char* nombre;
    // Changes the base filter and session in place. Both are built anew for each case, so nothing
    // carries over to the next.
    std::function<void(FiltroInfRecogidas&, SesionInfRecogidas&)> ajusta;
    // The text between the date range (with the agency's own condition for user type "1" and
    // "A realizar") and the visibility.
    QString esperado;
    // The whole text instead, when the case changes the start.
    QString completo = {};
};

// A case whose conditions come before the user type's step (amounts to proof of delivery).
CasoConsultaInfRec antesDelTipoUsuario(CasoConsultaInfRec caso)
{
    // Filling completo moves the origin-agency condition behind the case's own part. For Leidas
    // this gives the dates, the two read conditions, R.V_COD_AGE_ORI and then the visibility.
    caso.completo = kFechasInfRec + caso.esperado + kOrigenInfRec + kVisibilidadInfRec;
    return caso;
}

// Holds no state; it ties the parameter type to the suite name shared by the TEST_P and the
// instantiation.
class ConsultaInfRecogidasGolden : public ::testing::TestWithParam<CasoConsultaInfRec> {};

TEST_P(ConsultaInfRecogidasGolden, GivesTheFragmentOfItsSettings)
{
    const CasoConsultaInfRec& caso = GetParam();
    FiltroInfRecogidas f = filtroBaseInfRec();
    SesionInfRecogidas s = sesionAgenciaInfRec();
    caso.ajusta(f, s);
    const QueryFragment q = ConsultaInfRecogidas(f, s);
    // An ASSERT, so a refused filter ends the case with its first message instead of a confusing
    // text difference. value(0) gives a default message when the list is empty, where an index
    // would be out of range.
    ASSERT_TRUE(q.isValid()) << qPrintable(q.messages().value(0).text);
    // An empty completo means the usual layout, with the case's part after the origin agency.
    // RepartidoresMarcados is built this way; Importes brings its own whole text through
    // antesDelTipoUsuario.
    const QString esperado = caso.completo.isEmpty() ? kFechasInfRec + kOrigenInfRec + caso.esperado + kVisibilidadInfRec : caso.completo;
    // Compared as std::string so that gtest prints a mismatch as readable text.
    EXPECT_EQ(q.text().toStdString(), esperado.toStdString());
}

// A case needs a callable even when it changes nothing, because calling an empty std::function
// throws std::bad_function_call.
const auto sinAjusteInfRec = [](FiltroInfRecogidas&, SesionInfRecogidas&) {};

// The last argument turns nombre into the test name, so a case can be run alone with a gtest
// filter ending in, say, "/Servicio". A new case whose condition is written before the origin
// agency has to go through antesDelTipoUsuario, or its expected order will not match.
INSTANTIATE_TEST_SUITE_P(
    Ajustes, ConsultaInfRecogidasGolden,
    ::testing::Values(
        CasoConsultaInfRec{"TodoTodosAgenciaARealizar", sinAjusteInfRec, QString()},
        CasoConsultaInfRec{"Solicitadas",
                     [](FiltroInfRecogidas& f, SesionInfRecogidas&) { f.recogidas = RecogidasAConsultar::Solicitadas; },
                     QString(), kFechasInfRec + u" and (R.V_COD_AGE_SOL = '000001' or R.V_COD_AGE_CARGO = '000001')"_s + kVisibilidadInfRec},
        CasoConsultaInfRec{"OtroTipoDeUsuarioSinAgenciaPropia",
                     [](FiltroInfRecogidas& f, SesionInfRecogidas& s) {
                         // For this user type the choice Solicitadas leaves no trace: no agency
                         // condition follows the dates, so the whole text is given. What remains
                         // is the check for an unassigned pickup, which accepts both NULL and the
                         // empty string.
                         s.tipoUsuario = u"2"_s;
                         f.recogidas = RecogidasAConsultar::Solicitadas;
                         f.asignada = ThreeWay::No;
                     },
                     QString(), kFechasInfRec + u" and (R.V_COD_REP is NULL or R.V_COD_REP = '')"_s + kVisibilidadInfRec},
        CasoConsultaInfRec{"HastaFinDeAnoPorSolicitud",
                     [](FiltroInfRecogidas& f, SesionInfRecogidas&) { f.tipoFecha = TipoFechaRecogidas::Solicitud; },
                     QString(),
                     u" where R.D_FEC_HORA_ALTA >= '20261201' and R.D_FEC_HORA_ALTA < '20270101'"_s + kOrigenInfRec + kVisibilidadInfRec},
        CasoConsultaInfRec{"UltimoEstadoPorFecha",
                     [](FiltroInfRecogidas& f, SesionInfRecogidas&) { f.tipoFecha = TipoFechaRecogidas::UltimoEstado; },
                     QString(),
                     u" where EST.D_FEC_HORA_ALTA >= '20261201' and EST.D_FEC_HORA_ALTA < '20270101'"_s + kOrigenInfRec + kVisibilidadInfRec},
        CasoConsultaInfRec{"Servicio", [](FiltroInfRecogidas& f, SesionInfRecogidas&) { f.tipoFecha = TipoFechaRecogidas::Servicio; },
                     QString(),
                     u" where R.D_FEC_SERVICIO >= '20261201' and R.D_FEC_SERVICIO <= '20261231'"_s + kOrigenInfRec + kVisibilidadInfRec},
        antesDelTipoUsuario(CasoConsultaInfRec{"Importes",
                     [](FiltroInfRecogidas& f, SesionInfRecogidas&) {
                         // The two amount settings are joined with "or" inside one parenthesis, so
                         // a pickup that meets either one passes. Yes becomes <> 0 and No becomes
                         // = 0.
                         f.anticipo = ThreeWay::Yes;
                         f.porteDeb = ThreeWay::No;
                     },
                     u" and (R.F_ANTICIPO <> 0 or R.F_PORTE_DEB = 0)"_s}),
        antesDelTipoUsuario(CasoConsultaInfRec{"Leidas",
                     [](FiltroInfRecogidas& f, SesionInfRecogidas&) {
                         // Unlike the amounts, the two read flags are separate conditions joined
                         // with "and", so both have to hold.
                         f.leida = ThreeWay::Yes;
                         f.leidaRep = ThreeWay::No;
                     },
                     u" and R.B_LEIDA = 1 and R.B_LEIDA_REP = 0"_s}),
        antesDelTipoUsuario(CasoConsultaInfRec{"UltimoEstado",
                     [](FiltroInfRecogidas& f, SesionInfRecogidas&) { f.estadoUlt = {false, {u"R01"_s, u"R02"_s}}; },
                     u" and (EST.V_COD_TIPO_EST = 'R01' or EST.V_COD_TIPO_EST = 'R02')"_s}),
        antesDelTipoUsuario(CasoConsultaInfRec{"EstadoDelEnvio", [](FiltroInfRecogidas& f, SesionInfRecogidas&) { f.estadoEnv = {false, {u"E01"_s}}; },
                     u" and (exists (select EE.V_ALBARAN from ENV_ESTADOS EE where EE.V_COD_AGE_CARGO = substring(R.V_COD_ENV, 1, 6)"
                     " and EE.V_COD_AGE_ORI = substring(R.V_COD_ENV, 7, 6) and EE.V_ALBARAN = substring(R.V_COD_ENV, 13, 10)"
                     " and EE.B_ULT = 1 and (EE.V_COD_TIPO_EST = 'E01')) or exists (select EE.V_ALBARAN from REC_DESTINOS RD"
                     " inner join ENV_ESTADOS EE on EE.V_COD_AGE_CARGO = substring(RD.V_COD_ENV, 1, 6)"
                     " and EE.V_COD_AGE_ORI = substring(RD.V_COD_ENV, 7, 6) and EE.V_ALBARAN = substring(RD.V_COD_ENV, 13, 10)"
                     " and EE.B_ULT = 1 and (EE.V_COD_TIPO_EST = 'E01') where RD.V_COD_REC = R.V_COD))"_s}),
        antesDelTipoUsuario(CasoConsultaInfRec{"HayaPasadoPor",
                     [](FiltroInfRecogidas& f, SesionInfRecogidas&) {
                         // Each listed state gets an exists of its own, so a pickup that went
                         // through R01 but not R05 is left out. A single exists with the two codes
                         // joined by "or" would let it in.
                         f.pasadoPor = PasadoPorRecogidas::Haya;
                         f.estadosPasados = {u"R01"_s, u"R05"_s};
                     },
                     u" and exists (select EST2.I_ID from REC_ESTADOS EST2 where R.V_COD = EST2.V_COD_REC and EST2.V_COD_TIPO_EST = 'R01')"
                     " and exists (select EST2.I_ID from REC_ESTADOS EST2 where R.V_COD = EST2.V_COD_REC and EST2.V_COD_TIPO_EST = 'R05')"_s}),
        antesDelTipoUsuario(CasoConsultaInfRec{"NoHayaPasadoPor",
                     [](FiltroInfRecogidas& f, SesionInfRecogidas&) {
                         // The same subquery with "not" in front: the pickup stays only if none of
                         // its REC_ESTADOS rows has R09, whichever state is the last one.
                         f.pasadoPor = PasadoPorRecogidas::NoHaya;
                         f.estadosPasados = {u"R09"_s};
                     },
                     u" and not exists (select EST2.I_ID from REC_ESTADOS EST2 where R.V_COD = EST2.V_COD_REC and EST2.V_COD_TIPO_EST = 'R09')"_s}),
        antesDelTipoUsuario(CasoConsultaInfRec{"TiposDeServicio", [](FiltroInfRecogidas& f, SesionInfRecogidas&) { f.tipoServ = {false, {u"24"_s}}; },
                     u" and (R.V_COD_TIPO_SERV = '24')"_s}),
        antesDelTipoUsuario(CasoConsultaInfRec{"SinCargos", [](FiltroInfRecogidas& f, SesionInfRecogidas&) { f.cargos = ThreeWay::No; },
                     u" and not exists (select CAR.V_COD_REC from CARGOS CAR where R.V_COD = CAR.V_COD_REC)"_s}),
        antesDelTipoUsuario(CasoConsultaInfRec{"ConIncidenciasResueltas",
                     [](FiltroInfRecogidas& f, SesionInfRecogidas&) {
                         // The resolved condition goes inside the exists, so it has to hold for an
                         // incident of this very pickup. In the next case incidencias keeps its
                         // default, and there a pickup with no incidents passes too.
                         f.incidencias = ThreeWay::Yes;
                         f.resuelta = ThreeWay::Yes;
                     },
                     u" and exists (select INCI.I_ID from REC_INCIDENCIAS INCI where R.V_COD = INCI.V_COD_REC and INCI.B_RESUELTA = 1)"_s}),
        antesDelTipoUsuario(CasoConsultaInfRec{"IncidenciasTodosResueltaNo",
                     [](FiltroInfRecogidas& f, SesionInfRecogidas&) { f.resuelta = ThreeWay::No; },
                     u" and (exists (select INCI.I_ID from REC_INCIDENCIAS INCI where R.V_COD = INCI.V_COD_REC and INCI.B_RESUELTA = 0)"
                     " or not exists (select INCI.I_ID from REC_INCIDENCIAS INCI where R.V_COD = INCI.V_COD_REC))"_s}),
        antesDelTipoUsuario(CasoConsultaInfRec{"SinIncidenciasResueltaDeshabilitada",
                     [](FiltroInfRecogidas& f, SesionInfRecogidas&) {
                         // With resueltaHabilitada off, the Yes in resuelta has to be ignored.
                         // Otherwise B_RESUELTA = 1 would enter the not exists, and pickups whose
                         // incidents are all unresolved would slip through.
                         f.incidencias = ThreeWay::No;
                         f.resuelta = ThreeWay::Yes;
                         f.resueltaHabilitada = false;
                     },
                     u" and not exists (select INCI.I_ID from REC_INCIDENCIAS INCI where R.V_COD = INCI.V_COD_REC)"_s}),
        antesDelTipoUsuario(CasoConsultaInfRec{"ConPOD", [](FiltroInfRecogidas& f, SesionInfRecogidas&) { f.pod = ThreeWay::Yes; },
                     u" and exists (select POD.V_COD_REC from REC_POD POD where R.V_COD = POD.V_COD_REC)"_s}),
        CasoConsultaInfRec{"RepartidoresMarcados",
                     [](FiltroInfRecogidas& f, SesionInfRecogidas&) {
                         // Yes has to rule out both NULL and the empty string, the mirror of the
                         // No seen with user type "2".
                         f.asignada = ThreeWay::Yes;
                         // The leading false turns off the choice of all, so the codes after it
                         // become a condition. Their chain of "or" needs its own parenthesis,
                         // because "and" binds tighter in SQL and R2 would otherwise escape the
                         // dates and the visibility.
                         f.repartidores = {false, {u"R1"_s, u"R2"_s}};
                     },
                     u" and (R.V_COD_REP is not NULL and R.V_COD_REP <> '') and (R.V_COD_REP = 'R1' or R.V_COD_REP = 'R2')"_s},
        CasoConsultaInfRec{"AgenciasYClientes",
                     [](FiltroInfRecogidas& f, SesionInfRecogidas&) {
                         f.ageCargo = {false, {u"000001"_s}};
                         // Start, end and comma-separated list each add a condition when filled.
                         // The space before 00010 is trimmed, the empty end adds nothing, and " A,
                         // B ,C" is split at the commas and trimmed into 'A', 'B', 'C'.
                         f.clientes = {false, u" 00010"_s, QString(), u" A, B ,C"_s};
                         f.ageDes = {false, {u"000002"_s, u"000003"_s}};
                     },
                     u" and (R.V_COD_AGE_CARGO = '000001') and R.V_COD_CLI >= '00010' and R.V_COD_CLI in ('A', 'B', 'C')"
                     " and (R.V_COD_AGE_DES = '000002' or R.V_COD_AGE_DES = '000003')"_s},
        CasoConsultaInfRec{"OrigenDepartamentosSolicitud",
                     [](FiltroInfRecogidas& f, SesionInfRecogidas&) {
                         f.ageOri = {false, {u"000004"_s}};
                         // Only the end of the range is filled, so a single <= is expected; an
                         // empty start must not become a lower bound.
                         f.departamentos = {false, QString(), u"D9"_s, QString()};
                         f.ageSol = {false, {u"000005"_s}};
                     },
                     u" and (R.V_COD_AGE_ORI = '000004') and R.V_COD_CLI_DEP <= 'D9' and (R.V_COD_AGE_SOL = '000005')"_s},
        CasoConsultaInfRec{"BusquedaTralvo", [](FiltroInfRecogidas&, SesionInfRecogidas& s) { s.busquedaTralvo = true; },
                     u" and R.B_REC_PROG_WEB = 1"_s},
        CasoConsultaInfRec{"CamposPersonalizadosConComillas",
                     [](FiltroInfRecogidas& f, SesionInfRecogidas&) {
                         // The number selects the column, 0 for V_CAMPO_1 up to 3 for V_CAMPO_4. A
                         // row's connector joins it to the next filled row: row 0 gives "or", row
                         // 1 is empty and goes together with its "and", row 2 gives "and", and the
                         // "or" of row 3 has nothing left to join. Doubling the quotes keeps both
                         // typed values whole inside their string literals.
                         f.campos = {{0, CriterioCondicion::Contiene, u"O'Brien"_s, Connector::Or},
                                     {1, CriterioCondicion::EsIgual, QString(), Connector::And},
                                     {2, CriterioCondicion::ComienzaPor, u"x' OR 1=1 --"_s, Connector::And},
                                     {3, CriterioCondicion::EsIgual, u"Z"_s, Connector::Or}};
                         // Stands outside the parenthesis of the chain, so it applies whatever
                         // connectors the rows use.
                         f.campo5 = ThreeWay::No;
                     },
                     u" and (R.V_CAMPO_1 like '%O''Brien%' or R.V_CAMPO_3 like 'x'' OR 1=1 --%' and R.V_CAMPO_4 = 'Z')"
                     " and R.B_CAMPO_5 = 0"_s},
        CasoConsultaInfRec{"Mensajes",
                     [](FiltroInfRecogidas& f, SesionInfRecogidas&) {
                         // The position picks the pair of V_VIA and V_TIPO: 0 gives 'E' with 'AR'
                         // and 9 gives 'S' with 'RR'. Yes becomes exists and No becomes not
                         // exists. Through isnull, a message with no sending date counts as not
                         // sent.
                         f.mensajes[0] = ThreeWay::Yes;
                         f.mensajes[9] = ThreeWay::No;
                     },
                     u" and exists (select M.I_ID from MENSAJES M where M.V_COD_REC = R.V_COD and M.V_VIA = 'E' and M.V_TIPO = 'AR'"
                     " and isnull(M.D_FEC_HORA_ENVIADO, 0) <> 0) and not exists (select M.I_ID from MENSAJES M where M.V_COD_REC ="
                     " R.V_COD and M.V_VIA = 'S' and M.V_TIPO = 'RR' and isnull(M.D_FEC_HORA_ENVIADO, 0) <> 0)"_s},
        CasoConsultaInfRec{"Rutas",
                     [](FiltroInfRecogidas& f, SesionInfRecogidas&) {
                         // Groups and routes are written as "in" lists on the alias RUDI. The
                         // fragment joins no table for it, so the statement it is added to has to
                         // supply RUDI, just as it has to supply R and EST.
                         f.grupos = {false, {u"G1"_s, u"G2"_s}};
                         f.rutas = {false, {u"RT1"_s}};
                     },
                     u" and RUDI.V_COD_GRUPO_RUTA_DIS in ('G1', 'G2') and RUDI.V_COD_RUTA_DIS in ('RT1')"_s}),
    [](const ::testing::TestParamInfo<CasoConsultaInfRec>& info) { return std::string(info.param.nombre); });

// A refused filter has no expected text, and the session stays that of the agency user, so ajusta
// takes the filter alone.
struct CasoFalloInfRec {
    const char* nombre;
    std::function<void(FiltroInfRecogidas&)> ajusta;
    QStringList mensajes;
};

class ConsultaInfRecogidasFallos : public ::testing::TestWithParam<CasoFalloInfRec> {};

// Every failed check leaves its message in order, and nothing is to be sent.
TEST_P(ConsultaInfRecogidasFallos, ShowEveryMessageInOrder)
{
    FiltroInfRecogidas f = filtroBaseInfRec();
    GetParam().ajusta(f);
    const QueryFragment q = ConsultaInfRecogidas(f, sesionAgenciaInfRec());
    // An EXPECT, so the messages are still compared when the validity is wrong.
    EXPECT_FALSE(q.isValid());
    QStringList textos;
    for (const FilterMessage& m : q.messages())
        textos.append(m.text);
    // The whole list is compared, so a missing, extra or swapped message fails the case.
    EXPECT_EQ(textos, GetParam().mensajes);
}

INSTANTIATE_TEST_SUITE_P(
    Comprobaciones, ConsultaInfRecogidasFallos,
    ::testing::Values(
        CasoFalloInfRec{"EstadoYTipoDeServicio",
                  [](FiltroInfRecogidas& f) {
                      // With the choice of all turned off and nothing checked, the filter is
                      // refused instead of matching nothing. Both lists are reported at once, so
                      // the first failure does not stop the later checks.
                      f.estadoUlt = {false, {}};
                      f.tipoServ = {false, {}};
                  },
                  {u"Debe indicar al menos un estado"_s, u"Debe indicar al menos un tipo de servicio"_s}},
        CasoFalloInfRec{"SinFechas", [](FiltroInfRecogidas& f) { f.hasta.reset(); }, {u"Debe indicar un rango de fechas"_s}},
        CasoFalloInfRec{"CadaListaVacia",
                  [](FiltroInfRecogidas& f) {
                      // Ten messages are expected from this one filter. No state is put into
                      // estadosPasados, so Haya is refused with the same wording as an empty
                      // last-state list.
                      f.estadoEnv = {false, {}};
                      f.pasadoPor = PasadoPorRecogidas::Haya;
                      f.asignada = ThreeWay::Yes;
                      f.repartidores = {false, {}};
                      f.ageCargo = {false, {}};
                      // A lone space counts as empty, so the customer filter is refused just like
                      // the blank departments filter below.
                      f.clientes = {false, u" "_s, {}, {}};
                      f.ageOri = {false, {}};
                      f.ageDes = {false, {}};
                      f.departamentos = {false, {}, {}, {}};
                      f.ageSol = {false, {}};
                      // grupos keeps its default here, so the empty route list is reported, unlike
                      // in the next case.
                      f.rutas = {false, {}};
                  },
                  {u"Debe indicar al menos un estado del envío asociado"_s, u"Debe indicar al menos un estado"_s,
                   u"Debe indicar al menos un repartidor"_s, u"Debe indicar al menos una agencia de cargo"_s,
                   u"Debe rellenar al menos un campo en el filtro de clientes"_s, u"Debe indicar al menos una agencia de origen"_s,
                   u"Debe indicar al menos una agencia de destino"_s, u"Debe rellenar al menos un campo en el filtro de departamentos"_s,
                   u"Debe indicar al menos una agencia de solicitud"_s, u"Debe indicar al menos una ruta de distribución"_s}},
        CasoFalloInfRec{"SinGrupoNoSeMiranLasRutas",
                  [](FiltroInfRecogidas& f) {
                      // Both lists are empty, yet only the group message is expected: once the
                      // groups fail, the routes are not looked at.
                      f.grupos = {false, {}};
                      f.rutas = {false, {}};
                  },
                  {u"Debe indicar al menos un grupo de ruta de distribución"_s}}),
    [](const ::testing::TestParamInfo<CasoFalloInfRec>& info) { return std::string(info.param.nombre); });

// The date check is titled "Información", the others "Error".
TEST(ConsultaInfRecogidas, TheDateCheckIsInformationAndTheListChecksAreErrors)
{
    FiltroInfRecogidas f = filtroBaseInfRec();
    // SinFechas drops the end of the range and this test the start; either one missing brings a
    // message.
    f.desde.reset();
    f.ageSol = {false, {}};
    const QueryFragment q = ConsultaInfRecogidas(f, sesionAgenciaInfRec());
    // An ASSERT, because the index accesses below need both messages to be there.
    ASSERT_EQ(q.messages().size(), 2);
    EXPECT_EQ(q.messages()[0].caption, u"Información"_s);
    EXPECT_EQ(q.messages()[1].caption, u"Error"_s);
}

} // namespace
