// The local table cache with a realistic load (50,000 streets, 10,000 towns, 5,000 customers of
// the login's branch) against velda-server on loopback: a first synchronisation in an empty
// working folder (every row over HTTP, merged, written to the .dmt files) and a warm start (the
// files read back, one call that brings no rows). The reference is SQLite on the same rows in
// the same run: reading them all from a database file, and reading them and writing them to a new
// file. Each also reports the CPU time of this process alone (the server's work is another
// process's), the in-process work to set beside SQLite's. Interleave the repetitions on a shared machine and compare within one run:
//   bench_localcache --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//       --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "base/AppCom.h"
#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "service/RegistraClasesServicio.h"
#include "tests/support/ClientModuleSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTextStream>
#include <QtCore/QVariant>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// Row counts shared by seedRows and by the check in main, which accepts more rows than these but
// not fewer.
constexpr int kStreets = 50000;
constexpr int kTowns = 10000;
constexpr int kCustomers = 5000;

const char* const kNames[] = {"MAYOR", "REAL", "IGLESIA", "SOL", "LUNA", "ROSALES", "PINOS", "ALAMEDA", "CERVANTES", "GOYA",
                              "VELAZQUEZ", "CONSTITUCION", "ESPAÑA", "ANDALUCIA", "CASTILLA", "NAVARRA"};

QString name(QRandomGenerator& rnd)
{
    // The bound must stay equal to the length of kNames: bounded(16) gives 0 to 15. The names go
    // through fromUtf8 because one of them is not plain ASCII.
    return QString::fromUtf8(kNames[rnd.bounded(16)]);
}

// The seed rows of the three tables; values as the seed file writes them.
QString seedRows()
{
    // The fixed seed makes each run draw the same values, so runs compare the same data. Adding a
    // draw anywhere shifts all the values after it.
    QRandomGenerator rnd(7);
    QString text;
    QTextStream out(&text);
    // I_COD counts from 1 and V_CP from 01000. For i = 53 the row has V_COD_PRO 2, V_CP 01053,
    // V_COD_AGE 000053, V_COD_ZONA Z13 and I_COD 54.
    for (int i = 0; i < kTowns; ++i)
        out << "row\tCONS_POBLA\tV_POB=" << name(rnd) << " DE " << name(rnd) << ' ' << i << "\tV_COD_PRO=" << QString::number(i % 52 + 1)
            << "\tV_CP=" << QStringLiteral("%1").arg(1000 + i, 5, 10, QLatin1Char('0')) << "\tV_COD_AGE="
            << QStringLiteral("%1").arg(i % 400, 6, 10, QLatin1Char('0')) << "\tF_KM=" << rnd.bounded(300) << "\tB_KMC=0\tV_COD_ZONA=Z"
            << i % 20 << "\tI_COD=" << i + 1 << '\n';
    // Five streets fall on each seeded town, and they agree with its row. Street 10053 gets
    // I_COD_POB 54, V_CP 01053 and V_COD_AGE 000053, just as town 53 has them. V_COD_AGE agrees
    // only because 400 divides kTowns. The upper limit of bounded is excluded, so the drawn
    // numbers end at 299.
    for (int i = 0; i < kStreets; ++i)
        out << "row\tCONS_CALLES\tI_COD_POB=" << i % kTowns + 1 << "\tV_TIPO_VIA=CL\tV_NOM_VIA=" << name(rnd) << ' ' << name(rnd) << ' '
            << i << "\tI_NUM_IMPAR_INF=1\tV_LET_IMPAR_INF=\tI_NUM_IMPAR_SUP=" << rnd.bounded(1, 300)
            << "\tV_LET_IMPAR_SUP=\tI_NUM_PAR_INF=2\tV_LET_PAR_INF=\tI_NUM_PAR_SUP=" << rnd.bounded(2, 300)
            << "\tV_LET_PAR_SUP=\tV_CP=" << QStringLiteral("%1").arg(1000 + i % kTowns, 5, 10, QLatin1Char('0')) << "\tV_COD_AGE="
            << QStringLiteral("%1").arg(i % 400, 6, 10, QLatin1Char('0')) << '\n';
    // V_COD runs from B0000 to B4999, so no code repeats. V_COD_AGE is the same in each row and
    // must match the parameter that Cache sets on its customers' table.
    for (int i = 0; i < kCustomers; ++i)
        out << "row\tCLIENTES\tV_COD=" << QStringLiteral("B%1").arg(i, 4, 10, QLatin1Char('0')) << "\tV_COD_AGE=000001\tV_PASS=clave" << i
            << "\tV_NOM=TRANSPORTES " << name(rnd) << ' ' << i << " S.L.\tV_DIR=" << name(rnd) << ' ' << rnd.bounded(200)
            << "\tV_TIPO_VIA=CL\tV_POB=" << name(rnd) << "\tV_CP=" << QStringLiteral("%1").arg(rnd.bounded(1000, 52000), 5, 10, QLatin1Char('0'))
            << "\tV_CIF=B" << QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')) << "\tV_TLF=9" << QString::number(10000000 + i)
            << "\tV_EMAILS=pedidos" << i << "@cliente.es\tV_NOM_FISCAL=TRANSPORTES " << i << " S.L.\n";
    return text;
}

