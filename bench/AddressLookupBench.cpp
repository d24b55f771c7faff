// The address drop-downs typed into key by key, beside the same prefix stepped by SQLite in
// memory through an index, in one run:
// - the towns-by-postcode drop-down over 60,000 and 600,000 towns: the drop-down's copy of the
//   towns (a clone in postcode order, filtered without letter case) filtered on each prefix, and
//   located on it; SQLite with an index on the postcode, stepping the rows of each prefix, and the
//   first one;
// - the town-name drop-down over 8,000 and 80,000 towns: the towns lookup as the session holds it
//   (in the order fetched, by town code) located on each typed text from the fourth key on,
//   without letter case, as the town box's drop-down searches it; SQLite stepping the towns of
//   each prefix through an index on the name (NOCASE), the first by town code taken;
// - the street-name drop-down over 50,000 and 500,000 streets (500 a town): the streets lookup
//   narrowed to the town and ordered by the street's name, as the street box's drop-down leaves
//   it, located on each typed text; SQLite stepping the town's streets of each prefix through an
//   index on the town and the name.
// Ten times the towns and streets leave the typed towns and a town's streets as many: the larger
// tables hold more towns of other names and more towns with streets.
//   bench_lookups --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//       --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchFields.h"
#include "data/QueryFragment.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/MemTable.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using dataset::MemTable;

// The keys of "28001", each one typed after the other.
const char* const kPrefixes[] = {"2", "28", "280", "2800", "28001"};

struct Town {
    QString cp;
    QString pob;
    QString pro;
    QString age;
    double km;
    int cod;
};

// Spread over 52 provinces, postcodes "pp" and three digits, so that each key narrows the rows
// about tenfold.
QList<Town> makeTowns(int count)
{
    QList<Town> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int province = i % 52 + 1;
        const int local = i / 52 % 1000;
        Town t;
        t.pro = QStringLiteral("%1").arg(province, 2, 10, QLatin1Char('0'));
        t.cp = t.pro + QStringLiteral("%1").arg(local, 3, 10, QLatin1Char('0'));
        t.pob = QString::fromLatin1(bench::kTowns[i % std::size(bench::kTowns)]) + QStringLiteral(" %1").arg(i);
        t.age = QStringLiteral("%1").arg(i % 300 + 1, 6, 10, QLatin1Char('0'));
        t.km = (i % 500) / 10.0;
        t.cod = i + 1;
        out.append(t);
    }
    return out;
}

// The towns with the towns lookup's columns, and the drop-down's clone of them in postcode order.
struct Dropdown {
    explicit Dropdown(int count)
    {
        pobla.setFields(dataset::FieldDefParser::parse(
            QStringLiteral("V_POB t60 K; V_COD_PRO t2 K; V_CP t5 K; V_COD_AGE t6; F_KM r; I_COD i")));
        pobla.setLogChanges(false);
        pobla.open();
        for (const Town& t : makeTowns(count)) {
            pobla.append();
            pobla.setValue(0, t.pob);
            pobla.setValue(1, t.pro);
            pobla.setValue(2, t.cp);
            pobla.setValue(3, t.age);
            pobla.setValue(4, t.km);
            pobla.setValue(5, t.cod);
            pobla.post();
        }
        poblaCP.cloneCursor(pobla);
        poblaCP.setIndexFieldNames(QStringLiteral("V_CP;V_POB"));
        poblaCP.setFilterCaseInsensitive(true);
    }
    MemTable pobla;
    MemTable poblaCP;
};

Dropdown& dropdown(int count)
{
    static std::map<int, std::unique_ptr<Dropdown>> made;
    std::unique_ptr<Dropdown>& d = made[count];
    if (!d)
        d = std::make_unique<Dropdown>(count);
    return *d;
}

