// The grid on 60,000 rows by 40 columns against plain Qt views over QStandardItemModels holding the
// same data, in the same run, each step from the same starting point on both sides:
//   open, data built   the grid's memory table / the plain model's items built, the view shown;
//   open               the same from data already built;
//   filter             a "starts with MA" condition on V_POB: the grid's filter row / a
//                      QSortFilterProxyModel on the plain model (the view detached while the
//                      filter changes; kept attached in a second peer);
//   group              by V_COD_AGE with every group expanded: the grid's grouping / a QTreeView
//                      over a grouped QStandardItemModel built from the same rows beforehand (the
//                      grid groups rows it already holds); the grid's grouping also over 600,000
//                      rows, for how it grows;
//   scroll             every page of the table, top to bottom, at the same row height and size.
// The plain views are set up as a Qt developer sets up a large table: no row header (the grid has
// none), fixed row heights, the grid's row height and column width. Runs on the offscreen platform.
// Each step is timed by hand (manual time), one iteration a repetition; the closing table (on
// stderr) gives the medians of the repetitions. On a machine shared with other work, interleave
// the repetitions of both sides so that a busy spell falls on both:
//
//     bench_widgets --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//                   --benchmark_format=json > run.json
//     bench/ratios.py run.json
#include "bench/BenchFields.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridHeader.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QSortFilterProxyModel>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 60000;
constexpr int kLargeRows = 600000;
constexpr int kColumns = 40;
const QSize kViewSize(1200, 800);

using bench::benchFields;
using bench::kTowns;

// Row-major cell values, as each side takes them.
struct Data {
    QList<dataset::Field> fields;
    std::vector<std::vector<core::Variant>> rows;
    int startingWithMa = 0; // rows whose V_POB starts with "MA"
};

std::vector<core::Variant> makeRow(QRandomGenerator& rnd)
{
    std::vector<core::Variant> row;
    row.reserve(kColumns);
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
    return row;
}

const Data& data()
{
    static const Data d = [] {
        Data out;
        out.fields = benchFields();
        QRandomGenerator rnd(42);
        out.rows.resize(kRows);
        for (int r = 0; r < kRows; ++r) {
            out.rows[size_t(r)] = makeRow(rnd);
            if (out.rows[size_t(r)][2].toString().startsWith(QStringLiteral("MA")))
                ++out.startingWithMa;
        }
        return out;
    }();
    return d;
}

// --- the grid's side ---

void appendRow(dataset::MemTable& t, const std::vector<core::Variant>& row)
{
    t.append();
    for (int f = 0; f < int(row.size()); ++f)
        t.setValue(f, row[size_t(f)]);
    t.post();
}

std::unique_ptr<dataset::MemTable> makeTable(int rows)
{
    auto t = std::make_unique<dataset::MemTable>();
    t->setFields(benchFields());
    t->setLogChanges(false);
    t->open();
    t->disableControls();
    if (rows == kRows) {
        for (const auto& row : data().rows)
            appendRow(*t, row);
    } else {
        // Row by row from the same generator: the values of all the rows are never held at once.
        QRandomGenerator rnd(42);
        for (int r = 0; r < rows; ++r)
            appendRow(*t, makeRow(rnd));
    }
    t->enableControls();
    t->first();
    return t;
}

dataset::MemTable& sharedTable()
{
    static const std::unique_ptr<dataset::MemTable> t = makeTable(kRows);
    return *t;
}

dataset::MemTable& largeTable()
{
    static const std::unique_ptr<dataset::MemTable> t = makeTable(kLargeRows);
    return *t;
}

void settle(QWidget& w)
{
    w.repaint();
    QApplication::processEvents();
}

std::unique_ptr<widgets::GridTableView> openGrid(dataset::MemTable& table)
{
    auto view = std::make_unique<widgets::GridTableView>();
    view->setObjectName(QStringLiteral("grdBench"));
    view->resize(kViewSize);
    view->beginUpdate();
    view->setTable(&table);
    view->createColumnsFromFields();
    view->endUpdate();
    view->setFilterRowVisible(true);
    view->show();
    settle(*view);
    return view;
}

// The row height and column width the grid shows by itself.
struct Geometry {
    int rowHeight = 0;
    int columnWidth = 0;
};

