// The pickup form's load and show of one demo pickup (MuestraRecogida: its fifteen tables in one
// server call and its courier assignments in a second, then the code, weights, second addresses,
// tabs, descriptions and indicators shown) against the same two requests posted by reused libcurl
// easy handles, with their replies' table streams decoded straight into the same tables. Both run against the demo server (with its lookups) on
// loopback, logged in as the demo branch user; the pickup is 0000000806, with two incidents and
// an action on each.
//
// Before timing, the requests are captured at the channel as the client sends them, posted once by
// the peer, the peer's replies compared with the client's and the tables each side fills compared
// row count by row count; then the server is warmed. Each benchmark first shows the pickup once
// untimed, so that either starts from the same form and tables whichever ran before it. The real
// time is mostly the server's; the machine is shared: interleave the repetitions and compare
// within one run.
//
//   bench_pickups --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchHttp.h"
#include "bench/BenchMain.h"
#include "bench/BenchPickupForm.h"
#include "bench/BenchServer.h"
#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "pickups/form/TfRecogidas.h"
#include "pickups/routines/appRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/BinMessage.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString pickupBenchCode = u"0000000806"_s;

// Set up by main before any benchmark runs.
testsupport::VeldaServer* g_server = nullptr;
TfRecogidas* g_form = nullptr;
// The pickup's tables of the form's mode, and the requests a show sends with their replies.
QList<dataset::MemTable*> g_tables;
QList<QByteArray> g_requests;
QList<QByteArray> g_replies;

void pickupBenchShow()
{
    g_form->MuestraRecogida(pickupBenchCode, 0);
    if (!g_form->Recogida().Cargado())
        throw std::runtime_error("the demo pickup was not loaded");
}

dataset::MemTable* pickupBenchTable(const QString& name)
{
    for (dataset::MemTable* t : g_tables)
        if (t->logicalName() == name)
            return t;
    throw std::runtime_error("a reply holds the unknown table " + name.toStdString());
}

// The peer: each request posted by libcurl in turn, the table stream taken out of its reply and
// loaded into the tables it holds.
class PickupBenchCurl {
public:
    PickupBenchCurl()
    {
        for (const QByteArray& request : g_requests)
            m_posts.push_back(std::make_unique<bench::CurlPost>(g_server->binUrl(), request));
    }

    // False when a post failed.
    bool load()
    {
        for (const std::unique_ptr<bench::CurlPost>& post : m_posts) {
            if (!post->perform())
                return false;
            const dataset::TableStream tables = bench::resultStream(m_message, post->reply());
            for (const QString& name : tables.names())
                tables.load(*pickupBenchTable(name), name);
        }
        return true;
    }
    QList<QByteArray> replies() const
    {
        QList<QByteArray> out;
        for (const std::unique_ptr<bench::CurlPost>& post : m_posts)
            out.append(post->reply());
        return out;
    }

private:
    std::vector<std::unique_ptr<bench::CurlPost>> m_posts;
    remoting::BinMessage m_message;
};

// The row count of each of the pickup's tables.
QList<int> pickupBenchCounts()
{
    QList<int> counts;
    for (const dataset::MemTable* t : g_tables)
        counts.append(t->isActive() ? t->recordCount() : -1);
    return counts;
}

std::string pickupBenchText(const QList<int>& counts)
{
    QStringList parts;
    for (int c : counts)
        parts.append(QString::number(c));
    return parts.join(u',').toStdString();
}

void pickupBenchCounters(benchmark::State& state)
{
    int rows = 0, tables = 0;
    for (int c : pickupBenchCounts())
        if (c >= 0) {
            rows += c;
            ++tables;
        }
    state.counters["tables"] = tables;
    state.counters["rows"] = rows;
    qsizetype requestBytes = 0, replyBytes = 0;
    for (const QByteArray& r : g_requests)
        requestBytes += r.size();
    for (const QByteArray& r : g_replies)
        replyBytes += r.size();
    state.counters["calls"] = double(g_requests.size());
    state.counters["request_bytes"] = double(requestBytes);
    state.counters["reply_bytes"] = double(replyBytes);
}

void BM_MuestraRecogida(benchmark::State& state)
{
    pickupBenchShow();
    for (auto _ : state)
        pickupBenchShow();
    pickupBenchCounters(state);
}
BENCHMARK(BM_MuestraRecogida)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_CurlMuestraRecogida(benchmark::State& state)
{
    pickupBenchShow();
    PickupBenchCurl curl;
    for (auto _ : state)
        if (!curl.load()) {
            state.SkipWithError("curl failed");
            break;
        }
    pickupBenchCounters(state);
}
BENCHMARK(BM_CurlMuestraRecogida)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Captures the form's requests at the channel (the pickup with its details, then its courier
// assignments), checks that the peer's posts of them fill the tables as the form does, and leaves
// the client on its own channel again.
void pickupBenchPrepare(TfClientDataModule& client)
{
    g_tables = TablasRecogidaModo(*fcdmMantenimientos, g_form->ModoApertura()).Todas();
    pickupBenchShow();
    auto capture = std::make_shared<bench::CapturingChannel>(g_server->binUrl());
    client.CreaServicioMantenimientos(true, capture);
    const auto back = qScopeGuard([&client] { client.CreaServicioMantenimientos(true, CanalPrincipal()); });
    pickupBenchShow();
    g_requests = capture->requests;
    g_replies = capture->replies;
    if (g_requests.size() != 2)
        throw std::runtime_error("the show made " + std::to_string(g_requests.size()) + " calls");
    const QList<int> ours = pickupBenchCounts();
    PickupBenchCurl curl;
    if (!curl.load())
        throw std::runtime_error("curl failed");
    const QList<int> peer = pickupBenchCounts();
    if (ours != peer || ours.count(-1) > 2)
        throw std::runtime_error("the tables differ: " + pickupBenchText(ours) + " / " + pickupBenchText(peer));
    if (curl.replies() != g_replies)
        throw std::runtime_error("the peer got other replies");

    // The server answers its first handful of loads several times slower: warmed before timing.
    for (int i = 0; i < 20; ++i)
        pickupBenchShow();
}

int pickupBenchRun()
{
    bench::DemoPickupForm demo;
    g_server = &demo.server;
    g_form = demo.form;
    const auto done = qScopeGuard([] {
        g_form = nullptr;
        g_tables.clear();
        g_server = nullptr;
    });
    pickupBenchPrepare(demo.modules.client);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::windowsBenchMain(argc, argv, "bench_pickups", pickupBenchRun);
}