class Sqlite {
public:
    explicit Sqlite(int count)
    {
        if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open SQLite");
        // NOCASE, as the drop-down compares, lets LIKE 'prefix%' use the index.
        exec("CREATE TABLE pobla (V_POB TEXT, V_COD_PRO TEXT, V_CP TEXT COLLATE NOCASE, V_COD_AGE TEXT, F_KM REAL, I_COD INTEGER)");
        exec("BEGIN");
        sqlite3_stmt* insert = prepare("INSERT INTO pobla VALUES (?, ?, ?, ?, ?, ?)");
        for (const Town& t : makeTowns(count)) {
            const QByteArray pob = t.pob.toUtf8(), pro = t.pro.toUtf8(), cp = t.cp.toUtf8(), age = t.age.toUtf8();
            sqlite3_bind_text(insert, 1, pob.constData(), int(pob.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, pro.constData(), int(pro.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, cp.constData(), int(cp.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, age.constData(), int(age.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 5, t.km);
            sqlite3_bind_int(insert, 6, t.cod);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        exec("COMMIT");
        exec("CREATE INDEX pobla_cp ON pobla (V_CP, V_POB)");
        m_prefix = prepare("SELECT rowid FROM pobla WHERE V_CP LIKE ?1 ORDER BY V_CP, V_POB");
        m_first = prepare("SELECT rowid FROM pobla WHERE V_CP LIKE ?1 ORDER BY V_CP, V_POB LIMIT 1");
    }
    ~Sqlite()
    {
        sqlite3_finalize(m_prefix);
        sqlite3_finalize(m_first);
        sqlite3_close(m_db);
    }
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    // The rows whose postcode begins with the prefix.
    int count(const char* prefix) { return steps(m_prefix, prefix); }
    int first(const char* prefix) { return steps(m_first, prefix); }

private:
    void exec(const char* sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        return st;
    }
    static int steps(sqlite3_stmt* st, const char* prefix)
    {
        const QByteArray pattern = QByteArray(prefix) + '%';
        sqlite3_bind_text(st, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            rows += sqlite3_column_int64(st, 0) > 0;
        sqlite3_reset(st);
        return rows;
    }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_prefix = nullptr;
    sqlite3_stmt* m_first = nullptr;
};

Sqlite& sqlite(int count)
{
    static std::map<int, std::unique_ptr<Sqlite>> made;
    std::unique_ptr<Sqlite>& db = made[count];
    if (!db)
        db = std::make_unique<Sqlite>(count);
    return *db;
}

// Checked once for each number of towns before either side's filter runs: the drop-down keeps as
// many towns as SQLite's query steps for every prefix typed.
bool samePrefixRows(int count)
{
    static std::map<int, bool> checked;
    const auto known = checked.find(count);
    if (known != checked.end())
        return known->second;
    MemTable& t = dropdown(count).poblaCP;
    bool same = true;
    for (const char* prefix : kPrefixes) {
        t.setFiltered(false);
        t.setFilter(querytext::like(QStringLiteral("V_CP"), QString::fromLatin1(prefix) + u'%'));
        t.setFiltered(true);
        same = same && t.recordCount() == sqlite(count).count(prefix);
    }
    t.setFiltered(false);
    t.setFilter(QString());
    return checked[count] = same;
}

// One iteration types the five keys; the counter is the rows left after the last.
void BM_DropdownPostcodeFilter(benchmark::State& state, int count)
{
    if (!samePrefixRows(count)) {
        state.SkipWithError("the drop-down keeps other towns than SQLite's query");
        return;
    }
    MemTable& t = dropdown(count).poblaCP;
    int rows = 0;
    for (auto _ : state) {
        for (const char* prefix : kPrefixes) {
            t.setFiltered(false);
            t.setFilter(querytext::like(QStringLiteral("V_CP"), QString::fromLatin1(prefix) + u'%'));
            t.setFiltered(true);
            t.first();
            rows = t.recordCount();
            benchmark::DoNotOptimize(rows);
        }
    }
    t.setFiltered(false);
    t.setFilter(QString());
    state.counters["rows"] = rows;
}
BENCHMARK_CAPTURE(BM_DropdownPostcodeFilter, 60k, 60000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DropdownPostcodeFilter, 600k, 600000)->Unit(benchmark::kMillisecond);

void BM_SqlitePostcodePrefix(benchmark::State& state, int count)
{
    if (!samePrefixRows(count)) {
        state.SkipWithError("the drop-down keeps other towns than SQLite's query");
        return;
    }
    Sqlite& db = sqlite(count);
    int rows = 0;
    for (auto _ : state)
        for (const char* prefix : kPrefixes)
            benchmark::DoNotOptimize(rows = db.count(prefix));
    state.counters["rows"] = rows;
}
BENCHMARK_CAPTURE(BM_SqlitePostcodePrefix, 60k, 60000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SqlitePostcodePrefix, 600k, 600000)->Unit(benchmark::kMillisecond);

// The drop-down's search of the typed text: the first town of the prefix, without letter case.
void BM_DropdownPostcodeLocate(benchmark::State& state, int count)
{
    MemTable& t = dropdown(count).poblaCP;
    const MemTable::LocateOptions options = MemTable::LocateOptions(MemTable::LocateOption::CaseInsensitive)
                                            | MemTable::LocateOption::PartialKey;
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const char* prefix : kPrefixes)
            found += t.locate(QStringLiteral("V_CP"), core::Variant(QString::fromLatin1(prefix)), options);
    }
    if (found != int(std::size(kPrefixes)))
        state.SkipWithError("a prefix was not found");
}
BENCHMARK_CAPTURE(BM_DropdownPostcodeLocate, 60k, 60000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DropdownPostcodeLocate, 600k, 600000)->Unit(benchmark::kMicrosecond);

void BM_SqlitePostcodeFirst(benchmark::State& state, int count)
{
    Sqlite& db = sqlite(count);
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const char* prefix : kPrefixes)
            found += db.first(prefix);
    }
    if (found != int(std::size(kPrefixes)))
        state.SkipWithError("a prefix was not found");
}
BENCHMARK_CAPTURE(BM_SqlitePostcodeFirst, 60k, 60000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SqlitePostcodeFirst, 600k, 600000)->Unit(benchmark::kMicrosecond);

// --- the town-name and street-name drop-downs ---

constexpr auto kPartialNoCase = MemTable::LocateOptions(MemTable::LocateOption::CaseInsensitive)
                                | MemTable::LocateOption::PartialKey;

// What the user types in the town box, key by key from the fourth, when the drop-down searches.
const char* const kTownKeys[] = {"vald", "valde", "valdem", "valdemo", "valdemor", "valdemori"};
// What the user types in the street box of a town.
const char* const kStreetKeys[] = {"sant", "santa", "santa ", "santa m", "santa ma"};

// Every word capitalised, as SQLite's NOCASE order is then the drop-down's order of UTF-16 units.
const char* const kTownFirst[] = {"Villa",  "San",    "Santa",  "Puebla", "Torre",  "Castillo", "Fuente",
                                  "Monte",  "Aldea",  "Navas",  "Valle",  "Valencina", "Alameda", "Campo",
                                  "Cuevas", "Huerta", "Mota",   "Peña",   "Rivas",  "Sierra"};
const char* const kTownSecond[] = {"Del Río",  "De Arriba", "De Abajo", "Del Campo",    "Nueva",        "Vieja",    "Alta",
                                   "Baja",     "Del Monte", "De La Sierra", "Real",    "Mayor",        "Del Valle", "De Los Olmos",
                                   "Del Pinar", "Blanca",   "Verde",    "Seca",         "Hermosa",      "Grande"};
// The towns the typed text finds: four provinces of each, spread over the towns' order.
const char* const kTypedTowns[] = {"Valdemoro", "Valdemorillo", "Valdemora", "Valdepeñas", "Valdeolmos"};
constexpr int kTypedTownCount = int(std::size(kTypedTowns)) * 4;

const char* const kStreetFirst[] = {"Mayor",  "Real",    "San",     "Santa",  "Nueva",  "Alta",    "Baja",
                                    "Ancha",  "Larga",   "Camino",  "Ronda",  "Paseo",  "Cruz",    "Virgen",
                                    "Doctor", "General", "Pintor",  "Poeta",  "Río",    "Fuente",  "Huerta",
                                    "Molino", "Horno",   "Iglesia", "Mercado"};
const char* const kStreetSecond[] = {"Del Sol", "De La Paz", "María", "José",  "Antonio", "Isabel",  "Bernardo",
                                     "Marta",   "Luis",      "Pedro", "Juan",  "Ana",     "Teresa",  "Miguel",
                                     "Vicente", "Rosa",      "Carmen", "Pilar", "Jaime",  "Elena"};
constexpr int kStreetsPerTown = int(std::size(kStreetFirst) * std::size(kStreetSecond));
const char* const kStreetTypes[] = {"CL", "AV", "PZ", "PS"};

struct NamedTown {
    int cod;
    QString pob;
    QString pro;
    QString cp;
    QString age;
    double km;
};

// Town codes in the order fetched, by province; the typed towns at even steps among them.
QList<NamedTown> makeNamedTowns(int count)
{
    QList<NamedTown> out;
    out.reserve(count);
    const int step = count / kTypedTownCount;
    for (int i = 0; i < count; ++i) {
        NamedTown t;
        t.cod = i + 1;
        const int province = i * 52 / count + 1;
        t.pro = QStringLiteral("%1").arg(province, 2, 10, QLatin1Char('0'));
        t.cp = t.pro + QStringLiteral("%1").arg(i % 1000, 3, 10, QLatin1Char('0'));
        if (i % step == step / 2 && i / step < kTypedTownCount) {
            t.pob = QString::fromUtf8(kTypedTowns[i / step % std::size(kTypedTowns)]);
        } else {
            const quint32 h = quint32(i) * 2654435761u;
            t.pob = QString::fromUtf8(kTownFirst[h % std::size(kTownFirst)]) + u' '
                    + QString::fromUtf8(kTownSecond[h / 32 % std::size(kTownSecond)]);
        }
        t.age = QStringLiteral("%1").arg(i % 300 + 1, 6, 10, QLatin1Char('0'));
        t.km = (i % 500) / 10.0;
        out.append(t);
    }
    return out;
}

struct Street {
    int codPob;
    QString tipo;
    QString nom;
    int impar;
    QString cp;
    QString age;
};

// The streets of count / 500 towns, town after town as fetched, each town's in a mixed order.
QList<Street> makeStreets(int count)
{
    QList<Street> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int town = i / kStreetsPerTown;
        const int k = int(quint32(i % kStreetsPerTown) * 7919u % quint32(kStreetsPerTown));
        Street s;
        s.codPob = town * 8 + 1;
        s.nom = QString::fromUtf8(kStreetFirst[k / std::size(kStreetSecond)]) + u' '
                + QString::fromUtf8(kStreetSecond[k % std::size(kStreetSecond)]);
        s.tipo = QString::fromLatin1(kStreetTypes[k % std::size(kStreetTypes)]);
        s.impar = 1 + k % 7;
        s.cp = QStringLiteral("%1").arg(town % 52 + 1, 2, 10, QLatin1Char('0')) + QStringLiteral("%1").arg(k % 1000, 3, 10, QLatin1Char('0'));
        s.age = QStringLiteral("%1").arg(town % 300 + 1, 6, 10, QLatin1Char('0'));
        out.append(s);
    }
    return out;
}

// The two towns the streets are typed in, in turns: each street typed after the other town's.
int streetTown(int streets, int turn)
{
    const int towns = streets / kStreetsPerTown;
    return (towns / 2 + turn % 2) * 8 + 1;
}

// The towns and streets lookups with their columns, as the session holds them: the towns in the
// order fetched, the streets ordered by name as the street drop-down leaves them.
struct NameLookups {
    NameLookups(int towns, int streets)
    {
        pobla.setFields(dataset::FieldDefParser::parse(
            QStringLiteral("V_POB t60 K; V_COD_PRO t2 K; V_CP t5 K; V_COD_AGE t6; F_KM r; I_COD i")));
        pobla.setLogChanges(false);
        pobla.open();
        for (const NamedTown& t : makeNamedTowns(towns)) {
            pobla.append();
            pobla.setValue(0, t.pob);
            pobla.setValue(1, t.pro);
            pobla.setValue(2, t.cp);
            pobla.setValue(3, t.age);
            pobla.setValue(4, t.km);
            pobla.setValue(5, t.cod);
            pobla.post();
        }
        calles.setFields(dataset::FieldDefParser::parse(QStringLiteral(
            "I_COD_POB i K; V_TIPO_VIA t5 K; V_NOM_VIA t60 K; I_NUM_IMPAR_INF i K; V_LET_IMPAR_INF t3 K; "
            "I_NUM_IMPAR_SUP i K; V_LET_IMPAR_SUP t3 K; I_NUM_PAR_INF i K; V_LET_PAR_INF t3 K; I_NUM_PAR_SUP i K; "
            "V_LET_PAR_SUP t3 K; V_CP t5; V_COD_AGE t6")));
        calles.setLogChanges(false);
        calles.open();
        for (const Street& s : makeStreets(streets)) {
            calles.append();
            calles.setValue(0, s.codPob);
            calles.setValue(1, s.tipo);
            calles.setValue(2, s.nom);
            calles.setValue(3, s.impar);
            calles.setValue(5, s.impar + 98);
            calles.setValue(7, s.impar + 1);
            calles.setValue(9, s.impar + 99);
            calles.setValue(11, s.cp);
            calles.setValue(12, s.age);
            calles.post();
        }
        calles.setIndexFieldNames(QStringLiteral("V_NOM_VIA"));
    }
    MemTable pobla;
    MemTable calles;
    int turn = 0;
};

NameLookups& nameLookups(int towns)
{
    static std::map<int, std::unique_ptr<NameLookups>> made;
    std::unique_ptr<NameLookups>& d = made[towns];
    if (!d)
        d = std::make_unique<NameLookups>(towns, towns / 8 * 50);
    return *d;
}

// The street drop-down's narrowing to a town, as the street box does it when the town changed.
void narrowToTown(MemTable& calles, int codPob)
{
    const QString filtro = querytext::streetTownFilter(QString::number(codPob));
    if (calles.filter() == filtro && calles.isFiltered())
        return;
    const dataset::FrozenControls frozen(calles);
    calles.setFiltered(false);
    calles.setFilter(filtro);
    calles.setFiltered(true);
    calles.setIndexFieldNames(QStringLiteral("V_NOM_VIA"));
}

class SqliteNames {
public:
    explicit SqliteNames(int towns)
    {
        if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open SQLite");
        // NOCASE, as the drop-downs compare: the index orders and spans a prefix without letter case.
        exec("CREATE TABLE pobla (V_POB TEXT COLLATE NOCASE, V_COD_PRO TEXT, V_CP TEXT, V_COD_AGE TEXT, F_KM REAL, I_COD INTEGER)");
        exec("CREATE TABLE calles (I_COD_POB INTEGER, V_TIPO_VIA TEXT, V_NOM_VIA TEXT COLLATE NOCASE, I_NUM_IMPAR_INF INTEGER, "
             "V_LET_IMPAR_INF TEXT, I_NUM_IMPAR_SUP INTEGER, V_LET_IMPAR_SUP TEXT, I_NUM_PAR_INF INTEGER, V_LET_PAR_INF TEXT, "
             "I_NUM_PAR_SUP INTEGER, V_LET_PAR_SUP TEXT, V_CP TEXT, V_COD_AGE TEXT)");
        exec("BEGIN");
        sqlite3_stmt* town = prepare("INSERT INTO pobla VALUES (?, ?, ?, ?, ?, ?)");
        for (const NamedTown& t : makeNamedTowns(towns)) {
            bindText(town, 1, t.pob);
            bindText(town, 2, t.pro);
            bindText(town, 3, t.cp);
            bindText(town, 4, t.age);
            sqlite3_bind_double(town, 5, t.km);
            sqlite3_bind_int(town, 6, t.cod);
            sqlite3_step(town);
            sqlite3_reset(town);
        }
        sqlite3_finalize(town);
        sqlite3_stmt* street = prepare("INSERT INTO calles VALUES (?, ?, ?, ?, NULL, ?, NULL, ?, NULL, ?, NULL, ?, ?)");
        for (const Street& s : makeStreets(towns / 8 * 50)) {
            sqlite3_bind_int(street, 1, s.codPob);
            bindText(street, 2, s.tipo);
            bindText(street, 3, s.nom);
            sqlite3_bind_int(street, 4, s.impar);
            sqlite3_bind_int(street, 5, s.impar + 98);
            sqlite3_bind_int(street, 6, s.impar + 1);
            sqlite3_bind_int(street, 7, s.impar + 99);
            bindText(street, 8, s.cp);
            bindText(street, 9, s.age);
            sqlite3_step(street);
            sqlite3_reset(street);
        }
        sqlite3_finalize(street);
        exec("COMMIT");
        exec("CREATE INDEX pobla_pob ON pobla (V_POB, V_COD_PRO, V_CP)");
        exec("CREATE INDEX calles_via ON calles (I_COD_POB, V_NOM_VIA)");
        // The prefix as the range of the NOCASE index it spans: a bound LIKE pattern would have
        // SQLite prepare the statement again for each key.
        m_towns = prepare("SELECT I_COD FROM pobla WHERE V_POB >= ?1 AND V_POB < ?2");
        m_streets = prepare("SELECT V_TIPO_VIA, V_NOM_VIA FROM calles WHERE I_COD_POB = ?3 AND V_NOM_VIA >= ?1 AND V_NOM_VIA < ?2 "
                            "ORDER BY V_NOM_VIA");
        m_townCount = prepare("SELECT count(*) FROM pobla WHERE V_POB >= ?1 AND V_POB < ?2");
        requireIndexed(m_towns, "pobla_pob");
        requireIndexed(m_streets, "calles_via");
    }
    ~SqliteNames()
    {
        for (sqlite3_stmt* st : {m_towns, m_streets, m_townCount})
            sqlite3_finalize(st);
        sqlite3_close(m_db);
    }
    SqliteNames(const SqliteNames&) = delete;
    SqliteNames& operator=(const SqliteNames&) = delete;

