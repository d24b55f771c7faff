/*
 * Checks the condition that ConsultaInfRecepEnvRep builds for the reception of what the couriers
 * took out. The table of cases is built for a given day: the first test compares the function's
 * text with it for a fixed date, and the second sends the table's own text to the demo server for
 * today. The second test does not call the function, so its results speak for the function only
 * while the first one passes.
 */
#include "distribution/closing/FiltroInfRecepEnvRep.h"

#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// esperado decides the kind of case: empty means refused. That works because a valid fragment has
// at least its date and branch.
struct CasoFiltroRecep {
    const char* que;
    FiltroInfRecepEnvRep filtro;
    QString esperado; // the fragment after the date; empty: refused with mensaje
    QString mensaje = {};
};

// A range of one day, with every other setting at its default.
FiltroInfRecepEnvRep filtroDia(const QDate& dia)
{
    FiltroInfRecepEnvRep f;
    f.desde = dia;
    f.hasta = dia;
    return f;
}

// Cases that do not assign f afresh build on the one before, so their order matters.
QList<CasoFiltroRecep> casosFiltroRecep(const QDate& dia)
{
    const QString d = dia.toString(u"yyyyMMdd"_s);
    // The assignment column holds the hour too, so the range is closed by the following day with
    // "<".
    const QString manana = dia.addDays(1).toString(u"yyyyMMdd"_s);
    const QString asignacion = u" where E.D_FEC_HORA_ASIG_REP >= '%1' and E.D_FEC_HORA_ASIG_REP < '%2'"_s.arg(d, manana);
    // The branch comes after all the filter's conditions.
    const QString fin = u" and E.V_COD_AGE_DES = '000001'"_s;
    QList<CasoFiltroRecep> casos;
    // The defaults are not empty of conditions: they ask for shipments not yet received and, with
    // all couriers chosen, for those that have one. isnull turns a missing courier into '', so
    // null and blank are both left out.
    casos.append({"the defaults: assigned that day, not received", filtroDia(dia),
                  asignacion + u" and (R.D_FEC_RECEP is null) and isnull(E.V_COD_REP, '') <> ''"_s + fin});
    FiltroInfRecepEnvRep f = filtroDia(dia);
    // The delivery date is compared with "<=" on the same day, so %1 serves both limits. Received
    // at All removes the condition on R.D_FEC_RECEP.
    f.tipoFecha = FechaInfRecepEnvRep::Entrega;
    f.recibido = ThreeWay::All;
    casos.append({"by delivery date, received or not", f,
                  u" where E.D_FEC_ENTR >= '%1' and E.D_FEC_ENTR <= '%1' and isnull(E.V_COD_REP, '') <> ''"_s.arg(d) + fin});
    f = filtroDia(dia);
    f.recibido = ThreeWay::Yes;
    // Named couriers take the place of the "has a courier" condition, which would add nothing to
    // them.
    f.todosRepartidores = false;
    f.repartidores = {u"REP01"_s, u"REP'2"_s};
    f.todosEstados = false;
    f.estados = {u"REP"_s, u"ENT"_s};
    casos.append({"received, two couriers, two states", f,
                  asignacion + u" and (not R.D_FEC_RECEP is null) and (E.V_COD_REP = 'REP01' or E.V_COD_REP = 'REP''2')"
                               " and (S.V_COD_TIPO_EST = 'REP' or S.V_COD_TIPO_EST = 'ENT')"_s + fin});
    f = filtroDia(dia);
    // algunaVerdadera is true by default, and while it is, neither of these two choices reaches
    // the text.
    f.reembolso = ThreeWay::Yes;
    f.acuse = ThreeWay::No;
    casos.append({"the amount choices count not while the box is ticked", f,
                  asignacion + u" and (R.D_FEC_RECEP is null) and isnull(E.V_COD_REP, '') <> ''"_s + fin});
    // f keeps reembolso and acuse from the case above, and now they count. The three amounts are
    // alternatives, joined by "or" in one parenthesis; the acknowledgement and the return are each
    // required with "and".
    f.algunaVerdadera = false;
    f.porteDebido = ThreeWay::No;
    f.cobroCliente = ThreeWay::Yes;
    f.retorno = ThreeWay::Yes;
    casos.append({"the amounts in their order, then the acknowledgement and the return", f,
                  asignacion + u" and (E.F_REEMBOLSO <> 0 or E.F_PORTE_DEB = 0 or E.F_COB_CLI <> 0) and (E.B_ACUSE = 0)"
                               " and (E.B_RETORNO <> 0) and (R.D_FEC_RECEP is null) and isnull(E.V_COD_REP, '') <> ''"_s + fin});
    f = filtroDia(dia);
    // With no choice made there must not be an empty pair of parentheses, which would be invalid
    // SQL.
    f.algunaVerdadera = false;
    casos.append({"the box unticked with every choice Todos adds nothing", f,
                  asignacion + u" and (R.D_FEC_RECEP is null) and isnull(E.V_COD_REP, '') <> ''"_s + fin});
    f = filtroDia(dia);
    // All couriers off and none listed: refused, instead of returning nothing.
    f.todosRepartidores = false;
    casos.append({"no courier ticked", f, QString(), u"Debe indicar al menos un repartidor"_s});
    f = filtroDia(dia);
    f.todosEstados = false;
    casos.append({"no state ticked", f, QString(), u"Debe indicar al menos un estado"_s});
    f = filtroDia(dia);
    // One missing end is enough to refuse the range.
    f.hasta.reset();
    casos.append({"no end date", f, QString(), u"Debe indicar un rango de fechas"_s});
    return casos;
}

} // namespace

