// The cost of a small call through our HTTP channel against the same request bytes posted by a
// reused libcurl easy handle with the same headers, both to the stand-in server on loopback, from
// one thread and from eight at once (each with a channel, message and proxy of its own, as workers
// have). The channel also encodes the request and decodes the reply; the peer only posts the bytes
// and collects the answer. What is compared is the CPU time of the calling threads (the server's
// time is the same for both); the real time is mostly the server's.
//
// The call is a refused LoginSimple (an unknown user): one indexed lookup on the server, no
// session left behind, a small reply. The machine is shared: interleave the repetitions and
// compare within one run,
//   bench_channel --benchmark_enable_random_interleaving=true --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "platform/remoting/BinMessage.h"
#include "platform/remoting/HttpChannel.h"
#include "service/CoLoginService.h"
#include "service/ILoginService.h"
#include "service/RegistraClasesServicio.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QCoreApplication>

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// Started by main before any benchmark runs, ended after the last.
testsupport::VeldaServer* g_server = nullptr;
QByteArray g_request;

bool refusedLogin(ILoginService& login)
{
    QString version;
    return login.LoginSimple(u"NADIE"_s, u"x"_s, u"CLIENT"_s, u"ACTUAL"_s, u"ACTUAL"_s, false, QString(), QString(), version);
}

// Keeps the request bytes of a call, posted once by the test fixture's HTTP client.
class CapturingChannel final : public remoting::TransportChannel {
public:
    QString name() const override { return u"captura"_s; }
    QByteArray request;

protected:
    QByteArray transmit(const QByteArray& bytes) override
    {
        request = bytes;
        const testsupport::HttpResponse response = testsupport::httpPost(g_server->binUrl(), bytes);
        if (!response.complete() || response.status != 200)
            throw std::runtime_error("the server did not answer the captured request");
        return response.body;
    }
};

// The request bytes of the call, as the channel sends them.
QByteArray requestBytes()
{
    auto capture = std::make_shared<CapturingChannel>();
    if (refusedLogin(*CoLoginService::Create(std::make_shared<remoting::BinMessage>(), capture)))
        throw std::runtime_error("the unknown user was let in");
    return capture->request;
}

size_t collect(char* data, size_t size, size_t count, void* user)
{
    static_cast<QByteArray*>(user)->append(data, qsizetype(size * count));
    return size * count;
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
    const QByteArray url = g_server->binUrl().toUtf8();
    CURL* curl = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/octet-stream");
    headers = curl_slist_append(headers, "Expect:");
    headers = curl_slist_append(headers, "User-Agent: RemObjects SDK");
    QByteArray reply;
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    for (auto _ : state) {
        reply.clear();
        if (curl_easy_perform(curl) != CURLE_OK) {
            state.SkipWithError("curl failed");
            break;
        }
        benchmark::DoNotOptimize(reply.constData());
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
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
    testsupport::VeldaServer::Options options;
    options.controlEndpoints = false;
    options.timeLimitSeconds = 1800;
    testsupport::VeldaServer server(options);
    g_server = &server;
    g_request = requestBytes();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_server = nullptr;
    return 0;
}
