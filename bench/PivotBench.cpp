// The quantities pivot's build on the client: a pivot grid crossing 60,000 rows by two dimensions
// (rows: 300 origin branches, columns: 12 service types, the parcels summed) beside a plain
// grouping of the same rows in a hash map keyed by the pair, each summing the same rows read from
// the same memory table; and the pivot over 6,000 and 600,000 rows for how it grows. Before timing,
// every cell of the pivot is checked to be the hash map's sum of its pair, and the totals the same.
//   bench_pivot --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//       --benchmark_format=json > run.json
//   bench/ratios.py run.json
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/PivotField.h"
#include "platform/widgets/PivotGrid.h"

#include <QtCore/QHash>
#include <QtCore/QRandomGenerator>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

constexpr int kFilasPivot = 60000;

// Rows as the quantities pivot's tables bring them: two dimension texts (code and name) and a count.
std::unique_ptr<dataset::MemTable> tablaPivot(int filas)
{
    auto t = std::make_unique<dataset::MemTable>();
    t->setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD_AGE_ORI t70; V_COD_TIPO_SERV t70; I_BULTOS i")));
    t->setLogChanges(false);
    t->open();
    t->disableControls();
    QRandomGenerator rnd(7);
    for (int r = 0; r < filas; ++r) {
        t->append();
        t->setValue(0, QStringLiteral("%1 Agencia %1").arg(rnd.bounded(300), 6, 10, QChar(u'0')));
        t->setValue(1, QStringLiteral("%1 Servicio %1").arg(rnd.bounded(12), 2, 10, QChar(u'0')));
        t->setValue(2, int(rnd.bounded(1, 20)));
        t->post();
    }
    t->enableControls();
    t->first();
    return t;
}

dataset::MemTable& compartida(int filas)
{
    static std::map<int, std::unique_ptr<dataset::MemTable>> tablas;
    auto& t = tablas[filas];
    if (!t)
        t = tablaPivot(filas);
    return *t;
}

struct Pivot {
    Pivot()
    {
        grid.addField(QStringLiteral("V_FILAS"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("Filas"), widgets::PivotField::Area::Row, 0);
        grid.addField(QStringLiteral("V_COLUMNAS"), QStringLiteral("V_COD_TIPO_SERV"), QStringLiteral("Columnas"),
                      widgets::PivotField::Area::Column, 0);
        grid.addField(QStringLiteral("I_RESULT"), QStringLiteral("I_BULTOS"), QString(), widgets::PivotField::Area::Data, 0);
    }
    widgets::PivotGrid grid;
};

using Agrupacion = QHash<std::pair<QString, QString>, qint64>;

Agrupacion agrupa(const dataset::MemTable& t)
{
    Agrupacion sumas;
    for (int p = 0; p < t.recordCount(); ++p)
        sumas[{t.valueAt(p, 0).toString(), t.valueAt(p, 1).toString()}] += t.valueAt(p, 2).toInt64();
    return sumas;
}

// Every value cell of the pivot is the hash map's sum of its pair; the grand total is theirs.
void compruebaPivot(int filas)
{
    dataset::MemTable& t = compartida(filas);
    Pivot p;
    p.grid.setTable(&t);
    const Agrupacion sumas = agrupa(t);
    qint64 total = 0, celdas = 0;
    for (auto it = sumas.cbegin(); it != sumas.cend(); ++it)
        total += it.value();
    for (int r = 0; r < p.grid.rowCount(); ++r) {
        for (int c = 0; c < p.grid.columnCount(); ++c) {
            const QList<core::Variant> fila = p.grid.rowPath(r), columna = p.grid.columnPath(c);
            const core::Variant v = p.grid.cellValue(r, c);
            if (fila.isEmpty() && columna.isEmpty()) {
                if (v.toInt64() != total)
                    throw std::runtime_error("the pivot's grand total is not the hash map's");
                continue;
            }
            if (fila.isEmpty() || columna.isEmpty() || v.isEmpty())
                continue;
            ++celdas;
            if (sumas.value({fila.first().toString(), columna.first().toString()}) != v.toInt64())
                throw std::runtime_error("a cell of the pivot is not the hash map's sum");
        }
    }
    if (celdas != sumas.size())
        throw std::runtime_error("the pivot shows another number of cells than the hash map holds");
}

void BM_PivotDosDimensiones(benchmark::State& state)
{
    const int filas = int(state.range(0));
    dataset::MemTable& t = compartida(filas);
    for (auto _ : state) {
        Pivot p;
        p.grid.setTable(&t);
        benchmark::DoNotOptimize(p.grid.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * filas);
}
BENCHMARK(BM_PivotDosDimensiones)->Arg(6000)->Arg(kFilasPivot)->Arg(600000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HashDosDimensiones(benchmark::State& state)
{
    const int filas = int(state.range(0));
    dataset::MemTable& t = compartida(filas);
    for (auto _ : state)
        benchmark::DoNotOptimize(agrupa(t).size());
    state.SetItemsProcessed(state.iterations() * filas);
}
BENCHMARK(BM_HashDosDimensiones)->Arg(kFilasPivot)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const int filas : {6000, kFilasPivot})
        compruebaPivot(filas);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
