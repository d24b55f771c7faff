// The courier assignment's scan of a parcel label (the shipment looked up by charge branch and
// delivery note, "PA_ASIGNA_REP_ENVIO" with its 16 inputs, the row edited in the assignable list)
// in the window against the demo server on loopback, beside the same two requests posted by a
// reused libcurl easy handle each, taking turns one scan and one pair of posts an iteration, 500
// of each. Each side's CPU is the calling thread's around its own part; the counters give them
// per scan.
//
// Before timing, one scan's requests are captured at the channels as the window sends them and
// the server is warmed.
//
//   bench_infasigrep --benchmark_repetitions=5 --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchHttp.h"
#include "bench/BenchLogin.h"
#include "bench/BenchMain.h"
#include "bench/BenchServer.h"
#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "distribution/assignment/ModeloInfAsigRep.h"
#include "distribution/assignment/PaginaAsignacionRep.h"
#include "distribution/assignment/TfInfAsigRep.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QScopeGuard>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

testsupport::VeldaServer* g_servidorAsigRep = nullptr;
TfInfAsigRep* g_ventanaAsigRep = nullptr;
QList<QByteArray> g_peticionesAsigRep;

// The demo's shipment of one parcel received at the distribution centre.
const QString kEtiquetaAsigRep = u"000001000000091300128001"_s;

void escaneaAsigRep()
{
    distribucion::PaginaAsignacionRep& p = g_ventanaAsigRep->Asignacion();
    p.meEnvio->setText(kEtiquetaAsigRep);
    p.AsignaEnvioLeido();
}

void BM_ScanBesideCurl(benchmark::State& state)
{
    std::vector<std::unique_ptr<bench::CurlPost>> posts;
    for (const QByteArray& peticion : g_peticionesAsigRep)
        posts.push_back(std::make_unique<bench::CurlPost>(g_servidorAsigRep->binUrl(), peticion));
    double ours = 0;
    double peer = 0;
    for (auto _ : state) {
        const double oursBefore = bench::threadCpuSeconds();
        escaneaAsigRep();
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
BENCHMARK(BM_ScanBesideCurl)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(500);

// One scan's requests captured at both data modules' channels, then the server warmed.
void preparaAsigRep()
{
    auto captura = std::make_shared<bench::CapturingChannel>(g_servidorAsigRep->binUrl());
    fcdmMantenimientos->rsMantenimientos.setChannel(captura);
    fcdmConsultas->rsConsultas.setChannel(captura);
    escaneaAsigRep();
    fcdmMantenimientos->rsMantenimientos.setChannel(CanalPrincipal());
    fcdmConsultas->rsConsultas.setChannel(CanalPrincipal());
    g_peticionesAsigRep = captura->requests;
    if (g_peticionesAsigRep.size() != 2 || !g_peticionesAsigRep.last().contains("PA_ASIGNA_REP_ENVIO"))
        throw std::runtime_error("the scan's two requests were not captured: " + std::to_string(g_peticionesAsigRep.size()));
    for (int i = 0; i < 20; ++i)
        escaneaAsigRep();
}

int infAsigRepBenchRun()
{
    testsupport::VeldaServer::Options options = bench::serverOptions(true);
    options.arguments = {u"--demo-lookups"_s};
    testsupport::VeldaServer server(options);
    g_servidorAsigRep = &server;
    const auto fin = qScopeGuard([] {
        g_ventanaAsigRep = nullptr;
        g_servidorAsigRep = nullptr;
    });
    testsupport::TempDir carpeta;
    DataModules modulos;
    setDirectorioAplicacion(carpeta.path());
    modulos.client.canalHTTP->setTargetUrl(server.binUrl());
    CanalPrincipal();
    bench::demoLogIn(modulos.client);
    TfInfAsigRep ventana;
    ventana.setNomMenu(u"bbtnInfAsigRep"_s);
    ventana.Crea();
    ventana.show();
    g_ventanaAsigRep = &ventana;
    ventana.bbtnAplicarFiltroClick();
    if (!ventana.Modelo().Asignable().isActive())
        throw std::runtime_error("the assignable list was not fetched");
    ventana.Asignacion().beCodRep->setText(u"REP01"_s);
    preparaAsigRep();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::windowsBenchMain(argc, argv, "bench_infasigrep", infAsigRepBenchRun);
}
