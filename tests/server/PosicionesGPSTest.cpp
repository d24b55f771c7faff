// The couriers' GPS positions on the demo: the positions from a time on for the couriers a fragment
// names, one courier's route within a range of minutes, each branch's staff its own branch's only;
// the banks of the automatic deposit, the session's branch's only.
#include "tests/support/ServerTestClient.h"

#include "platform/core/DateTime.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>
#include <QtCore/QTime>

#include <memory>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;
using namespace Qt::Literals::StringLiterals;

namespace {

// Made at the first call and shared by the tests of this file, which only read from it; each logs
// in with clients of its own. A test that wrote here could change what the others see.
VeldaServer& posicionesServer()
{
    static VeldaServer server(servertest::demoWithLookups());
    return server;
}

// The demo's positions lie on the current day and the day before, so times are built from today's
// date; dias shifts it, -1 being yesterday.
core::Variant hoyALas(const QString& hora, int dias = 0)
{
    return core::DateTime::fromQDateTime(QDateTime(QDate::currentDate().addDays(dias), QTime::fromString(hora, u"hh:mm"_s)));
}

// A time of day as the tracking window sends it, on 1900-01-01.
core::Variant horaBase(const QString& hora)
{
    // Only the time of day counts: the day of a route goes in D_FECHA, and the cases below get
    // today's rows with these 1900 values.
    return core::DateTime::fromQDateTime(QDateTime(QDate(1900, 1, 1), QTime::fromString(hora, u"hh:mm"_s)));
}

// "courier hh:mm" of each row, in the report's order.
QStringList posiciones(dataset::MemTable& t)
{
    QStringList out;
    // The loop leaves the table past its last row, so the tests that read single fields do it on a
    // newly loaded table that has not been listed here.
    for (t.first(); !t.eof(); t.next())
        out.append(t.value(u"V_COD_REP"_s).toString() + u' ' + t.value(u"D_FEC_HORA"_s).toDateTime().time().toString(u"hh:mm"_s));
    return out;
}

// Names and values pair up by position: V_COD_AGE with the branch, D_FEC_HORA with the start. The
// couriers come apart from them, as a piece of SQL that begins with " and" and uses the alias POS.
std::unique_ptr<dataset::MemTable> posicionesDesde(ServerTestClient& c, const QString& agencia, const core::Variant& desde,
                                                   const QString& fragmento)
{
    return servertest::loadTable(c.consultas->TraeRegAddSQL(u"CONS_REP_POSICION_GPS"_s, servertest::strings({u"V_COD_AGE"_s, u"D_FEC_HORA"_s}),
                                                            servertest::variants({agencia, desde}), fragmento),
                                 u"CONS_REP_POSICION_GPS"_s);
}

std::unique_ptr<dataset::MemTable> ruta(ServerTestClient& c, const QString& repartidor, const QString& agencia, const QString& desde,
                                        const QString& hasta, int dias = 0)
{
    remoting::StringArray names;
    names.AddValue(u"CONS_REP_RUTA_GPS"_s);
    remoting::TableRequestInfoArray requests;
    remoting::TableRequestInfo& info = requests.AddNew();
    info.MaxRecords = -1;
    // The day and the two ends travel as three values. For 08:30 to 09:15 with dias 0, D_FECHA is
    // today, D_HORA_INI is 1900-01-01 08:30 and D_HORA_FIN is 1900-01-01 09:15.
    const QList<std::pair<QString, core::Variant>> valores{
        {u"V_COD_REP"_s, repartidor},
        {u"V_COD_AGE"_s, agencia},
        {u"D_FECHA"_s, core::DateTime::fromDate(QDate::currentDate().addDays(dias))},
        {u"D_HORA_INI"_s, horaBase(desde)},
        {u"D_HORA_FIN"_s, horaBase(hasta)}};
    for (const auto& [name, value] : valores) {
        remoting::DataParameter& p = info.Parameters->AddNew();
        p.Name = name;
        p.Value = value;
    }
    return servertest::loadTable(c.consultas->GetData(names, requests), u"CONS_REP_RUTA_GPS"_s);
}

} // namespace

