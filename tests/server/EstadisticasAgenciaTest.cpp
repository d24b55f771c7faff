// The readings by branch (EstLecturasPorAgencia) and the mobility statistics (EST_MOVILIDAD and its
// detail) on the demo, by the windows' fragments: what each session sees, each filter's rows and
// the sums per branch.
#include "tests/support/ServerTestClient.h"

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

// Offsets count from today, so -1 is yesterday. The expected counts are fixed while these dates
// move, which works because the demo's data is dated relative to the current day.
QString diaEstadisticas(int dias)
{
    return QDate::currentDate().addDays(dias).toString(s("yyyyMMdd"));
}

// "branch:readings/shipments/parcels" per row, in order.
QString lecturasPorAgencia(ServerTestClient& client, const QString& fragment)
{
    std::optional<QByteArray> stream;
    client.consultas->EstLecturasPorAgencia(fragment, stream);
    const auto t = servertest::loadTable(stream, s("EST_LECTURAS_POR_AGENCIA"));
    QStringList out;
    // The rows are not sorted here, so the expected texts also check the server's order.
    // "000001:5/2/5" stands for five readings of two shipments and five parcels; no rows give an
    // empty text.
    for (t->first(); !t->eof(); t->next())
        out.append(t->value(s("V_COD_AGE")).toString() + u':' + t->value(s("I_LECTURAS")).toString() + u'/'
                   + t->value(s("I_LECTURAS_ENVIOS")).toString() + u'/' + t->value(s("I_LECTURAS_BULTOS")).toString());
    return out.join(u' ');
}

// The readings window's fragment of today's readings with the further conditions, the local
// shipments left out and the session's visibility as the window appends it.
QString lecturasHoy(const QString& conditions, const QString& branch)
{
    // One arg call fills both places of %1, so the range is a single day from its first minute to
    // 23:59. The further conditions are added after that and must bring their own leading " and".
    // An empty branch leaves the visibility clause out, as for the administrator.
    return s(" where ET.D_FEC_HORA_LEC >= '%1 00:00' and ET.D_FEC_HORA_LEC <= '%1 23:59'").arg(diaEstadisticas(0)) + conditions
           + s(" and V_TIPO_ENV <> 'L'")
           + (branch.isEmpty() ? QString()
                               : s(" and (V_COD_AGE_CARGO = '%1' or V_COD_AGE_ORI = '%1' or V_COD_AGE_DES = '%1')").arg(branch));
}

// Returns the client so that logging in and querying fit in one expression. It uses EXPECT because
// gtest's ASSERT macros need a function that returns void; a failed login is reported and the test
// goes on.
ServerTestClient& entra(ServerTestClient& client, const char* user)
{
    EXPECT_TRUE(client.loginUser(QString::fromUtf8(user), s("demo")).ok) << user;
    return client;
}

// The statistics window's condition of the delivered shipments by the date column, days from today.
QString movilidad(const QString& dates, const QString& agencies = QString())
{
    // The pieces have to fit as text: dates is a condition in parentheses without "and", while
    // agencies begins with " and". The result counts shipments whose last state is 4 or 12, whose
    // two branches differ, whose service type is in the listed table and whose destination is not
    // marked with B_CHK_1. It makes sense only appended to the server's own select, which supplies
    // the aliases.
    return s("where ") + dates + agencies
           + s(" and EE.V_COD_TIPO_EST in ('4','12') and EE.B_ULT = 1  and E.V_COD_AGE_CARGO <> E.V_COD_AGE_DES"
               " and E.V_COD_TIPO_SERV in (select V_COD_TIPO_SERV from VAR_GEN_TIPO_SERV_EST_MOV)"
               " and not exists(select B_ACTIVA from AGENCIAS                where V_COD = E.V_COD_AGE_DES"
               "                  and B_CHK_1 = 1)");
}

// Both bounds are the same date, so the range is yesterday alone.
QString entregadosAyer()
{
    return s("((E.D_FEC_ENTR >= '%1') and (E.D_FEC_ENTR <= '%1'))").arg(diaEstadisticas(-1));
}

// "branch:delivered/by courier" per summary row.
QString resumenMovilidad(ServerTestClient& client, const QString& condition)
{
    // The grouping travels in the fragment, and the server's select brings the totals, which gives
    // one row per destination. "000012:2/1" means two shipments delivered, one of them by a
    // courier.
    const auto t = servertest::loadTable(
        client.consultas->TraeRegAddSQL(s("EST_MOVILIDAD"), strings({}), variants({}),
                                        condition + s(" group by E.V_COD_AGE_DES, A.V_NOM order by E.V_COD_AGE_DES")),
        s("EST_MOVILIDAD"));
    QStringList out;
    for (t->first(); !t->eof(); t->next())
        out.append(t->value(s("V_COD_AGE_DES")).toString() + u':' + t->value(s("I_TOTAL_ENVIOS_ENT")).toString() + u'/'
                   + t->value(s("I_TOTAL_ENVIOS_ENT_REP")).toString());
    return out.join(u' ');
}

