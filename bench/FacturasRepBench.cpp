// The couriers' invoicing of a month (MantenimientosService.FacturasRep) for a branch of 5 couriers
// and one of 50, each courier delivering four shipments and collecting one pickup a day, against
// velda-server on loopback, beside SQLite running the same statements (server/method-procedures.tsv
// "FacturasRep", each courier's three steps) in one transaction on a copy of the same database.
// Before timing, one call and one peer run are checked to store the same days and totals. The
// growth from 5 to 50 couriers is read beside a linear one. The real time is mostly the server's;
// the machine is shared: interleave the repetitions and compare within one run.
//
//   bench_facturasrep --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchSqlitePeer.h"
#include "platform/core/DateTime.h"
#include "service/RegistraClasesServicio.h"
#include "tests/support/ServerTestClient.h"
#include "tests/support/StoredImage.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QScopeGuard>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

// Days of work seeded for each courier, also the length of the period invoiced. Days are plain
// numbers here, so the month runs from 45600 to 45629, both included.
constexpr int kDias = 30;
constexpr int kPrimerDia = 45600;

// A seeded branch with the credentials of its login and its own client. The unique_ptr makes it
// movable but not copyable, so it is passed by reference.
struct Rama {
    QString agencia;
    QString login;
    QString clave;
    std::unique_ptr<servertest::ServerTestClient> cliente;
};

// Points at the server that lives on corre()'s stack; it is valid only while corre() runs.
testsupport::VeldaServer* g_server = nullptr;
// The keys are the values given to the benchmarks' Arg, so a new size there needs its branch
// seeded and logged in by corre() too.
std::map<int, Rama> g_ramas; // by couriers
sqlite3* g_peer = nullptr;
// The branch sesionPeer answers with. correPeer sets it before stepping any statement, since the
// SQL gets it through velda_session and not through a bound parameter.
QString g_ramaPeer;
QList<QByteArray> g_sentencias;

// The couriers of the branch with their provider link and rate, and a month of their work.
QString semillaRama(const QString& agencia, int repartidores)
{
    // This opens the WITH clause and the day list below starts with a comma, so the day list can
    // only follow it. A WITH clause serves one statement, hence its repetition before each INSERT
    // that needs it.
    const QString reps = u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"_s.arg(repartidores);
    // Counting starts at 0, so stopping at kDias - 1 gives j from 0 to 29, thirty days.
    const QString dias = u", d(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM d WHERE j < %1)"_s.arg(kDias - 1);
    const QString k = u"'"_s + agencia + u"'"_s;
    // Five couriers give 5 * 30 * 4 = 600 shipments and 150 pickups. Courier 3, day 7, shipment 2
    // is number 0000030702, delivered at 45607.42. The pickup of that courier and day in branch
    // 000001 is B1000307; the branch's last digit keeps the two branches' pickups apart, as both
    // have couriers R0001 to R0005. The four shipments use services 24, 24, 48 and 72, which the
    // expected total in corre() relies on.
    return reps + u" INSERT INTO REPARTIDORES (V_COD, V_COD_AGE, V_NOM, B_ACTIVO) SELECT printf('R%04d', i), "_s + k
           + u", 'Repartidor ' || i, 1 FROM n;"_s + reps
           + u" INSERT INTO PROVEEDORES_REP_REP (V_COD_AGE, V_COD_REP, V_COD_PROV_REP, V_COD_TAR) SELECT "_s + k
           + u", printf('R%04d', i), 'PR' || (i % 2), 'T1' FROM n;"_s
           + u"INSERT INTO TARIFAS_REP_PRECIOS (V_COD_AGE, V_COD_TAR, V_COD_TIPO_SERV, F_PESO, F_PRECIO_D0) VALUES ("_s + k
           + u", 'T1', '24', 1, 2.5), ("_s + k + u", 'T1', '48', 1, 3.1), ("_s + k + u", 'T1', '72', 1, 3.6);"_s
           + u"INSERT INTO TARIFAS_REP_PRECIOS_REC (V_COD_AGE, V_COD_TAR, V_TIPO, F_PESO, F_PRECIO) VALUES ("_s + k + u", 'T1', 'AMB', 1, 4);"_s
           + reps + dias + u", e(m) AS (SELECT 0 UNION ALL SELECT m + 1 FROM e WHERE m < 3)"_s
           + u" INSERT INTO ENVIOS (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, V_COD_AGE_DES, V_COD_TIPO_SERV, V_COD_REP, D_FEC_ENTR, "
             "B_ANULADO, V_CP_DES, V_DIR_DES) SELECT "_s
           + k + u", "_s + k + u", printf('%02d%04d%02d%02d', 0, i, j, m), "_s + k
           + u", CASE m WHEN 0 THEN '24' WHEN 1 THEN '24' WHEN 2 THEN '48' ELSE '72' END, printf('R%04d', i), "_s
           + QString::number(kPrimerDia) + u" + j + 0.4 + m / 100.0, 0, '2800' || m, 'Calle ' || m FROM n, d, e;"_s + reps + dias
           + u" INSERT INTO RECOGIDAS (V_COD, V_COD_AGE_CARGO, V_COD_AGE_ORI, V_COD_AGE_SOL, V_COD_AGE_DES, V_COD_TIPO_SERV, V_COD_REP, "
             "D_FEC_REC) SELECT printf('B%s%04d%02d', substr("_s
           + k + u", 6), i, j), "_s + k + u", "_s + k + u", "_s + k + u", "_s + k + u", '24', printf('R%04d', i), "_s
           + QString::number(kPrimerDia) + u" + j FROM n, d;"_s;
}

