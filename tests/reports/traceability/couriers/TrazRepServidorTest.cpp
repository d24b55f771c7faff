// The couriers' traceability windows against the stand-in: the missing readings report's fragment
// byte for byte for a branch user and an administrator with its checks in order, and the
// fragments and the route sheets' fetches run on the demo's couriers for the staff, a customer
// refused.
#include "reports/traceability/couriers/FiltroInfFaltasTrazRep.h"

#include "platform/dataset/MemTable.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "tests/support/ServerTestClient.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using servertest::ServerTestClient;
using servertest::strings;
using servertest::variants;
using testsupport::VeldaServer;

namespace {

// Handed to the function under test as a ready text and expected back unchanged at the end of each
// fragment, after all the conditions that come from the filter.
const QString kVisibleFaltas = u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_ORI = '000001' or E.V_COD_AGE_DES = '000001')"_s;
// Belongs to the two days set in filtroFaltas(), 10 and 11 March 2025. Both ends are included, so
// a filter for one day repeats the same date in both conditions.
const QString kFechasFaltas = u" and E.D_FEC_ENTR >= '20250310' and E.D_FEC_ENTR <= '20250311'"_s;
// The runs of spaces are part of the expected text, as the comparison is exact. The bracket opened
// by "exists(" is left open here: each case adds its state list and then closes it, which is why
// those texts end in two brackets.
const QString kPasoFaltas = u"exists(select EST.B_ULT from ENV_ESTADOS EST        where E.V_COD_AGE_CARGO = EST.V_COD_AGE_CARGO"
                            "          and E.V_COD_AGE_ORI = EST.V_COD_AGE_ORI          and E.V_ALBARAN = EST.V_ALBARAN"_s;

// Sets the dates and leaves the rest at its defaults, which stand for whole lists and neither
// state box: with this filter alone the administrator's fragment holds just the dates and the
// visibility condition. The fixed days keep the expected texts constant.
FiltroInfFaltasTrazRep filtroFaltas()
{
    FiltroInfFaltasTrazRep f;
    f.desde = QDate(2025, 3, 10);
    f.hasta = QDate(2025, 3, 11);
    return f;
}

// Keeps the messages in the order in which the checks left them and keeps repeats, both of which
// the comparisons rely on.
QStringList textos(const QueryFragment& q)
{
    QStringList out;
    for (const FilterMessage& m : q.messages())
        out.append(m.text);
    return out;
}

// Today's route sheets of the demo branch: the shipments assigned today, the pickups of today.
QString enviosDeHoy(const QString& mas = QString())
{
    // Reads the date once and derives both bounds from it, so the range spans exactly one day. The
    // extra text passed in lands before "order by", where it still belongs to the where clause;
    // appended at the end it would break the statement.
    const QDate hoy = QDate::currentDate();
    return u" where E.D_FEC_HORA_ASIG_REP >= '"_s + hoy.toString(u"yyyyMMdd"_s) + u"' and E.D_FEC_HORA_ASIG_REP < '"_s
           + hoy.addDays(1).toString(u"yyyyMMdd"_s) + u"' and E.V_COD_AGE_DES = '000001' and isnull(E.V_COD_REP, '') <> ''"_s + mas
           + u" order by V_COD_REP, V_COD_TIPO_SERV"_s;
}

QString recogidasDeHoy()
{
    const QDate hoy = QDate::currentDate();
    return u" where R.D_FEC_REC >= '"_s + hoy.toString(u"yyyyMMdd"_s) + u"' and R.D_FEC_REC < '"_s
           + hoy.addDays(1).toString(u"yyyyMMdd"_s) + u"' and R.V_COD_AGE_ORI = '000001' and isnull(R.V_COD_REP, '') <> ''"
                                                      " order by V_COD_REP, V_COD_TIPO_SERV"_s;
}

// Runs fragments through real client sessions against a demo server. The test framework builds a
// new fixture for each test, so the server and its data are not shared between them.
class TrazRepServidor : public ::testing::Test {
protected:
    // Each row's columns joined by "/", in the rows' order.
    QStringList filas(ServerTestClient& c, const QString& tabla, const QString& fragmento, const QStringList& columnas)
    {
        // The two empty lists are the parameter names and values: the fragment alone narrows the
        // table. The rows come back as plain strings, so a test can look for a whole row with one
        // contains().
        const std::unique_ptr<dataset::MemTable> t =
            servertest::loadTable(c.consultas->TraeRegAddSQL(tabla, strings({}), variants({}), fragmento), tabla);
        QStringList out;
        for (t->first(); !t->eof(); t->next()) {
            QStringList celdas;
            // An empty column still takes its place between the slashes. The pickup with no
            // service type therefore reads "0000000608/REP02//Muebles O'Brien".
            for (const QString& columna : columnas)
                celdas.append(t->value(columna).toString());
            out.append(celdas.join(u'/'));
        }
        return out;
    }