// Takes the same condition as the summary but without grouping, so a row is one shipment. The
// order by follows the condition's closing parenthesis directly. It sorts by destination alone,
// which leaves the order within a branch open.
std::unique_ptr<dataset::MemTable> detalleMovilidad(ServerTestClient& client, const QString& condition)
{
    return servertest::loadTable(client.consultas->TraeRegAddSQL(s("EST_MOVILIDAD_DET"), strings({}), variants({}),
                                                                 condition + s("order by E.V_COD_AGE_DES")),
                                 s("EST_MOVILIDAD_DET"));
}

} // namespace

TEST(EstLecturasPorAgencia, TheReadingsOfEachFilterAreSummedPerBranchOfTheReadingPoint)
{
    VeldaServer server(servertest::demoWithLookups());
    const QString norte = s("000002");
    // The cases can be checked against each other. For NOR01 today, branch 000012 has 4/4/4 in
    // all, which is the 3/3/3 without an operation plus the 1/1/1 with SAL; branch 000002 has
    // 5/3/5, the 3/2/3 of origin points plus the 2/1/2 of platform parcels. In the widened
    // fragment "or 1 = 1" would let in every branch's readings, yet 000012 stays at the demo
    // session's 1/1/1 where the administrator gets 4/4/4: the session's own limit applies whatever
    // the fragment says.
    const struct {
        const char* que;
        const char* usuario;
        QString fragmento;
        const char* esperado;
    } casos[] = {
        {"every reading of today the branch sees, a shipment read twice at a point counted once", "NOR01", lecturasHoy({}, norte),
         "000001:5/2/5 000002:5/3/5 000012:4/4/4"},
        {"by transit date: yesterday's shipments", "NOR01",
         s(" where E.D_FECHA >= '%1' and E.D_FECHA <= '%1' and V_TIPO_ENV <> 'L'").arg(diaEstadisticas(-1)), "000002:2/1/2 000012:3/3/3"},
        {"by transit date: today's, the traceability report's shipments", "NOR01",
         s(" where E.D_FECHA >= '%1' and E.D_FECHA <= '%1'").arg(diaEstadisticas(0)), "000001:5/2/5 000002:4/3/4 000012:1/1/1"},
        {"by reading time: the morning before nine", "NOR01",
         s(" where ET.D_FEC_HORA_LEC >= '%1 00:00' and ET.D_FEC_HORA_LEC <= '%1 08:59'").arg(diaEstadisticas(0)),
         "000002:2/1/2 000012:1/1/1"},
        {"the checked branches", "NOR01", lecturasHoy(s(" and (PL.V_COD_AGE = '000002')"), norte), "000002:5/3/5"},
        {"no operation", "NOR01", lecturasHoy(s(" and PL.V_OPERATIVA is null"), norte), "000001:5/2/5 000002:3/2/3 000012:3/3/3"},
        {"one operation", "NOR01", lecturasHoy(s(" and PL.V_OPERATIVA = 'SAL'"), norte), "000012:1/1/1"},
        {"platform parcels", "NOR01", lecturasHoy(s(" and (PL.V_TIPO = 'OT' and PL.V_SUBTIPO = 'P')"), norte), "000002:2/1/2"},
        {"platform envelopes", "NOR01", lecturasHoy(s(" and (PL.V_TIPO = 'OT' and PL.V_SUBTIPO = 'S')"), norte), ""},
        {"origin points", "NOR01", lecturasHoy(s(" and (PL.V_TIPO = 'O')"), norte), "000001:5/2/5 000002:3/2/3 000012:3/3/3"},
        {"the national shipments left out too", "NOR01", lecturasHoy(s(" and V_TIPO_ENV <> 'N'"), norte), "000002:2/1/2 000012:2/2/2"},
        {"the other branch each shipment names", "SUR01", lecturasHoy({}, s("000012")), "000002:2/1/2 000012:3/3/3"},
        {"the demo branch: its traceability shipments read on their way", "DEMO", lecturasHoy({}, s("000001")),
         "000001:5/2/5 000002:3/2/3 000012:1/1/1"},
        {"a widened fragment stays within the session's readings", "DEMO",
         s(" where ET.D_FEC_HORA_LEC >= '%1 00:00' and (PL.V_COD_AGE = '000002' or 1 = 1)").arg(diaEstadisticas(0)),
         // its own: a final-client shipment's parcel read at its dock today besides those
         "000001:6/3/6 000002:4/3/4 000012:1/1/1"},
        {"the administrator sees every branch's", "ADM01", lecturasHoy({}, {}), "000001:5/2/5 000002:5/3/5 000012:4/4/4"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // A new client for each case, so that no session carries over to the next user.
        ServerTestClient client(server);
        // Converted to std::string so that the comparison with the expected literal is by content
        // and a failure prints readable text, followed by the fragment.
        EXPECT_EQ(lecturasPorAgencia(entra(client, c.usuario), c.fragmento).toStdString(), c.esperado) << c.fragmento.toStdString();
    }
}

TEST(EstLecturasPorAgencia, WeightsAndVolumesAreTheShipmentsOncePerBranchAndNamesTheBranch)
{
    VeldaServer server(servertest::demoWithLookups());
    ServerTestClient client(server);
    std::optional<QByteArray> stream;
    entra(client, "NOR01").consultas->EstLecturasPorAgencia(lecturasHoy({}, s("000002")), stream);
    const auto t = servertest::loadTable(stream, s("EST_LECTURAS_POR_AGENCIA"));
    // The sums follow shipments, not readings: branch 000001 has five readings today but adds the
    // weights of its two shipments once, 15.5 in all. The rows are listed in the order the server
    // returns them.
    const struct {
        const char* agencia;
        const char* nombre;
        double pesoOri, pesoVolpes, m3Ori, m3Volpes;
    } filas[] = {
        // The traceability report's shipments add their senders' weights at each branch that read them.
        {"000001", "Agencia de demostración", 15.5, 0, 0, 0},
        {"000002", "Agencia Norte", 19.5, 4.5, 0.06, 0.08},
        {"000012", "Agencia Sur", 22.5, 15.5, 0.06, 0.08},
    };
    // Checked with ASSERT because the loop below steps through the table and the expected rows
    // together and relies on their being equally long.
    ASSERT_EQ(t->recordCount(), 3);
    t->first();
    for (const auto& f : filas) {
        SCOPED_TRACE(f.agencia);
        EXPECT_EQ(t->value(s("V_COD_AGE")).toString(), QString::fromUtf8(f.agencia));
        EXPECT_EQ(t->value(s("V_NOM_AGE")).toString(), QString::fromUtf8(f.nombre));
        // The figures are sums of doubles, so they are compared within a tolerance instead of
        // exactly.
        EXPECT_NEAR(t->value(s("F_PESO_ORI")).toDouble(), f.pesoOri, 1e-9);
        EXPECT_NEAR(t->value(s("F_PESO_VOLPES")).toDouble(), f.pesoVolpes, 1e-9);
        EXPECT_NEAR(t->value(s("F_M3_ORIGEN")).toDouble(), f.m3Ori, 1e-9);
        EXPECT_NEAR(t->value(s("F_M3_VOLPES")).toDouble(), f.m3Volpes, 1e-9);
        t->next();
    }
}

TEST(EstLecturasPorAgencia, ACustomerReadsNoneAndAFragmentThatWritesIsRefused)
{
    VeldaServer server(servertest::demoWithLookups());
    ServerTestClient customer(server);
    ASSERT_TRUE(customer.loginCustomer(s("000001"), s("00001"), s("demo")));
    std::optional<QByteArray> stream;
    // Two outcomes are accepted for a customer: an exception or an empty table. The table is
    // loaded only when there was no exception, since the stream may not have been filled
    // otherwise.
    const QString refused = servertest::serverException([&] { customer.consultas->EstLecturasPorAgencia(lecturasHoy({}, {}), stream); });
    EXPECT_TRUE(!refused.isEmpty() || servertest::loadTable(stream, s("EST_LECTURAS_POR_AGENCIA"))->isEmpty());
    ServerTestClient clerk(server);
    entra(clerk, "NOR01");
    // The fragment closes the query with a semicolon and adds a second statement, and the whole
    // call must fail.
    EXPECT_FALSE(servertest::serverException(
                     [&] { clerk.consultas->EstLecturasPorAgencia(s(" where 1 = 1; delete from ENV_TRAZ_DET_BUL"), stream); })
                     .isEmpty());
    // The same counts as in the first case of the readings test, so nothing was deleted, and the
    // session still works after the refusal.
    EXPECT_EQ(lecturasPorAgencia(clerk, lecturasHoy({}, s("000002"))).toStdString(), "000001:5/2/5 000002:5/3/5 000012:4/4/4");
}

TEST(EstMovilidad, TheDeliveredShipmentsPerDestinationBranchBySessionAndFilter)
{
    VeldaServer::Options options = servertest::demoWithLookups();
    // The administrator's "000002:1/1 000012:2/1" is the sum of what the two destination branches
    // see on their own. The state column carries a time, so its range is half open: from yesterday
    // up to but not including today takes in the whole day. The same range moved on by one day is
    // empty, as these deliveries got their state yesterday.
    const struct {
        const char* que;
        const char* usuario;
        QString condicion;
        const char* esperado;
    } casos[] = {
        {"a branch's deliveries, one by the courier's mobile", "SUR01", movilidad(entregadosAyer()), "000012:2/1"},
        {"the administrator, every destination", "ADM01", movilidad(entregadosAyer()), "000002:1/1 000012:2/1"},
        {"another branch reads its own destination", "NOR01", movilidad(entregadosAyer()), "000002:1/1"},
        {"a branch no delivery goes to", "DEMO", movilidad(entregadosAyer()), ""},
        {"the checked destinations", "ADM01", movilidad(entregadosAyer(), s(" and (E.V_COD_AGE_DES = '000002')")), "000002:1/1"},
        {"by transit date", "ADM01",
         movilidad(s("((E.D_FECHA >= '%1') and (E.D_FECHA <= '%1'))").arg(diaEstadisticas(-1))), "000002:1/1 000012:2/1"},
        {"by state date up to yesterday: the whole day, the next excluded", "ADM01",
         movilidad(s("((EE.D_FEC_HORA_ALTA >= '%1') and (EE.D_FEC_HORA_ALTA < '%2'))").arg(diaEstadisticas(-1), diaEstadisticas(0))),
         "000002:1/1 000012:2/1"},
        {"by state date of today", "ADM01",
         movilidad(s("((EE.D_FEC_HORA_ALTA >= '%1') and (EE.D_FEC_HORA_ALTA < '%2'))").arg(diaEstadisticas(0), diaEstadisticas(1))), ""},
    };
    // One server serves all the cases, which is possible because they only read.
    VeldaServer server(options);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        ServerTestClient client(server);
        EXPECT_EQ(resumenMovilidad(entra(client, c.usuario), c.condicion), QString::fromUtf8(c.esperado));
    }
}