// The designed columns of a memory table, from the data modules' catalogue.
QList<dataset::Field> designedFields(const QString& component)
{
    // The path is fixed when the program is compiled, so the source tree must still be in place
    // when it runs.
    QFile file(QStringLiteral(VELDA_SOURCE_DIR "/data/catalogues/datamodule_columns.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the column catalogue is missing");
    QStringList declarations;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QStringList cells = line.split(u'\t');
        // The second cell names the component and the third holds one field declaration. Lines
        // with fewer than three cells, such as the empty one after a final line break, are passed
        // over.
        if (cells.size() >= 3 && cells[1] == component)
            declarations.append(cells[2]);
    }
    return dataset::FieldDefParser::parse(declarations.join(u"; "_s));
}

// The server, the logged-in client module in a working folder of its own, and the three cached
// tables.
struct Cache {
    // The order matters: the seed goes into the options before the server starts, the channel can
    // take its URL only from a running server, and the login needs that channel.
    Cache()
    {
        RegistraClasesServicio();
        RegistraExcepciones();
        testsupport::VeldaServer::Options options;
        options.demo = true;
        options.seed = seedRows();
        server = std::make_unique<testsupport::VeldaServer>(options);
        setDirectorioAplicacion(dir.path());
        module = std::make_unique<TfClientDataModule>();
        module->canalHTTP->setTargetUrl(server->binUrl());
        module->CreaServicioLogin(false, CanalPrincipal());
        QString error;
        // A failed login ends the program with the reason, since the tables could not be
        // synchronised without a session.
        if (!clienttest::loginDemo(*module, nullptr, &error))
            throw std::runtime_error(error.toStdString());
        SesionActiva.TipoLogin = 0;
        SesionActiva.CodUsuario = u"DEMO"_s;
        SesionActiva.CodAgencia = u"000001"_s;
        setup(calles, u"tbConsCalles"_s, u"CONS_CALLES"_s);
        setup(pobla, u"tbConsPobla"_s, u"CONS_POBLA"_s);
        setup(clientes, u"tbClientes"_s, u"CLIENTES"_s);
        // The same value as SesionActiva.CodAgencia and as V_COD_AGE in the seeded customers;
        // change the three together, or main may find fewer than kCustomers rows.
        clientes.setParam(u"V_COD_AGE"_s, u"000001"_s);
    }
    // The component name serves twice: it selects the lines of the column catalogue and, through
    // kTables, names the table in the SQLite file. The logical name is the one that follows "row"
    // in the seed.
    static void setup(MemTable& t, const QString& component, const QString& logicalName)
    {
        t.setObjectName(component);
        t.setLogicalName(logicalName);
        t.setFields(designedFields(component));
    }
    // Both synchronisation benchmarks time this same method; what it has to do depends on the
    // state they leave first, either no files or files with closed tables. Customers need a call
    // of their own because they come through another service. One time is taken for both calls.
    void sincroniza()
    {
        const core::DateTime now = core::DateTime::now();
        module->SincronizaTablasLocales({&calles, &pobla}, ServiceKind::ConsultasService, true, true, now);
        module->SincronizaTablasLocales({&clientes}, ServiceKind::MantenimientosService, true, true, now);
    }
    // Closes the tables and leaves their files alone, which is what a warm start needs; a first
    // synchronisation also calls removeCacheFiles.
    void cierra()
    {
        for (MemTable* t : {&calles, &pobla, &clientes})
            t->close();
    }
    int rows() const { return calles.recordCount() + pobla.recordCount() + clientes.recordCount(); }