const Geometry& gridGeometry()
{
    static const Geometry g = [] {
        const auto view = openGrid(sharedTable());
        Geometry out;
        out.rowHeight = view->site()->visualRect(view->model()->index(0, 0)).height();
        out.columnWidth = view->header()->defaultSectionSize();
        return out;
    }();
    return g;
}

// --- the plain side ---

QStandardItem* itemOf(const core::Variant& value)
{
    auto* item = new QStandardItem;
    item->setData(value.toQVariant(), Qt::DisplayRole);
    return item;
}

std::unique_ptr<QStandardItemModel> makeModel()
{
    const Data& d = data();
    auto model = std::make_unique<QStandardItemModel>(kRows, kColumns);
    for (int c = 0; c < kColumns; ++c)
        model->setHorizontalHeaderItem(c, new QStandardItem(d.fields[c].name()));
    for (int r = 0; r < kRows; ++r) {
        const auto& row = d.rows[size_t(r)];
        for (int c = 0; c < kColumns; ++c)
            model->setItem(r, c, itemOf(row[size_t(c)]));
    }
    return model;
}

QStandardItemModel& sharedModel()
{
    static const std::unique_ptr<QStandardItemModel> m = makeModel();
    return *m;
}

// A table view as a Qt developer sets one up for many rows, shown through a filter proxy.
struct PlainTable {
    QSortFilterProxyModel proxy;
    QTableView view;
};

std::unique_ptr<PlainTable> openPlain(QStandardItemModel& model)
{
    const Geometry& g = gridGeometry();
    auto p = std::make_unique<PlainTable>();
    p->proxy.setSourceModel(&model);
    p->proxy.setFilterKeyColumn(2);
    QHeaderView* rows = p->view.verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(g.rowHeight);
    rows->setDefaultSectionSize(g.rowHeight);
    p->view.horizontalHeader()->setDefaultSectionSize(g.columnWidth);
    p->view.setModel(&p->proxy);
    p->view.resize(kViewSize);
    p->view.show();
    settle(p->view);
    return p;
}

// The rows of the data grouped by the first column, groups in ascending order, rows in data order
// within a group: one spanned group row holding its rows, expanded. The model is built before the
// timing (the grid's peer groups rows it already holds, as the grid does); the view over it is
// what is timed.
struct PlainTree {
    QStandardItemModel model;
    QTreeView view;
};

std::unique_ptr<PlainTree> groupedTreeModel()
{
    const Data& d = data();
    auto t = std::make_unique<PlainTree>();
    std::map<QString, std::vector<int>> groups;
    for (int r = 0; r < kRows; ++r)
        groups[d.rows[size_t(r)][0].toString()].push_back(r);
    t->model.setColumnCount(kColumns);
    for (int c = 0; c < kColumns; ++c)
        t->model.setHorizontalHeaderItem(c, new QStandardItem(d.fields[c].name()));
    for (const auto& [key, rows] : groups) {
        auto* group = new QStandardItem(QStringLiteral("V_COD_AGE : ") + key);
        for (int r : rows) {
            QList<QStandardItem*> cells;
            cells.reserve(kColumns);
            for (const core::Variant& v : d.rows[size_t(r)])
                cells.append(itemOf(v));
            group->appendRow(cells);
        }
        t->model.appendRow(group);
    }
    return t;
}

void showGroupedTree(PlainTree& t)
{
    const Geometry& g = gridGeometry();
    t.view.setUniformRowHeights(true);
    t.view.header()->setDefaultSectionSize(g.columnWidth);
    t.view.setModel(&t.model);
    t.view.header()->hideSection(0);
    for (int i = 0; i < t.model.rowCount(); ++i)
        t.view.setFirstColumnSpanned(i, QModelIndex(), true);
    t.view.expandAll();
    t.view.resize(kViewSize);
    t.view.show();
    settle(t.view);
}

// --- timing ---

std::map<std::string, std::vector<double>> g_runs; // step -> seconds of each repetition

void finish(benchmark::State& state, const char* step, double seconds)
{
    state.SetIterationTime(seconds);
    g_runs[step].push_back(seconds);
}

