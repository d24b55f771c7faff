// The couriers' summaries on the demo over HTTP, by the fragments their windows send: the
// assignment counts per courier and service type (the upper bound the day after "Hasta",
// excluded), and the amounts each courier collects with what is still to deposit (a "between"
// of delivery dates, the three states), each within the shipments the session sees.
#include "tests/support/ServerTestClient.h"

#include "platform/dataset/MemTable.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>

using servertest::ServerTestClient;
using servertest::strings;
using servertest::variants;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// Quotes the day that lies dias away from today, eight digits within single quotes, so the result
// can be joined straight into a fragment; negative values go back in time. The cases thus move
// with the clock, as the shipments they count must.
QString diaResumen(int dias)
{
    return u'\'' + QDate::currentDate().addDays(dias).toString(s("yyyyMMdd")) + u'\'';
}

// One arg() call fills the three %1 marks with the same branch. The text opens with " and", so it
// can only follow an earlier condition, and it must come before any "group by" or "order by".
QString visibleResumen(const char* agencia)
{
    return s(" and (E.V_COD_AGE_CARGO = '%1' or E.V_COD_AGE_ORI = '%1' or E.V_COD_AGE_DES = '%1')").arg(QLatin1String(agencia));
}

// "courier/type=count" of every row, sorted.
QString resumen(ServerTestClient& c, const QString& agencia, const QString& fragmento)
{
    // The delivering branch travels as a named value, apart from the fragment's text. Names and
    // values are matched by position, so the two lists must keep the same length and order.
    const auto t = servertest::loadTable(
        c.consultas->TraeRegAddSQL(s("CONS_RESUM_ASIG_REP"), strings({s("V_COD_AGE_DES")}), variants({agencia}), fragmento),
        s("CONS_RESUM_ASIG_REP"));
    QStringList out;
    for (t->first(); !t->eof(); t->next())
        out.append(t->value(s("V_COD_REP")).toString() + u'/' + t->value(s("V_COD_TIPO_SERV")).toString() + u'='
                   + t->value(s("I_CANT")).toString() + u' ' + t->value(s("V_NOM_REP")).toString());
    // The fragment groups the rows but does not order them, so the texts are sorted here to
    // compare with a fixed string. With no rows the join gives an empty text, which the unseen
    // branch's case expects.
    out.sort();
    return out.join(u'|');
}

// The assignment summary's fragment for days from..to of today, with couriers when given.
QString fragmentoResumen(int desde, int hasta, const QStringList& repartidores, const char* agencia = "000001")
{
    // The upper bound is the start of the day after hasta, excluded, so times within the last day
    // still count: -1 and 0 give from yesterday's start up to, but not including, tomorrow's.
    QString f = s(" and (E.D_FEC_HORA_ASIG_REP >= ") + diaResumen(desde) + s(" and E.D_FEC_HORA_ASIG_REP < ") + diaResumen(hasta + 1) + u')';
    // The separator closes one comparison and opens the next: REP01 and REP02 give (E.V_COD_REP =
    // 'REP01' or E.V_COD_REP = 'REP02'). An empty list adds no condition, which means every
    // courier.
    if (!repartidores.isEmpty())
        f += s(" and (E.V_COD_REP = '") + repartidores.join(s("' or E.V_COD_REP = '")) + s("')");
    return f + visibleResumen(agencia) + s(" group by E.V_COD_REP, E.V_COD_TIPO_SERV, R.V_NOM");
}

// Indexed by state: 0 paid in, 1 still to pay in, 2 either. Each amount is tested against its own
// entry date (EA, EA2 or EA3), so a shipment with one amount paid in and another not matches both
// 0 and 1.
const char* const kEstadosPendiente[] = {
    " and ((E.F_REEMBOLSO <> 0 and EA.D_FEC_ING is not null) or (E.F_PORTE_DEB <> 0 and EA2.D_FEC_ING is not null) or "
    "(E.F_COB_CLI <> 0 and EA3.D_FEC_ING is not null))",
    " and ((E.F_REEMBOLSO <> 0 and EA.D_FEC_ING is null) or (E.F_PORTE_DEB <> 0 and EA2.D_FEC_ING is null) or "
    "(E.F_COB_CLI <> 0 and EA3.D_FEC_ING is null))",
    " and (E.F_REEMBOLSO <> 0 or E.F_PORTE_DEB <> 0 or E.F_COB_CLI <> 0)",
};

// Here "between" includes both ends, so hasta is used as it is, without the extra day
// fragmentoResumen adds. estado indexes kEstadosPendiente unchecked and must be 0, 1 or 2.
QString fragmentoPendiente(int desde, int hasta, int estado)
{
    return s(" and (E.D_FEC_ENTR between ") + diaResumen(desde) + s(" and ") + diaResumen(hasta) + u')'
           + QString::fromUtf8(kEstadosPendiente[estado]) + visibleResumen("000001") + s(" order by E.V_COD_REP, E.D_FEC_ENTR");
}

