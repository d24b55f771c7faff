/*
 * Checks the SQL tail built from a filter by comparing text, with no server behind it. A filter
 * and a user go into ConsultaInfInciRecogidas, which yields either messages or a text, and the
 * text must equal what TextoInfInciRecogidas makes of the conditions a case expects. Another test
 * gives TextoInfInciRecogidas hand-made conditions and looks for the selectors it chose. The cases
 * share the fixed fragments and the base filter, so a change to one of those moves many
 * expectations.
 */
#include "reports/incidents/pickups/FiltroInfInciRecogidas.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace informes;

namespace {

// Starts with " and" because it follows the dates directly; usuarioRec hands this same text to the
// query as the user's visibility, so both sides of a comparison agree.
const QString kVisRec = u" and (R.V_COD_AGE_ORI = '000001' or R.V_COD_AGE_DES = '000001')"_s;
// The upper bound is the day after hasta with a strict "<": 31 December 2026 gives '20270101',
// which keeps the rows created late on the last day.
const QString kAltaRec = u" R.D_FEC_HORA_ALTA >= '20261201' and R.D_FEC_HORA_ALTA < '20270101'"_s;
const QString kPropiasRec = u" and (R.V_COD_AGE_CARGO = '000001' or R.V_COD_AGE_ORI = '000001')"_s;
// Embeds kPropiasRec so that a case can swap just that part with replace. These constants are
// initialized from top to bottom, so kPropiasRec has to stay above this line.
const QString kRestoRec = u" and I.B_RESUELTA = 0"_s + kPropiasRec + u" and A.B_LEIDA = 0 and A.B_SOLUCIONADO = 0"_s;
const QString kTodoRec = u" 1 = 1 "_s;

FiltroInfInciRecogidas baseRec()
{
    FiltroInfInciRecogidas f;
    f.desde = QDate(2026, 12, 1);
    f.hasta = QDate(2026, 12, 31);
    return f;
}

// The third value stays 000001 whatever agencia is, so "000002" makes a user of another branch,
// while the default makes one whose own branch equals it.
UsuarioIncidencias usuarioRec(const char* tipo = "2", const char* agencia = "000001")
{
    return {QString::fromLatin1(tipo), QString::fromLatin1(agencia), u"000001"_s, kVisRec};
}

// The default filter's conditions: creation dates, own and received pickups, unresolved
// incidents, unread and unsolved actions, every action type.
CondicionesInfInciRecogidas esperadasRec()
{
    // The order is f, f2, d and x. f2 repeats f and adds the rest, so a case that changes the
    // dates or the branches has to change both; d is a neutral 1 = 1 and x one blank while nothing
    // narrows the actions.
    return {kAltaRec + kVisRec, kAltaRec + kVisRec + kRestoRec, kTodoRec, u" "_s};
}

// A case states just its differences from the defaults: ajusta edits the filter of baseRec, espera
// the conditions of esperadasRec. Where mensajes is filled, espera is not called and may be
// nullptr.
struct CasoRec {
    const char* nombre;
    std::function<void(FiltroInfInciRecogidas&)> ajusta;
    std::function<void(CondicionesInfInciRecogidas&)> espera;
    QStringList mensajes = {};
    UsuarioIncidencias quien = usuarioRec();
};

TEST(ConsultaInfInciRecogidas, EachFilterStepGivesItsConditionOrItsMessage)
{
    using F = FiltroInfInciRecogidas;
    using C = CondicionesInfInciRecogidas;
    const auto sinFecha = [](C& c, const QString& fecha) {
        c.f.replace(kAltaRec, fecha);
        c.f2.replace(kAltaRec, fecha);
    };
    const QList<CasoRec> casos{
        {"defaults", [](F&) {}, [](C&) {}},
        {"pickup date", [](F& f) { f.fecha = FechaInfInciRecogidas::Recogida; },
         [&](C& c) { sinFecha(c, u" R.D_FEC_REC >= '20261201' and R.D_FEC_REC < '20270101'"_s); }},
        {"incident created", [](F& f) { f.fecha = FechaInfInciRecogidas::AltaIncidencia; },
         [&](C& c) { sinFecha(c, u" I.D_FEC_HORA_ALTA >= '20261201' and I.D_FEC_HORA_ALTA < '20270101'"_s); }},
        {"service date", [](F& f) { f.fecha = FechaInfInciRecogidas::Servicio; },
         [&](C& c) { sinFecha(c, u" R.D_FEC_SERVICIO >= '20261201' and R.D_FEC_SERVICIO < '20270101'"_s); }},
        {"action created: the dates go to D", [](F& f) { f.fecha = FechaInfInciRecogidas::AltaActuacion; },
         [&](C& c) {
             // Taking the dates out leaves f and f2 starting with the " and" of the visibility.
             sinFecha(c, QString());
             c.d = u" A3.D_FEC_HORA_ALTA >= '20261201' and A3.D_FEC_HORA_ALTA < '20270101'"_s;
         }},
        {"no dates", [](F& f) { f.hasta.reset(); }, nullptr, {u"Debe indicar un rango de fechas"_s}},
        {"charge and requesting branches", [](F& f) { f.ageCargo = {false, {u"000001"_s, u"000002"_s}}; f.ageSol = {false, {u"000003"_s}}; },
         [](C& c) {
             // Each list gives one bracketed group, with "or" inside it and "and" before it; a
             // list of one, such as 000003, keeps its brackets.
             const QString agencias =
                 u" and (R.V_COD_AGE_CARGO = '000001' or R.V_COD_AGE_CARGO = '000002') and (R.V_COD_AGE_SOL = '000003')"_s;
             // Built anew and not appended to, because the branch groups stand between the dates
             // and the visibility.
             c.f = kAltaRec + agencias + kVisRec;
             c.f2 = c.f + kRestoRec;
         }},
        {"no branch in two lists: both messages", [](F& f) { f.ageOri = {false, {}}; f.ageDes = {false, {}}; }, nullptr,
         {u"Debe indicar al menos una agencia de origen"_s, u"Debe indicar al menos una agencia de destino"_s}},
        {"own pickups alone", [](F& f) { f.recibidos = false; }, [](C& c) { c.f2.replace(kPropiasRec, u" and R.V_COD_AGE_CARGO = '000001'"_s); }},
        {"received pickups alone", [](F& f) { f.propios = false; }, [](C& c) { c.f2.replace(kPropiasRec, u" and R.V_COD_AGE_ORI = '000001'"_s); }},
        {"neither: no restriction", [](F& f) { f.propios = f.recibidos = false; }, [](C& c) { c.f2.replace(kPropiasRec, QString()); }},
        {"action types: X on A3 and the list on A",
         [](F& f) { f.actuaciones = {false, {u"LLA"_s, u"NEN"_s}}; },
         [](C& c) {
             // The two types are written twice, for alias A3 here and for A in f2, with different
             // blanks around the brackets; the comparison is exact, so the blanks count.
             c.x = u" and ( A3.V_COD_TIPO_ACTU = 'LLA' or A3.V_COD_TIPO_ACTU = 'NEN' ) "_s;
             c.f2 += u" and (A.V_COD_TIPO_ACTU = 'LLA' or A.V_COD_TIPO_ACTU = 'NEN')"_s;
         }},
        {"no action type", [](F& f) { f.actuaciones = {false, {}}; }, nullptr, {u"Debe indicar al menos una actuación"_s}},
        {"own actions alone", [](F& f) { f.actuRecibidas = false; }, [](C& c) { c.f2 += u" and A.V_COD_AGE_USU = '000001'"_s; }},
        {"received actions alone", [](F& f) { f.actuPropias = false; }, [](C& c) { c.f2 += u" and A.V_COD_AGE = '000001'"_s; }},
        {"customers with a list with blanks", [](F& f) { f.todosClientes = false; f.cliLista = u" 00001, 00002 ,00003 "_s; },
         [](C& c) { c.f2 += u" and R.V_COD_CLI in ('00001', '00002', '00003')"_s; }},
        {"customers without any edit", [](F& f) { f.todosClientes = false; }, nullptr,
         {u"Debe rellenar al menos un campo en el filtro de clientes"_s}},
        {"charge kinds", [](F& f) { f.interno = f.ruta = false; },
         [](C& c) { c.f2 += u" and (A.V_TIPO = 'AGE' or A.V_TIPO = 'CLI' or A.V_TIPO = 'REP')"_s; }},
        {"no charge kind", [](F& f) { f.interno = f.agencia = f.repartidor = f.cliente = f.ruta = false; }, nullptr,
         {u"Debe marcar al menos un tipo"_s}},
        {"states of incidents and actions all unticked",
         [](F& f) { f.sinResolver = f.noLeidas = f.noSolucionadas = false; }, nullptr,
         {u"Debe marcar al menos un estado de incidencia"_s, u"Debe marcar al menos un check de lectura"_s,
          u"Debe marcar al menos un check de solución"_s}},
    };
    for (const CasoRec& c : casos) {
        SCOPED_TRACE(c.nombre);
        F f = baseRec();
        c.ajusta(f);
        const QueryFragment q = ConsultaInfInciRecogidas(f, TInfIncRecogidasModoApertura::iemaIncRecNormal, c.quien);
        QStringList mensajes;
        for (const FilterMessage& m : q.messages())
            mensajes.append(m.text);
        // The order counts as well as the wording: with both branch lists empty, the origin
        // message has to come before the destination one.
        EXPECT_EQ(mensajes, c.mensajes);
        if (!c.mensajes.isEmpty()) {
            EXPECT_TRUE(q.text().isEmpty()) << "nothing runs after a failed check";
            // Skips espera, which is nullptr in these cases; calling an empty std::function
            // throws.
            continue;
        }
        C e = esperadasRec();
        c.espera(e);
        // TextoInfInciRecogidas also assembles the expected text, so this test judges the
        // conditions, and the test of the tails further down judges how they are laid out. The
        // false matches the normal opening mode.
        EXPECT_EQ(q.text().toStdString(),
                  TextoInfInciRecogidas(e, f.fecha, f.soloUltimaInci, f.soloUltimaActu, false, c.quien).toStdString());
    }
}

// Own and received actions both unticked: types "1", "4" and "5" must name one; the pickup kinds
// end the apply at once for "1" and "3"; "3" has no visibility.
TEST(ConsultaInfInciRecogidas, UserTypesDecideTheActionsThePickupKindsAndTheVisibility)
{
    // A row holds the outcome for one user type. tiposRecogida tells whether the pickup kinds are
    // checked for it; visibilidad is read only where debeActuacion is false and a text results, so
    // for "2" and "3".
    struct Tipo {
        const char* tipo;
        bool debeActuacion;
        bool tiposRecogida;
        bool visibilidad;
    };
    for (const Tipo& t : {Tipo{"1", true, true, true}, Tipo{"2", false, false, true}, Tipo{"3", false, true, false},
                          Tipo{"4", true, false, true}, Tipo{"5", true, false, true}}) {
        SCOPED_TRACE(t.tipo);
        FiltroInfInciRecogidas f = baseRec();
        f.actuPropias = f.actuRecibidas = false;
        QueryFragment q = ConsultaInfInciRecogidas(f, TInfIncRecogidasModoApertura::iemaIncRecNormal, usuarioRec(t.tipo));
        EXPECT_EQ(q.isValid(), !t.debeActuacion);
        if (t.debeActuacion)
            EXPECT_EQ(q.messages().at(0).text, u"Debe indicar al menos una actuación"_s);
        else
            EXPECT_EQ(q.text().contains(kVisRec), t.visibilidad);

        f = baseRec();
        // Three gaps at once show which checks run. For "1" and "3" the messages are the origin
        // branch and the pickup kind, and the incident state is not reached; for the others the
        // missing kinds raise no message and the state is reported second.
        f.local = f.regional = f.nacional = false;
        f.ageOri = {false, {}};
        f.sinResolver = false;
        q = ConsultaInfInciRecogidas(f, TInfIncRecogidasModoApertura::iemaIncRecNormal, usuarioRec(t.tipo));
        QStringList mensajes;
        for (const FilterMessage& m : q.messages())
            mensajes.append(m.text);
        if (t.tiposRecogida)
            EXPECT_EQ(mensajes, (QStringList{u"Debe indicar al menos una agencia de origen"_s,
                                             u"Debe indicar al menos un tipo de recogida (local, regional o nacional)"_s}))
                << "the pickup kinds end the apply before the later checks";
        else
            EXPECT_EQ(mensajes, (QStringList{u"Debe indicar al menos una agencia de origen"_s, u"Debe marcar al menos un estado de incidencia"_s}));
    }
}

// The join text of each choice: which incidents and actions, where D, X and the alert part stand.
TEST(ConsultaInfInciRecogidas, TheTailOfEachChoiceHasItsSelectorsAndTheAlertPartWhereItBelongs)
{
    // Written by hand so that the parts can be told apart in the text: f2 differs from f by
    // A.B_LEIDA, and d and x use alias A3. Both f and f2 begin with " and", as they do under
    // action dates.
    const CondicionesInfInciRecogidas c{u" and R.V_COD_CLI = 'F'"_s, u" and R.V_COD_CLI = 'F' and A.B_LEIDA = 0"_s,
                                        u" A3.D_FEC_HORA_ALTA >= '20261201' and A3.D_FEC_HORA_ALTA < '20270101'"_s,
                                        u" and ( A3.V_COD_TIPO_ACTU = 'LLA' ) "_s};
    // The selectors differ by a few characters, so where each string is cut matters: "in" takes
    // every matching incident and "= (select TOP 1" a single one, while the closing "join" or
    // "where" tells whether the actions take part in the choice.
    const QString todasCoincidentes = u"where I1.I_ID in (select I2.I_ID"_s;
    const QString ultimaCoincidente = u"where I1.I_ID = (select TOP 1 I2.I_ID from REC_INCIDENCIAS I2 join"_s;
    const QString ultimaInc = u"where I1.I_ID = (select TOP 1 I2.I_ID from REC_INCIDENCIAS I2 where"_s;
    const QString ultimaActuCoincidente = u"where A1.I_ID = (select TOP 1 A3.I_ID"_s;
    const QString ultimaActu = u"where A1.I_ID = (select TOP 1 A2.I_ID"_s;
    // For another branch the alert asks for actions addressed to it; for 000001 it asks for those
    // addressed elsewhere, with a further exists on the actions.
    const QString alertaOtra = u" and A3.V_COD_AGE = '000002'"_s;
    const QString alertaCentral = u" and A3.V_COD_AGE <> '000001' and exists (select B_SOLUCIONADO from REC_INC_ACTUACIONES RIA "_s;
    const QString riau = u" and ISNULL(RIAU.V_COD_USU_ALTA, '') <> ''"_s;
    struct Celda {
        const char* nombre;
        FechaInfInciRecogidas fecha;
        bool soloInci, soloActu, alerta;
        const char* agencia;
        QStringList tiene, noTiene;
    };
    const auto A = FechaInfInciRecogidas::AltaActuacion;
    const auto R = FechaInfInciRecogidas::Recogida;
    // The longest fragment, in the first cell, fixes the order inside the sub-query: the alert
    // part, then x, then d. The " and " before d is added there because d has no leading one,
    // whereas x brings its own.
    const QList<Celda> celdas{
        {"action dates, all/all, alert at another branch", A, false, false, true, "000002",
         {todasCoincidentes, ultimaActuCoincidente + u" from REC_INC_ACTUACIONES A3 where A3.V_COD_REC = A1.V_COD_REC and A3.I_ID_REC_INC = A1.I_ID_REC_INC"_s + alertaOtra + c.x + u" and "_s + c.d},
         {riau, alertaCentral}},
        {"action dates, last/all: every action, no alert part", A, true, false, true, "000001", {ultimaCoincidente, u" ) as A"_s + u" on R.V_COD"_s}, {alertaCentral, ultimaActuCoincidente}},
        {"action dates, last/last at the central branch", A, true, true, true, "000001", {ultimaCoincidente, alertaCentral, riau}, {todasCoincidentes}},
        {"action dates, last/last, no alert", A, true, true, false, "000001", {ultimaCoincidente, ultimaActuCoincidente}, {alertaCentral, riau}},
        {"pickup dates, all/all", R, false, false, true, "000001", {todasCoincidentes + u" from REC_INCIDENCIAS I2 join REC_INC_ACTUACIONES A3"_s}, {alertaCentral, riau, ultimaActu}},
        {"pickup dates, all/last", R, false, true, false, "000001", {u" ) as I on R.V_COD = I.V_COD_REC and"_s + c.f, ultimaActu}, {todasCoincidentes}},
        {"pickup dates, last/all", R, true, false, false, "000001", {ultimaInc}, {ultimaActu}},
        {"pickup dates, last/last", R, true, true, false, "000001", {ultimaInc, ultimaActu}, {ultimaActuCoincidente}},
    };
    for (const Celda& k : celdas) {
        SCOPED_TRACE(k.nombre);
        const UsuarioIncidencias u = usuarioRec("2", k.agencia);
        const QString texto = TextoInfInciRecogidas(c, k.fecha, k.soloInci, k.soloActu, k.alerta, u);
        EXPECT_TRUE(texto.startsWith(u" (case I.I_ID when (select max(I_ID) from REC_INCIDENCIAS I3 where R.V_COD = I3.V_COD_REC and"_s));
        for (const QString& t : k.tiene)
            EXPECT_TRUE(texto.contains(t)) << t.toStdString();
        for (const QString& t : k.noTiene)
            EXPECT_FALSE(texto.contains(t)) << t.toStdString();
        // The action dates drop F2's leading " and" after " where ".
        const QString final_ = k.fecha == A ? u" where  R.V_COD_CLI = 'F' and A.B_LEIDA = 0"_s : u" where "_s + c.f2;
        EXPECT_TRUE(texto.contains(final_)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(u"RIAU\tjoin USUARIOS UU"_s)) << "a tab between the alias and the join";
    }
}

TEST(ConsultaInfInciRecogidas, IncidentDatesDecideTheLastIncidentWithinTheRange)
{
    FiltroInfInciRecogidas f = baseRec();
    f.fecha = FechaInfInciRecogidas::AltaIncidencia;
    const QString texto = ConsultaInfInciRecogidas(f, TInfIncRecogidasModoApertura::iemaIncRecNormal, usuarioRec()).text();
    // The range is repeated on I3, so max(I_ID) is taken among the incidents created within the
    // dates: one created in January 2027 cannot count as the last of a December 2026 list.
    EXPECT_TRUE(texto.startsWith(u" (case I.I_ID when (select max(I_ID) from REC_INCIDENCIAS I3 where R.V_COD = I3.V_COD_REC and"
                                 " I3.D_FEC_HORA_ALTA >= '20261201' and I3.D_FEC_HORA_ALTA < '20270101'"_s))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"I.I_ID = A3.I_ID_REC_INC and  I.D_FEC_HORA_ALTA >= '20261201'"_s)) << "the actions' flag keeps I";
}

TEST(ConsultaInfInciRecogidas, DateKindsCaptionsAndPrintLabels)
{
    EXPECT_EQ(TextosFechaInfInciRecogidas(), (QStringList{u"Alta"_s, u"Recogida"_s, u"Alta incidencia"_s, u"Fecha de servicio"_s, u"Alta de actuación"_s}));
    EXPECT_EQ(TituloFechaInfInciRecogidas(FechaInfInciRecogidas::Alta), u"Fecha solicitud"_s);
    EXPECT_EQ(TituloFechaInfInciRecogidas(FechaInfInciRecogidas::Recogida), u"Fecha recogida"_s);
    EXPECT_EQ(TituloFechaInfInciRecogidas(FechaInfInciRecogidas::AltaIncidencia), u"Fecha inci."_s);
    // isNull is stricter than isEmpty: an empty string that is not null would fail here.
    EXPECT_TRUE(TituloFechaInfInciRecogidas(FechaInfInciRecogidas::AltaActuacion).isNull()) << "keeps the label of the run before";
}

} // namespace