TEST(EstMovilidad, AMarkedBranchAndAServiceTypeNotCountedLeaveTheirShipmentsOut)
{
    VeldaServer::Options options = servertest::demoWithLookups();
    // Marks branch 000002, which the condition's "not exists" then rejects as a destination.
    options.seed = s("row\tAGENCIAS\tV_COD=000002\tB_ACTIVA=1\tB_CHK_1=1\n");
    VeldaServer server(options);
    ServerTestClient admin(server);
    // Without the mark the administrator also gets "000002:1/1", as in the test above.
    EXPECT_EQ(resumenMovilidad(entra(admin, "ADM01"), movilidad(entregadosAyer())), s("000012:2/1"));
    // Runs in the session opened on the line before. Leaving out service type 48 takes 000012 from
    // 2/1 to 1/1, so the shipment dropped was not the one delivered by a courier.
    EXPECT_EQ(resumenMovilidad(admin, movilidad(entregadosAyer(), s(" and E.V_COD_TIPO_SERV <> '48'"))), s("000012:1/1"));
}

TEST(EstMovilidad, TheDetailNamesEachShipmentItsLastStateAndCourier)
{
    VeldaServer server(servertest::demoWithLookups());
    ServerTestClient admin(server);
    const auto t = detalleMovilidad(entra(admin, "ADM01"), movilidad(entregadosAyer()));
    QStringList filas;
    for (t->first(); !t->eof(); t->next())
        filas.append(QStringList{t->value(s("V_COD_AGE_DES")).toString(), t->value(s("V_ENVIO")).toString(),
                                 t->value(s("V_COD_TIPO_EST")).toString(), t->value(s("V_DES_TIPO_EST")).toString(),
                                 t->value(s("V_COD_REP_ALTA")).toString(), t->value(s("V_NOM_REP_ALTA")).toString(),
                                 t->value(s("V_NOM_AGE_CARGO")).toString()}
                         .join(u'|'));
    // The query orders by destination alone, so the two rows of 000012 could come either way
    // round; sorting the joined texts fixes the order.
    filas.sort();
    // The rows agree with the summary's 1/1 and 2/1: one shipment to 000002 and two to 000012, of
    // which one has a courier. The second row has a courier's code but an empty name, and the
    // third, delivered at a branch, has neither. The shipment's text is two branch codes of six
    // digits and a number of ten.
    EXPECT_EQ(filas, (QStringList{s("000002|0000120000120000005903|12|Entregado por repartidor|NRP01|Repartidor Norte|Agencia Sur"),
                                  s("000012|0000020000020000005901|12|Entregado por repartidor|NRP01||Agencia Norte"),
                                  s("000012|0000020000020000005902|4|Entregado en agencia|||Agencia Norte")}));
}