    VeldaServer server{servertest::demoWithLookups()};
};

} // namespace

TEST(ConsultaInfFaltasTrazRep, TheFragmentByteForByteForEachUserType)
{
    using F = FiltroInfFaltasTrazRep;
    const struct {
        const char* nombre;
        QString tipoUsuario;
        std::function<void(F&)> ajusta;
        QString esperado;
    } casos[] = {
        {"a branch user: the destination is the branch, whatever the list", u"1"_s, [](F& f) { f.ageDes = {false, {u"000002"_s}}; },
         kFechasFaltas + u" and E.V_COD_AGE_DES = '000001'"_s + kVisibleFaltas},
        {"an administrator with every list whole", u"3"_s, [](F&) {}, kFechasFaltas + kVisibleFaltas},
        {"an administrator: the destination list", u"3"_s, [](F& f) { f.ageDes = {false, {u"000001"_s, u"000002"_s}}; },
         kFechasFaltas + u" and (E.V_COD_AGE_DES = '000001' or E.V_COD_AGE_DES = '000002')"_s + kVisibleFaltas},
        {"one day: the range is that day", u"3"_s, [](F& f) { f.hasta = f.desde; },
         u" and E.D_FEC_ENTR >= '20250310' and E.D_FEC_ENTR <= '20250310'"_s + kVisibleFaltas},
        {"states, then charge and origin, in that order", u"2"_s,
         [](F& f) {
             // Set here as origin, charge, state, but expected as state, charge, origin, so the
             // order must come from the function. The code O'B also shows the quoting: its quote
             // is doubled, giving 'O''B' in the text.
             f.ageOri = {false, {u"000002"_s}};
             f.ageCar = {false, {u"000001"_s, u"O'B"_s}};
             f.estadoUlt = {false, {u"REP"_s, u"ENT"_s}};
         },
         kFechasFaltas + u" and (S.V_COD_TIPO_EST = 'REP' or S.V_COD_TIPO_EST = 'ENT')"
                         " and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_CARGO = 'O''B') and (E.V_COD_AGE_ORI = '000002')"_s
             + kVisibleFaltas},
        {"has passed through", u"3"_s,
         [](F& f) {
             // The chosen states are joined with "or" inside the exists, so having passed through
             // one of them is enough. The case after it puts "not" before the same subquery, which
             // turns it into having passed through none.
             f.paso = PasoEstadoFaltasRep::Haya;
             f.estadosPaso = {u"REP"_s, u"TRA"_s};
         },
         kFechasFaltas + u" and "_s + kPasoFaltas + u" and (EST.V_COD_TIPO_EST = 'REP' or EST.V_COD_TIPO_EST = 'TRA'))"_s + kVisibleFaltas},
        {"has not passed through", u"1"_s,
         [](F& f) {
             f.paso = PasoEstadoFaltasRep::NoHaya;
             f.estadosPaso = {u"ENT"_s};
         },
         kFechasFaltas + u" and not "_s + kPasoFaltas + u" and (EST.V_COD_TIPO_EST = 'ENT'))"_s + u" and E.V_COD_AGE_DES = '000001'"_s
             + kVisibleFaltas},
        {"neither box: the passed list adds nothing", u"3"_s, [](F& f) { f.estadosPaso = {u"ENT"_s}; }, kFechasFaltas + kVisibleFaltas},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case changes a fresh copy of the base filter, so nothing set by one case reaches
        // the next.
        F f = filtroFaltas();
        c.ajusta(f);
        const QueryFragment q = ConsultaInfFaltasTrazRep(f, c.tipoUsuario, u"000001"_s, kVisibleFaltas);
        EXPECT_TRUE(q.isValid()) << textos(q).join(u'|').toStdString();
        EXPECT_EQ(q.text(), c.esperado);
    }
}

