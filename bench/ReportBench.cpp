// A grouped report of 2,000 shipments (20 agencies, a barcode a row) prepared and written to PDF.
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

// The table is filled through append, setValue and post for each row, and the caller owns it.
std::unique_ptr<dataset::MemTable> makeRows(int count)
{
    auto table = std::make_unique<dataset::MemTable>();
    table->setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD_AGE t6; V_ALBARAN t20; F_IMPORTE r")));
    table->open();
    for (int i = 0; i < count; ++i) {
        table->append();
        // Multiplying before dividing splits the rows into 20 contiguous, equal runs: with 2,000
        // rows, 0 to 99 get 000001 and row 1999 gets 1999 * 20 / 2000 + 1 = 20, so 000020.
        table->setValue(QStringLiteral("V_COD_AGE"), QStringLiteral("%1").arg(i * 20 / count + 1, 6, 10, QLatin1Char('0')));
        table->setValue(QStringLiteral("V_ALBARAN"), QStringLiteral("ALB%1").arg(i, 7, 10, QLatin1Char('0')));
        table->setValue(QStringLiteral("F_IMPORTE"), 1.25 * (i % 97));
        table->post();
    }
    return table;
}

QByteArray groupedTemplate()
{
    QFile file(QStringLiteral(VELDA_SOURCE_DIR "/tests/platform/reporting/EnviosAgrupados.fr3"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the template");
    return file.readAll();
}

void prepareAndExport(benchmark::State& state, bool pdf)
{
    // Declared before the report, which is given only a raw pointer to it, so the table is
    // destroyed after the report.
    auto table = makeRows(2000);
    reporting::Report report;
    report.loadTemplate(groupedTemplate());
    report.addDataSet(QStringLiteral("frxdsEnvios"), table.get());
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        report.prepare();
        // Each iteration overwrites the same file, and the temporary directory goes with its
        // contents when the function returns.
        if (pdf)
            report.exportPdf(dir.filePath(QStringLiteral("bench.pdf")));
        pages = report.preparedPages().pageCount();
    }
    // For the rate below, 40 pages over 10 iterations in 0.8 s make 500 pages a second, inverted
    // to 0.002 s a page.
    state.counters["pages"] = pages;
    // Seconds a page, shown with an SI prefix (1.9m is 1.9 ms).
    state.counters["s_per_page"] =
        benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_GroupedReportPrepare(benchmark::State& state)
{
    prepareAndExport(state, false);
}

// Preparation is timed here too, so the export alone is the difference from the other benchmark.
void BM_GroupedReportPdf(benchmark::State& state)
{
    prepareAndExport(state, true);
}

} // namespace

BENCHMARK(BM_GroupedReportPrepare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupedReportPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Set before the application is constructed, because Qt picks its platform plugin there; no
    // display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
