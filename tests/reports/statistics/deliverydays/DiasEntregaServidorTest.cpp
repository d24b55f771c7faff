// INF_EST_DIAS_ENTREGA and its detail over HTTP, by the window's own texts: each grouping's rows,
// the average days rounded to "I_DEC_FLOAT" decimals (kept within 0 to 6), the share of the
// branch's shipments of the range, and what a branch, a regional administrator and an
// administrator each see.
#include "reports/statistics/deliverydays/FiltroEstCuadrDiasEntr.h"
#include "reports/statistics/deliverydays/FiltroInfEstDiasEntrega.h"
#include "tests/support/ServerTestClient.h"

#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;
using namespace informes;
using servertest::ServerTestClient;
using servertest::strings;
using servertest::variants;
using testsupport::VeldaServer;

namespace {

// Branches 000001 and 000002 of the centre CR0001, 000003 of CR0003. Transit from 2 to 5 March
// 2026 (one shipment on 20 February, out of the range), days to delivery 1, 3, 1, 4, none (not
// delivered), 2 and 1; 0000000003 and 000003's first are local.
const char* const kSemillaDiasEntrega = R"(row	AGENCIAS	V_COD=000001	V_NOM=Central	V_COD_CR=CR0001	B_PROPIA=1
row	AGENCIAS	V_COD=000002	V_NOM=Norte	V_COD_CR=CR0001	B_PROPIA=1
row	AGENCIAS	V_COD=000003	V_NOM=Lejana	V_COD_CR=CR0003	B_PROPIA=1
login	b2	kind=user	cod=NOR	pass=x	age=000002	tipo=1
login	cr	kind=user	cod=ADMCR	pass=x	age=000001	tipo=2
login	adm	kind=user	cod=ADM	pass=x	age=000001	tipo=3
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000000001	D_FECHA=2026-03-02T00:00:00	D_FEC_ENTR=2026-03-03T11:00:00	V_COD_AGE_DES=000002	V_COD_TIPO_SERV=24	V_TIPO_ENV=N	V_COD_CLI=00001	B_SABADO=0	I_BUL=1
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000000002	D_FECHA=2026-03-02T00:00:00	D_FEC_ENTR=2026-03-05T18:00:00	V_COD_AGE_DES=000002	V_COD_TIPO_SERV=24	V_TIPO_ENV=N	V_COD_CLI=00002	B_SABADO=1	I_BUL=2
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000000003	D_FECHA=2026-03-03T00:00:00	D_FEC_ENTR=2026-03-04T09:00:00	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=48	V_TIPO_ENV=L	V_COD_CLI=00001	B_SABADO=0	I_BUL=3
row	ENVIOS	V_COD_AGE_CARGO=000002	V_COD_AGE_ORI=000002	V_ALBARAN=0000000001	D_FECHA=2026-03-03T00:00:00	D_FEC_ENTR=2026-03-07T10:00:00	V_COD_AGE_DES=000003	V_COD_TIPO_SERV=24	V_TIPO_ENV=N	V_COD_CLI=00003	B_SABADO=1	I_BUL=4
row	ENVIOS	V_COD_AGE_CARGO=000002	V_COD_AGE_ORI=000002	V_ALBARAN=0000000002	D_FECHA=2026-03-04T00:00:00	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=24	V_TIPO_ENV=R	V_COD_CLI=00003	B_SABADO=0	I_BUL=5
row	ENVIOS	V_COD_AGE_CARGO=000003	V_COD_AGE_ORI=000003	V_ALBARAN=0000000001	D_FECHA=2026-03-04T00:00:00	D_FEC_ENTR=2026-03-06T10:00:00	V_COD_AGE_DES=000003	V_COD_TIPO_SERV=24	V_TIPO_ENV=L	V_COD_CLI=00004	B_SABADO=0	I_BUL=6
row	ENVIOS	V_COD_AGE_CARGO=000003	V_COD_AGE_ORI=000003	V_ALBARAN=0000000002	D_FECHA=2026-03-05T00:00:00	D_FEC_ENTR=2026-03-06T10:00:00	V_COD_AGE_DES=000003	V_COD_TIPO_SERV=24	V_TIPO_ENV=N	V_COD_CLI=00004	B_SABADO=0	I_BUL=7
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000000004	D_FECHA=2026-02-20T00:00:00	D_FEC_ENTR=2026-02-22T10:00:00	V_COD_AGE_DES=000002	V_COD_TIPO_SERV=24	V_TIPO_ENV=N	V_COD_CLI=00001	B_SABADO=0	I_BUL=8
)";

