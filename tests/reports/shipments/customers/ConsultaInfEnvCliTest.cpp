/*
 * Checks the SQL condition text that ConsultaInfEnvCli builds from a filter, a mode and a session,
 * without a database. The tests start from the same small filter, change some fields and compare
 * the result as an exact string, so spacing, parentheses and the order of conditions all count.
 * The text runs in a fixed order: date range, optional filter conditions, then closing conditions
 * set by mode and session. The helper medio strips the two fixed ends so that a case states just
 * the part it changes. When a filter can't be turned into a query, the messages are compared
 * instead.
 */
#include "reports/shipments/customers/FiltroInfEnvCli.h"

#include "framework/forms/RasgosModoAperturaEnvios.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace informes;

namespace {

// The range is half open: filtroEnvCli ends on 5 March, and the text asks for dates before 6
// March.
const QString kFechasEnvCli = u" where E.D_FECHA >= '20240301' and E.D_FECHA < '20240306'"_s;
// Closing text for TModo::moInf under kAgenciaEnvCli. The E.V_VIS part is the session's own last
// string, copied in before the branch code.
const QString kFinEnvCli = u" and (E.B_CLIENTE = 1) and E.V_VIS = 1 and E.V_COD_AGE_CARGO = '000001'"_s;
// The parenthesis of the exists is left open on purpose. Each expected string adds its own
// incident conditions and then closes it.
const QString kInciEnvCli = u"exists (select INCI.I_ID from ENV_INCIDENCIAS INCI where E.V_COD_AGE_CARGO = INCI.V_COD_AGE_CARGO"
                            " and E.V_COD_AGE_ORI = INCI.V_COD_AGE_ORI and E.V_ALBARAN = INCI.V_ALBARAN"_s;
const QString kTransitoEnvCli = u"dbo.FN_TRANSITO(E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_COD_AGE_DES)"_s;

// The two sessions differ in the login flag and in the customer code, which is empty for the
// branch. The last string is SQL that has to begin with " and ", because it is appended as it
// stands.
const SesionInfEnvCli kAgenciaEnvCli{true, u"000001"_s, QString(), u" and E.V_VIS = 1"_s};
const SesionInfEnvCli kClienteEnvCli{false, u"000001"_s, u"00001"_s, u" and E.V_VIS = 1"_s};

// Sets the dates and nothing else, so the other fields keep their defaults. The tests rely on
// those defaults adding no condition of their own.
FiltroInfEnvCli filtroEnvCli()
{
    FiltroInfEnvCli f;
    f.desde = QDate(2024, 3, 1);
    f.hasta = QDate(2024, 3, 5);
    return f;
}

// The text between the date range and the closing conditions.
QString medio(const QueryFragment& q, const QString& fechas = kFechasEnvCli, const QString& fin = kFinEnvCli)
{
    QString t = q.text();
    // If either end is not as expected, the whole text comes back in angle brackets. That can't
    // equal an expected middle, not even an empty one, and the failure then prints the full query.
    if (!t.startsWith(fechas) || !t.endsWith(fin))
        return u"<"_s + t + u'>';
    return t.mid(fechas.size(), t.size() - fechas.size() - fin.size());
}

// Joins caption and text, as in "Error: Debe indicar al menos un estado", so a case checks the
// kind of message, its wording and its order together.
QStringList mensajes(const QueryFragment& q)
{
    QStringList out;
    for (const FilterMessage& m : q.messages())
        out.append(m.caption + u": "_s + m.text);
    return out;
}

} // namespace

