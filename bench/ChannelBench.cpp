// The cost of a small call through our HTTP channel against the same request bytes posted by a
// reused libcurl easy handle with the same headers, both to the stand-in server on loopback, from
// one thread and from eight at once (each with a channel, message and proxy of its own, as workers
// have). The channel also encodes the request and decodes the reply; the peer only posts the bytes
// and collects the answer. What is compared is the CPU time of the calling threads (the server's
// time is the same for both); the real time is mostly the server's.
//
// The call is a refused LoginSimple (an unknown user): one indexed lookup on the server, no
// session left behind, a small reply. Before timing, the peer's post of the captured bytes is
// checked to be answered with the channel's reply. The machine is shared: interleave the
// repetitions and compare within one run,
//   bench_channel --benchmark_enable_random_interleaving=true --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchHttp.h"
#include "bench/BenchServer.h"
#include "platform/remoting/BinMessage.h"
#include "platform/remoting/HttpChannel.h"
#include "service/CoLoginService.h"
#include "service/ILoginService.h"
#include "service/RegistraClasesServicio.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// Started by main before any benchmark runs, ended after the last.
testsupport::VeldaServer* g_server = nullptr;
QByteArray g_request;
QByteArray g_reply;

bool refusedLogin(ILoginService& login)
{
    QString version;
    return login.LoginSimple(u"NADIE"_s, u"x"_s, u"CLIENT"_s, u"ACTUAL"_s, u"ACTUAL"_s, false, QString(), QString(), version);
}

// The request bytes of the call, as the channel sends them, and the server's reply to them.
void captureCall()
{
    auto capture = std::make_shared<bench::CapturingChannel>(g_server->binUrl());
    if (refusedLogin(*CoLoginService::Create(std::make_shared<remoting::BinMessage>(), capture)))
        throw std::runtime_error("the unknown user was let in");
    g_request = capture->request;
    g_reply = capture->reply;
}

// Before timing: the peer's post of the bytes is answered with the channel's reply.
void checkSameReply()
{
    bench::CurlPost post(g_server->binUrl(), g_request);
    if (!post.perform() || post.reply() != g_reply)
        throw std::runtime_error("the peer's post is not answered as the channel's call");
}

void BM_HttpChannelCall(benchmark::State& state)
{
    auto channel = std::make_shared<remoting::HttpChannel>(u"canalHTTP"_s);
    channel->setTargetUrl(g_server->binUrl());
    auto message = std::make_shared<remoting::BinMessage>();
    auto login = CoLoginService::Create(message, channel);
    for (auto _ : state)
        benchmark::DoNotOptimize(refusedLogin(*login));
}
BENCHMARK(BM_HttpChannelCall)->Iterations(1000)->Repetitions(5)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_HttpChannelCall)->Iterations(1000)->Repetitions(5)->Threads(8)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same bytes through one easy handle kept for every call (its connection reused), with the
// headers the channel sends, so that the server receives the same request.
void BM_CurlEasyPost(benchmark::State& state)
{
    const QByteArray body = g_request;
    bench::CurlPost post(g_server->binUrl(), body);
    for (auto _ : state) {
        if (!post.perform()) {
            state.SkipWithError("curl failed");
            break;
        }
        benchmark::DoNotOptimize(post.reply().constData());
    }
}
BENCHMARK(BM_CurlEasyPost)->Iterations(1000)->Repetitions(5)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CurlEasyPost)->Iterations(1000)->Repetitions(5)->Threads(8)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RegistraClasesServicio();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    testsupport::VeldaServer::Options options = bench::serverOptions(false);
    testsupport::VeldaServer server(options);
    g_server = &server;
    captureCall();
    checkSameReply();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_server = nullptr;
    return 0;
}