// Sets just the range and the grouping and leaves the rest to the filter's own defaults, which the
// tests count on: transit date, all customers and branches, local shipments left out. A case that
// wants the local ones sets f.local itself.
FiltroInfEstDiasEntrega filtroDiasEntrega(AgrupacionDiasEntrega agrupacion)
{
    FiltroInfEstDiasEntrega f;
    f.desde = QDate(2026, 3, 2);
    f.hasta = QDate(2026, 3, 9);
    f.agrupacion = agrupacion;
    return f;
}

// One seeded server serves all the tests of the suite, which is sound while they just read: a test
// that changed a shipment would alter the figures of those after it. Each query logs in with a
// client of its own, so no session passes from one case to another.
class DiasEntregaServidor : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, not before each one.
    static void SetUpTestSuite()
    {
        VeldaServer::Options o;
        o.seed = QString::fromUtf8(kSemillaDiasEntrega);
        servidor = new VeldaServer(o);
    }
    static void TearDownTestSuite()
    {
        delete servidor;
        // Leaves no dangling pointer should the suite be set up again in the same process.
        servidor = nullptr;
    }

    // "branch:shipments/average/total" per master row, in order.
    static QString maestro(const char* login, const FiltroInfEstDiasEntrega& f, const core::Variant& decimales = 2)
    {
        // A new client for each call, since the rows depend on who is logged in.
        ServerTestClient c(*servidor);
        EXPECT_TRUE(c.loginUser(QString::fromUtf8(login), u"x"_s).ok) << login;
        const ConsultaDiasEntrega consulta = ConsultaInfEstDiasEntrega(f);
        EXPECT_TRUE(consulta.valida());
        // The server gets the statement's name, the number of decimals as a named parameter and
        // the text the window's own filter code writes, so both sides are tested together.
        const auto t = servertest::loadTable(
            c.consultas->TraeRegAddSQL(u"INF_EST_DIAS_ENTREGA"_s, strings({u"I_DEC_FLOAT"_s}), variants({decimales}), consulta.maestro),
            u"INF_EST_DIAS_ENTREGA"_s);
        QStringList out;
        // Rows are joined as the server sent them, without sorting, so their order is tested too.
        // A null average reads as nothing: "000001:1//2" is one matched shipment, no average and a
        // total of two.
        for (t->first(); !t->eof(); t->next())
            out.append(t->value(u"V_COD_AGE"_s).toString() + u':' + t->value(u"I_ENVIOS"_s).toString() + u'/'
                       + t->value(u"F_DIAS_ENTREGA"_s).toString() + u'/' + t->value(u"I_TOTAL_ENVIOS"_s).toString());
        return out.join(u' ');
    }

    // "charge/note:days[S]" per detail row (S delivered on a Saturday service), in order.
    static QString detalle(const char* login, const FiltroInfEstDiasEntrega& f)
    {
        ServerTestClient c(*servidor);
        EXPECT_TRUE(c.loginUser(QString::fromUtf8(login), u"x"_s).ok) << login;
        // Takes the detail text of the same query whose master text maestro() uses, and passes no
        // parameters, as the days come unrounded.
        const auto t = servertest::loadTable(
            c.consultas->TraeRegAddSQL(u"INF_EST_DIAS_ENTREGA_DET"_s, strings({}), variants({}), ConsultaInfEstDiasEntrega(f).detalle),
            u"INF_EST_DIAS_ENTREGA_DET"_s);
        QStringList out;
        // The last digit of the note is enough to name a shipment here, as no branch of the seed
        // has more than four. An undelivered one ends at the colon, as in "000002/2:".
        for (t->first(); !t->eof(); t->next())
            out.append(t->value(u"V_COD_AGE_CARGO"_s).toString() + u'/' + t->value(u"V_ALBARAN"_s).toString().right(1) + u':'
                       + t->value(u"I_DIAS"_s).toString() + (t->value(u"B_SABADO"_s).toBool() ? u"S"_s : QString()));
        return out.join(u' ');
    }

    // Inline, so the static member is defined here in the class and needs no definition outside
    // it.
    static inline VeldaServer* servidor = nullptr;
};

} // namespace