    // The towns whose name begins with the text: the first by town code, none when there is none.
    int firstTown(const char* typed)
    {
        bindPrefix(m_towns, typed);
        int first = 0;
        while (sqlite3_step(m_towns) == SQLITE_ROW) {
            const int cod = sqlite3_column_int(m_towns, 0);
            if (first == 0 || cod < first)
                first = cod;
        }
        sqlite3_reset(m_towns);
        return first;
    }
    int townCount(const char* typed)
    {
        bindPrefix(m_townCount, typed);
        sqlite3_step(m_townCount);
        const int count = sqlite3_column_int(m_townCount, 0);
        sqlite3_reset(m_townCount);
        return count;
    }
    // The town's streets whose name begins with the text, in name order: how many, and the
    // first as "type name" when asked for.
    int streets(int codPob, const char* typed, QString* first = nullptr)
    {
        sqlite3_bind_int(m_streets, 3, codPob);
        bindPrefix(m_streets, typed);
        int rows = 0;
        while (sqlite3_step(m_streets) == SQLITE_ROW) {
            if (rows++ == 0 && first)
                *first = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_streets, 0))) + u' '
                         + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_streets, 1)));
        }
        sqlite3_reset(m_streets);
        return rows;
    }

private:
    void exec(const char* sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        return st;
    }
    static void bindText(sqlite3_stmt* st, int at, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(st, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    // The typed text (ASCII) and the text after every one it begins.
    static void bindPrefix(sqlite3_stmt* st, const char* typed)
    {
        QByteArray from(typed);
        QByteArray to = from;
        to.back() = char(to.back() + 1);
        sqlite3_bind_text(st, 1, from.constData(), int(from.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, to.constData(), int(to.size()), SQLITE_TRANSIENT);
    }
    // The query's plan searches the index (a range of it, not a scan) and sorts nothing.
    void requireIndexed(sqlite3_stmt* st, const char* index)
    {
        if (st == m_streets)
            sqlite3_bind_int(st, 3, 1);
        bindPrefix(st, "a");
        char* expanded = sqlite3_expanded_sql(st);
        const QByteArray sql = QByteArray("EXPLAIN QUERY PLAN ") + expanded;
        sqlite3_free(expanded);
        sqlite3_stmt* plan = prepare(sql.constData());
        QByteArray details;
        while (sqlite3_step(plan) == SQLITE_ROW)
            details += reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)) + QByteArray("; ");
        sqlite3_finalize(plan);
        sqlite3_reset(st);
        if (!details.contains(QByteArray("SEARCH")) || !details.contains(index) || details.contains("TEMP B-TREE"))
            throw std::runtime_error("SQLite does not search the index: " + details.toStdString());
    }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_towns = nullptr;
    sqlite3_stmt* m_streets = nullptr;
    sqlite3_stmt* m_townCount = nullptr;
};