TEST(PosicionesGPSTest, ThePositionsFromATimeOnAreTheNamedCouriersOfTheBranch)
{
    ServerTestClient c(posicionesServer());
    ASSERT_TRUE(c.loginUser(u"DEMO"_s, u"demo"_s).ok);
    const QString ambos = u" and (POS.V_COD_REP = 'REP01' or POS.V_COD_REP = 'REP02')"_s;
    // From 10:15 on, REP01's 10:15 is in and REP02's 09:10 is out. From yesterday 17:00 on there
    // are 13 rows: today's twelve from 08:00 to 10:45, then yesterday's 18:00, last because the
    // rows are not sorted by time. The branch sent does not widen what DEMO reads: asking as
    // 000002 gives nothing, and a fragment true for every row still gives only REP02's 11:30 from
    // 11:00 on.
    const struct {
        const char* name;
        QString agencia;
        core::Variant desde;
        QString fragmento;
        QStringList esperadas;
    } cases[] = {
        {"from 10:15 on, the minute itself included", u"000001"_s, hoyALas(u"10:15"_s), ambos,
         {u"REP01 10:15"_s, u"REP01 10:30"_s, u"REP01 10:45"_s, u"REP02 11:30"_s}},
        {"one courier", u"000001"_s, hoyALas(u"10:15"_s), u" and (POS.V_COD_REP = 'REP02')"_s, {u"REP02 11:30"_s}},
        {"no courier found", u"000001"_s, hoyALas(u"00:00"_s), u" and POS.V_COD_REP = ''"_s, {}},
        {"yesterday evening's position too, in the stored order", u"000001"_s, hoyALas(u"17:00"_s, -1), u" and (POS.V_COD_REP = 'REP01')"_s,
         {u"REP01 08:00"_s, u"REP01 08:15"_s, u"REP01 08:30"_s, u"REP01 08:45"_s, u"REP01 09:00"_s, u"REP01 09:15"_s,
          u"REP01 09:30"_s, u"REP01 09:45"_s, u"REP01 10:00"_s, u"REP01 10:15"_s, u"REP01 10:30"_s, u"REP01 10:45"_s, u"REP01 18:00"_s}},
        {"another branch's couriers, asked by their branch", u"000002"_s, hoyALas(u"00:00"_s), u" and (POS.V_COD_REP = 'NRP01')"_s, {}},
        {"a widened fragment stays within the branch", u"000001"_s, hoyALas(u"11:00"_s), u" and (POS.V_COD_REP = 'X' or 1 = 1)"_s,
         {u"REP02 11:30"_s}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const std::unique_ptr<dataset::MemTable> t = posicionesDesde(c, k.agencia, k.desde, k.fragmento);
        EXPECT_EQ(posiciones(*t), k.esperadas);
    }
    // A start equal to the position's own time leaves one row. The count is asserted first because
    // value() reads the current row.
    const std::unique_ptr<dataset::MemTable> t = posicionesDesde(c, u"000001"_s, hoyALas(u"11:30"_s), ambos);
    ASSERT_EQ(t->recordCount(), 1);
    EXPECT_EQ(t->value(u"V_NOM_REP"_s).toString(), u"Repartidor Dos"_s);
    EXPECT_EQ(t->value(u"V_LATITUD"_s).toString(), u"40.42250"_s);
    EXPECT_EQ(t->value(u"V_LONGITUD"_s).toString(), u"-3.68800"_s);
}

TEST(PosicionesGPSTest, ARouteIsTheCouriersDayWithinTheMinutesBothEndsIncludedInTimeOrder)
{
    ServerTestClient c(posicionesServer());
    ASSERT_TRUE(c.loginUser(u"DEMO"_s, u"demo"_s).ok);
    // 08:30 to 09:15 gives four positions a quarter of an hour apart. REP01's 18:00 of yesterday
    // comes only with dias -1, and 07:59 ends just short of the first position at 08:00.
    const struct {
        const char* name;
        QString repartidor;
        QString desde;
        QString hasta;
        int dias;
        QStringList esperadas;
    } cases[] = {
        {"08:30 to 09:15, the last minute included", u"REP01"_s, u"08:30"_s, u"09:15"_s, 0,
         {u"REP01 08:30"_s, u"REP01 08:45"_s, u"REP01 09:00"_s, u"REP01 09:15"_s}},
        {"the whole day, not yesterday's", u"REP02"_s, u"00:00"_s, u"23:59"_s, 0, {u"REP02 09:10"_s, u"REP02 11:30"_s}},
        {"yesterday", u"REP01"_s, u"00:00"_s, u"23:59"_s, -1, {u"REP01 18:00"_s}},
        {"a range before the first position", u"REP01"_s, u"06:00"_s, u"07:59"_s, 0, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(posiciones(*ruta(c, k.repartidor, u"000001"_s, k.desde, k.hasta, k.dias)), k.esperadas);
    }
    // The same minute as start and end still finds the position, which holds only if both ends are
    // included.
    const std::unique_ptr<dataset::MemTable> t = ruta(c, u"REP01"_s, u"000001"_s, u"08:45"_s, u"08:45"_s);
    ASSERT_EQ(t->recordCount(), 1);
    EXPECT_TRUE(t->value(u"V_LATITUD"_s).toString().isEmpty()) << "a position without coordinates is listed as stored";
}

TEST(PosicionesGPSTest, EachBranchsStaffReadTheirOwnBranchsPositionsAndBanksOnly)
{
    // NOR01 is the telling row: it asks for 000001, as the others do, yet gets no positions and
    // its own branch's bank. One list of positions serves both calls below, since from 00:00 on
    // and from 00:00 to 23:59 cover the same two rows of REP02.
    const struct {
        const char* usuario;
        QString agencia;
        QStringList posiciones;
        QStringList bancos;
    } cases[] = {
        {"DEMO", u"000001"_s, {u"REP02 09:10"_s, u"REP02 11:30"_s}, {u"Banco de Valdemora"_s, u"Caja Rural del Sur"_s}},
        {"ADM01", u"000001"_s, {u"REP02 09:10"_s, u"REP02 11:30"_s}, {u"Banco de Valdemora"_s, u"Caja Rural del Sur"_s}},
        {"NOR01", u"000001"_s, {}, {u"Banco del Norte"_s}},
        {"CR01", u"000001"_s, {u"REP02 09:10"_s, u"REP02 11:30"_s}, {u"Banco de Valdemora"_s, u"Caja Rural del Sur"_s}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.usuario);
        ServerTestClient c(posicionesServer());
        ASSERT_TRUE(c.loginUser(QString::fromLatin1(k.usuario), u"demo"_s).ok);
        EXPECT_EQ(posiciones(*posicionesDesde(c, k.agencia, hoyALas(u"00:00"_s), u" and (POS.V_COD_REP = 'REP02')"_s)), k.posiciones);
        EXPECT_EQ(posiciones(*ruta(c, u"REP02"_s, k.agencia, u"00:00"_s, u"23:59"_s)), k.posiciones);
        // No names, values or fragment go with this report, so the branch can only come from the
        // session.
        const std::unique_ptr<dataset::MemTable> bancos =
            servertest::loadTable(c.consultas->TraeRegAddSQL(u"CONS_BANCOS_AGE"_s, servertest::strings({}), servertest::variants({}), QString()),
                                  u"CONS_BANCOS_AGE"_s);
        EXPECT_EQ(servertest::column(*bancos, u"V_NOM_BAN"_s), k.bancos);
    }
}
