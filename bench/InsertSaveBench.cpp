// The stand-in server's CPU for one new shipment saved by "PA_GRABA_ENVIO" (a delivery note of its
// own: the next of the branch) as the branch's stored shipments grow from 10,000 to 100,000 and
// 1,000,000: a flat line says that the save does not read every shipment of the branch. The rows
// are written into the server's database file beside it before the runs; the server's CPU per save
// comes from /proc. The machine is shared: compare within one run,
//   bench_insertsave --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchServer.h"
#include "platform/remoting/BinMessage.h"
#include "platform/remoting/DataParameterArray.h"
#include "service/CoLoginService.h"
#include "service/CoMantenimientosService.h"
#include "service/ILoginService.h"
#include "service/IMantenimientosService.h"
#include "service/RegistraClasesServicio.h"
#include "tests/support/StoredImage.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// A server whose branch 000001 holds the shipments, and a session of its user on it.
struct StoredBranch {
    explicit StoredBranch(int shipments)
        : server([] {
              testsupport::VeldaServer::Options options = bench::serverOptions(false);
              options.databaseFile = true;
              options.seed = u"row\tAGENCIAS\tV_COD=000001\tV_COD_CR=CR0001\nrow\tAGENCIAS\tV_COD=000002\tV_COD_CR=CR0001\n"
                             "login\tb\tkind=user\tcod=BENCH\tpass=x\tage=000001\ttipo=1\n"_s;
              return options;
          }())
    {
        testsupport::storedExec(server.databaseFile(), testsupport::manyShipmentsSql(shipments, QDate::currentDate()));
        QString version;
        if (!CoLoginService::Create(message, channel)->LoginSimple(u"BENCH"_s, u"x"_s, u"CLIENT"_s, u"ACTUAL"_s, u"ACTUAL"_s, false, {}, {}, version))
            throw std::runtime_error("the bench user was refused");
    }

    testsupport::VeldaServer server;
    std::shared_ptr<remoting::BinMessage> message = std::make_shared<remoting::BinMessage>();
    std::shared_ptr<remoting::TransportChannel> channel = server.channel();
    std::shared_ptr<IMantenimientosService> service = CoMantenimientosService::Create(message, channel);
};

std::map<int, std::unique_ptr<StoredBranch>> g_branches;

StoredBranch& branchWith(int shipments)
{
    std::unique_ptr<StoredBranch>& branch = g_branches[shipments];
    if (!branch)
        branch = std::make_unique<StoredBranch>(shipments);
    return *branch;
}

// A new shipment of one parcel from 000001 to 000002, its note left to the server: every input of
// the parameter file in order, null but for these.
remoting::DataParameterArray newShipment()
{
    const QHash<QString, core::Variant> values = {
        {u"vCodAgeCargo"_s, u"000001"_s}, {u"vCodAgeOri"_s, u"000001"_s}, {u"vAlbaran"_s, QString()},  {u"vCodAgeDes"_s, u"000002"_s},
        {u"vCPOri"_s, u"28001"_s},        {u"vCPDes"_s, u"28002"_s},      {u"iDoc"_s, 0},               {u"iPaq"_s, 1},
        {u"bInsert"_s, true},             {u"bProvisional"_s, false},     {u"bRetorno"_s, false},       {u"vCodTipoServ"_s, u"24"_s},
        {u"vCodUsuGraba"_s, u"BENCH"_s},  {u"vObs"_s, u"Alta de prueba"_s}};
    QFile file(QStringLiteral(VELDA_SOURCE_DIR "/service/catalogues/pa_graba_envio.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the shipment save's parameter file is missing");
    remoting::DataParameterArray inputs;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> cells = line.split('\t');
        if (cells.value(0) != "in")
            continue;
        remoting::DataParameter& p = inputs.AddNew();
        p.Name = QString::fromLatin1(cells.value(1));
        p.Value = values.value(p.Name, core::Variant::null());
    }
    return inputs;
}

void BM_InsertSaveServerCpu(benchmark::State& state)
{
    StoredBranch& branch = branchWith(int(state.range(0)));
    const remoting::DataParameterArray inputs = newShipment();
    std::optional<remoting::DataParameterArray> outputs;
    const double cpuAtStart = bench::processCpuSeconds(branch.server.processId());
    for (auto _ : state) {
        branch.service->ExecuteCommandEx(u"PA_GRABA_ENVIO"_s, inputs, outputs);
        if (!outputs || outputs->Count() == 0 || outputs->ItemAt(0)->Value.toInt() != 0) {
            state.SkipWithError("the save was refused");
            break;
        }
    }
    const double cpu = bench::processCpuSeconds(branch.server.processId()) - cpuAtStart;
    state.counters["server_cpu_us"] = benchmark::Counter(cpu * 1e6 / double(state.iterations()));
}
BENCHMARK(BM_InsertSaveServerCpu)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(300)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RegistraClasesServicio();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    int rc = 1;
    try {
        benchmark::RunSpecifiedBenchmarks();
        rc = 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_insertsave: %s\n", e.what());
    }
    g_branches.clear();
    benchmark::Shutdown();
    DesregistraClasesServicio();
    return rc;
}
