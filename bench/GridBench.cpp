// The grid on 60,000 rows by 40 columns against a plain QTableView over a QStandardItemModel with
// the same data, in the same run: open, a filter-row condition, grouping by a column (groups
// expanded), scrolling to the end. Runs on the offscreen platform.
#include "bench/BenchFields.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QSortFilterProxyModel>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kRows = 60000;

using bench::benchFields;
using bench::kTowns;

// Row-major cell values, as each side takes them.
struct Data {
    QList<dataset::Field> fields;
    std::vector<std::vector<core::Variant>> rows;
};

const Data& data()
{
    static const Data d = [] {
        Data out;
        out.fields = benchFields();
        QRandomGenerator rnd(42);
        out.rows.resize(kRows);
        for (int r = 0; r < kRows; ++r) {
            std::vector<core::Variant>& row = out.rows[size_t(r)];
            row.reserve(40);
            row.emplace_back(QStringLiteral("%1").arg(rnd.bounded(500), 6, 10, QLatin1Char('0')));
            row.emplace_back(QStringLiteral("%1").arg(rnd.bounded(52000), 5, 10, QLatin1Char('0')));
            row.emplace_back(QString::fromLatin1(kTowns[rnd.bounded(16)]) + QStringLiteral(" %1").arg(rnd.bounded(100)));
            row.emplace_back(QStringLiteral("CLIENTE %1").arg(rnd.bounded(100000)));
            row.emplace_back(QStringLiteral("CALLE %1, %2").arg(rnd.bounded(3000)).arg(rnd.bounded(200)));
            for (int i = 5; i < 20; ++i)
                row.emplace_back(QStringLiteral("T%1-%2").arg(i).arg(rnd.bounded(1000)));
            for (int i = 0; i < 8; ++i)
                row.emplace_back(int(rnd.bounded(10000)));
            row.emplace_back(qint64(rnd.bounded(1000000)));
            for (int i = 0; i < 4; ++i)
                row.emplace_back(rnd.bounded(100000) / 100.0);
            for (int i = 0; i < 4; ++i)
                row.emplace_back(core::DateTime(45000 + rnd.bounded(700) + rnd.bounded(86400) / 86400.0));
            for (int i = 0; i < 3; ++i)
                row.emplace_back(rnd.bounded(2) == 1);
        }
        return out;
    }();
    return d;
}

std::unique_ptr<dataset::MemTable> makeTable()
{
    const Data& d = data();
    auto t = std::make_unique<dataset::MemTable>();
    t->setFields(d.fields);
    t->setLogChanges(false);
    t->open();
    t->disableControls();
    for (const auto& row : d.rows) {
        t->append();
        for (int f = 0; f < int(row.size()); ++f)
            t->setValue(f, row[size_t(f)]);
        t->post();
    }
    t->enableControls();
    t->first();
    return t;
}

dataset::MemTable& sharedTable()
{
    static const std::unique_ptr<dataset::MemTable> t = makeTable();
    return *t;
}

void settle(QWidget& w)
{
    w.repaint();
    QApplication::processEvents();
}

std::map<std::string, double> g_seconds; // step -> seconds per iteration, both sides

void record(const std::string& name, double seconds)
{
    g_seconds[name] = seconds;
}

struct Steps {
    double open = 0, filter = 0, group = 0, scroll = 0;
};

Steps runGrid()
{
    Steps s;
    dataset::MemTable& t = sharedTable();
    QElapsedTimer timer;
    timer.start();
    widgets::GridTableView view;
    view.setObjectName(QStringLiteral("grdBench"));
    view.resize(1200, 800);
    view.beginUpdate();
    view.setTable(&t);
    view.createColumnsFromFields();
    view.endUpdate();
    view.setFilterRowVisible(true);
    view.show();
    settle(view);
    s.open = timer.nsecsElapsed() / 1e9;

    timer.restart();
    view.setColumnFilter(view.columnByField(QStringLiteral("V_POB")), dataset::GridFilterCondition::Operator::Like,
                         QStringLiteral("MA%"));
    settle(view);
    s.filter = timer.nsecsElapsed() / 1e9;

    timer.restart();
    view.groupBy(view.columnByField(QStringLiteral("V_COD_AGE")));
    view.expandAll();
    settle(view);
    s.group = timer.nsecsElapsed() / 1e9;

    timer.restart();
    view.scrollToEnd();
    settle(view);
    s.scroll = timer.nsecsElapsed() / 1e9;
    benchmark::DoNotOptimize(view.rowCount());
    return s;
}

