// The shipment form's full load of one shipment (one server call filling its 38 tables) against
// the same request posted by a reused libcurl easy handle, with its reply's table stream decoded
// straight into the same 38 tables. Both run against the demo server on loopback, logged in as
// the demo branch user. The client also builds the request (the tables' parameters and query
// fragments), runs its channel, and looks after the tables' controls and handlers; the peer only
// posts the bytes, takes the stream out of the reply and loads the tables.
//
// Before timing, the request is captured at the channel as the client sends it, posted once by
// the peer, the peer's reply compared with the client's and the tables each side fills compared
// row count by row count; then the server is warmed. The real time is mostly the server's; the
// CPU time is the calling thread's. The machine is shared: interleave the repetitions and compare
// within one run. A third benchmark runs the two loads in turns in one loop, and a third save
// benchmark the two saves.
//
// The save of the loaded shipment (its 128 inputs built from the tables and the form, the call of
// "PA_GRABA_ENVIO" on the kept connection, sent once, its outputs written back) against the same
// request posted by a reused libcurl easy handle and its reply read into a message. The user's edit of the remarks that makes each save
// store something runs before the timer: the save alone is timed.
//
//   bench_shipments --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchHttp.h"
#include "bench/BenchLogin.h"
#include "bench/BenchMain.h"
#include "bench/BenchServer.h"
#include "bench/ShipmentBenchState.h"
#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/BinMessage.h"
#include "platform/remoting/DataParameterArray.h"
#include "service/ILoginService.h"
#include "shipments/routines/CargasEnvio.h"
#include "shipments/form/TfEnvios.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

// Set up by main before any benchmark runs.
testsupport::VeldaServer* g_server = nullptr;
CargasEnvio* g_cargas = nullptr;
QByteArray g_request;
QByteArray g_reply;
TfEnvios* g_form = nullptr;
QByteArray g_saveRequest;
int g_saves = 0;

void shipmentBenchLoad()
{
    bench::loadBenchShipment(*g_cargas);
}

// The peer: the request posted by libcurl, the table stream taken out of the reply and loaded
// into the 38 tables.
class ShipmentBenchCurl {
public:
    ShipmentBenchCurl() : m_post(g_server->binUrl(), g_request) {}

    // False when the post failed.
    bool load()
    {
        if (!m_post.perform())
            return false;
        const dataset::TableStream tables = bench::resultStream(m_message, m_post.reply());
        for (const CargasEnvio::TablaEnvio& t : g_cargas->Tablas())
            tables.load(*t.tabla, t.tabla->logicalName());
        return true;
    }
    const QByteArray& reply() const { return m_post.reply(); }

private:
    bench::CurlPost m_post;
    remoting::BinMessage m_message;
};

QString shipmentBenchRemarks()
{
    return QStringLiteral("Prueba %1").arg(++g_saves % 2);
}

void shipmentBenchSave()
{
    bench::saveBenchShipment(*g_form, shipmentBenchRemarks());
}

void BM_GrabaEnvioServidor(benchmark::State& state)
{
    // Each run starts from the same shipment, whichever benchmark ran before it.
    bench::resetBenchShipmentForSave(*g_cargas, *g_form);
    g_saves = 0;
    for (auto _ : state) {
        // The edit is the user's typing, not the save: outside the timed part.
        state.PauseTiming();
        bench::editBenchShipment(shipmentBenchRemarks());
        state.ResumeTiming();
        bench::saveEditedBenchShipment(*g_form);
    }
    state.counters["request_bytes"] = double(g_saveRequest.size());
}
BENCHMARK(BM_GrabaEnvioServidor)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The save's reply read into a message, as the client reads it.
void readSaveReply(remoting::BinMessage& message, const QByteArray& reply)
{
    message.readReply(reply);
    int result = 0;
    std::optional<remoting::DataParameterArray> outputs;
    message.readInteger("Result"_L1, result);
    message.readArray("aOutputParameters"_L1, outputs);
    message.finishReading();
    message.releaseBody();
    benchmark::DoNotOptimize(outputs);
}

void BM_CurlGrabaEnvio(benchmark::State& state)
{
    bench::CurlPost post(g_server->binUrl(), g_saveRequest);
    remoting::BinMessage message;
    for (auto _ : state) {
        if (!post.perform()) {
            state.SkipWithError("curl failed");
            break;
        }
        readSaveReply(message, post.reply());
    }
    state.counters["request_bytes"] = double(g_saveRequest.size());
}
BENCHMARK(BM_CurlGrabaEnvio)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The client's save and the peer's post of its bytes taking turns, one each an iteration; each
// side's CPU is the calling thread's around its own part, the user's edit outside both.
void BM_SaveBesideCurl(benchmark::State& state)
{
    bench::resetBenchShipmentForSave(*g_cargas, *g_form);
    bench::CurlPost post(g_server->binUrl(), g_saveRequest);
    remoting::BinMessage message;
    double ours = 0;
    double peer = 0;
    for (auto _ : state) {
        bench::editBenchShipment(shipmentBenchRemarks());
        const double oursBefore = bench::threadCpuSeconds();
        bench::saveEditedBenchShipment(*g_form);
        const double peerBefore = bench::threadCpuSeconds();
        ours += peerBefore - oursBefore;
        if (!post.perform()) {
            state.SkipWithError("curl failed");
            break;
        }
        readSaveReply(message, post.reply());
        peer += bench::threadCpuSeconds() - peerBefore;
    }
    state.counters["ours_cpu_us"] = benchmark::Counter(ours * 1e6 / double(state.iterations()));
    state.counters["curl_cpu_us"] = benchmark::Counter(peer * 1e6 / double(state.iterations()));
}
BENCHMARK(BM_SaveBesideCurl)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The save's request captured at the channel, and the server warmed.
void shipmentBenchPrepareSave()
{
    bench::resetBenchShipmentForSave(*g_cargas, *g_form);
    auto capture = std::make_shared<bench::CapturingChannel>(g_server->binUrl());
    fcdmMantenimientos->rsMantenimientos.setChannel(capture);
    shipmentBenchSave();
    fcdmMantenimientos->rsMantenimientos.setChannel(CanalPrincipal());
    g_saveRequest = capture->request;
    if (g_saveRequest.isEmpty() || !g_saveRequest.contains("PA_GRABA_ENVIO"))
        throw std::runtime_error("the save's request was not captured");
    for (int i = 0; i < 20; ++i)
        shipmentBenchSave();
}

