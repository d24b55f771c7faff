// The stand-in's statements of the two communication reports as SQLite reads them on the stand-in's
// own tables: the shipments are found by an index, no correlated sub-query (the last reading, the
// readings that keep a shipment back) scans its table, and ten times the listed shipments cost at
// most n log n times as much work (SQLite's virtual-machine steps, not a clock).
#include "tests/support/PlanSentencias.h"
#include "tests/support/ServerTestClient.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>
#include <memory>
#include <tuple>

using namespace Qt::Literals::StringLiterals;
using testsupport::sentenciaDe;
using testsupport::VeldaServer;

namespace {

int diaDe(const QDate& d)
{
    return int(QDate(1899, 12, 30).daysTo(d));
}

// The server's functions the statements call, as a plain connection lacks them: the day of a
// date-time, the time now (today at noon) and the session's user type ("1", a branch clerk).
void funcionesServidor(sqlite3* db)
{
    const auto dia = [](sqlite3_context* c, int, sqlite3_value** v) {
        if (sqlite3_value_type(v[0]) == SQLITE_NULL)
            sqlite3_result_null(c);
        else
            sqlite3_result_double(c, std::floor(sqlite3_value_double(v[0])));
    };
    const auto ahora = [](sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_double(c, diaDe(QDate::currentDate()) + 0.5); };
    const auto sesion = [](sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_text(c, "1", -1, SQLITE_STATIC); };
    sqlite3_create_function(db, "FN_D_FECHA", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, dia, nullptr, nullptr);
    sqlite3_create_function(db, "GETDATE", 0, SQLITE_UTF8, nullptr, ahora, nullptr, nullptr);
    sqlite3_create_function(db, "velda_session", 1, SQLITE_UTF8, nullptr, sesion, nullptr, nullptr);
}

// The two statements as the stand-in runs them for a clerk of 000001 on today's shipments (the
// pending-issue fragment with the day as the server reads a 'yyyymmdd').
QString penLleg()
{
    return sentenciaDe(u"INF_COMUNICACION_INC_PEN_LLEG"_s, u"answer"_s)
        .replace(u"{rows}"_s, u"ENVIOS"_s)
        .replace(u"{B}"_s, u"'000001'"_s)
        .replace(u"{V}"_s, u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_DES = '000001')"_s)
        .replace(u"{tail}"_s, QString());
}

QString penEmision()
{
    const int hoy = diaDe(QDate::currentDate());
    return sentenciaDe(u"INF_COMUNICACION_PEN_EMISION"_s, u"query"_s).replace(u"{rows}"_s, u"ENVIOS"_s)
           + u" where E.D_FEC_ENTR >= %1 and E.D_FEC_ENTR < %2 and E.V_COD_AGE_CARGO = '000001' and E.V_COD_AGE_ORI = '000001'"_s.arg(hoy).arg(
               hoy + 1);
}

struct Plan {
    QStringList barridosCorrelados; // a scan inside a correlated sub-query, and where
    QStringList barridosEnvios;     // a scan of the shipments themselves
    QString busquedaEnvios;         // how the shipments are searched
    QString error;
};

Plan planDe(sqlite3* db, const QString& sql)
{
    Plan out;
    const testsupport::ArbolPlan arbol = testsupport::arbolPlan(db, sql);
    out.error = arbol.error;
    for (const auto& [id, paso] : arbol.pasos)
        if (paso.second.startsWith(u"SEARCH E "_s))
            out.busquedaEnvios = paso.second;
    for (const QString& barrido : arbol.Barridos())
        if (barrido == u"SCAN E"_s || barrido.startsWith(u"SCAN E "_s))
            out.barridosEnvios.append(barrido);
    out.barridosCorrelados = arbol.BarridosCorrelados();
    return out;
}

// The rows the statement answers and the virtual-machine steps it took.
std::pair<int, qint64> ejecuta(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db);
        return {-1, 0};
    }
    int filas = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        ++filas;
    const qint64 pasos = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 0);
    sqlite3_finalize(st);
    return {filas, pasos};
}