    // Members are destroyed in reverse order: the tables and the module go before the server they
    // talk to, and the folder goes last. Keep this order when adding members.
    testsupport::TempDir dir;
    std::unique_ptr<testsupport::VeldaServer> server;
    std::unique_ptr<TfClientDataModule> module;
    MemTable calles;
    MemTable pobla;
    MemTable clientes;
};

// Points to the Cache that lives in main and does not own it. It is set before the benchmarks run,
// and they use it without a null check.
Cache* g_cache = nullptr;

// Rows as SQLite gives them back, one value per column.
struct Rows {
    QStringList columns;
    // The value at position c of a row belongs to the column name at position c.
    std::vector<std::vector<core::Variant>> values;
};

// Copies every cell out of the memory table, so the result no longer depends on the table staying
// open.
Rows rowsOf(MemTable& t)
{
    Rows rows;
    for (const dataset::Field& f : t.fields())
        rows.columns.append(f.name());
    for (int r = 0; r < t.recordCount(); ++r) {
        std::vector<core::Variant>& row = rows.values.emplace_back();
        for (int c = 0; c < t.fieldCount(); ++c)
            row.push_back(t.valueAt(r, c));
    }
    return rows;
}

// A SQLite database file with one table per memory table, the fields as columns.
class SqliteFile {
public:
    explicit SqliteFile(const QString& path) : m_path(path.toUtf8())
    {
        // NOMUTEX drops SQLite's own locking of the connection, so one SqliteFile must not be used
        // by two threads at once.
        if (sqlite3_open_v2(m_path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
            != SQLITE_OK)
            throw std::runtime_error("cannot open the SQLite file");
    }
    ~SqliteFile() { sqlite3_close(m_db); }
    // A copy would close the same connection a second time.
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    void exec(const QString& sql)
    {
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    // Creates the table and writes its rows in one transaction.
    void write(const QString& table, const Rows& rows)
    {
        QStringList columns;
        QStringList marks;
        for (const QString& column : rows.columns) {
            columns.append(u'"' + column + u'"');
            marks.append(u"?"_s);
        }
        // The columns are declared without a type, so SQLite applies no conversion to what is
        // bound: the text 01000 stays text and an integer stays an integer. That is why read can
        // rely on the storage kind of each value.
        exec(QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(table, columns.join(u", ")));
        // Without an explicit transaction SQLite would commit after each row, and the copy
        // benchmark would mostly measure commits.
        exec(u"BEGIN"_s);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(m_db, QStringLiteral("INSERT INTO \"%1\" VALUES (%2)").arg(table, marks.join(u", ")).toUtf8().constData(), -1,
                           &insert, nullptr);
        for (const std::vector<core::Variant>& row : rows.values) {
            for (int c = 0; c < int(row.size()); ++c) {
                const core::Variant& v = row[size_t(c)];
                if (v.isEmpty()) {
                    // SQLite counts parameters from 1 and the row counts from 0, so column 0 binds
                    // to parameter 1.
                    sqlite3_bind_null(insert, c + 1);
                } else if (v.kind() == core::VariantKind::String) {
                    const QByteArray text = v.toString().toUtf8();
                    // TRANSIENT makes SQLite take its own copy, needed because the bytes are gone
                    // at the end of this branch, before the statement is stepped.
                    sqlite3_bind_text(insert, c + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                } else if (v.kind() == core::VariantKind::Double || v.kind() == core::VariantKind::DateTime) {
                    // Dates are stored as their number, so read gives them back as doubles and not
                    // as dates.
                    sqlite3_bind_double(insert, c + 1, v.toDouble());
                } else {
                    sqlite3_bind_int64(insert, c + 1, v.toInt64());
                }
            }
            sqlite3_step(insert);
            // A reset lets the statement run again but keeps the old bindings. No value leaks into
            // the next row because each column is bound again, empty ones as NULL.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        exec(u"COMMIT"_s);
    }
    // Every row of the table, each value of its column's storage kind.
    Rows read(const QString& table)
    {
        Rows rows;
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(m_db, QStringLiteral("SELECT * FROM \"%1\"").arg(table).toUtf8().constData(), -1, &select, nullptr);
        const int columns = sqlite3_column_count(select);
        for (int c = 0; c < columns; ++c)
            rows.columns.append(QString::fromUtf8(sqlite3_column_name(select, c)));
        while (sqlite3_step(select) == SQLITE_ROW) {
            // The row starts with a default value in each column, so a NULL needs no case of its
            // own below and still keeps its position.
            std::vector<core::Variant>& row = rows.values.emplace_back(size_t(columns));
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(select, c)) {
                case SQLITE_INTEGER: row[size_t(c)] = qint64(sqlite3_column_int64(select, c)); break;
                case SQLITE_FLOAT: row[size_t(c)] = sqlite3_column_double(select, c); break;
                case SQLITE_TEXT:
                    // The text pointer is valid only until the next step, so it is copied into a
                    // QString at once, with the length SQLite gives.
                    row[size_t(c)] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, c)),
                                                       sqlite3_column_bytes(select, c));
                    break;
                default: break;
                }
            }
        }
        sqlite3_finalize(select);
        return rows;
    }

