/*
 * Checks, without a server, the statement and the messages that ConsultaInfIncidencias makes from
 * a filter, an opening mode and a user. Most tests hand a list of cases to compruebaCasos, which
 * starts from one default filter and one default set of conditions, lets the case change both, and
 * compares the two finished statements as text. The expected side goes through
 * SentenciaInfIncidencias, so what is tested is which conditions arise, where they go and in what
 * order. A filter that fails a check must give its messages and no statement.
 */
#include "reports/incidents/report/FiltroInfIncidencias.h"

#include "data/FiltrosVisibilidad.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace informes;

namespace {

// Equal in text to kPropios but from another source: this one is handed in with the user and must
// come out unchanged, while kPropios is what the builder itself writes for own and received
// shipments. The default statement therefore holds the text twice.
const QString kVis = u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_DES = '000001')"_s;
// The upper end is the day after the last day with a strict comparison, so rows of 31 December
// count whatever their time. The range ends on the last day of a year to show that month and year
// both roll over, from 20261231 to 20270101.
const QString kTransito = u" and E.D_FECHA >= '20261201' and E.D_FECHA < '20270101'"_s;
const QString kPropios = u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_DES = '000001')"_s;
const QString kX = u" and A.B_LEIDA = 0 and A.B_SOLUCIONADO = 0"_s;
const QString kN = u" and I.B_RESUELTA = 0"_s;
// The closing blank here and in the next constant is part of the expected text, because statements
// are compared character by character.
const QString kJ1 = u" and I.RN_ULTIMA = 1 "_s;
const QString kJ2 = u" and A.RN_ULTIMA_ACTU = 1 "_s;

// Sets just the two dates; the other fields keep the defaults of FiltroInfIncidencias, which
// esperadas() mirrors. A changed default in the filter therefore shows up as a failure in many
// cases at once.
FiltroInfIncidencias base()
{
    FiltroInfIncidencias f;
    f.desde = QDate(2026, 12, 1);
    f.hasta = QDate(2026, 12, 31);
    return f;
}

// The user's branch and the central branch are both 000001, so this user works at the central one
// unless a test changes codAgencia. Type "2" is a convenient default: it gets the visibility text
// and no condition on shipment kinds.
UsuarioInfIncidencias usuario(const char* tipo = "2")
{
    return {QString::fromLatin1(tipo), u"000001"_s, u"000001"_s, kVis};
}

// The conditions of the default filter: transit dates, own and received shipments, unsolved
// incidents, unread and unsolved actions, the last incident and action.
CondicionesInfIncidencias esperadas()
{
    // In the last text the order is fixed: dates, own and received shipments, visibility. Cases
    // that add a condition have to put it in its exact place between these.
    return {kX, kN, kJ1, kJ2, QString(), kTransito + kPropios + kVis};
}

// One case: ajusta changes the default filter, espera makes the matching change to the default
// conditions. When mensajes is not empty, espera is never called, so failing cases pass an empty
// lambda. The last three members have defaults and are given just where messages, the user or the
// opening matter.
struct Caso {
    const char* nombre;
    std::function<void(FiltroInfIncidencias&)> ajusta;
    std::function<void(CondicionesInfIncidencias&)> espera;
    QStringList mensajes = {};
    UsuarioInfIncidencias quien = usuario();
    TInfIncidenciasModoApertura modo = TInfIncidenciasModoApertura::iemaIncNormal;
};

void compruebaCasos(const QList<Caso>& casos)
{
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FiltroInfIncidencias f = base();
        c.ajusta(f);
        const QueryFragment q = ConsultaInfIncidencias(f, c.modo, c.quien);
        QStringList mensajes;
        for (const FilterMessage& m : q.messages())
            mensajes.append(m.text);
        // Compared as a list, so the number and the order of the messages count as well as their
        // texts. A valid case has an empty list here and thereby proves that no message was given.
        EXPECT_EQ(mensajes, c.mensajes);
        if (!c.mensajes.isEmpty()) {
            EXPECT_TRUE(q.text().isEmpty()) << "nothing runs after a failed check";
            continue;
        }
        CondicionesInfIncidencias e = esperadas();
        c.espera(e);
        // Both sides are turned into std::string so that a failure prints the two statements in
        // readable form.
        EXPECT_EQ(q.text().toStdString(), SentenciaInfIncidencias(e).toStdString());
    }
}

} // namespace

