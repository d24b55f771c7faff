// One refresh of the courier monitor (the couriers' query of CONS_CONTROL_REP with its counters,
// then the one multi-table fetch of the messages and the open panes, here the courier's shipments
// pane of "Total envíos") in the window against the
// demo server on loopback, beside the same two requests posted by a reused libcurl easy handle
// each, taking turns one refresh and one pair of posts an iteration, 500 of each. Each side's CPU
// is the calling thread's around its own part; the counters give them per refresh.
//
// Before timing, one refresh's requests are captured at the channels as the window sends them and
// the server is warmed.
//
//   bench_infcontrolrep --benchmark_repetitions=5 --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchHttp.h"
#include "bench/BenchLogin.h"
#include "bench/BenchMain.h"
#include "bench/BenchServer.h"
#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "distribution/monitor/ModeloInfControlRep.h"
#include "distribution/monitor/PaginaEnviosControlRep.h"
#include "distribution/monitor/RefrescoControlRep.h"
#include "distribution/monitor/TfInfControlRep.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

testsupport::VeldaServer* g_servidorControlRep = nullptr;
TfInfControlRep* g_ventanaControlRep = nullptr;
QList<QByteArray> g_peticionesControlRep;

void refrescaControlRep()
{
    if (!g_ventanaControlRep->Refresco().RefrescaControl())
        throw std::runtime_error("the refresh did not run");
}

void BM_RefreshBesideCurl(benchmark::State& state)
{
    std::vector<std::unique_ptr<bench::CurlPost>> posts;
    for (const QByteArray& peticion : g_peticionesControlRep)
        posts.push_back(std::make_unique<bench::CurlPost>(g_servidorControlRep->binUrl(), peticion));
    double ours = 0;
    double peer = 0;
    for (auto _ : state) {
        const double oursBefore = bench::threadCpuSeconds();
        refrescaControlRep();
        const double peerBefore = bench::threadCpuSeconds();
        ours += peerBefore - oursBefore;
        for (const auto& post : posts)
            if (!post->perform()) {
                state.SkipWithError("curl failed");
                return;
            }
        peer += bench::threadCpuSeconds() - peerBefore;
    }
    state.counters["ours_cpu_us"] = benchmark::Counter(ours * 1e6 / double(state.iterations()));
    state.counters["curl_cpu_us"] = benchmark::Counter(peer * 1e6 / double(state.iterations()));
}
BENCHMARK(BM_RefreshBesideCurl)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(500);

// One refresh's requests captured at the query module's and the client's channels, then the server
// warmed.
void preparaControlRep(TfClientDataModule& cliente)
{
    auto captura = std::make_shared<bench::CapturingChannel>(g_servidorControlRep->binUrl());
    fcdmConsultas->rsConsultas.setChannel(captura);
    cliente.CreaServicioConsultas(true, captura);
    refrescaControlRep();
    fcdmConsultas->rsConsultas.setChannel(CanalPrincipal());
    cliente.CreaServicioConsultas(true, CanalPrincipal());
    g_peticionesControlRep = captura->requests;
    if (g_peticionesControlRep.size() != 2 || !g_peticionesControlRep.first().contains("CONS_CONTROL_REP")
        || !g_peticionesControlRep.last().contains("CONS_REP_MENSAJES") || !g_peticionesControlRep.last().contains("CONS_ENVIOS_REP"))
        throw std::runtime_error("the refresh's two requests were not captured: " + std::to_string(g_peticionesControlRep.size()));
    for (int i = 0; i < 20; ++i)
        refrescaControlRep();
}

int infControlRepBenchRun()
{
    testsupport::VeldaServer::Options options = bench::serverOptions(true);
    options.arguments = {u"--demo-lookups"_s};
    testsupport::VeldaServer server(options);
    g_servidorControlRep = &server;
    const auto fin = qScopeGuard([] {
        g_ventanaControlRep = nullptr;
        g_servidorControlRep = nullptr;
    });
    testsupport::TempDir carpeta;
    DataModules modulos;
    setDirectorioAplicacion(carpeta.path());
    modulos.client.canalHTTP->setTargetUrl(server.binUrl());
    CanalPrincipal();
    bench::demoLogIn(modulos.client);
    TfInfControlRep ventana;
    ventana.setNomMenu(u"bbtnControlRepartidores"_s);
    ventana.Crea();
    ventana.show();
    // The window's own timer stays out of the timed refreshes.
    ventana.Refresco().Timer().stop();
    g_ventanaControlRep = &ventana;
    if (!ventana.Modelo().Repartidores().isActive())
        throw std::runtime_error("the couriers were not fetched");
    // The first courier's shipments pane open, fetched again by every refresh.
    ventana.Modelo().Repartidores().first();
    ventana.Envios().CargaEnviosRep(u"I_TOTAL_ENV"_s);
    if (!fcdmConsultas->tbConsEnviosRep.isActive())
        throw std::runtime_error("the shipments pane was not opened");
    preparaControlRep(modulos.client);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::windowsBenchMain(argc, argv, "bench_infcontrolrep", infControlRepBenchRun);
}