// The server's side of the comparison. Its arguments must stay equal to what correPeer binds: all
// couriers, all providers, empty lists and the same first and last day.
void factura(Rama& rama)
{
    rama.cliente->mantenimientos->FacturasRep(rama.cliente->clientId().mid(1, 36), true, QString(), true, QString(),
                                               core::DateTime(kPrimerDia), core::DateTime(kPrimerDia + kDias - 1));
}

// The statements of the computation as the server declares them, each line's continuations joined.
QList<QByteArray> sentenciasFacturasRep()
{
    QFile f(QStringLiteral(VELDA_SOURCE_DIR "/server/method-procedures.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("no method-procedures.tsv");
    QList<QByteArray> out;
    bool dentro = false;
    // A "procedure" line switches collecting on or off, a "sql" line starts a statement and an
    // indented line extends the last one: "sql", a tab and "SELECT a", followed by "    FROM b",
    // gives "SELECT a FROM b".
    for (const QByteArray& linea : f.readAll().split('\n')) {
        if (linea.startsWith("procedure\t"))
            dentro = linea == "procedure\tFacturasRep";
        else if (dentro && linea.startsWith("sql\t"))
            out.append(linea.mid(4));
        else if (dentro && linea.startsWith("    ") && !out.isEmpty() && !linea.trimmed().isEmpty())
            out.last() += ' ' + linea.trimmed();
    }
    // A changed count stops the run here, before the peer can be timed on a different set of
    // statements.
    if (out.size() != 6)
        throw std::runtime_error("FacturasRep's statements are not the six expected");
    return out;
}

// Stands in on the peer for the SQL function velda_session(name): "branch" gives the branch being
// run, "who" gives 1, and any other name, or a NULL, gives an empty text.
void sesionPeer(sqlite3_context* c, int, sqlite3_value** v)
{
    const QByteArray nombre(reinterpret_cast<const char*>(sqlite3_value_text(v[0])));
    const QByteArray valor = nombre == "branch" ? g_ramaPeer.toUtf8() : nombre == "who" ? QByteArray("1") : QByteArray();
    // SQLITE_TRANSIENT makes SQLite take its own copy, needed because valor is destroyed on
    // return.
    sqlite3_result_text(c, valor.constData(), int(valor.size()), SQLITE_TRANSIENT);
}

// Serves both velda_xml_has and velda_xml_count. Zero fits the empty lists that correPeer binds
// together with the "all" flags.
void xmlPeer(sqlite3_context* c, int, sqlite3_value**)
{
    sqlite3_result_int(c, 0);
}

// The peer's run for the branch: every courier's three steps, the declared statements prepared
// once and bound by name, in one transaction.
void correPeer(const Rama& rama, const QStringList& repartidores)
{
    g_ramaPeer = rama.agencia;
    // IMMEDIATE takes the write lock at the start, not at the first write.
    bench::peerExec(g_peer, "BEGIN IMMEDIATE");
    QList<sqlite3_stmt*> preparadas;
    // Preparation happens in each run and so is part of the peer's measured time, but it is done
    // once per statement, not once per courier.
    for (const QByteArray& sql : std::as_const(g_sentencias)) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(g_peer, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(g_peer));
        preparadas.append(s);
    }
    // The index is 0 when a statement has no parameter of that name. Skipping it lets the same
    // eight values be offered to all six statements, whichever of them each one uses.
    const auto liga = [](sqlite3_stmt* s, const char* nombre, const core::Variant& valor) {
        if (const int i = sqlite3_bind_parameter_index(s, nombre); i > 0)
            bench::bindVariant(s, i, valor);
    };
    // A step is finished for every courier before the next step begins. With 5 couriers this makes
    // 3 * 5 * 6 = 90 executions, with 50 it makes 900.
    for (int paso = 1; paso <= 3; ++paso)
        for (const QString& rep : repartidores)
            for (sqlite3_stmt* s : std::as_const(preparadas)) {
                // SQLite refuses to bind on a statement that has been stepped and not reset. The
                // reset keeps the old bindings, so they are cleared separately.
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
                liga(s, ":vCodRep", rep);
                liga(s, ":dFecIni", core::Variant(core::DateTime(kPrimerDia)));
                liga(s, ":dFecFin", core::Variant(core::DateTime(kPrimerDia + kDias - 1)));
                liga(s, ":bTodosRep", true);
                liga(s, ":vXMLRep", QString());
                liga(s, ":bTodosProve", true);
                liga(s, ":vXMLProve", QString());
                liga(s, ":iPaso", paso);
                int rc;
                // Rows are discarded, but stepping must go on to the end for the statement to
                // complete.
                while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
                }
                if (rc != SQLITE_DONE)
                    throw std::runtime_error(sqlite3_errmsg(g_peer));
            }
    for (sqlite3_stmt* s : std::as_const(preparadas))
        sqlite3_finalize(s);
    bench::peerExec(g_peer, "COMMIT");
}