private:
    QByteArray m_path;
    sqlite3* m_db = nullptr;
};

// main writes the tables by index, so this order must stay streets, towns, customers.
const QStringList kTables = {u"tbConsCalles"_s, u"tbConsPobla"_s, u"tbClientes"_s};

QString sqlitePath()
{
    return g_cache->dir.file(u"referencia.sqlite"_s);
}

void removeCacheFiles()
{
    // Deletes the whole data folder with all it holds. The tables are closed first, by cierra.
    QDir(DirectorioUsuario(u"data"_s)).removeRecursively();
}

// Checked once before any run: the SQLite file holds as many rows of the three tables as the
// cache holds once synchronised.
bool sameRowsAsTheCache()
{
    // The static makes the check run on the first call and keeps its answer for the later ones. It
    // also leaves the cache synchronised. Only counts are compared, and the test for more than
    // zero stops two empty sides from passing as equal.
    static const bool same = [] {
        Cache& c = *g_cache;
        c.sincroniza();
        SqliteFile db(sqlitePath());
        qsizetype n = 0;
        for (const QString& table : kTables)
            n += qsizetype(db.read(table).values.size());
        return c.rows() > 0 && c.rows() == n;
    }();
    return same;
}

void BM_LocalCacheFirstSync(benchmark::State& state)
{
    if (!sameRowsAsTheCache()) {
        state.SkipWithError("the SQLite file holds other rows than the cache");
        return;
    }
    Cache& c = *g_cache;
    for (auto _ : state) {
        state.PauseTiming();
        // Closing and deleting are kept out of the time. Without both, the next call would find
        // data already there and would not be a first synchronisation.
        c.cierra();
        removeCacheFiles();
        state.ResumeTiming();
        c.sincroniza();
    }
    state.counters["rows"] = c.rows();
}
// The wall clock decides how many iterations run, because the wait for the server costs this
// process no CPU time. The CPU figure covers all threads of the process.
BENCHMARK(BM_LocalCacheFirstSync)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_LocalCacheWarmStart(benchmark::State& state)
{
    if (!sameRowsAsTheCache()) {
        state.SkipWithError("the SQLite file holds other rows than the cache");
        return;
    }
    Cache& c = *g_cache;
    // Brings tables and files up to date before the first timed pass, whichever benchmark ran
    // before this one.
    c.sincroniza();
    for (auto _ : state) {
        state.PauseTiming();
        c.cierra();
        state.ResumeTiming();
        c.sincroniza();
    }
    state.counters["rows"] = c.rows();
}
BENCHMARK(BM_LocalCacheWarmStart)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Reads every row of the three tables from the database file.
void BM_SqliteLoadFile(benchmark::State& state)
{
    if (!sameRowsAsTheCache()) {
        state.SkipWithError("the SQLite file holds other rows than the cache");
        return;
    }
    size_t n = 0;
    for (auto _ : state) {
        SqliteFile db(sqlitePath());
        // Reset in each iteration so that the counter shows the rows of one pass and not a sum
        // over all passes.
        n = 0;
        for (const QString& table : kTables)
            n += db.read(table).values.size();
    }
    state.counters["rows"] = double(n);
}
BENCHMARK(BM_SqliteLoadFile)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Reads every row from the database file and writes them to a new one.
void BM_SqliteCopyFile(benchmark::State& state)
{
    if (!sameRowsAsTheCache()) {
        state.SkipWithError("the SQLite file holds other rows than the cache");
        return;
    }
    const QString copy = g_cache->dir.file(u"copia.sqlite"_s);
    for (auto _ : state) {
        state.PauseTiming();
        // The old copy has to go, since write creates its tables and would throw on one that
        // already exists.
        QFile::remove(copy);
        state.ResumeTiming();
        // Opening and closing both files falls within the timed part, as does one transaction for
        // each table.
        SqliteFile from(sqlitePath());
        SqliteFile to(copy);
        for (const QString& table : kTables)
            to.write(table, from.read(table));
    }
}
BENCHMARK(BM_SqliteCopyFile)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The rows of the three tables read from the database file into what a Qt program holds them
// in: a QVariant a cell, as QSqlQuery gives them, a QVariantList a row.
void BM_SqliteLoadFileQVariants(benchmark::State& state)
{
    if (!sameRowsAsTheCache()) {
        state.SkipWithError("the SQLite file holds other rows than the cache");
        return;
    }
    const QByteArray path = sqlitePath().toUtf8();
    qsizetype n = 0;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // SQLite can hand back a connection even when opening fails, and it still has to be
            // closed.
            sqlite3_close(db);
            state.SkipWithError("cannot open the SQLite file");
            break;
        }
        n = 0;
        for (const QString& table : kTables) {
            QList<QVariantList> rows;
            sqlite3_stmt* select = nullptr;
            sqlite3_prepare_v2(db, QStringLiteral("SELECT * FROM \"%1\"").arg(table).toUtf8().constData(), -1, &select, nullptr);
            const int columns = sqlite3_column_count(select);
            while (sqlite3_step(select) == SQLITE_ROW) {
                QVariantList& row = rows.emplaceBack();
                row.reserve(columns);
                for (int c = 0; c < columns; ++c) {
                    switch (sqlite3_column_type(select, c)) {
                    case SQLITE_INTEGER: row.append(qlonglong(sqlite3_column_int64(select, c))); break;
                    case SQLITE_FLOAT: row.append(sqlite3_column_double(select, c)); break;
                    case SQLITE_TEXT:
                        row.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, c)),
                                                     sqlite3_column_bytes(select, c)));
                        break;
                    // Here the row grows by appending, so a NULL must add an invalid QVariant;
                    // skipping it would shift the later columns to the left.
                    default: row.append(QVariant()); break;
                    }
                }
            }
            sqlite3_finalize(select);
            n += rows.size();
            // Keeps the compiler from dropping the work of filling rows that nothing else reads.
            benchmark::DoNotOptimize(rows.constData());
        }
        sqlite3_close(db);
    }
    state.counters["rows"] = double(n);
}
// The process-wide CPU measure is not requested here, so the CPU time of this benchmark is that of
// its main thread alone.
BENCHMARK(BM_SqliteLoadFileQVariants)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the QApplication is built, which picks its platform plugin then;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Cache cache;
    g_cache = &cache;
    cache.sincroniza();
    if (cache.calles.recordCount() < kStreets || cache.pobla.recordCount() < kTowns || cache.clientes.recordCount() < kCustomers)
        throw std::runtime_error("the cache does not hold the seeded rows");
    {
        // The inner block closes this connection, with all rows committed, before any benchmark
        // opens the file.
        SqliteFile db(sqlitePath());
        db.write(kTables[0], rowsOf(cache.calles));
        db.write(kTables[1], rowsOf(cache.pobla));
        db.write(kTables[2], rowsOf(cache.clientes));
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Cleared while the Cache still exists, so the pointer never outlives it.
    g_cache = nullptr;
    return 0;
}