SqliteNames& sqliteNames(int towns)
{
    static std::map<int, std::unique_ptr<SqliteNames>> made;
    std::unique_ptr<SqliteNames>& db = made[towns];
    if (!db)
        db = std::make_unique<SqliteNames>(towns);
    return *db;
}

// The town the drop-down's search finds for the typed text: its code, 0 for none.
int locatedTown(MemTable& pobla, const char* typed)
{
    if (!pobla.locate(QStringLiteral("V_POB"), core::Variant(QString::fromLatin1(typed)), kPartialNoCase))
        return 0;
    return pobla.value(5).toInt();
}

// The street the drop-down's search finds in the narrowed streets, as "type name"; empty for none.
QString locatedStreet(MemTable& calles, const char* typed)
{
    if (!calles.locate(QStringLiteral("V_NOM_VIA"), core::Variant(QString::fromLatin1(typed)), kPartialNoCase))
        return {};
    return calles.value(1).toString() + u' ' + calles.value(2).toString();
}

// Checked once for each size before either side runs: for every typed text the drop-down finds
// the town SQLite's rows give first, among as many towns of that prefix as SQLite steps; in both
// typing towns, it finds the first of the town's streets of that prefix that SQLite steps, among
// as many.
bool sameNameRows(int towns)
{
    static std::map<int, bool> checked;
    const auto known = checked.find(towns);
    if (known != checked.end())
        return known->second;
    NameLookups& d = nameLookups(towns);
    SqliteNames& db = sqliteNames(towns);
    bool same = true;
    for (const char* typed : kTownKeys) {
        same = same && db.firstTown(typed) != 0 && locatedTown(d.pobla, typed) == db.firstTown(typed);
        d.pobla.setFilterCaseInsensitive(true);
        d.pobla.setFilter(querytext::startsWith(QStringLiteral("V_POB"), QString::fromLatin1(typed)));
        d.pobla.setFiltered(true);
        same = same && d.pobla.recordCount() == db.townCount(typed);
        d.pobla.setFiltered(false);
        d.pobla.setFilter(QString());
        d.pobla.setFilterCaseInsensitive(false);
    }
    for (int turn = 0; turn < 2; ++turn) {
        const int town = streetTown(int(d.calles.recordCount()), turn);
        narrowToTown(d.calles, town);
        same = same && d.calles.recordCount() == kStreetsPerTown;
        for (const char* typed : kStreetKeys) {
            QString first;
            const int rows = db.streets(town, typed, &first);
            same = same && rows > 0 && locatedStreet(d.calles, typed) == first;
            int ours = 0;
            for (int p = d.calles.recNo() - 1; p < d.calles.recordCount()
                 && d.calles.valueAt(p, 2).toString().startsWith(QString::fromLatin1(typed), Qt::CaseInsensitive); ++p)
                ++ours;
            same = same && ours == rows;
        }
    }
    d.calles.setFiltered(false);
    d.calles.setFilter(QString());
    return checked[towns] = same;
}