// The codes must match the seed's printf('R%04d'): 7 becomes R0007.
QStringList repartidoresDe(int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out.append(u"R%1"_s.arg(i, 4, 10, QChar(u'0')));
    return out;
}

// "days;total" of the branch's computed days.
QString resumenServidor(const QString& agencia)
{
    // Read straight from the server's database file, not through the service. Two decimals keep
    // rounding noise in the sum out of the comparison; no rows at all give "0;0.00".
    return QString::fromUtf8(testsupport::storedBlob(
        g_server->databaseFile(),
        u"SELECT count(*) || ';' || printf('%.2f', sum(F_TOTAL)) FROM FACT_REP WHERE V_COD_AGE_REP = '%1'"_s.arg(agencia)));
}

// Must keep the same SQL and format as resumenServidor, since corre() compares the two texts.
QString resumenPeer(const QString& agencia)
{
    sqlite3_stmt* s = nullptr;
    const QByteArray sql =
        u"SELECT count(*) || ';' || printf('%.2f', sum(F_TOTAL)) FROM FACT_REP WHERE V_COD_AGE_REP = '%1'"_s.arg(agencia).toUtf8();
    sqlite3_prepare_v2(g_peer, sql.constData(), -1, &s, nullptr);
    QString out;
    if (sqlite3_step(s) == SQLITE_ROW)
        out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return out;
}

// The argument is the number of couriers. The check in corre() has already invoiced this month, so
// each timed call works on days that are already stored.
void BM_FacturasRep(benchmark::State& state)
{
    Rama& rama = g_ramas.at(int(state.range(0)));
    for (auto _ : state)
        factura(rama);
}
// The work is done in the server's process, so this process's CPU time would miss it; wall time is
// used on both sides.
BENCHMARK(BM_FacturasRep)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SqliteFacturasRep(benchmark::State& state)
{
    const int n = int(state.range(0));
    const Rama& rama = g_ramas.at(n);
    const QStringList repartidores = repartidoresDe(n);
    for (auto _ : state)
        correPeer(rama, repartidores);
}
BENCHMARK(BM_SqliteFacturasRep)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

