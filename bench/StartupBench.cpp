// The login's road against the demo server on loopback, from the press of the login's OK to the
// main window ready: the login call, the post-login set-up (server list, variables, the cached
// tables' refresh, user configuration, menus by profile, status panels, bulletin board), the
// window's profile and local settings, and the events that set-up posted (layouts, the first
// paint) handled. The main window, the client data module and the login window are made before
// the press, outside the timing. With a cold cache every run starts on an empty working folder, so
// every cached table comes whole from the server; with a warm one the folder keeps the cache of
// the previous run, so only the row versions are compared. Each run closes its window (logging
// out) outside the timing. Counters: the UI thread's CPU and the server's CPU over the road, in ms,
// and the server calls it made.
//   bench_startup --benchmark_repetitions=5

#include "bench/BenchServer.h"
#include "data/TfClientDataModule.h"
#include "base/AppCom.h"
#include "base/gorbSistema.h"
#include "framework/forms/appFicherosLocales.h"
#include "service/RegistraClasesServicio.h"
#include "session/FinProceso.h"
#include "session/TfLogin.h"
#include "session/TfMainClient.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

testsupport::VeldaServer* g_server = nullptr;

// What one road took.
struct Medida {
    double segundos = 0;
    double cpuCliente = 0;
    double cpuServidor = 0;
    qsizetype llamadas = 0;
};

// One start-up in the folder, timed from the login's press to the main window ready and idle, its
// closing after; throws when the session did not come up.
Medida arranca()
{
    const QString host = g_server->baseUrl();
    QElapsedTimer reloj;
    Medida medida;
    TfMainClient::setAlCrearLogin([host, &reloj, &medida](TfLogin& w) {
        QTimer::singleShot(0, &w, [&w, host, &reloj, &medida] {
            w.edHost->setText(host);
            w.edUsuario->setText(u"DEMO"_s);
            w.edPassword->setText(u"demo"_s);
            g_server->clearCallLog();
            medida.cpuServidor = bench::processCpuSeconds(g_server->processId());
            medida.cpuCliente = bench::threadCpuSeconds();
            reloj.start();
            w.bOkClick();
        });
    });
    MessageBoxRecorder boxes(QMessageBox::Yes);
    auto modulo = std::make_unique<TfClientDataModule>();
    std::unique_ptr<TfMainClient> w(TfFormBase::Nuevo<TfMainClient>());
    w->show();
    const bool listo = QTest::qWaitFor([&] { return w->BuscaConfUsuario(); }, 60000);
    // Idle: what the set-up posted has run once a zero timer fires.
    QEventLoop ocioso;
    QTimer::singleShot(0, &ocioso, &QEventLoop::quit);
    ocioso.exec();
    medida.segundos = double(reloj.nsecsElapsed()) * 1e-9;
    medida.cpuCliente = bench::threadCpuSeconds() - medida.cpuCliente;
    medida.cpuServidor = bench::processCpuSeconds(g_server->processId()) - medida.cpuServidor;
    medida.llamadas = g_server->callLog().size();
    if (!listo || !boxes.texts().isEmpty())
        throw std::runtime_error("the session did not start: " + boxes.texts().join(u'|').toStdString());
    w->close();
    w.reset();
    modulo.reset();
    LiberaSesionUnica();
    return medida;
}

void anota(benchmark::State& state, const Medida& medida, Medida& suma)
{
    state.SetIterationTime(medida.segundos);
    suma.cpuCliente += medida.cpuCliente;
    suma.cpuServidor += medida.cpuServidor;
    suma.llamadas = medida.llamadas;
}

void cuenta(benchmark::State& state, const Medida& suma)
{
    const double n = double(state.iterations());
    state.counters["client_cpu_ms"] = suma.cpuCliente * 1e3 / n;
    state.counters["server_cpu_ms"] = suma.cpuServidor * 1e3 / n;
    state.counters["calls"] = double(suma.llamadas);
}

void BM_StartupColdCache(benchmark::State& state)
{
    std::unique_ptr<testsupport::TempDir> folder;
    Medida suma;
    for (auto _ : state) {
        folder = std::make_unique<testsupport::TempDir>();
        setDirectorioAplicacion(folder->path());
        anota(state, arranca(), suma);
    }
    cuenta(state, suma);
}
BENCHMARK(BM_StartupColdCache)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

void BM_StartupWarmCache(benchmark::State& state)
{
    testsupport::TempDir folder;
    setDirectorioAplicacion(folder.path());
    arranca();
    Medida suma;
    for (auto _ : state)
        anota(state, arranca(), suma);
    cuenta(state, suma);
}
BENCHMARK(BM_StartupWarmCache)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegistraClasesServicio();
    RegistraExcepciones();
    setFinProceso([](int code) { throw std::runtime_error("the process would end with " + std::to_string(code)); });
    testsupport::VeldaServer::Options options;
    options.demo = true;
    options.arguments = {u"--demo-lookups"_s};
    options.timeLimitSeconds = 600;
    testsupport::VeldaServer server(options);
    g_server = &server;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_server = nullptr;
    DesregistraClasesServicio();
    return 0;
}