TEST(ConsultaInfIncidencias, EachDateKindNarrowsItsTableByDayLiteralsUpToTheDayAfterHasta)
{
    using F = FiltroInfIncidencias;
    using C = CondicionesInfIncidencias;
    // Transit, delivery and service dates stay in the shipment conditions and differ in the column
    // alone. The incident and action dates move to the conditions of their own table, and a
    // missing end at either side gives the same message.
    compruebaCasos({
        {"transit", [](F&) {}, [](C&) {}},
        {"delivery", [](F& f) { f.fecha = FechaInfIncidencias::Entrega; },
         [](C& c) { c.w = u" and E.D_FEC_ENTR >= '20261201' and E.D_FEC_ENTR < '20270101'"_s + kPropios + kVis; }},
        {"incident created", [](F& f) { f.fecha = FechaInfIncidencias::AltaIncidencia; },
         [](C& c) {
             // The date stands before the state condition, and the shipment conditions lose their
             // transit range, so the period is applied once, to the incidents.
             c.n = u" and I.D_FEC_HORA_ALTA >= '20261201' and I.D_FEC_HORA_ALTA < '20270101'"_s + kN;
             c.w = kPropios + kVis;
         }},
        {"action created", [](F& f) { f.fecha = FechaInfIncidencias::AltaActuacion; },
         [](C& c) {
             c.x = u" and A.D_FEC_HORA_ALTA >= '20261201' and A.D_FEC_HORA_ALTA < '20270101'"_s + kX;
             c.w = kPropios + kVis;
         }},
        {"service date", [](F& f) { f.fecha = FechaInfIncidencias::Servicio; },
         [](C& c) { c.w = u" and E.D_FEC_ENTR_PREVISTA >= '20261201' and E.D_FEC_ENTR_PREVISTA < '20270101'"_s + kPropios + kVis; }},
        {"no Desde", [](F& f) { f.desde.reset(); }, [](C&) {}, {u"Debe indicar un rango de fechas"_s}},
        {"no Hasta", [](F& f) { f.hasta.reset(); }, [](C&) {}, {u"Debe indicar un rango de fechas"_s}},
    });
}