int corre()
{
    testsupport::VeldaServer::Options options;
    options.seed = servertest::testSeed + u"right\tu1\tmenu=bbtnFactRep\ttipo=LE\nright\tnocr\tmenu=bbtnFactRep\ttipo=LE\n"_s;
    // The seeding, the totals and the peer's copy all open the database by its path, so it has to
    // be a file.
    options.databaseFile = true;
    options.timeLimitSeconds = 3600;
    testsupport::VeldaServer server(options);
    g_server = &server;
    // The clients and the peer go before the server, however the run ends.
    const auto suelta = qScopeGuard([] {
        // The guard is declared after the server, so it is destroyed first, also when an exception
        // leaves corre().
        g_ramas.clear();
        if (g_peer)
            sqlite3_close(g_peer);
        g_peer = nullptr;
        g_server = nullptr;
    });
    // Seeded before the copy is taken, so server and peer start from the same rows.
    testsupport::storedExec(server.databaseFile(), semillaRama(u"000001"_s, 5) + semillaRama(u"000002"_s, 50));
    g_ramas[5] = {u"000001"_s, u"USU1"_s, u"secreto"_s, std::make_unique<servertest::ServerTestClient>(server)};
    g_ramas[50] = {u"000002"_s, u"NOCR"_s, u"x"_s, std::make_unique<servertest::ServerTestClient>(server)};
    for (auto& [n, rama] : g_ramas)
        if (!rama.cliente->loginSimple(rama.login, rama.clave))
            throw std::runtime_error("a login was refused");
    g_sentencias = sentenciasFacturasRep();

    // The peer works on a copy of the database as seeded.
    testsupport::TempDir carpeta;
    sqlite3* origen = nullptr;
    if (sqlite3_open_v2(server.databaseFile().toUtf8().constData(), &origen, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || sqlite3_open(carpeta.file(u"peer.db"_s).toUtf8().constData(), &g_peer) != SQLITE_OK)
        throw std::runtime_error("sqlite cannot open the databases");
    // The backup API copies a consistent state of a database another process has open; -1 copies
    // all pages in one step, and only SQLITE_DONE means the copy is complete.
    sqlite3_backup* copia = sqlite3_backup_init(g_peer, "main", origen, "main");
    if (!copia || sqlite3_backup_step(copia, -1) != SQLITE_DONE)
        throw std::runtime_error("the database cannot be copied");
    sqlite3_backup_finish(copia);
    sqlite3_close(origen);
    bench::peerExec(g_peer, "PRAGMA journal_mode=WAL");
    // SQL functions belong to the connection, and a statement naming an unknown one fails to
    // prepare, so they are registered before the first correPeer. The number is the argument
    // count.
    sqlite3_create_function(g_peer, "velda_session", 1, SQLITE_UTF8, nullptr, &sesionPeer, nullptr, nullptr);
    sqlite3_create_function(g_peer, "velda_xml_has", 2, SQLITE_UTF8, nullptr, &xmlPeer, nullptr, nullptr);
    sqlite3_create_function(g_peer, "velda_xml_count", 1, SQLITE_UTF8, nullptr, &xmlPeer, nullptr, nullptr);

    // Checked first: both store the same days with the same totals, and not none.
    for (auto& [n, rama] : g_ramas) {
        factura(rama);
        correPeer(rama, repartidoresDe(n));
        const QString servidor = resumenServidor(rama.agencia);
        const QString peer = resumenPeer(rama.agencia);
        // A courier's day is worth 2 * 2.5 + 3.1 + 3.6 + 4 = 15.7, so the expected texts are
        // "150;2355.00" and "1500;23550.00". Comparing with fixed figures also catches both sides
        // being wrong alike.
        if (servidor != peer || servidor != u"%1;%2"_s.arg(n * kDias).arg(n * kDias * (2.5 * 2 + 3.1 + 3.6 + 4), 0, 'f', 2))
            throw std::runtime_error(QString(u"the peers differ: "_s + servidor + u" / "_s + peer).toStdString());
    }
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RegistraClasesServicio();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Stays 1 if corre() throws; the exception is caught here so that the shutdown and the
    // unregistering below still run.
    int rc = 1;
    try {
        rc = corre();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_facturasrep: %s\n", e.what());
    }
    benchmark::Shutdown();
    DesregistraClasesServicio();
    return rc;
}