// The row count of each of the 38 tables, in load order.
QList<int> shipmentBenchCounts()
{
    QList<int> counts;
    for (const CargasEnvio::TablaEnvio& t : g_cargas->Tablas())
        counts.append(t.tabla->isActive() ? t.tabla->recordCount() : -1);
    return counts;
}

void shipmentBenchCounters(benchmark::State& state, const QList<int>& counts)
{
    int rows = 0;
    for (int c : counts)
        rows += c;
    state.counters["tables"] = double(counts.size());
    state.counters["rows"] = rows;
    state.counters["request_bytes"] = double(g_request.size());
    state.counters["reply_bytes"] = double(g_reply.size());
}

void BM_CargaEnvioCompleto(benchmark::State& state)
{
    for (auto _ : state)
        shipmentBenchLoad();
    shipmentBenchCounters(state, shipmentBenchCounts());
}
BENCHMARK(BM_CargaEnvioCompleto)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_CurlCargaEnvioCompleto(benchmark::State& state)
{
    ShipmentBenchCurl curl;
    for (auto _ : state)
        if (!curl.load()) {
            state.SkipWithError("curl failed");
            break;
        }
    shipmentBenchCounters(state, shipmentBenchCounts());
}
BENCHMARK(BM_CurlCargaEnvioCompleto)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The client's load and the peer's taking turns, one each an iteration, so that both meet the
// machine as it is at that moment; each side's CPU is the calling thread's around its own load.
void BM_FullLoadBesideCurl(benchmark::State& state)
{
    ShipmentBenchCurl curl;
    bench::cpuInTurns(state, [] {}, [] { shipmentBenchLoad(); }, [] {}, [&curl] { return curl.load(); });
}
BENCHMARK(BM_FullLoadBesideCurl)->Unit(benchmark::kMicrosecond)->UseRealTime();

std::string shipmentBenchText(const QList<int>& counts)
{
    QStringList parts;
    for (int c : counts)
        parts.append(QString::number(c));
    return parts.join(u',').toStdString();
}

// Captures the client's request at the channel, checks that the peer's post of it fills the
// tables as the client does, and leaves the client on its own channel again.
void shipmentBenchPrepare(TfClientDataModule& client)
{
    auto capture = std::make_shared<bench::CapturingChannel>(g_server->binUrl());
    client.CreaServicioMantenimientos(true, capture);
    shipmentBenchLoad();
    client.CreaServicioMantenimientos(true, CanalPrincipal());
    g_request = capture->request;
    g_reply = capture->reply;

    shipmentBenchLoad();
    const QList<int> ours = shipmentBenchCounts();
    ShipmentBenchCurl curl;
    if (!curl.load())
        throw std::runtime_error("curl failed");
    const QList<int> peer = shipmentBenchCounts();
    if (ours != peer || ours.size() != 38 || ours.contains(-1))
        throw std::runtime_error("the tables differ: " + shipmentBenchText(ours) + " / " + shipmentBenchText(peer));
    if (curl.reply() != g_reply)
        throw std::runtime_error("the peer got another reply");

    // The server answers its first handful of loads several times slower: warmed before timing.
    for (int i = 0; i < 20; ++i)
        shipmentBenchLoad();
}

} // namespace

namespace {

int shipmentBenchRun()
{
    testsupport::VeldaServer::Options options = bench::serverOptions(true);
    testsupport::VeldaServer server(options);
    g_server = &server;
    const auto done = qScopeGuard([] {
        g_form = nullptr;
        g_cargas = nullptr;
        g_server = nullptr;
    });
    testsupport::TempDir folder;
    DataModules modules;
    setDirectorioAplicacion(folder.path());
    modules.client.canalHTTP->setTargetUrl(server.binUrl());
    CanalPrincipal();
    bench::demoLogIn(modules.client);
    CargasEnvio cargas(modules.client, modules.mantenimientos, modules.consultas);
    cargas.setSelector([](dataset::MemTable&) -> std::optional<TClaveEnvio> { throw std::runtime_error("more than one shipment"); });
    g_cargas = &cargas;
    shipmentBenchPrepare(modules.client);
    TfEnvios form;
    form.Crea();
    g_form = &form;
    shipmentBenchPrepareSave();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::windowsBenchMain(argc, argv, "bench_shipments", shipmentBenchRun);
}