// One iteration types the town's name from its fourth key to its ninth.
void BM_DropdownTownLocate(benchmark::State& state, int towns)
{
    if (!sameNameRows(towns)) {
        state.SkipWithError("the drop-down finds other towns than SQLite's query");
        return;
    }
    MemTable& pobla = nameLookups(towns).pobla;
    int found = 0;
    for (auto _ : state)
        for (const char* typed : kTownKeys)
            benchmark::DoNotOptimize(found = locatedTown(pobla, typed));
    state.counters["keys"] = double(std::size(kTownKeys));
}
BENCHMARK_CAPTURE(BM_DropdownTownLocate, 8k, 8000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DropdownTownLocate, 80k, 80000)->Unit(benchmark::kMicrosecond);

void BM_SqliteTownPrefix(benchmark::State& state, int towns)
{
    if (!sameNameRows(towns)) {
        state.SkipWithError("the drop-down finds other towns than SQLite's query");
        return;
    }
    SqliteNames& db = sqliteNames(towns);
    int found = 0;
    for (auto _ : state)
        for (const char* typed : kTownKeys)
            benchmark::DoNotOptimize(found = db.firstTown(typed));
    state.counters["keys"] = double(std::size(kTownKeys));
}
BENCHMARK_CAPTURE(BM_SqliteTownPrefix, 8k, 8000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SqliteTownPrefix, 80k, 80000)->Unit(benchmark::kMicrosecond);

