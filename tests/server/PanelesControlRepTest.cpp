// The courier monitor's shipments and pickups panes on the demo: the courier's shipments by their
// last state (a single blank any), the unassigned shipments and pickups of the day, the courier's
// pickups by state, read ("RL") or not read ("RNL"), and a pickup's data for its shipment, each
// branch's staff within its own rows.
#include "tests/support/ServerTestClient.h"

#include "platform/core/DateTime.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>

#include <memory>

using servertest::ServerTestClient;
using testsupport::VeldaServer;
using namespace Qt::Literals::StringLiterals;

namespace {

// The server is built on the first call and kept until the program ends, so the tests here pay for
// one demo start. They can share it because they only log in and read; a test that stored rows
// could change the results of the others.
VeldaServer& panelesServer()
{
    static VeldaServer server(servertest::demoWithLookups());
    return server;
}

// The demo's rows are expected on the day of the run, so dates are counted from the current date:
// dia() is today and dia(-30) a day on which the cases find nothing.
core::Variant dia(int dias = 0)
{
    return core::DateTime::fromDate(QDate::currentDate().addDays(dias));
}

// Asks for a table by name and returns the loaded answer, which the caller owns. Names and values
// are paired by position, so a parameter added to one list needs its value at the same place in
// the other. No SQL fragment is sent; the last string stays empty.
std::unique_ptr<dataset::MemTable> trae(ServerTestClient& c, const QString& tabla, const QStringList& nombres, const QList<core::Variant>& valores)
{
    return servertest::loadTable(c.consultas->TraeRegAddSQL(tabla, servertest::strings(nombres), servertest::variants(valores), QString()), tabla);
}

// The rows' codes (the delivery note, or the pickup's code), sorted.
QStringList codigos(dataset::MemTable& t, const QString& campo)
{
    QStringList out;
    // Walking the table moves its cursor to the end, so a caller that still wants a value from a
    // row must position it again.
    for (t.first(); !t.eof(); t.next())
        out.append(t.value(campo).toString());
    // Sorting frees the comparison from the server's row order; duplicates stay, so a shipment
    // returned twice fails the test.
    out.sort();
    return out;
}

} // namespace