// Branch 000001 by charge reads 2/2/3: notes 1 and 2 took 1 and 3 days, average 2, and the local
// note 3 counts just in the total. Branch 000002 reads 2/4/2: its undelivered shipment counts as a
// shipment but not in the average, which stays 4 and not 2.
TEST_F(DiasEntregaServidor, EachSessionAveragesTheShipmentsItSeesPerGroupingAgainstItsTotalOfTheRange)
{
    // For the branch user NOR, 000001's total falls from 3 to 2, because the local note 3 doesn't
    // name 000002. By shipment the row's code is charge branch, origin branch and note joined, 6 +
    // 6 + 10 digits.
    const struct {
        const char* que;
        const char* login;
        AgrupacionDiasEntrega agrupacion;
        const char* esperado;
    } casos[] = {
        {"administrator by charge: the local shipments out of the matched, not of the totals", "ADM", AgrupacionDiasEntrega::AgenciaCargo,
         "000001:2/2/3 000002:2/4/2 000003:1/1/2"},
        {"administrator by destination: a branch whose one shipment is undelivered has no days", "ADM",
         AgrupacionDiasEntrega::AgenciaDestino, "000001:1//2 000002:2/2/2 000003:2/2.5/3"},
        {"administrator by origin", "ADM", AgrupacionDiasEntrega::AgenciaOrigen, "000001:2/2/3 000002:2/4/2 000003:1/1/2"},
        {"regional administrator: the shipments touching its centre's branches", "ADMCR", AgrupacionDiasEntrega::AgenciaCargo,
         "000001:2/2/3 000002:2/4/2"},
        {"branch: the shipments naming it, the totals of those alone", "NOR", AgrupacionDiasEntrega::AgenciaCargo, "000001:2/2/2 000002:2/4/2"},
        {"branch by destination", "NOR", AgrupacionDiasEntrega::AgenciaDestino, "000001:1//1 000002:2/2/2 000003:1/4/1"},
        {"by shipment: one row each, its days, a total of one", "NOR", AgrupacionDiasEntrega::Envio,
         "0000010000010000000001:1/1/1 0000010000010000000002:1/3/1 0000020000020000000001:1/4/1 0000020000020000000002:1//1"},
    };
    // The trace names the case, as the same login and grouping words come back in several of them.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(maestro(c.login, filtroDiasEntrega(c.agrupacion)), QString::fromUtf8(c.esperado));
    }
}