// One iteration types a street's name in a town, the other town's street typed before: the
// streets narrowed to the town, then each key's search.
void BM_DropdownStreetLocate(benchmark::State& state, int towns)
{
    if (!sameNameRows(towns)) {
        state.SkipWithError("the drop-down finds other streets than SQLite's query");
        return;
    }
    NameLookups& d = nameLookups(towns);
    const int streets = towns / 8 * 50;
    QString found;
    for (auto _ : state) {
        narrowToTown(d.calles, streetTown(streets, ++d.turn));
        for (const char* typed : kStreetKeys)
            benchmark::DoNotOptimize(found = locatedStreet(d.calles, typed));
    }
    d.calles.setFiltered(false);
    d.calles.setFilter(QString());
    state.counters["keys"] = double(std::size(kStreetKeys));
}
BENCHMARK_CAPTURE(BM_DropdownStreetLocate, 50k, 8000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DropdownStreetLocate, 500k, 80000)->Unit(benchmark::kMicrosecond);

void BM_SqliteStreetPrefix(benchmark::State& state, int towns)
{
    if (!sameNameRows(towns)) {
        state.SkipWithError("the drop-down finds other streets than SQLite's query");
        return;
    }
    SqliteNames& db = sqliteNames(towns);
    const int streets = towns / 8 * 50;
    int turn = 0;
    int rows = 0;
    for (auto _ : state) {
        const int town = streetTown(streets, ++turn);
        for (const char* typed : kStreetKeys)
            benchmark::DoNotOptimize(rows = db.streets(town, typed));
    }
    state.counters["keys"] = double(std::size(kStreetKeys));
}
BENCHMARK_CAPTURE(BM_SqliteStreetPrefix, 50k, 8000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SqliteStreetPrefix, 500k, 80000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