// The two state parameters are alternatives: ENT with ENP asks for either, and one state alone is
// asked for by giving it twice, as REP with REP. A blank in both drops the state condition, and a
// blank courier widens REP from 0000000951 alone to three shipments.
TEST(PanelesControlRepTest, TheCouriersShipmentsAreThoseOfTheDayInEitherStateABlankAny)
{
    ServerTestClient c(panelesServer());
    ASSERT_TRUE(c.loginUser(u"DEMO"_s, u"demo"_s).ok);
    const struct {
        const char* name;
        core::Variant fecha;
        QString repartidor, agencia, estado1, estado2;
        QStringList albaranes;
    } cases[] = {
        {"every state", dia(), u"REP01"_s, u"000001"_s, u" "_s, u" "_s,
         {u"0000000951"_s, u"0000000952"_s}},
        {"in delivery", dia(), u"REP01"_s, u"000001"_s, u"REP"_s, u"REP"_s, {u"0000000951"_s}},
        {"delivered or partly delivered", dia(), u"REP01"_s, u"000001"_s, u"ENT"_s, u"ENP"_s,
         {u"0000000952"_s}},
        {"in incident", dia(), u"REP01"_s, u"000001"_s, u"CRI"_s, u"CRI"_s, {}},
        {"any courier in delivery", dia(), u" "_s, u"000001"_s, u"REP"_s, u"REP"_s, {u"0000000912"_s, u"0000000951"_s, u"0000000953"_s}},
        {"another day", dia(-30), u"REP01"_s, u"000001"_s, u" "_s, u" "_s, {}},
        {"another branch's deliveries", dia(), u"REP01"_s, u"000002"_s, u" "_s, u" "_s, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const auto t = trae(c, u"CONS_ENVIOS_REP"_s, {u"D_FECHA"_s, u"V_COD_REP"_s, u"V_AGE_DES"_s, u"V_COD_TIPO_EST_1"_s, u"V_COD_TIPO_EST_2"_s},
                            {k.fecha, k.repartidor, k.agencia, k.estado1, k.estado2});
        EXPECT_EQ(codigos(*t, u"V_ALBARAN"_s).join(u' ').toStdString(), k.albaranes.join(u' ').toStdString());
    }
    const auto t = trae(c, u"CONS_ENVIOS_REP"_s, {u"D_FECHA"_s, u"V_COD_REP"_s, u"V_AGE_DES"_s, u"V_COD_TIPO_EST_1"_s, u"V_COD_TIPO_EST_2"_s},
                        {dia(), u"REP01"_s, u"000001"_s, u"ENT"_s, u"ENT"_s});
    // Stops the test unless there is exactly one row, because the values below are read without
    // moving the cursor.
    ASSERT_EQ(t->recordCount(), 1);
    EXPECT_EQ(t->value(u"V_DES_TIPO_EST"_s).toString(), u"Entregado"_s);
    EXPECT_EQ(t->value(u"V_COD_REP"_s).toString(), u"REP01"_s);
}

// Read and not read split the courier's pickups: 0000000761 and 0000000762 on one side,
// 0000000605, 0000000606 and 0000000614 on the other, together the five that the blank state
// returns.
TEST(PanelesControlRepTest, TheCouriersPickupsByStateReadAndNotRead)
{
    ServerTestClient c(panelesServer());
    ASSERT_TRUE(c.loginUser(u"DEMO"_s, u"demo"_s).ok);
    const struct {
        const char* name;
        QString repartidor, estado, agencia;
        QStringList recogidas;
    } cases[] = {
        {"every state", u"REP01"_s, u" "_s, u"000001"_s,
         {u"0000000605"_s, u"0000000606"_s, u"0000000614"_s, u"0000000761"_s, u"0000000762"_s}},
        {"done by the courier", u"REP01"_s, u"RRP"_s, u"000001"_s, {u"0000000761"_s, u"0000000762"_s}},
        {"read by the courier", u"REP01"_s, u"RL"_s, u"000001"_s, {u"0000000761"_s, u"0000000762"_s}},
        {"not read by the courier", u"REP01"_s, u"RNL"_s, u"000001"_s, {u"0000000605"_s, u"0000000606"_s, u"0000000614"_s}},
        {"a state the courier's pickups are not in", u"REP01"_s, u"ALR"_s, u"000001"_s, {}},
        {"another origin branch", u"REP01"_s, u" "_s, u"000002"_s, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const auto t = trae(c, u"CONS_RECOGIDAS_REP"_s, {u"V_COD_REP"_s, u"V_COD_TIPO_EST"_s, u"D_FECHA"_s, u"V_AGE_ORI"_s},
                            {k.repartidor, k.estado, dia(), k.agencia});
        EXPECT_EQ(codigos(*t, u"V_COD"_s).join(u' ').toStdString(), k.recogidas.join(u' ').toStdString());
    }
    // Any courier's pickups not read: none of them has the read state.
    const auto noLeidas =
        trae(c, u"CONS_RECOGIDAS_REP"_s, {u"V_COD_REP"_s, u"V_COD_TIPO_EST"_s, u"D_FECHA"_s, u"V_AGE_ORI"_s}, {u" "_s, u"RNL"_s, dia(), u"000001"_s});
    const auto todas =
        trae(c, u"CONS_RECOGIDAS_REP"_s, {u"V_COD_REP"_s, u"V_COD_TIPO_EST"_s, u"D_FECHA"_s, u"V_AGE_ORI"_s}, {u" "_s, u" "_s, dia(), u"000001"_s});
    const auto leidas =
        trae(c, u"CONS_RECOGIDAS_REP"_s, {u"V_COD_REP"_s, u"V_COD_TIPO_EST"_s, u"D_FECHA"_s, u"V_AGE_ORI"_s}, {u" "_s, u"RL"_s, dia(), u"000001"_s});
    // The lists for a blank courier are not pinned code by code; instead the two halves must add
    // up to the whole. The sum would also hold with the halves exchanged, which is why the next
    // line looks for a known read pickup among the unread.
    EXPECT_EQ(noLeidas->recordCount() + leidas->recordCount(), todas->recordCount());
    EXPECT_FALSE(codigos(*noLeidas, u"V_COD"_s).contains(u"0000000761"_s));
}

TEST(PanelesControlRepTest, TheUnassignedListsAreTheBranchsWorkOfTheDayWithoutCourier)
{
    ServerTestClient c(panelesServer());
    ASSERT_TRUE(c.loginUser(u"DEMO"_s, u"demo"_s).ok);
    const auto envios = trae(c, u"CONS_ENVIOS_REP_NO_ASIG"_s, {u"D_FECHA"_s, u"V_COD_AGE"_s}, {dia(), u"000001"_s});
    const QStringList albaranes = codigos(*envios, u"V_ALBARAN"_s);
    // The list is searched for known codes and not compared whole. 0000000951 is REP01's, and
    // 0000000912 is in the first test's list of shipments in delivery, so neither may turn up as
    // unassigned.
    EXPECT_TRUE(albaranes.contains(u"0000000911"_s)) << albaranes.join(u' ').toStdString();
    EXPECT_FALSE(albaranes.contains(u"0000000951"_s));
    EXPECT_FALSE(albaranes.contains(u"0000000912"_s));
    const auto recogidas = trae(c, u"CONS_RECOGIDAS_REP_NO_ASIG"_s, {u"D_FECHA"_s, u"V_COD_AGE"_s}, {dia(), u"000001"_s});
    const QStringList codigosRec = codigos(*recogidas, u"V_COD"_s);
    // The northern branch's done pickup charged to the demo branch is there too.
    for (const QString& codigo : {u"0000000851"_s, u"0000000763"_s})
        EXPECT_TRUE(codigosRec.contains(codigo)) << codigosRec.join(u' ').toStdString();
    EXPECT_FALSE(codigosRec.contains(u"0000000761"_s));
    EXPECT_EQ(trae(c, u"CONS_RECOGIDAS_REP_NO_ASIG"_s, {u"D_FECHA"_s, u"V_COD_AGE"_s}, {dia(-30), u"000001"_s})->recordCount(), 0);

    // The northern branch asking for the demo branch's lists reads none of its rows.
    ServerTestClient norte(panelesServer());
    ASSERT_TRUE(norte.loginUser(u"NOR01"_s, u"demo"_s).ok);
    // The branch parameter still says 000001, for which DEMO got rows above, so the empty answer
    // comes from the session's own limits and not from the filter.
    EXPECT_EQ(trae(norte, u"CONS_ENVIOS_REP_NO_ASIG"_s, {u"D_FECHA"_s, u"V_COD_AGE"_s}, {dia(), u"000001"_s})->recordCount(), 0);
    const auto ajenas = trae(norte, u"CONS_RECOGIDAS_REP_NO_ASIG"_s, {u"D_FECHA"_s, u"V_COD_AGE"_s}, {dia(), u"000001"_s});
    EXPECT_FALSE(codigos(*ajenas, u"V_COD"_s).contains(u"0000000851"_s));
}

TEST(PanelesControlRepTest, APickupsDataForItsShipmentNamesTheShipmentGeneratedAndItsDestinations)
{
    ServerTestClient c(panelesServer());
    ASSERT_TRUE(c.loginUser(u"DEMO"_s, u"demo"_s).ok);
    // The expected code 0000010000010000000952 is 000001 twice followed by the delivery note
    // 0000000952, a shipment that the first test finds for REP01. The pickup with several
    // destinations names no shipment and sets the flag instead.
    const struct {
        const char* name;
        QString codigo;
        QString envio;
        bool destinos;
    } cases[] = {
        {"done with its shipment", u"0000000762"_s, u"0000010000010000000952"_s, false},
        {"done without shipment", u"0000000761"_s, QString(), false},
        {"several destinations", u"0000000805"_s, QString(), true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const auto t = trae(c, u"CONS_REC_ASIGNA_ENV"_s, {u"V_COD"_s}, {k.codigo});
        ASSERT_EQ(t->recordCount(), 1);
        // Trimming makes a code of blanks count as none; a null QString and an empty one compare
        // equal in Qt, so QString() matches either.
        EXPECT_EQ(t->value(u"V_COD_ENV"_s).toString().trimmed(), k.envio);
        EXPECT_EQ(t->value(u"B_REC_DESTINOS"_s).toBool(), k.destinos);
        EXPECT_EQ(t->value(u"V_COD_AGE_CARGO"_s).toString(), u"000001"_s);
    }
    // An unknown code is expected to yield an empty table and no exception.
    EXPECT_EQ(trae(c, u"CONS_REC_ASIGNA_ENV"_s, {u"V_COD"_s}, {u"9999999999"_s})->recordCount(), 0);
}