template <typename F>
double timed(F&& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

// Pages through the whole view from the top, each page painted before the next.
struct ScrollRun {
    double seconds = 0;
    int pages = 0;
    int rowsPerPage = 0;
    int columnsShown = 0;
};

ScrollRun scrollEveryPage(QAbstractItemView& view, int rowHeight)
{
    QScrollBar* bar = view.verticalScrollBar();
    bar->setValue(0);
    settle(view);
    ScrollRun run;
    run.rowsPerPage = view.viewport()->height() / rowHeight;
    for (int c = 0; c < kColumns; ++c) {
        const QModelIndex i = view.model()->index(0, c);
        const QRect r = view.visualRect(i);
        if (r.isValid() && r.right() >= 0 && r.left() < view.viewport()->width())
            ++run.columnsShown;
    }
    run.seconds = timed([&] {
        while (bar->value() < bar->maximum()) {
            bar->setValue(std::min(bar->maximum(), bar->value() + bar->pageStep()));
            view.viewport()->repaint();
            ++run.pages;
        }
    });
    return run;
}

void reportScroll(benchmark::State& state, const char* step, const ScrollRun& run)
{
    state.counters["pages"] = run.pages;
    state.counters["rows_per_page"] = run.rowsPerPage;
    state.counters["columns"] = run.columnsShown;
    state.counters["ms_per_page"] = run.pages > 0 ? run.seconds * 1e3 / run.pages : 0;
    finish(state, step, run.seconds);
}

// --- the steps ---

void BM_GridOpenBuilt(benchmark::State& state)
{
    gridGeometry();
    for (auto _ : state) {
        std::unique_ptr<dataset::MemTable> table;
        std::unique_ptr<widgets::GridTableView> view;
        const double s = timed([&] {
            table = makeTable(kRows);
            view = openGrid(*table);
        });
        finish(state, "grid.open_built", s);
        view.reset();
    }
}

void BM_PlainOpenBuilt(benchmark::State& state)
{
    gridGeometry();
    for (auto _ : state) {
        std::unique_ptr<QStandardItemModel> model;
        std::unique_ptr<PlainTable> plain;
        const double s = timed([&] {
            model = makeModel();
            plain = openPlain(*model);
        });
        finish(state, "plain.open_built", s);
        plain.reset();
    }
}

void BM_GridOpen(benchmark::State& state)
{
    dataset::MemTable& table = sharedTable();
    gridGeometry();
    for (auto _ : state) {
        std::unique_ptr<widgets::GridTableView> view;
        finish(state, "grid.open", timed([&] { view = openGrid(table); }));
    }
}

void BM_PlainOpen(benchmark::State& state)
{
    QStandardItemModel& model = sharedModel();
    gridGeometry();
    for (auto _ : state) {
        std::unique_ptr<PlainTable> plain;
        finish(state, "plain.open", timed([&] { plain = openPlain(model); }));
    }
}

void BM_GridFilter(benchmark::State& state)
{
    dataset::MemTable& table = sharedTable();
    for (auto _ : state) {
        const auto view = openGrid(table);
        const double s = timed([&] {
            view->setColumnFilter(view->columnByField(QStringLiteral("V_POB")), dataset::GridFilterCondition::Operator::Like,
                                  QStringLiteral("MA%"));
            settle(*view);
        });
        if (view->rowCount() != data().startingWithMa)
            state.SkipWithError("the grid's filter kept other rows");
        finish(state, "grid.filter", s);
    }
}

// A table view reacts to each range of rows the proxy removes, which costs it far more than the
// filter itself: for a change of the whole filter a Qt developer takes the view off the proxy and
// puts it back, as a reset would. The view kept on the proxy is measured beside it.
void plainFilter(benchmark::State& state, const char* step, bool detached)
{
    QStandardItemModel& model = sharedModel();
    for (auto _ : state) {
        const auto plain = openPlain(model);
        const double s = timed([&] {
            if (detached)
                plain->view.setModel(nullptr);
            plain->proxy.setFilterRegularExpression(QRegularExpression(QStringLiteral("^MA")));
            if (detached)
                plain->view.setModel(&plain->proxy);
            settle(plain->view);
        });
        if (plain->proxy.rowCount() != data().startingWithMa)
            state.SkipWithError("the proxy's filter kept other rows");
        finish(state, step, s);
    }
}

void BM_PlainFilter(benchmark::State& state)
{
    plainFilter(state, "plain.filter", true);
}

void BM_PlainFilterAttached(benchmark::State& state)
{
    plainFilter(state, "plain.filter_attached", false);
}

void gridGroup(benchmark::State& state, dataset::MemTable& table, const char* step)
{
    for (auto _ : state) {
        const auto view = openGrid(table);
        const double s = timed([&] {
            view->groupBy(view->columnByField(QStringLiteral("V_COD_AGE")));
            view->expandAll();
            settle(*view);
        });
        state.counters["groups"] = double(view->model()->topGroups().size());
        finish(state, step, s);
    }
}

void BM_GridGroup(benchmark::State& state)
{
    gridGroup(state, sharedTable(), "grid.group");
}

void BM_GridGroup600k(benchmark::State& state)
{
    gridGroup(state, largeTable(), "grid.group600k");
}

void BM_TreeGroup(benchmark::State& state)
{
    QStandardItemModel& model = sharedModel();
    for (auto _ : state) {
        auto plain = openPlain(model);
        std::unique_ptr<PlainTree> tree = groupedTreeModel();
        const double s = timed([&] {
            showGroupedTree(*tree);
            plain->view.hide();
        });
        state.counters["groups"] = tree->model.rowCount();
        finish(state, "plain.group", s);
    }
}

void BM_GridScroll(benchmark::State& state)
{
    dataset::MemTable& table = sharedTable();
    const Geometry& g = gridGeometry();
    for (auto _ : state) {
        const auto view = openGrid(table);
        reportScroll(state, "grid.scroll", scrollEveryPage(*view->site(), g.rowHeight));
    }
}

void BM_PlainScroll(benchmark::State& state)
{
    QStandardItemModel& model = sharedModel();
    const Geometry& g = gridGeometry();
    for (auto _ : state) {
        const auto plain = openPlain(model);
        // The same viewport as the grid's, whose header is taller by its filter row.
        const auto grid = openGrid(sharedTable());
        const QSize gridPort = grid->site()->viewport()->size();
        const QSize port = plain->view.viewport()->size();
        plain->view.resize(plain->view.size() + (gridPort - port));
        settle(plain->view);
        if (plain->view.verticalHeader()->sectionSize(0) != g.rowHeight)
            state.SkipWithError("the plain view's rows are not as high as the grid's");
        reportScroll(state, "plain.scroll", scrollEveryPage(plain->view, g.rowHeight));
    }
}

#define VELDA_GRID_STEP(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime()
VELDA_GRID_STEP(BM_GridOpenBuilt);
VELDA_GRID_STEP(BM_PlainOpenBuilt);
VELDA_GRID_STEP(BM_GridOpen);
VELDA_GRID_STEP(BM_PlainOpen);
VELDA_GRID_STEP(BM_GridFilter);
VELDA_GRID_STEP(BM_PlainFilter);
VELDA_GRID_STEP(BM_PlainFilterAttached);
VELDA_GRID_STEP(BM_GridGroup);
VELDA_GRID_STEP(BM_GridGroup600k);
VELDA_GRID_STEP(BM_TreeGroup);
VELDA_GRID_STEP(BM_GridScroll);
VELDA_GRID_STEP(BM_PlainScroll);

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fprintf(stderr, "\ngrid / plain time ratios, medians of the repetitions (below 1: the grid is faster)\n");
    for (const char* step : {"open_built", "open", "filter", "filter_attached", "group", "scroll"}) {
        const auto g = g_runs.find(std::string("grid.") + (std::strcmp(step, "filter_attached") == 0 ? "filter" : step));
        const auto p = g_runs.find(std::string("plain.") + step);
        if (g == g_runs.end() || p == g_runs.end())
            continue;
        const double gm = median(g->second), pm = median(p->second);
        std::fprintf(stderr, "  %-10s grid %10.2f ms  plain %10.2f ms  ratio %6.2f\n", step, gm * 1e3, pm * 1e3,
                     pm > 0 ? gm / pm : 0.0);
    }
    return 0;
}