TEST(ConsultaInfFaltasTrazRep, EveryCheckLeavesItsMessageInOrder)
{
    using F = FiltroInfFaltasTrazRep;
    const QString estado = u"Debe indicar al menos un estado"_s;
    const struct {
        const char* nombre;
        QString tipoUsuario;
        std::function<void(F&)> ajusta;
        QStringList mensajes;
    } casos[] = {
        {"no date", u"3"_s, [](F& f) { f.desde.reset(); }, {u"Debe indicar un rango de fechas"_s}},
        {"both state lists empty: the message twice", u"3"_s,
         [](F& f) {
             // The same sentence comes from two separate checks: the list of last states is empty,
             // and "has passed through" is chosen while its own list has no state. Two messages
             // are therefore right and must not be merged into one.
             f.estadoUlt = {false, {}};
             f.paso = PasoEstadoFaltasRep::Haya;
         },
         {estado, estado}},
        {"all of them, in order", u"3"_s,
         [](F& f) {
             // Empties everything at once to fix the order: dates, last state, states passed, then
             // charge, origin and destination. The fields are set in another order here, so the
             // result cannot simply mirror the assignments.
             f.hasta.reset();
             f.ageDes = {false, {}};
             f.ageOri = {false, {}};
             f.ageCar = {false, {}};
             f.estadoUlt = {false, {}};
             f.paso = PasoEstadoFaltasRep::NoHaya;
         },
         {u"Debe indicar un rango de fechas"_s, estado, estado, u"Debe indicar al menos una agencia de cargo"_s,
          u"Debe indicar al menos una agencia de origen"_s, u"Debe indicar al menos una agencia de destino"_s}},
        {"a branch user's empty destination list is no fault", u"1"_s, [](F& f) { f.ageDes = {false, {}}; }, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        F f = filtroFaltas();
        c.ajusta(f);
        const QueryFragment q = ConsultaInfFaltasTrazRep(f, c.tipoUsuario, u"000001"_s, kVisibleFaltas);
        EXPECT_EQ(textos(q), c.mensajes);
    }
}

TEST_F(TrazRepServidor, TheMissingReadingsAreTheParcelsNoCourierRead)
{
    // Three clients with their own logins on the same server, so the branch user, the
    // administrator and the customer are compared over the same data.
    ServerTestClient demo{server}, adm{server}, cli{server};
    ASSERT_TRUE(demo.loginUser(u"DEMO"_s, u"demo"_s).ok);
    ASSERT_TRUE(adm.loginUser(u"ADM01"_s, u"demo"_s).ok);
    ASSERT_TRUE(cli.loginCustomer(u"000001"_s, u"00001"_s, u"demo"_s));
    FiltroInfFaltasTrazRep f;
    f.desde = f.hasta = QDate::currentDate();
    const QStringList columnas{u"V_ALBARAN"_s, u"V_BUL"_s, u"V_COD_REP"_s, u"V_NOM_REP"_s, u"V_COD_TIPO_EST"_s, u"V_NOM_AGE_DES"_s};
    for (const auto& [quien, cliente, tipo] : {std::tuple{"branch", &demo, u"1"_s}, std::tuple{"administrator", &adm, u"3"_s}}) {
        SCOPED_TRACE(quien);
        const QueryFragment q = ConsultaInfFaltasTrazRep(f, tipo, u"000001"_s, kVisibleFaltas);
        const QStringList vistas = filas(*cliente, u"INF_FALTAS_TRAZ_REP"_s, q.text(), columnas);
        // Shipment 0000000912 has two parcels for REP02. Parcel 001 was read by the courier and
        // must not be listed, parcel 002 was not and must be, so the report works by parcel and
        // not by shipment.
        EXPECT_TRUE(vistas.contains(u"0000000912/002/REP02/Repartidor Dos/REP/Agencia de demostración"_s)) << vistas.join(u'\n').toStdString();
        EXPECT_FALSE(vistas.contains(u"0000000912/001/REP02/Repartidor Dos/REP/Agencia de demostración"_s)) << "read by its courier";
        EXPECT_FALSE(std::any_of(vistas.begin(), vistas.end(), [](const QString& v) { return v.startsWith(u"0000000951/"); }))
            << "both parcels read";
        // The last state and the states passed narrow on the server as sent.
        FiltroInfFaltasTrazRep entregados = f;
        // The expected row has REP as its last state, as its fifth column shows. Asking for ENT
        // alone must therefore remove it, which proves that the server applies the condition on
        // the last state.
        entregados.estadoUlt = {false, {u"ENT"_s}};
        EXPECT_FALSE(filas(*cliente, u"INF_FALTAS_TRAZ_REP"_s, ConsultaInfFaltasTrazRep(entregados, tipo, u"000001"_s, kVisibleFaltas).text(),
                           columnas)
                         .contains(u"0000000912/002/REP02/Repartidor Dos/REP/Agencia de demostración"_s));
        // The shipment has been through REP, so the same state list must keep the row under Haya
        // and drop it under NoHaya. Testing both ways shows that the subquery decides, not some
        // other condition.
        for (const auto& [paso, esta] : {std::pair{PasoEstadoFaltasRep::Haya, true}, std::pair{PasoEstadoFaltasRep::NoHaya, false}}) {
            FiltroInfFaltasTrazRep reparto = f;
            reparto.paso = paso;
            reparto.estadosPaso = {u"REP"_s};
            EXPECT_EQ(filas(*cliente, u"INF_FALTAS_TRAZ_REP"_s, ConsultaInfFaltasTrazRep(reparto, tipo, u"000001"_s, kVisibleFaltas).text(),
                            columnas)
                          .contains(u"0000000912/002/REP02/Repartidor Dos/REP/Agencia de demostración"_s),
                      esta);
        }
    }
    // The customer's own shipments stay out, whatever the fragment says.
    EXPECT_EQ(filas(cli, u"INF_FALTAS_TRAZ_REP"_s, u" or 1 = 1"_s, columnas), QStringList()) << "a customer reads no staff report";
}

TEST_F(TrazRepServidor, TheRouteSheetsFetchTheDemoCouriersShipmentsAndPickups)
{
    ServerTestClient demo{server}, adm{server}, cli{server};
    ASSERT_TRUE(demo.loginUser(u"DEMO"_s, u"demo"_s).ok);
    ASSERT_TRUE(adm.loginUser(u"ADM01"_s, u"demo"_s).ok);
    ASSERT_TRUE(cli.loginCustomer(u"000001"_s, u"00001"_s, u"demo"_s));
    const QStringList envio{u"V_ALBARAN"_s, u"V_COD_REP"_s, u"V_COD_TIPO_SERV"_s, u"I_BUL"_s, u"I_LEIDO"_s};
    const QStringList recogida{u"V_COD"_s, u"V_COD_REP"_s, u"V_COD_TIPO_SERV"_s, u"V_NOM_ORI"_s};
    for (const auto& [quien, cliente] : {std::pair{"branch", &demo}, std::pair{"administrator", &adm}}) {
        SCOPED_TRACE(quien);
        const QStringList envios = filas(*cliente, u"CONS_HOJAS_RUTAS_REP_TRAZ_REP"_s, enviosDeHoy(kVisibleFaltas), envio);
        // The last two columns are the parcels and those read: 3 of 3 for shipment 0000000951, and
        // 2 with 1 read for 0000000912. Route sheets list both, unlike the missing readings
        // report, which leaves the fully read one out.
        EXPECT_TRUE(envios.contains(u"0000000951/REP01/24/3/3"_s)) << envios.join(u'\n').toStdString();
        EXPECT_TRUE(envios.contains(u"0000000912/REP02/24/2/1"_s));
        // filter() keeps the rows that contain REP02, so an empty result means that the condition
        // on REP01 let none of the other courier's shipments through.
        EXPECT_EQ(filas(*cliente, u"CONS_HOJAS_RUTAS_REP_TRAZ_REP"_s, enviosDeHoy(u" and (V_COD_REP = 'REP01')"_s), envio).filter(u"REP02"_s),
                  QStringList())
            << "one courier's";
        const QStringList recogidas = filas(*cliente, u"CONS_HOJAS_RUTAS_REP_REC_TRAZ_REP"_s, recogidasDeHoy(), recogida);
        EXPECT_TRUE(recogidas.contains(u"0000000608/REP02//Muebles O'Brien"_s)) << recogidas.join(u'\n').toStdString();
    }
    // The customer sends the same fragments that give rows to the staff and gets an empty table
    // for shipments and pickups alike. The refusal thus shows as no rows and has to come from the
    // server, as the text itself does not exclude customers.
    EXPECT_EQ(filas(cli, u"CONS_HOJAS_RUTAS_REP_TRAZ_REP"_s, enviosDeHoy(), envio), QStringList()) << "a customer reads no route sheet";
    EXPECT_EQ(filas(cli, u"CONS_HOJAS_RUTAS_REP_REC_TRAZ_REP"_s, recogidasDeHoy(), recogida), QStringList());
}