// Each refused case holds a single fault, so exactly one message is expected.
TEST(FiltroInfRecepEnvRep, LosFragmentosDeUnaTablaDeFiltros)
{
    for (const CasoFiltroRecep& c : casosFiltroRecep(QDate(2026, 12, 20))) {
        SCOPED_TRACE(c.que);
        const QueryFragment q = ConsultaInfRecepEnvRep(c.filtro, u"000001"_s, QString());
        if (c.esperado.isEmpty()) {
            EXPECT_FALSE(q.isValid());
            ASSERT_EQ(q.messages().size(), 1);
            EXPECT_EQ(q.messages().front().text, c.mensaje);
        } else {
            EXPECT_TRUE(q.isValid());
            EXPECT_EQ(q.text().toStdString(), c.esperado.toStdString());
        }
    }
    // Without dates the filter is refused, whatever the visibility.
    FiltroInfRecepEnvRep f;
    EXPECT_EQ(ConsultaInfRecepEnvRep(f, u"000001"_s, u" and E.V_COD_CLI = '1'"_s).messages().front().caption, u"Información"_s);
    f.desde = f.hasta = QDate(2026, 12, 20);
    // The visibility text follows the branch as it was given, with its own leading " and ".
    EXPECT_TRUE(ConsultaInfRecepEnvRep(f, u"000001"_s, u" and E.V_COD_CLI = '1'"_s).text().endsWith(u"'000001' and E.V_COD_CLI = '1'"_s));
}

// Runs the valid cases against the demo's own data, with no extra rows.
TEST(FiltroInfRecepEnvRep, CadaFragmentoCorreEnElServidor)
{
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o(QString(), true);
    ASSERT_TRUE(o.loggedIn);
    dataset::MemTable& tabla = fcdmConsultas->tbInfRecepEnvRep;
    // Collects one line per case, headed by its name, to compare them all at the end: a failure
    // then shows the results of every case side by side. A case that finds nothing leaves its name
    // and ": ".
    QStringList filas;
    for (const CasoFiltroRecep& c : casosFiltroRecep(QDate::currentDate())) {
        if (c.esperado.isEmpty())
            continue;
        SCOPED_TRACE(c.que);
        // Closing first makes open() run the query again with the new condition.
        tabla.close();
        tabla.setParam(u"AddSQL"_s, c.esperado);
        tabla.open();
        ASSERT_TRUE(tabla.isActive());
        QStringList albaranes;
        for (tabla.first(); !tabla.eof(); tabla.next())
            albaranes << tabla.value(u"V_ALBARAN"_s).toString();
        // The fragment gives no order, so the notes are sorted to make the line repeatable.
        albaranes.sort();
        filas << QString::fromLatin1(c.que) + u": "_s + albaranes.join(u',');
    }
    // The demo's couriers took out 912 and 951-953 this morning; 954 was due today; none is
    // received yet, and 952 asks for an acknowledgement.
    EXPECT_EQ(filas, (QStringList{u"the defaults: assigned that day, not received: 0000000912,0000000951,0000000952,0000000953"_s,
                                  u"by delivery date, received or not: 0000000912,0000000951,0000000952,0000000954"_s,
                                  u"received, two couriers, two states: "_s,
                                  u"the amount choices count not while the box is ticked: 0000000912,0000000951,0000000952,0000000953"_s,
                                  u"the amounts in their order, then the acknowledgement and the return: "_s,
                                  u"the box unticked with every choice Todos adds nothing: 0000000912,0000000951,0000000952,0000000953"_s}));
}
