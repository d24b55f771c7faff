// Start-up of the client to its working main window against the demo server on loopback: the
// main window and the client data module made, the login pressed, the post-login set-up run
// (server list, variables, the cached tables' refresh, user configuration), up to the moment the
// session is ready. The splash's fixed second is left out. With a cold cache every run starts on
// an empty working folder, so every cached table comes whole from the server; with a warm one the
// folder keeps the cache of the previous run, so only the row versions are compared. Each run
// closes its window (logging out) outside the timing.
//   bench_startup --benchmark_repetitions=5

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

// One start-up in the folder, its closing outside the timing of the state when there is one;
// throws when the session did not come up.
void arranca(benchmark::State* state)
{
    const QString host = g_server->baseUrl();
    TfMainClient::setAlCrearLogin([host](TfLogin& w) {
        QTimer::singleShot(0, &w, [&w, host] {
            w.edHost->setText(host);
            w.edUsuario->setText(u"DEMO"_s);
            w.edPassword->setText(u"demo"_s);
            w.bOkClick();
        });
    });
    MessageBoxRecorder boxes(QMessageBox::Yes);
    auto modulo = std::make_unique<TfClientDataModule>();
    std::unique_ptr<TfMainClient> w(TfFormBase::Nuevo<TfMainClient>());
    w->show();
    const bool listo = QTest::qWaitFor([&] { return w->BuscaConfUsuario(); }, 60000);
    if (state)
        state->PauseTiming();
    if (!listo || !boxes.texts().isEmpty())
        throw std::runtime_error("the session did not start: " + boxes.texts().join(u'|').toStdString());
    w->close();
    w.reset();
    modulo.reset();
    LiberaSesionUnica();
    if (state)
        state->ResumeTiming();
}

void BM_StartupColdCache(benchmark::State& state)
{
    std::unique_ptr<testsupport::TempDir> folder;
    for (auto _ : state) {
        state.PauseTiming();
        folder = std::make_unique<testsupport::TempDir>();
        setDirectorioAplicacion(folder->path());
        state.ResumeTiming();
        arranca(&state);
    }
}
BENCHMARK(BM_StartupColdCache)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartupWarmCache(benchmark::State& state)
{
    testsupport::TempDir folder;
    setDirectorioAplicacion(folder.path());
    arranca(nullptr);
    for (auto _ : state)
        arranca(&state);
}
BENCHMARK(BM_StartupWarmCache)->Unit(benchmark::kMillisecond)->Iterations(5);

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
