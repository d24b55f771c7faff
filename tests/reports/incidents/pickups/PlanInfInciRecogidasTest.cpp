// The stand-in's answers of the pickup incidents report as SQLite reads them on the stand-in's own
// tables, one per declared head: the pickups, their incidents and actions are found by an index, no
// correlated sub-query (the last incident, the last action, the last "00" and its creator, the last
// reading) scans its table, and ten times the listed pickups cost at most n log n times as much work
// (SQLite's virtual-machine steps, not a clock).
#include "tests/support/PlanSentencias.h"
#include "tests/support/ServerTestClient.h"

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>
#include <memory>
#include <string_view>

using namespace Qt::Literals::StringLiterals;
using testsupport::VeldaServer;

namespace {

struct Respuesta {
    QString nombre; // the comment above its head
    QString sql;
};

// Every answer of INF_INCIDENCIAS_REC in server/tables.tsv, its continued lines joined.
QList<Respuesta> respuestas()
{
    QFile f(QStringLiteral(VELDA_SOURCE_DIR "/server/tables.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<Respuesta> out;
    QString comentario;
    bool tabla = false, dentro = false;
    for (const QString& linea : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (linea.startsWith(u"table\t"_s))
            tabla = linea == u"table\tINF_INCIDENCIAS_REC"_s;
        if (!tabla)
            continue;
        if (linea.startsWith(u"# "_s))
            comentario = linea.mid(2);
        if (linea.startsWith(u"answer\t"_s)) {
            out.append({comentario, linea.mid(7).trimmed()});
            dentro = true;
        } else if (dentro && (linea.startsWith(u'\t') || linea.startsWith(u' ')))
            out.last().sql += u' ' + linea.trimmed();
        else
            dentro = false;
    }
    return out;
}

int diaDe(const QDate& d)
{
    return int(QDate(1899, 12, 30).daysTo(d));
}

// The session's function, which a plain connection lacks: a branch clerk ("1") of 000001.
void funcionesServidor(sqlite3* db)
{
    const auto sesion = [](sqlite3_context* c, int, sqlite3_value** v) {
        const char* que = reinterpret_cast<const char*>(sqlite3_value_text(v[0]));
        sqlite3_result_text(c, que && std::string_view(que) == "branch" ? "000001" : "1", -1, SQLITE_STATIC);
    };
    sqlite3_create_function(db, "velda_session", 1, SQLITE_UTF8, nullptr, sesion, nullptr, nullptr);
}

// A run of the report as the stand-in reads the window's conditions: the date kind goes to the
// actions' slot ("Alta de actuación") or to the final condition, the branch's visibility to the
// early condition, the alert's action types to their slot.
struct Filtro {
    const char* nombre;
    const char* columnaFecha; // on the final condition; null: the actions' date
};

const Filtro filtros[] = {
    {"Alta", "R.D_FEC_HORA_ALTA"},
    {"Recogida", "R.D_FEC_REC"},
    {"Alta incidencia", "I.D_FEC_HORA_ALTA"},
    {"Alta de actuación", nullptr},
};

QString rellena(QString sql, const Filtro& filtro, int dia)
{
    const QString visibilidad = u"(R.V_COD_AGE_CARGO = '000001' or R.V_COD_AGE_ORI = '000001' or R.V_COD_AGE_DES = '000001')"_s;
    const QString rango = u"%2 >= %1 and %2 < %3"_s.arg(dia);
    const QString fechas = filtro.columnaFecha ? u"1 = 1"_s : rango.arg(u"A3.D_FEC_HORA_ALTA"_s).arg(dia + 1);
    const QString tipos = u" and (A3.V_COD_TIPO_ACTU = 'RCIT' or A3.V_COD_TIPO_ACTU = 'RLLA')"_s;
    QString cola = visibilidad + u" and A.B_SOLUCIONADO = 0"_s;
    if (filtro.columnaFecha)
        cola = rango.arg(QString::fromLatin1(filtro.columnaFecha)).arg(dia + 1) + u" and "_s + cola;
    for (const QString& nombre : {u"FI"_s, u"FA"_s, u"F"_s})
        sql.replace(u"1 = 1 {"_s + nombre + u'}', u"1 = 1 and "_s + visibilidad).replace(u'{' + nombre + u'}', visibilidad);
    return sql.replace(u"{rows}"_s, u"RECOGIDAS"_s).replace(u"{D}"_s, fechas).replace(u"{X}"_s, tipos).replace(u"{tail}"_s, cola);
}

// The date kinds the window sends with a head: the heads of the other kinds carry the date in the
// final condition, those of the action dates and of the alert in the actions' slot.
bool porActuacion(const Respuesta& r)
{
    return !r.nombre.startsWith(u"other kinds"_s);
}

const Filtro& filtroDe(const Respuesta& r)
{
    return porActuacion(r) ? filtros[3] : filtros[0];
}

struct Plan {
    QStringList barridosCorrelados; // a scan inside a correlated sub-query, and where
    QStringList barridos;           // a scan of the pickups, incidents, states or actions
    QString error;
};

Plan planDe(sqlite3* db, const QString& sql)
{
    const testsupport::ArbolPlan arbol = testsupport::arbolPlan(db, sql);
    return {arbol.BarridosCorrelados(), arbol.Barridos(), arbol.error};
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

// Pickups desde..hasta-1 of 000001 created that many days from today, each pending with one
// incident and three unsolved actions: "00" and "RCIT" to the branch, "RLLA" to 000002.
void anadeRecogidas(sqlite3* db, int desde, int hasta, int dias = 0)
{
    const int dia = diaDe(QDate::currentDate()) + dias;
    const QString serie = u"WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "_s.arg(desde).arg(hasta - 1);
    const QStringList sql = {
        u"INSERT INTO RECOGIDAS (V_COD, V_COD_AGE_CARGO, V_COD_AGE_ORI, V_COD_AGE_SOL, V_COD_AGE_DES, D_FEC_HORA_ALTA, D_FEC_REC, V_COD_CLI,"
        " V_COD_TIPO_SERV, I_BUL) "_s + serie + u"SELECT printf('8%09d', i), '000001', '000001', '000001', '000001', %1.3, %1, '00001', '24', 1 FROM n"_s.arg(dia),
        u"INSERT INTO REC_ESTADOS (V_COD_REC, I_ID, V_COD_TIPO_EST, B_ULT, D_FEC_HORA_ALTA) "_s + serie
            + u"SELECT printf('8%09d', i), 1, 'PNR', 1, %1.3 FROM n"_s.arg(dia),
        u"INSERT INTO REC_INCIDENCIAS (V_COD_REC, I_ID, V_COD_TIPO_INC, D_FEC_HORA_ALTA, V_COD_USU_ALTA, V_COD_AGE_ALTA, B_RESUELTA) "_s + serie
            + u"SELECT printf('8%09d', i), 1, 'AUS', %1.4, 'DEMO', '000001', 0 FROM n"_s.arg(dia),
        u"INSERT INTO REC_INC_ACTUACIONES (V_COD_REC, I_ID_REC_INC, I_ID, V_COD_TIPO_ACTU, V_COD_AGE, D_FEC_HORA_ALTA, V_COD_USU_ALTA,"
        " V_COD_AGE_ALTA, V_TIPO, B_LEIDA, B_SOLUCIONADO) "_s
            + serie
            + u"SELECT printf('8%09d', i), 1, a, CASE a WHEN 1 THEN '00' WHEN 2 THEN 'RCIT' ELSE 'RLLA' END, CASE a WHEN 3 THEN '000002' ELSE '000001' END, %1.4 + a / 100.0, 'DEMO', '000001', 'AGE', 0, 0 FROM n, "_s
                  .arg(dia)
            + u"(SELECT 1 AS a UNION ALL SELECT 2 UNION ALL SELECT 3)"_s,
    };
    for (const QString& s : sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << s.toStdString();
    }
}

class PlanInfInciRecogidas : public ::testing::Test {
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
        todas = respuestas();
        ASSERT_GE(todas.size(), 10) << "one answer per declared head";
    }
    void TearDown() override { sqlite3_close(db); }

    std::unique_ptr<VeldaServer> server;
    sqlite3* db = nullptr;
    QList<Respuesta> todas;
};

} // namespace

TEST_F(PlanInfInciRecogidas, ThePickupsIncidentsAndActionsAreFoundByAnIndexInEveryAnswer)
{
    const int hoy = diaDe(QDate::currentDate());
    for (const Respuesta& r : std::as_const(todas))
        for (const Filtro& filtro : filtros) {
            if ((filtro.columnaFecha == nullptr) != porActuacion(r))
                continue;
            SCOPED_TRACE(r.nombre.toStdString() + " / " + filtro.nombre);
            const Plan plan = planDe(db, rellena(r.sql, filtro, hoy));
            ASSERT_TRUE(plan.error.isEmpty()) << plan.error.toStdString();
            EXPECT_EQ(plan.barridosCorrelados.join(u"; "_s).toStdString(), "");
            EXPECT_EQ(plan.barridos.join(u"; "_s).toStdString(), "");
        }
}

// n and 10 n pickups listed: the work of each answer grows at most as n log n.
TEST_F(PlanInfInciRecogidas, TenTimesThePickupsCostAtMostNLogNTimesAsMuch)
{
    constexpr int n = 100;
    const int hoy = diaDe(QDate::currentDate());
    anadeRecogidas(db, 1, n + 1);
    QList<std::pair<int, qint64>> pocos;
    for (const Respuesta& r : std::as_const(todas))
        pocos.append(ejecuta(db, rellena(r.sql, filtroDe(r), hoy)));
    anadeRecogidas(db, n + 1, 10 * n + 1);
    const double limite = 10.0 * std::log(10.0 * n) / std::log(double(n));
    for (qsizetype i = 0; i < todas.size(); ++i) {
        SCOPED_TRACE(todas[i].nombre.toStdString());
        const auto muchos = ejecuta(db, rellena(todas[i].sql, filtroDe(todas[i]), hoy));
        const auto& [filas, pasos] = pocos[i];
        ASSERT_GT(pasos, 0);
        EXPECT_GT(muchos.first, filas) << "the pickups added are listed";
        EXPECT_LE(double(muchos.second) / double(pasos), limite) << pasos << " steps, then " << muchos.second;
    }
}

// Ten times as many pickups of other days leave the work of today's list nearly as it was.
TEST_F(PlanInfInciRecogidas, ThePickupsOfOtherDaysCostNothing)
{
    constexpr int n = 100;
    const int hoy = diaDe(QDate::currentDate());
    anadeRecogidas(db, 1, n + 1);
    QList<std::pair<int, qint64>> antes;
    for (const Respuesta& r : std::as_const(todas))
        antes.append(ejecuta(db, rellena(r.sql, filtroDe(r), hoy)));
    anadeRecogidas(db, n + 1, 11 * n + 1, -2);
    for (qsizetype i = 0; i < todas.size(); ++i) {
        SCOPED_TRACE(todas[i].nombre.toStdString());
        const auto despues = ejecuta(db, rellena(todas[i].sql, filtroDe(todas[i]), hoy));
        EXPECT_EQ(despues.first, antes[i].first) << "the older ones are not listed";
        EXPECT_LE(double(despues.second), 1.2 * double(antes[i].second)) << antes[i].second << " steps, then " << despues.second;
    }
}