Steps runPlain()
{
    Steps s;
    const Data& d = data();
    QElapsedTimer timer;
    timer.start();
    QStandardItemModel model(kRows, 40);
    for (int c = 0; c < 40; ++c)
        model.setHorizontalHeaderItem(c, new QStandardItem(d.fields[c].name()));
    for (int r = 0; r < kRows; ++r) {
        const auto& row = d.rows[size_t(r)];
        for (int c = 0; c < 40; ++c) {
            auto* item = new QStandardItem;
            item->setData(row[size_t(c)].toQVariant(), Qt::DisplayRole);
            model.setItem(r, c, item);
        }
    }
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    QTableView view;
    view.setModel(&proxy);
    view.resize(1200, 800);
    view.show();
    settle(view);
    s.open = timer.nsecsElapsed() / 1e9;

    timer.restart();
    proxy.setFilterKeyColumn(2);
    proxy.setFilterRegularExpression(QRegularExpression(QStringLiteral("^MA")));
    settle(view);
    s.filter = timer.nsecsElapsed() / 1e9;

    // The plain view cannot group: sorting by the column stands in for it.
    timer.restart();
    proxy.sort(0);
    settle(view);
    s.group = timer.nsecsElapsed() / 1e9;

    timer.restart();
    view.scrollToBottom();
    settle(view);
    s.scroll = timer.nsecsElapsed() / 1e9;
    benchmark::DoNotOptimize(proxy.rowCount());
    return s;
}

void report(benchmark::State& state, const char* side, const Steps& total, int iterations)
{
    const double n = iterations;
    state.counters["open_ms"] = total.open / n * 1e3;
    state.counters["filter_ms"] = total.filter / n * 1e3;
    state.counters["group_ms"] = total.group / n * 1e3;
    state.counters["scroll_ms"] = total.scroll / n * 1e3;
    const std::string s(side);
    record(s + ".open", total.open / n);
    record(s + ".filter", total.filter / n);
    record(s + ".group", total.group / n);
    record(s + ".scroll", total.scroll / n);
    record(s + ".total", (total.open + total.filter + total.group + total.scroll) / n);
}

template <Steps (*Run)()>
void runSide(benchmark::State& state, const char* side)
{
    sharedTable();
    Steps total;
    int iterations = 0;
    for (auto _ : state) {
        const Steps s = Run();
        total.open += s.open;
        total.filter += s.filter;
        total.group += s.group;
        total.scroll += s.scroll;
        ++iterations;
    }
    report(state, side, total, iterations);
}

void BM_Grid(benchmark::State& state)
{
    runSide<runGrid>(state, "grid");
}

void BM_PlainTableView(benchmark::State& state)
{
    runSide<runPlain>(state, "plain");
}

void BM_LoadMemTable(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(makeTable());
}

BENCHMARK(BM_Grid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainTableView)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadMemTable)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nplain / grid time ratios (above 1: the grid is faster)\n");
    for (const char* step : {"open", "filter", "group", "scroll", "total"}) {
        const auto g = g_seconds.find(std::string("grid.") + step);
        const auto p = g_seconds.find(std::string("plain.") + step);
        if (g != g_seconds.end() && p != g_seconds.end() && g->second > 0)
            std::printf("  %-7s grid %9.2f ms  plain %9.2f ms  ratio %7.2f\n", step, g->second * 1e3, p->second * 1e3,
                        p->second / g->second);
    }
    return 0;
}