TEST(ConsultaInfIncidencias, ListsShowChoicesStatesAndCustomersGiveTheirConditionsOrTheirMessages)
{
    using F = FiltroInfIncidencias;
    using C = CondicionesInfIncidencias;
    // False with an empty list means that not all are wanted and none was chosen, which is an
    // error and not a filter without restriction.
    const SeleccionConTodos ninguna{false, {}};
    // The second code contains a quote to show that it is doubled inside the literal: 000'02
    // becomes '000''02'.
    const SeleccionConTodos dos{false, {u"000001"_s, u"000'02"_s}};
    // The inner lambda copies the text, because it is called later from compruebaCasos, when the
    // temporary string passed here no longer exists. Conditions on branches come between the dates
    // and the own and received shipments.
    const auto w = [](const QString& condiciones) { return [condiciones](C& c) { c.w = kTransito + condiciones + kPropios + kVis; }; };
    // The customers come after the own and received shipments.
    const auto wc = [](const QString& condiciones) { return [condiciones](C& c) { c.w = kTransito + kPropios + condiciones + kVis; }; };
    // Fills the customer fields as a user would type them. The cases show that blanks around a
    // code are dropped, so " 00001 , 00002" and "00001,00002" give the same literals, and that a
    // field with nothing but blanks counts as not filled in.
    const auto cliente = [](const QString& desde, const QString& hasta, const QString& lista) {
        return [=](F& f) {
            f.todosClientes = false;
            f.cliDesde = desde;
            f.cliHasta = hasta;
            f.cliLista = lista;
        };
    };
    compruebaCasos({
        {"charge branches, a quote doubled", [&](F& f) { f.ageCargo = dos; },
         w(u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_CARGO = '000''02')"_s)},
        {"origin and destination", [](F& f) {
             f.ageOri = {false, {u"000002"_s}};
             f.ageDes = {false, {u"000003"_s}};
         },
         w(u" and (E.V_COD_AGE_ORI = '000002') and (E.V_COD_AGE_DES = '000003')"_s)},
        {"every list empty: each message in order", [&](F& f) {
             // The checks do not stop at the first failure: five empty lists give five messages,
             // in the builder's own order.
             f.ageCargo = ninguna;
             f.ageOri = ninguna;
             f.ageDes = ninguna;
             f.incidencias = ninguna;
             f.estadoUlt = ninguna;
         },
         [](C&) {},
         {u"Debe indicar al menos una agencia de cargo"_s, u"Debe indicar al menos una agencia de origen"_s,
          u"Debe indicar al menos una agencia de destino"_s, u"Debe indicar al menos una incidencia"_s, u"Debe indicar al menos un estado"_s}},
        {"incident types and last states", [](F& f) {
             // The incident types follow the state condition in the incidents' text, while the
             // last states go into a condition of their own on S.
             f.incidencias = {false, {u"AUS"_s, u"DIR"_s}};
             f.estadoUlt = {false, {u"TRA"_s}};
         },
         [](C& c) {
             c.n = kN + u" and I.V_COD_TIPO_INC in ('AUS', 'DIR')"_s;
             c.j3 = u" and S.V_COD_TIPO_EST in ('TRA')"_s;
         }},
        {"every incident and action: Todas", [](F& f) {
             f.soloUltimaInci = false;
             f.soloUltimaActu = false;
         },
         [](C& c) { c.j1 = c.j2 = QString(); }},
        {"solved and unsolved incidents", [](F& f) { f.resueltas = true; }, [](C& c) { c.n = QString(); }},
        {"solved incidents alone", [](F& f) {
             // Both states checked need no condition, one alone gives a comparison, and none is
             // refused; the two cases around this one show the other outcomes.
             f.resueltas = true;
             f.sinResolver = false;
         },
         [](C& c) { c.n = u" and I.B_RESUELTA = 1"_s; }},
        {"no incident state", [](F& f) { f.sinResolver = false; }, [](C&) {}, {u"Debe marcar al menos un estado de incidencia"_s}},
        {"own shipments alone", [](F& f) { f.recibidos = false; },
         [](C& c) { c.w = kTransito + u" and I.V_COD_AGE_CARGO = '000001'"_s + kVis; }},
        {"received shipments alone", [](F& f) { f.propios = false; },
         [](C& c) { c.w = kTransito + u" and E.V_COD_AGE_DES = '000001'"_s + kVis; }},
        {"neither own nor received: no restriction", [](F& f) { f.propios = f.recibidos = false; },
         [](C& c) { c.w = kTransito + kVis; }},
        {"a customer list without blanks", cliente({}, {}, u"00001,00002,00003"_s),
         wc(u" and E.V_COD_CLI in ('00001', '00002', '00003')"_s)},
        {"a customer list with blanks", cliente({}, {}, u" 00001 , 00002,  00003 "_s),
         wc(u" and E.V_COD_CLI in ('00001', '00002', '00003')"_s)},
        {"a customer range", cliente(u" 00001"_s, u"00009 "_s, {}), wc(u" and E.V_COD_CLI >= '00001' and E.V_COD_CLI <= '00009'"_s)},
        {"a quote in a customer", cliente({}, {}, u"0'1"_s), wc(u" and E.V_COD_CLI in ('0''1')"_s)},
        {"no customer field", cliente(u"  "_s, {}, u" "_s), [](C&) {}, {u"Debe rellenar al menos un campo en el filtro de clientes"_s}},
    });
}

TEST(ConsultaInfIncidencias, ReadSolvedKindsAndTypesOfTheActionsGoInsideTheActionsTable)
{
    using F = FiltroInfIncidencias;
    using C = CondicionesInfIncidencias;
    const auto x = [](const QString& condiciones) { return [condiciones](C& c) { c.x = condiciones; }; };
    compruebaCasos({
        {"read and unread, solved and not: nothing", [](F& f) { f.leidas = f.solucionadas = true; }, x(QString())},
        {"read alone, solved alone", [](F& f) {
             // Asking for both sides of a flag restricts nothing, so each flag gives a condition
             // when exactly one of its boxes is checked. With neither checked, the reading and the
             // solution each report their own message.
             f.leidas = f.solucionadas = true;
             f.noLeidas = f.noSolucionadas = false;
         },
         x(u" and A.B_LEIDA = 1 and A.B_SOLUCIONADO = 1"_s)},
        {"no read box, no solved box", [](F& f) { f.noLeidas = f.noSolucionadas = false; }, [](C&) {},
         {u"Debe marcar al menos un check de lectura"_s, u"Debe marcar al menos un check de solución"_s}},
        {"restricted types with transit dates keep to the unsolved actions and keep the other conditions",
         [](F& f) { f.actuaciones = {false, {u"01"_s, u"0'2"_s}}; },
         x(u" and A.B_SOLUCIONADO = 0 "_s + kX + u" and A.V_COD_TIPO_ACTU in ( '01', '0''2')"_s)},
        {"restricted types with action dates", [](F& f) {
             // By action dates the type list simply follows the other conditions. By transit
             // dates, as in the case before, a further condition on unsolved actions is put in
             // front, so it stands twice in that text.
             f.fecha = FechaInfIncidencias::AltaActuacion;
             f.actuaciones = {false, {u"01"_s}};
         },
         [](C& c) {
             c.x = u" and A.D_FEC_HORA_ALTA >= '20261201' and A.D_FEC_HORA_ALTA < '20270101'"_s + kX + u" and A.V_COD_TIPO_ACTU in ( '01')"_s;
             c.w = kPropios + kVis;
         }},
        {"no action type", [](F& f) { f.actuaciones = {false, {}}; }, [](C&) {}, {u"Debe indicar al menos una actuación"_s}},
        {"all five charge kinds: nothing", [](F&) {}, x(kX)},
        {"internal and route, in their order", [](F& f) { f.agencia = f.cliente = f.repartidor = false; },
         x(kX + u" and (A.V_TIPO = 'INT' or A.V_TIPO = 'RUT')"_s)},
        {"agency, customer and courier, in their order", [](F& f) { f.interno = f.ruta = false; },
         x(kX + u" and (A.V_TIPO = 'AGE' or A.V_TIPO = 'CLI' or A.V_TIPO = 'REP')"_s)},
        {"no charge kind", [](F& f) { f.interno = f.agencia = f.cliente = f.repartidor = f.ruta = false; }, [](C&) {},
         {u"Debe marcar al menos un tipo"_s}},
    });
}

// "Actuaciones propias" (P), "Actuaciones recibidas" (R), "Sin actuaciones propias" (SP) and "Sin
// actuaciones recibidas" (SR), for every user type.
TEST(ConsultaInfIncidencias, OwnAndReceivedActionsFollowTheirTableForEveryUserType)
{
    // Own and received actions are told apart by the user's branch alone, so each row of the table
    // adds eq, ne, both or nothing.
    const QString eq = u" and A.V_COD_AGE = '000001'"_s;
    const QString ne = u" and A.V_COD_AGE <> '000001'"_s;
    // P and R give eq, SP and SR give ne, and four pairs cancel out: P with R, SP with SR, P with
    // SP, and R with SR. P, SP and SR together leave SR and so ne, while P with SR leaves eq and
    // ne side by side, in that order.
    const struct {
        bool p, r, sp, sr;
        QString anadido;
    } filas[] = {
        {true, true, false, false, {}},  {true, true, true, true, {}},      {true, false, false, false, eq}, {true, false, false, true, eq + ne},
        {true, false, true, false, {}},  {true, false, true, true, ne},     {false, true, false, false, eq}, {false, true, true, false, eq + ne},
        {false, true, false, true, {}},  {false, true, true, true, ne},     {false, false, true, false, ne}, {false, false, true, true, {}},
        {false, false, false, true, ne}, {false, false, false, false, {}},
    };
    for (const auto& fila : filas)
        for (const char* tipo : {"1", "2", "3", "4", "5"}) {
            SCOPED_TRACE(std::string("P R SP SR ") + (fila.p ? "1" : "0") + (fila.r ? "1" : "0") + (fila.sp ? "1" : "0") + (fila.sr ? "1" : "0")
                         + ", user type " + tipo);
            FiltroInfIncidencias f = base();
            f.actuPropias = fila.p;
            f.actuRecibidas = fila.r;
            f.sinActuPropias = fila.sp;
            f.sinActuRecibidas = fila.sr;
            const QueryFragment q = ConsultaInfIncidencias(f, TInfIncidenciasModoApertura::iemaIncNormal, usuario(tipo));
            const bool ninguna = !fila.p && !fila.r && !fila.sp && !fila.sr;
            // With no box checked, user types 1, 4 and 5 get a message, while types 2 and 3 get a
            // statement without a condition on the branch.
            const bool falla = ninguna && QStringList({u"1"_s, u"4"_s, u"5"_s}).contains(QString::fromLatin1(tipo));
            ASSERT_EQ(q.isValid(), !falla);
            if (falla) {
                EXPECT_EQ(q.messages().first().text, u"Debe indicar al menos una actuación"_s);
                continue;
            }
            CondicionesInfIncidencias e = esperadas();
            e.x = kX + fila.anadido;
            // Types 1 and 3 are the ones whose statement is narrowed by shipment kind. Type 3 in
            // turn has no visibility text, so its kinds follow directly after the own and received
            // shipments.
            const QString tipos = QString::fromLatin1(tipo) == u"1" || QString::fromLatin1(tipo) == u"3" ? FiltroTiposEnvio(true, true, true, u"E"_s)
                                                                                                          : QString();
            e.w = kTransito + kPropios + (QString::fromLatin1(tipo) == u"3" ? QString() : kVis) + tipos;
            EXPECT_EQ(q.text(), SentenciaInfIncidencias(e));
        }
}

TEST(ConsultaInfIncidencias, ShipmentKindsVisibilityAndTheAlertFollowTheUserAndTheCentralBranch)
{
    using F = FiltroInfIncidencias;
    using C = CondicionesInfIncidencias;
    const QString alerta = u" and isnull(EIAU.V_COD_USU_ALTA, '') <> ''"_s;
    const QString fechaActu = u" and A.D_FEC_HORA_ALTA >= '20261201' and A.D_FEC_HORA_ALTA < '20270101'"_s;
    const auto porActuacion = [](F& f) { f.fecha = FechaInfIncidencias::AltaActuacion; };
    // A user of 000002 while the central branch stays 000001, which is all that separates this
    // user from the default one. The visibility text still names 000001, since it is passed
    // through as given.
    UsuarioInfIncidencias otra = usuario();
    otra.codAgencia = u"000002"_s;
    // Expected conditions for a filter by action dates: the branch appears in the own and received
    // shipments, and the alert condition, when wanted, stands between these and the visibility.
    const auto alertaEn = [&](const QString& agencia, bool anade) {
        return [=](C& c) {
            const QString propios = u" and (E.V_COD_AGE_CARGO = '"_s + agencia + u"' or E.V_COD_AGE_DES = '"_s + agencia + u"')"_s;
            c.x = fechaActu + kX;
            c.w = propios + (anade ? alerta : QString()) + kVis;
        };
    };
    // The alert condition needs three things at once: the alert opening, the central branch and
    // action dates. The last four cases have all three and then drop one each. In the first four,
    // a branch user must name a shipment kind, while a customer without any is accepted because
    // kinds do not apply there.
    compruebaCasos({
        {"a branch user: visibility and kinds", [](F& f) { f.local = false; },
         [](C& c) { c.w = kTransito + kPropios + kVis + FiltroTiposEnvio(false, true, true, u"E"_s); }, {}, usuario("1")},
        {"an administrator: kinds without visibility", [](F& f) { f.nacional = false; },
         [](C& c) { c.w = kTransito + kPropios + FiltroTiposEnvio(true, true, false, u"E"_s); }, {}, usuario("3")},
        {"a customer: visibility alone", [](F& f) { f.local = f.regional = f.nacional = false; }, [](C&) {}, {}, usuario("4")},
        {"a branch user without a kind", [](F& f) { f.local = f.regional = f.nacional = false; }, [](C&) {},
         {u"Debe indicar al menos un tipo de envío(local, regional o nacional)"_s}, usuario("1")},
        {"the alert at the central branch, by action dates", porActuacion, alertaEn(u"000001"_s, true), {}, usuario(),
         TInfIncidenciasModoApertura::iemaAlertaEnvActuaciones},
        {"the alert at another branch", porActuacion, alertaEn(u"000002"_s, false), {}, otra,
         TInfIncidenciasModoApertura::iemaAlertaEnvActuaciones},
        {"the normal opening at the central branch", porActuacion, alertaEn(u"000001"_s, false)},
        {"the alert by transit dates, nothing started in the actions", [](F&) {}, [](C&) {}, {}, usuario(),
         TInfIncidenciasModoApertura::iemaAlertaEnvActuaciones},
    });
}

TEST(ConsultaInfIncidencias, ThePrintsDateCaptionsAndTheKindsItems)
{
    EXPECT_EQ(TextosFechaInfIncidencias(),
              (QStringList{u"Tránsito"_s, u"Entrega"_s, u"Alta de incidencia"_s, u"Alta de actuación"_s, u"Fecha de servicio"_s}));
    // The printed titles are texts of their own and cannot be derived from the captions: "Alta de
    // incidencia" in the list is printed as "Fecha inci.".
    const std::pair<FechaInfIncidencias, QString> titulos[] = {{FechaInfIncidencias::Transito, u"Fecha tránsito"_s},
                                                               {FechaInfIncidencias::Entrega, u"Fecha entrega"_s},
                                                               {FechaInfIncidencias::AltaIncidencia, u"Fecha inci."_s},
                                                               {FechaInfIncidencias::AltaActuacion, u"Fecha actu."_s},
                                                               {FechaInfIncidencias::Servicio, u"Fecha servicio"_s}};
    for (const auto& [fecha, titulo] : titulos)
        EXPECT_EQ(TituloFechaInfIncidencias(fecha), titulo);
}