TEST(ConsultaInfEnvCli, TheIncidentBoxesGiveTheShipmentsTheirCaptionsPromise)
{
    const QString sin = u"not "_s + kInciEnvCli + u')';
    const QString cualquiera = kInciEnvCli + u')';
    const QString resuelta = kInciEnvCli + u" and INCI.B_RESUELTA = 1)"_s;
    const QString abierta = kInciEnvCli + u" and INCI.B_RESUELTA = 0)"_s;
    // All eight combinations of the three boxes are listed. With none checked or all checked there
    // is no incident condition. With both "Con incidencias" boxes the B_RESUELTA test disappears
    // instead of becoming an or.
    const struct {
        bool sin, res, sinRes;
        QString esperado;
    } casos[] = {
        {false, false, false, {}},
        {true, true, true, {}},
        {true, false, false, u" and ("_s + sin + u')'},
        {false, true, false, u" and ("_s + resuelta + u')'},
        {false, false, true, u" and ("_s + abierta + u')'},
        // Both "Con incidencias" boxes: every shipment with an incident, resolved or not.
        {false, true, true, u" and ("_s + cualquiera + u')'},
        {true, true, false, u" and ("_s + sin + u" or "_s + resuelta + u')'},
        {true, false, true, u" and ("_s + sin + u" or "_s + abierta + u')'},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.sin << c.res << c.sinRes);
        FiltroInfEnvCli f = filtroEnvCli();
        f.sinInci = c.sin;
        f.conInciRes = c.res;
        f.conInciSinRes = c.sinRes;
        const QueryFragment q = ConsultaInfEnvCli(f, TModo::moInf, kAgenciaEnvCli);
        // An invalid query ends the test here, since comparing its text would say nothing useful.
        ASSERT_TRUE(q.isValid());
        EXPECT_EQ(medio(q), c.esperado);
    }
}