TEST_F(DiasEntregaServidor, TheAverageTakesTheDecimalsAskedWithinZeroToSix)
{
    FiltroInfEstDiasEntrega f = filtroDiasEntrega(AgrupacionDiasEntrega::AgenciaCargo);
    // Adding the local note gives branch 000001 the days 1, 3 and 1, an average of 5/3. Without it
    // the average would be exactly 2 and no rounding could be seen.
    f.local = true;
    f.ageCar = {false, {u"000001"_s}};
    // 9 is cut to 6 decimals, 1.666667; -3 is raised to 0, which gives 2; a null gives the same
    // 1.67 as asking for 2.
    const struct {
        core::Variant decimales;
        const char* esperado;
    } casos[] = {
        {2, "000001:3/1.67/3"}, {0, "000001:3/2/3"}, {4, "000001:3/1.6667/3"}, {9, "000001:3/1.666667/3"},
        {-3, "000001:3/2/3"}, {core::Variant::null(), "000001:3/1.67/3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.decimales.toString().toStdString());
        EXPECT_EQ(maestro("ADM", f, c.decimales), QString::fromUtf8(c.esperado));
    }
}

// The rows are those the master counts: the administrator's five are the 2 + 2 + 1 matched by
// charge, with the local shipments left out. The undelivered one is listed with no days, and
// grouping by shipment gives the same list as by charge.
TEST_F(DiasEntregaServidor, TheDetailListsEachMatchedShipmentWithItsDaysAndSaturdayDelivery)
{
    const struct {
        const char* que;
        const char* login;
        FiltroInfEstDiasEntrega filtro;
        const char* esperado;
    } casos[] = {
        {"administrator, by charge", "ADM", filtroDiasEntrega(AgrupacionDiasEntrega::AgenciaCargo),
         "000001/1:1 000001/2:3S 000002/1:4S 000002/2: 000003/2:1"},
        {"branch", "NOR", filtroDiasEntrega(AgrupacionDiasEntrega::AgenciaCargo), "000001/1:1 000001/2:3S 000002/1:4S 000002/2:"},
        {"regional administrator, by shipment", "ADMCR", filtroDiasEntrega(AgrupacionDiasEntrega::Envio),
         "000001/1:1 000001/2:3S 000002/1:4S 000002/2:"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(detalle(c.login, c.filtro), QString::fromUtf8(c.esperado));
    }
}

TEST_F(DiasEntregaServidor, TheDeliveryDateRangeTakesTheWholeLastDayAndTheFiltersNarrowTheMatchedShipments)
{
    // By delivery from 3 to 5 March, branch 000002 received notes 1 and 2, the second at 18:00 on
    // the 5th. A range ending at midnight of that day would leave 1/1/1. Branch 000001 received
    // just a local one, so it has no row at all.
    FiltroInfEstDiasEntrega f = filtroDiasEntrega(AgrupacionDiasEntrega::AgenciaDestino);
    f.fecha = FechaDiasEntrega::Entrega;
    f.desde = QDate(2026, 3, 3);
    f.hasta = QDate(2026, 3, 5);
    EXPECT_EQ(maestro("ADM", f), u"000002:2/2/2"_s) << "delivered at 18:00 on the last day";
    // The filter is built afresh for each check, so no condition of one reaches the next.
    f = filtroDiasEntrega(AgrupacionDiasEntrega::AgenciaCargo);
    f.todosClientes = false;
    f.cliDesde = QString();
    // Customers up to 00002 leave notes 1 and 2 of branch 000001, but its total stays 3: the
    // filters narrow the matched shipments and not the total of the range.
    f.cliHasta = u"00002"_s;
    EXPECT_EQ(maestro("ADM", f), u"000001:2/2/3"_s) << "customers from the empty code";
    f = filtroDiasEntrega(AgrupacionDiasEntrega::AgenciaCargo);
    // Service 48 is carried by one shipment, which is local, so local has to be let in or the
    // result would be empty.
    f.tipoServ = {false, {u"48"_s}};
    f.local = true;
    EXPECT_EQ(maestro("ADM", f), u"000001:1/1/3"_s);
    f = filtroDiasEntrega(AgrupacionDiasEntrega::AgenciaCargo);
    // With national and local kinds to 000001 or 000003, branch 000003 keeps both its shipments,
    // of 2 and 1 days, hence 1.5; branch 000002 loses its regional one but still counts it in its
    // total of 2.
    f.regional = false;
    f.local = true;
    f.ageDes = {false, {u"000001"_s, u"000003"_s}};
    EXPECT_EQ(maestro("ADM", f), u"000001:1/1/3 000002:1/4/2 000003:2/1.5/2"_s);
}

// The delivery-days pivot's tables by their texts: per row and delivery days (none while not
// delivered, first), the parcels and the shipments, of the shipments each session sees; the
// user's own customers are those its branch is charged with.
TEST_F(DiasEntregaServidor, ThePivotTablesCountEachRowsShipmentsAndParcelsByDeliveryDays)
{
    // Rows come by days and then by code. "000001:1:1/1" is one shipment with one parcel after one
    // day; the local note 3 also took one day, and if it counted the row would read 4/2.
    const struct {
        const char* que;
        const char* login;
        FilasDiasEntr filas;
        const char* esperado;
    } casos[] = {
        {"administrator by charge", "ADM", FilasDiasEntr::AgenciasCargo, "000002::5/1 000001:1:1/1 000003:1:7/1 000001:3:2/1 000002:4:4/1"},
        {"regional administrator: its centre's", "ADMCR", FilasDiasEntr::AgenciasCargo, "000002::5/1 000001:1:1/1 000001:3:2/1 000002:4:4/1"},
        {"branch: the shipments naming it", "NOR", FilasDiasEntr::AgenciasCargo, "000002::5/1 000001:1:1/1 000001:3:2/1 000002:4:4/1"},
        {"administrator by destination", "ADM", FilasDiasEntr::AgenciasDestino, "000001::5/1 000002:1:1/1 000003:1:7/1 000002:3:2/1 000003:4:4/1"},
        {"administrator by origin", "ADM", FilasDiasEntr::AgenciasOrigen, "000002::5/1 000001:1:1/1 000003:1:7/1 000001:3:2/1 000002:4:4/1"},
        {"the user's own customers, charged by its branch", "ADM", FilasDiasEntr::ClientesAgeUsuario, "00001:1:1/1 00002:3:2/1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // Each case logs in anew, as the session decides which shipments are counted.
        ServerTestClient cliente(*servidor);
        ASSERT_TRUE(cliente.loginUser(QString::fromUtf8(c.login), u"x"_s).ok);
        FiltroEstCuadrDiasEntr f;
        f.desde = QDate(2026, 3, 2);
        f.hasta = QDate(2026, 3, 9);
        f.filas = c.filas;
        // Matters to the user's own customers, where it leaves out 00003 and 00004, charged to
        // other branches. It is set for NOR too, though NOR belongs to 000002, and the rows by
        // branch aren't narrowed by it.
        f.agenciaUsuario = u"000001"_s;
        const ConsultaCuadrDiasEntr consulta = ConsultaEstCuadrDiasEntr(f);
        ASSERT_TRUE(consulta.valida());
        // The query names both its table and its row column, so this same code reads each kind of
        // row without knowing which was asked for.
        const auto t = servertest::loadTable(cliente.consultas->TraeRegAddSQL(consulta.filas.tabla, strings({}), variants({}), consulta.addSql),
                                             consulta.filas.tabla);
        QStringList out;
        for (t->first(); !t->eof(); t->next())
            out << t->value(consulta.filas.columna).toString() + u':' + t->value(u"I_DIAS_ENTR"_s).toString() + u':'
                       + t->value(u"I_BUL"_s).toString() + u'/' + t->value(u"I_ENVIOS"_s).toString();
        EXPECT_EQ(out.join(u' '), QString::fromUtf8(c.esperado));
    }
    // By delivery date: one row per day and days, the undelivered shipment on a row of its own.
    ServerTestClient cliente(*servidor);
    ASSERT_TRUE(cliente.loginUser(u"ADM"_s, u"x"_s).ok);
    FiltroEstCuadrDiasEntr f;
    f.desde = QDate(2026, 3, 2);
    f.hasta = QDate(2026, 3, 9);
    // The pivot changes its rows from a branch or customer to the delivery date itself.
    f.filas = FilasDiasEntr::FechaEntrega;
    const ConsultaCuadrDiasEntr consulta = ConsultaEstCuadrDiasEntr(f);
    const auto t = servertest::loadTable(cliente.consultas->TraeRegAddSQL(consulta.filas.tabla, strings({}), variants({}), consulta.addSql),
                                         consulta.filas.tabla);
    // Five non-local shipments in the range: four delivered on 3, 5, 6 and 7 March, each on a day
    // of its own, and the undelivered one.
    EXPECT_EQ(t->recordCount(), 5);
}

// The statistics' statements as SQLite plans them on the stand-in's shipments: the matched
// shipments and each branch's total found through the date indexes, no step reading the whole
// table, whatever the grouping and the date.
TEST(PlanDiasEntrega, TheShipmentsAndEachBranchTotalAreFoundByTheirDates)
{
    VeldaServer::Options o;
    o.demo = true;
    // The plans are read through a connection of the test's own, which needs the database as a
    // file.
    o.databaseFile = true;
    VeldaServer server(o);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(server.databaseFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Gives the plan's steps as text. A statement that can't be prepared gives a single "(no
    // plan)" line with SQLite's message, so the failure below says why.
    const auto plan = [db](const QString& sql) {
        sqlite3_stmt* st = nullptr;
        const QByteArray texto = "EXPLAIN QUERY PLAN " + sql.toUtf8();
        if (sqlite3_prepare_v2(db, texto.constData(), -1, &st, nullptr) != SQLITE_OK)
            return QStringList{u"(no plan) "_s + QString::fromUtf8(sqlite3_errmsg(db))};
        QStringList out;
        // Column 3 of EXPLAIN QUERY PLAN is the step's description. The text belongs to SQLite and
        // lasts until the next step, so it is copied at once.
        while (sqlite3_step(st) == SQLITE_ROW)
            out.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))));
        // A connection with an unfinalized statement refuses to close, so each one is finalized
        // here before sqlite3_close at the end.
        sqlite3_finalize(st);
        return out;
    };
    // Dates are stored as day numbers with the time as a fraction. Casting drops the time, so a
    // shipment of one day delivered at 18:00 two days later counts 2, not 2.75.
    const QString dias = u"CAST(E.D_FEC_ENTR AS INTEGER) - CAST(E.D_FECHA AS INTEGER)"_s;
    QStringList sentencias;
    // Five statements for each date, three totals by branch, one pivot and one detail, and then
    // one lookup by key: eleven in all.
    for (const QString& fecha : {u"D_FECHA"_s, u"D_FEC_ENTR"_s}) {
        // The column is left unqualified on purpose of scope: inside the subquery it means E1's
        // and outside E's, so one text serves both. Its first seven characters, " where ", are cut
        // off by mid(7) where the pivot puts the condition in brackets.
        const QString rango = u" where "_s + fecha + u" >= 46000 and "_s + fecha + u" < 46031"_s;
        for (const QString& columna : {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_COD_AGE_DES"_s})
            sentencias.append(u"SELECT count(*), round(avg("_s + dias + u"), 2), E."_s + columna
                              + u" as V_COD_AGE, (select count(E1.V_ALBARAN) from ENVIOS E1"_s + rango + u" and E."_s + columna + u" = E1."_s
                              + columna + u") as I_TOTAL_ENVIOS from ENVIOS E"_s + rango + u" and E.V_TIPO_ENV <> 'L' group by E."_s
                              + columna + u" order by E."_s + columna);
        // The pivot's shipments of the range by a row dimension (its days a lookup by key, below).
        sentencias.append(u"SELECT E.V_COD_CLI, sum(E.I_BUL), count(*) FROM ENVIOS E where ("_s + rango.mid(7)
                          + u") and E.V_COD_AGE_CARGO = '000001' group by E.V_COD_CLI order by E.V_COD_CLI"_s);
        // The detail's ordering by branch and note mustn't lead SQLite to walk the table in that
        // order instead of going by the date.
        sentencias.append(u"SELECT E.V_ALBARAN, "_s + dias + u" FROM ENVIOS AS E"_s + rango
                          + u" and E.V_TIPO_ENV <> 'L' order by E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN"_s);
    }
    // A shipment's delivery days by its key (FN_DIAS_ENTREGA).
    sentencias.append(u"SELECT CAST(D_FEC_ENTR AS INTEGER) - CAST(D_FECHA AS INTEGER) FROM ENVIOS"
                      " WHERE V_COD_AGE_CARGO = '000001' AND V_COD_AGE_ORI = '000001' AND V_ALBARAN = '0000000001'"_s);
    // These texts are written here and not taken from the server, so a change to the server's
    // statements has to be carried over by hand.
    for (const QString& sql : sentencias) {
        SCOPED_TRACE(sql.toStdString());
        const QStringList pasos = plan(sql);
        ASSERT_FALSE(pasos.isEmpty());
        EXPECT_FALSE(pasos.first().startsWith(u"(no plan)"_s)) << pasos.first().toStdString();
        // Any step starting with SCAN fails, one that walks a whole index included; each table has
        // to be reached by a SEARCH.
        for (const QString& paso : pasos)
            EXPECT_FALSE(paso.startsWith(u"SCAN "_s)) << pasos.join(u"; "_s).toStdString();
    }
    sqlite3_close(db);
}