// Shipments desde..hasta-1 of 000001 (charge, origin and destination) in transit and due that many
// days from today (today: both reports list them), each read twice at a point of 000002.
void anadeEnvios(sqlite3* db, int desde, int hasta, int dias = 0)
{
    const int hoy = diaDe(QDate::currentDate()) + dias;
    const QString serie = u"WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "_s.arg(desde).arg(hasta - 1);
    const QStringList sql = {
        u"INSERT INTO ENVIOS (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, D_FECHA, D_FEC_ENTR, V_COD_AGE_DES, V_COD_CLI, V_COD_TIPO_SERV,"
        " I_BUL, B_ANULADO) "_s + serie + u"SELECT '000001', '000001', printf('8%09d', i), %1, %1, '000001', '00001', '24', 1, 0 FROM n"_s.arg(hoy),
        u"INSERT INTO ENV_ESTADOS (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, I_ID, V_COD_TIPO_EST, D_FEC_HORA_ALTA, B_ULT) "_s + serie
            + u"SELECT '000001', '000001', printf('8%09d', i), 1, 'TRA', %1.3, 1 FROM n"_s.arg(hoy),
        u"INSERT INTO ENV_TRAZ_DET_BUL (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, V_BUL, V_COD_PUN_LEC, D_FEC_HORA_LEC, D_FEC_HORA_ALTA) "_s
            + serie + u"SELECT '000001', '000001', printf('8%09d', i), '001', 'PL0002', %1.1 + h / 10.0, %1.1 + h / 10.0 FROM n, "_s.arg(hoy)
            + u"(SELECT 0 AS h UNION ALL SELECT 1)"_s,
    };
    for (const QString& s : sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << s.toStdString();
    }
}

class PlanComunicaciones : public ::testing::Test {
protected:
    void SetUp() override
    {
        VeldaServer::Options o;
        o.demo = true;
        o.databaseFile = true;
        server = std::make_unique<VeldaServer>(o);
        ASSERT_EQ(sqlite3_open_v2(server->databaseFile().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_busy_timeout(db, 5000);
        funcionesServidor(db);
    }
    void TearDown() override { sqlite3_close(db); }

    std::unique_ptr<VeldaServer> server;
    sqlite3* db = nullptr;
};

} // namespace

TEST_F(PlanComunicaciones, TheShipmentsAreFoundByAnIndexAndNoCorrelatedSubQueryScansItsTable)
{
    for (const auto& [nombre, sql] : {std::pair{"pending arrival", penLleg()}, std::pair{"pending issue", penEmision()}}) {
        SCOPED_TRACE(nombre);
        ASSERT_FALSE(sql.isEmpty());
        const Plan plan = planDe(db, sql);
        ASSERT_TRUE(plan.error.isEmpty()) << plan.error.toStdString();
        EXPECT_EQ(plan.barridosCorrelados.join(u"; "_s).toStdString(), "");
        EXPECT_EQ(plan.barridosEnvios.join(u"; "_s).toStdString(), "");
        // The day's shipments of the branch, however many it had on other days.
        EXPECT_TRUE(plan.busquedaEnvios.contains(u"D_FEC_ENTR>? AND D_FEC_ENTR<?"_s)) << plan.busquedaEnvios.toStdString();
    }
}

// n and 10 n shipments listed: the work of each statement grows at most as n log n.
TEST_F(PlanComunicaciones, TenTimesTheShipmentsCostAtMostNLogNTimesAsMuch)
{
    constexpr int n = 200;
    anadeEnvios(db, 1, n + 1);
    const auto pocos = std::pair{ejecuta(db, penLleg()), ejecuta(db, penEmision())};
    anadeEnvios(db, n + 1, 10 * n + 1);
    const auto muchos = std::pair{ejecuta(db, penLleg()), ejecuta(db, penEmision())};
    const double limite = 10.0 * std::log(10.0 * n) / std::log(double(n));
    for (const auto& [nombre, antes, despues] : {std::tuple{"pending arrival", pocos.first, muchos.first},
                                                 std::tuple{"pending issue", pocos.second, muchos.second}}) {
        SCOPED_TRACE(nombre);
        EXPECT_GE(antes.first, n) << "the shipments added are listed";
        EXPECT_GE(despues.first, 10 * n);
        ASSERT_GT(antes.second, 0);
        EXPECT_LE(double(despues.second) / double(antes.second), limite) << antes.second << " steps, then " << despues.second;
    }
}

// Ten times as many shipments of other days at the branch leave the work of today's list nearly
// as it was.
TEST_F(PlanComunicaciones, TheShipmentsOfOtherDaysCostNothing)
{
    constexpr int n = 200;
    anadeEnvios(db, 1, n + 1);
    const auto hoy = std::pair{ejecuta(db, penLleg()), ejecuta(db, penEmision())};
    anadeEnvios(db, n + 1, 11 * n + 1, -1);
    const auto historia = std::pair{ejecuta(db, penLleg()), ejecuta(db, penEmision())};
    for (const auto& [nombre, antes, despues] : {std::tuple{"pending arrival", hoy.first, historia.first},
                                                 std::tuple{"pending issue", hoy.second, historia.second}}) {
        SCOPED_TRACE(nombre);
        EXPECT_EQ(despues.first, antes.first) << "yesterday's are not listed";
        EXPECT_LE(double(despues.second), 1.2 * double(antes.second)) << antes.second << " steps, then " << despues.second;
    }
}
