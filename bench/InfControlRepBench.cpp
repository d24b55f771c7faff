// One refresh of the courier monitor (the couriers' query of CONS_CONTROL_REP with its counters,
// then the one multi-table fetch of the messages and the open panes, here the courier's shipments
// pane of "Total envíos") in the window against the demo server on loopback, beside the same two
// requests posted by a reused libcurl easy handle each with the table stream of each reply decoded
// into tables of the same fields, taking turns one refresh and one pair of posts an iteration, 500
// of each. Each side's CPU is the calling thread's around its own part; the counters give them per
// refresh.
//
// Before timing, one refresh's requests are captured at the channels as the window sends them, the
// peer is checked to decode the same rows the window holds, and the server is warmed.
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
#include "platform/dataset/TableStream.h"
#include "platform/remoting/BinMessage.h"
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

// The tables the refresh fills, by their server names.
QList<dataset::MemTable*> tablasControlRep()
{
    return {&fcdmConsultas->tbConsControlRep, &fcdmConsultas->tbConsRepMensajes, &fcdmConsultas->tbConsEnviosRep};
}

// The peer: each captured request posted by libcurl and the table stream of its reply decoded into
// tables of the window's tables' fields, each emptied first as a new fetch finds it.
class ControlRepCurl {
public:
    ControlRepCurl()
    {
        for (const QByteArray& peticion : g_peticionesControlRep)
            m_posts.push_back(std::make_unique<bench::CurlPost>(g_servidorControlRep->binUrl(), peticion));
        for (const dataset::MemTable* t : tablasControlRep()) {
            auto tabla = std::make_unique<dataset::MemTable>();
            tabla->setLogicalName(t->logicalName());
            tabla->setFields(t->declaredFields());
            m_tablas.push_back(std::move(tabla));
        }
    }

    // False when a post failed.
    bool refresca()
    {
        for (const auto& post : m_posts) {
            if (!post->perform())
                return false;
            const dataset::TableStream tablas = bench::resultStream(m_message, post->reply());
            for (const auto& t : m_tablas)
                if (tablas.contains(t->logicalName())) {
                    t->close();
                    tablas.load(*t, t->logicalName());
                }
        }
        return true;
    }
    dataset::MemTable& tabla(int i) const { return *m_tablas[size_t(i)]; }

private:
    std::vector<std::unique_ptr<bench::CurlPost>> m_posts;
    std::vector<std::unique_ptr<dataset::MemTable>> m_tablas;
    remoting::BinMessage m_message;
};

// Every row of the table, whatever its filter, as text.
std::string filasControlRep(dataset::MemTable& t)
{
    dataset::MemTable todas;
    todas.cloneCursor(t);
    std::string out = std::to_string(todas.recordCount()) + ":";
    for (todas.first(); !todas.eof(); todas.next())
        for (int f = 0; f < todas.fieldCount(); ++f)
            if (todas.field(f).isStored())
                out += todas.value(f).toString().toStdString() + "|";
    return out;
}

void BM_RefreshBesideCurl(benchmark::State& state)
{
    ControlRepCurl curl;
    double ours = 0;
    double peer = 0;
    for (auto _ : state) {
        const double oursBefore = bench::threadCpuSeconds();
        refrescaControlRep();
        const double peerBefore = bench::threadCpuSeconds();
        ours += peerBefore - oursBefore;
        if (!curl.refresca()) {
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
    // The peer decodes the rows the window holds.
    ControlRepCurl curl;
    if (!curl.refresca())
        throw std::runtime_error("curl failed");
    const QList<dataset::MemTable*> tablas = tablasControlRep();
    for (int i = 0; i < tablas.size(); ++i) {
        const std::string nuestras = filasControlRep(*tablas[i]);
        const std::string delPar = filasControlRep(curl.tabla(i));
        if (nuestras != delPar || nuestras.rfind("0:", 0) == 0)
            throw std::runtime_error("the peer decoded other rows of " + tablas[i]->logicalName().toStdString() + ": " + delPar + " / " + nuestras);
    }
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