TEST(ConsultaInfEnvCli, EachStepGivesItsConditionOrItsMessage)
{
    using F = FiltroInfEnvCli;
    // Each row changes a fresh filter through ajusta. A row expects either a text or messages;
    // mensajes defaults to empty, which marks the rows whose query must be valid.
    const struct {
        const char* nombre;
        std::function<void(F&)> ajusta;
        QString esperado;
        QStringList mensajes = {};
    } casos[] = {
        {"the defaults: the dates and the closing conditions alone", [](F&) {}, {}},
        {"a customer range", [](F& f) {
             f.cliDesde = u"00001"_s;
             // The spaces around the code are deliberate: the expected literal is '00009', so the
             // value has to be trimmed before it is quoted.
             f.cliHasta = u" 00009 "_s;
         },
         u" and (E.V_COD_CLI >= '00001' and E.V_COD_CLI <= '00009')"_s},
        {"only the first customer", [](F& f) { f.cliDesde = u"00003"_s; }, u" and (E.V_COD_CLI >= '00003')"_s},
        {"only the last customer", [](F& f) { f.cliHasta = u"00003"_s; }, u" and (E.V_COD_CLI <= '00003')"_s},
        {"a quote stays inside its literal", [](F& f) { f.cliDesde = u"0'1"_s; }, u" and (E.V_COD_CLI >= '0''1')"_s},
        {"last states", [](F& f) { f.estadoUlt = {false, {u"ENT"_s, u"REP"_s}}; },
         u" and exists (select EST.I_ID from ENV_ESTADOS EST where E.V_COD_AGE_CARGO = EST.V_COD_AGE_CARGO"
         " and E.V_COD_AGE_ORI = EST.V_COD_AGE_ORI and E.V_ALBARAN = EST.V_ALBARAN and EST.B_ULT = 1"
         " and (EST.V_COD_TIPO_EST = 'ENT' or EST.V_COD_TIPO_EST = 'REP'))"_s},
        {"no last state", [](F& f) { f.estadoUlt = {false, {}}; }, {}, {u"Error: Debe indicar al menos un estado"_s}},
        {"incident types under an unresolved incident", [](F& f) {
             // Clearing two boxes leaves conInciSinRes at its default of true, hence B_RESUELTA =
             // 0. The type condition sits inside the same exists, so one incident must be both
             // unresolved and of a listed type.
             f.sinInci = f.conInciRes = false;
             f.inci = {false, {u"AUS"_s}};
         },
         u" and ("_s + kInciEnvCli + u" and INCI.B_RESUELTA = 0 and (INCI.V_COD_TIPO_INC = 'AUS')))"_s},
        {"no incident type", [](F& f) {
             // A list of {false, {}} is a choice with nothing chosen. It must give a message, not
             // a query that silently ignores the field.
             f.sinInci = false;
             f.inci = {false, {}};
         },
         {}, {u"Error: Debe indicar al menos una incidencia"_s}},
        {"incident types do not count while only Sin incidencias is checked", [](F& f) {
             // The same empty list that gives a message in the row above is accepted here, because
             // no "Con incidencias" box is left to use it.
             f.conInciRes = f.conInciSinRes = false;
             f.inci = {false, {}};
         },
         u" and (not "_s + kInciEnvCli + u"))"_s},
        {"with traceability", [](F& f) { f.trazabilidad = ThreeWay::Yes; },
         u" and exists (select TRAZ.V_BUL from ENV_TRAZ TRAZ where E.V_COD_AGE_CARGO = TRAZ.V_COD_AGE_CARGO"
         " and E.V_COD_AGE_ORI = TRAZ.V_COD_AGE_ORI and E.V_ALBARAN = TRAZ.V_ALBARAN)"_s},
        {"without traceability", [](F& f) { f.trazabilidad = ThreeWay::No; },
         u" and not exists (select TRAZ.V_BUL from ENV_TRAZ TRAZ where E.V_COD_AGE_CARGO = TRAZ.V_COD_AGE_CARGO"
         " and E.V_COD_AGE_ORI = TRAZ.V_COD_AGE_ORI and E.V_ALBARAN = TRAZ.V_ALBARAN)"_s},
        {"origin, destination and service type", [](F& f) {
             // The conditions come out as origin, destination, service type. Codes within one list
             // are joined with or inside their own parentheses, so they can't spill into the
             // neighbouring conditions.
             f.ageOri = {false, {u"000002"_s}};
             f.ageDes = {false, {u"000001"_s, u"000002"_s}};
             f.tipoServ = {false, {u"24"_s}};
         },
         u" and (E.V_COD_AGE_ORI = '000002') and (E.V_COD_AGE_DES = '000001' or E.V_COD_AGE_DES = '000002')"
         " and (E.V_COD_TIPO_SERV = '24')"_s},
        {"every list empty: each message in order", [](F& f) {
             // Three empty lists must give three messages from a single call: building does not
             // stop at the first error, and the messages keep the order of the conditions.
             f.ageOri = f.ageDes = f.tipoServ = {false, {}};
         },
         {},
         {u"Error: Debe indicar al menos una agencia de origen"_s, u"Error: Debe indicar al menos una agencia de destino"_s,
          u"Error: Debe indicar al menos un tipo de servicio"_s}},
        {"the fifth custom field", [](F& f) { f.campo5 = ThreeWay::No; }, u" and E.B_CAMPO_5 = 0"_s},
        {"custom fields: an Or group, then an And", [](F& f) {
             // The first number is a zero-based field index, so 0 gives V_CAMPO_1 and 3 gives
             // V_CAMPO_4. A connector joins its condition to the one after it, which leaves the
             // last connector without effect.
             f.campos = {{0, CriterioCondicion::Contiene, u"AB"_s, Connector::Or},
                         {1, CriterioCondicion::ComienzaPor, u"X"_s, Connector::And},
                         {3, CriterioCondicion::EsIgual, u"Z"_s, Connector::And}};
         },
         u" and (E.V_CAMPO_1 like '%AB%' or E.V_CAMPO_2 like 'X%' and E.V_CAMPO_4 = 'Z')"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        F f = filtroEnvCli();
        c.ajusta(f);
        const QueryFragment q = ConsultaInfEnvCli(f, TModo::moInf, kAgenciaEnvCli);
        // Messages are compared for every row, so a valid row also fails if it gives an unexpected
        // one. The text is compared just for rows that expect no message.
        EXPECT_EQ(mensajes(q), c.mensajes);
        if (c.mensajes.isEmpty()) {
            EXPECT_EQ(medio(q), c.esperado);
        }
    }
}

TEST(ConsultaInfEnvCli, TheTransitBoxesNameTheirKindsInOrder)
{
    // All three boxes checked means no restriction, while none checked is an error. In between,
    // the kinds are compared in the order P, R, I, whatever the combination.
    const struct {
        bool puente, recogida, interciudad;
        QString esperado;
        bool valido = true;
    } casos[] = {
        {true, true, true, {}},
        {false, false, false, {}, false},
        {true, false, false, u" and ("_s + kTransitoEnvCli + u" = 'P')"_s},
        {false, true, false, u" and ("_s + kTransitoEnvCli + u" = 'R')"_s},
        {false, false, true, u" and ("_s + kTransitoEnvCli + u" = 'I')"_s},
        {true, false, true, u" and ("_s + kTransitoEnvCli + u" = 'P' or "_s + kTransitoEnvCli + u" = 'I')"_s},
        {false, true, true, u" and ("_s + kTransitoEnvCli + u" = 'R' or "_s + kTransitoEnvCli + u" = 'I')"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.puente << c.recogida << c.interciudad);
        FiltroInfEnvCli f = filtroEnvCli();
        f.puente = c.puente;
        f.recogida = c.recogida;
        f.interciudad = c.interciudad;
        const QueryFragment q = ConsultaInfEnvCli(f, TModo::moInf, kAgenciaEnvCli);
        if (!c.valido) {
            EXPECT_EQ(mensajes(q), QStringList{u"Error: Debe indicar al menos un tránsito"_s});
            // A refused filter has no text worth comparing, so the row ends with its message.
            continue;
        }
        ASSERT_TRUE(q.isValid());
        EXPECT_EQ(medio(q), c.esperado);
    }
}

TEST(ConsultaInfEnvCli, EachDateKindTakesTheLastDayWhole)
{
    // Each kind of date has its own column and its own title. Both are checked from the same row
    // so that they can't drift apart.
    const struct {
        FechaInfEnvCli fecha;
        const char* columna;
        const char* titulo;
    } casos[] = {
        {FechaInfEnvCli::Documentacion, "E.D_FEC_HORA_ALTA", "Fecha documentación"},
        {FechaInfEnvCli::Transito, "E.D_FECHA", "Fecha tránsito"},
        {FechaInfEnvCli::Entrega, "E.D_FEC_ENTR", "Fecha entrega"},
    };
    for (const auto& c : casos) {
        const QString columna = QString::fromUtf8(c.columna);
        SCOPED_TRACE(c.columna);
        FiltroInfEnvCli f = filtroEnvCli();
        f.fecha = c.fecha;
        // From 01/03/24 to 05/03/24: the bound is the 6th, so any time of the 5th is in.
        const QString fechas = u" where "_s + columna + u" >= '20240301' and "_s + columna + u" < '20240306'"_s;
        // An empty middle shows that changing the kind of date swaps the column and adds no other
        // condition. A wrong date range would return the bracketed text instead.
        EXPECT_EQ(medio(ConsultaInfEnvCli(f, TModo::moInf, kAgenciaEnvCli), fechas), QString());
        EXPECT_EQ(TituloFechaInfEnvCli(c.fecha), QString::fromUtf8(c.titulo));
    }
    // The end of a year and of a leap February.
    FiltroInfEnvCli f = filtroEnvCli();
    // The first day is used as it is. The last day, 31 December 2024, becomes the bound 20250101,
    // so adding the day must carry over into the next year.
    f.desde = QDate(2024, 2, 29);
    f.hasta = QDate(2024, 12, 31);
    EXPECT_TRUE(ConsultaInfEnvCli(f, TModo::moInf, kAgenciaEnvCli).text().startsWith(u" where E.D_FECHA >= '20240229' and E.D_FECHA < '20250101'"_s));
    // With a first day but no last day the query gives a message, not an open-ended range. Its
    // caption is "Información", unlike the "Error" of the empty lists.
    f.hasta.reset();
    const QueryFragment sinHasta = ConsultaInfEnvCli(f, TModo::moInf, kAgenciaEnvCli);
    EXPECT_EQ(mensajes(sinHasta), QStringList{u"Información: Debe indicar un rango de fechas"_s});
}

TEST(ConsultaInfEnvCli, EachModeAndLoginKindGivesItsClosingConditions)
{
    const QString vis = u" and E.V_VIS = 1 and E.V_COD_AGE_CARGO = '000001'"_s;
    // Each row holds the traits of a mode plus the condition the mode adds. That condition goes
    // after E.B_CLIENTE = 1 and before the session's conditions.
    const struct {
        TModo modo;
        const char* caption;
        const char* tabla;
        const char* informe;
        const char* accion;
        TModoApertura apertura;
        bool modal;
        bool validarTodos;
        QString condicion;
    } casos[] = {
        {TModo::moInf, "Informe de envíos de clientes", "INF_ENV_CLI", "InfEnvCli", "acInfEnvCli", TModoApertura::moaEnvio, false, false,
         {}},
        {TModo::moInfValEnv, "Validación de envíos", "INF_VAL_ENV", "ValEnv", "acValEnv", TModoApertura::moaValEnv, true, true,
         u" and (E.B_VALIDADO = 0)"_s},
        {TModo::moInfValPorDeb, "Validación de portes debidos", "INF_VAL_POR_DEB", "ValPorDeb", "acValPorDeb",
         TModoApertura::moaValPorDeb, true, false, u" and (E.B_PORTE_DEB_CLI = 1 and E.F_PORTE_DEB = 0)"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caption);
        const RasgosModoInfEnvCli& r = Rasgos(c.modo);
        EXPECT_EQ(r.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(r.tabla, QString::fromUtf8(c.tabla));
        EXPECT_EQ(r.informe, QString::fromUtf8(c.informe));
        EXPECT_EQ(r.accion, QString::fromUtf8(c.accion));
        EXPECT_EQ(r.apertura, c.apertura);
        EXPECT_EQ(r.modal, c.modal);
        // Whether a window is modal is stated both for the report mode and for its opening mode.
        // This line keeps the two in agreement.
        EXPECT_EQ(r.modal, Rasgos(r.apertura).muestra == RasgosModoAperturaEnvios::Muestra::Modal);
        EXPECT_EQ(r.validarTodos, c.validarTodos);

        // One filter serves both logins. The branch uses the customer range and ignores the
        // department; the customer's login takes its code from the session, uses the department
        // and ignores the range.
        FiltroInfEnvCli f = filtroEnvCli();
        f.cliDesde = u"00001"_s; // a customer's login ignores the range
        f.departamento = u"DEP1"_s;
        EXPECT_EQ(ConsultaInfEnvCli(f, c.modo, kAgenciaEnvCli).text(),
                  kFechasEnvCli + u" and (E.V_COD_CLI >= '00001') and (E.B_CLIENTE = 1)"_s + c.condicion + vis);
        EXPECT_EQ(ConsultaInfEnvCli(f, c.modo, kClienteEnvCli).text(),
                  kFechasEnvCli + u" and E.V_COD_CLI = '00001' and E.V_COD_CLI_DEP = 'DEP1' and (E.B_CLIENTE = 1)"_s + c.condicion + vis);
        // An empty department must drop its condition altogether; comparing with an empty string
        // would be a different query.
        f.departamento.clear();
        EXPECT_EQ(ConsultaInfEnvCli(f, c.modo, kClienteEnvCli).text(),
                  kFechasEnvCli + u" and E.V_COD_CLI = '00001' and (E.B_CLIENTE = 1)"_s + c.condicion + vis);
    }
}