// "note courier amount deposited? pending total" of every row, in the order of the fragment.
QString pendiente(ServerTestClient& c, const QString& fragmento)
{
    const auto t = servertest::loadTable(
        c.consultas->TraeRegAddSQL(s("CONS_PENDIENTE_REP"), strings({s("V_COD_AGE")}), variants({s("000001")}), fragmento),
        s("CONS_PENDIENTE_REP"));
    // Not sorted, unlike resumen: the fragment orders by courier and delivery date. A row reads
    // "951 REP01 25.5 ingresado 0 25.5": last three digits of the shipment, courier, amount,
    // whether it was deposited, what is left and the total.
    QStringList out;
    for (t->first(); !t->eof(); t->next())
        out.append(t->value(s("V_ENVIO")).toString().right(3) + u' ' + t->value(s("V_COD_REP")).toString() + u' '
                   + t->value(s("F_REEMBOLSO")).toString() + (t->value(s("B_ING_REEMBOLSO")).toBool() ? s(" ingresado ") : s(" pendiente "))
                   + t->value(s("F_ING_REEMBOLSO")).toString() + u' ' + t->value(s("F_TOTAL")).toString());
    return out.join(u'|');
}

} // namespace

TEST(ResumenesRepartidor, TheAssignmentCountsOfTheRangeByCourierAndServiceType)
{
    VeldaServer server(servertest::demoWithLookups());
    ServerTestClient demo(server);
    ASSERT_TRUE(demo.loginUser(s("DEMO"), s("demo")).ok);
    ServerTestClient norte(server);
    ASSERT_TRUE(norte.loginUser(s("NOR01"), s("demo")).ok);
    // The counts add up across the cases: REP02 has 2 yesterday and 2 today, hence 4 for both
    // days. The last case names branch 000002 as the value but runs in the session of 000001, and
    // must come back empty.
    const struct {
        const char* que;
        ServerTestClient* quien;
        const char* agencia;
        QString fragmento;
        const char* esperado;
    } casos[] = {
        {"today", &demo, "000001", fragmentoResumen(0, 0, {}), "REP01/24=2 Repartidor Uno|REP02/24=2 Repartidor Dos"},
        {"yesterday and today", &demo, "000001", fragmentoResumen(-1, 0, {}), "REP01/24=3 Repartidor Uno|REP02/24=4 Repartidor Dos"},
        {"yesterday, one courier", &demo, "000001", fragmentoResumen(-1, -1, {s("REP02")}), "REP02/24=2 Repartidor Dos"},
        {"two couriers", &demo, "000001", fragmentoResumen(0, 0, {s("REP01"), s("REP02")}),
         "REP01/24=2 Repartidor Uno|REP02/24=2 Repartidor Dos"},
        {"the other branch's own", &norte, "000002", fragmentoResumen(0, 0, {}, "000002"), "NRP01/24=1 Repartidor Norte"},
        {"the other branch's, unseen", &demo, "000002", fragmentoResumen(0, 0, {}), ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(resumen(*c.quien, QLatin1String(c.agencia), c.fragmento), QLatin1String(c.esperado));
    }
}

TEST(ResumenesRepartidor, ThePendingAmountsByStateWithBothDeliveryDatesIncluded)
{
    // The seed has to be in the options before the server is built from them. Only shipment 951
    // gets an entry date; 952 has none and so stays pending.
    VeldaServer::Options o = servertest::demoWithLookups();
    // The first of REP01's two cash-on-delivery shipments of today was paid in.
    o.seed = s("row\tENV_AUX\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000951\tV_TIPO=R\tD_FEC_ING=today"
               "\tI_ID_BAN_ING=1\tB_PAGADO_REMITENTE=0\n");
    VeldaServer server(o);
    ServerTestClient demo(server);
    ASSERT_TRUE(demo.loginUser(s("DEMO"), s("demo")).ok);
    // States 0 and 1 split the two shipments of today and state 2 returns both. The range from -3
    // to 0 still finds 952, delivered today, because the upper day is included.
    const struct {
        const char* que;
        QString fragmento;
        const char* esperado;
    } casos[] = {
        {"paid in", fragmentoPendiente(0, 0, 0), "951 REP01 25.5 ingresado 0 25.5"},
        {"to pay in", fragmentoPendiente(0, 0, 1), "952 REP01 40 pendiente 40 40"},
        {"all", fragmentoPendiente(0, 0, 2), "951 REP01 25.5 ingresado 0 25.5|952 REP01 40 pendiente 40 40"},
        {"a day without amounts", fragmentoPendiente(-1, -1, 2), ""},
        {"a range ending today", fragmentoPendiente(-3, 0, 1), "952 REP01 40 pendiente 40 40"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(pendiente(demo, c.fragmento), QLatin1String(c.esperado));
    }
}
