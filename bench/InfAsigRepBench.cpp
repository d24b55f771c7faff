// The courier assignment's scan of a parcel label (the shipment looked up by charge branch and
// delivery note, "PA_ASIGNA_REP_ENVIO" with its 16 inputs, the row edited in the assignable list)
// in the window against the demo server on loopback, beside the same two requests posted by a
// reused libcurl easy handle each, the lookup's reply decoded from its table stream into a table
// and the assignment's outputs read, as the window decodes them. The day holds the demo's
// received shipment and 5,199 copies of it, each with its states and a label of its own, all in
// the assignable list; every scan, ours and the peer's, takes a shipment not scanned before, so
// each is an assignment (never the already-assigned path). The two take turns, one scan and one
// pair of posts an iteration, 500 of each; each side's CPU is the calling thread's around its
// own part; the counters give them per scan.
//
// Before timing, one shipment's scan is captured at the channels as the window sends it: the
// peer's requests are those bytes with the delivery note of the shipment it scans. A second
// shipment's scan is captured too and checked to be the peer's requests for that shipment, and
// the peer's decoding of its replies to give the row the window shows; every scan of ours is
// checked to have assigned the courier in the list, every post of the peer's to have decoded one
// row and an assignment made.
//
//   bench_infasigrep --benchmark_repetitions=5 --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchHttp.h"
#include "bench/BenchLogin.h"
#include "bench/BenchMain.h"
#include "bench/BenchScanShipments.h"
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
#include "platform/dataset/TableStream.h"
#include "platform/remoting/BinMessage.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QScopeGuard>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

testsupport::VeldaServer* g_servidorAsigRep = nullptr;
TfInfAsigRep* g_ventanaAsigRep = nullptr;

// The shipments of the day in the assignable list's order, and the next one no one scanned.
std::vector<bench::ScanLabel> g_etiquetasAsigRep;
size_t g_siguienteAsigRep = 0;

// The copies stored beside the demo shipment: 500 scans of ours and 500 of the peer's for each
// of five repetitions, with the warming and the checks.
constexpr int kCopiasAsigRep = 5199;

// The captured scan whose requests the peer's are made of: its delivery note and its requests.
QByteArray g_notaPlantilla;
QList<QByteArray> g_plantillaAsigRep;

const QString kRepAsigRep = u"REP01"_s;

const bench::ScanLabel* siguienteEnvioAsigRep()
{
    return g_siguienteAsigRep < g_etiquetasAsigRep.size() ? &g_etiquetasAsigRep[g_siguienteAsigRep++] : nullptr;
}

void escaneaAsigRep(const bench::ScanLabel& envio)
{
    distribucion::PaginaAsignacionRep& p = g_ventanaAsigRep->Asignacion();
    p.meEnvio->setText(envio.label);
    p.AsignaEnvioLeido();
}

// Whether the assignable list holds the shipment as assigned to the courier.
bool asignadoEnLista(const bench::ScanLabel& envio)
{
    dataset::MemTable todas;
    todas.cloneCursor(g_ventanaAsigRep->Modelo().Asignable());
    for (todas.first(); !todas.eof(); todas.next())
        if (todas.value(u"V_ALBARAN"_s).toString().toUtf8() == envio.note
            && todas.value(u"V_COD_AGE_CARGO"_s).toString().toUtf8() == envio.charge)
            return todas.value(u"V_COD_REP"_s).toString() == kRepAsigRep;
    return false;
}

// The scan's two requests for a shipment: the captured ones with its delivery note.
QList<QByteArray> peticionesDe(const bench::ScanLabel& envio)
{
    QList<QByteArray> peticiones;
    for (QByteArray peticion : g_plantillaAsigRep)
        peticiones.append(peticion.replace(g_notaPlantilla, envio.note));
    return peticiones;
}

// The peer: the two requests posted by libcurl on a kept connection each, the lookup's table
// stream taken out of its reply and loaded into a table of the window's fields, the assignment's
// outputs read.
class AsigRepCurl {
public:
    AsigRepCurl()
    {
        envio.setFields(fcdmMantenimientos->tbConsEnvio.declaredFields());
        for (const QByteArray& peticion : g_plantillaAsigRep)
            m_posts.push_back(std::make_unique<bench::CurlPost>(g_servidorAsigRep->binUrl(), peticion));
    }

    // Posts the requests of a shipment (which must outlive the next post); false when a post failed.
    bool escanea(const QList<QByteArray>& peticiones)
    {
        for (qsizetype i = 0; i < peticiones.size(); ++i) {
            m_posts[size_t(i)]->setBody(peticiones[i]);
            if (!m_posts[size_t(i)]->perform())
                return false;
        }
        return decodifica(m_posts[0]->reply(), m_posts[1]->reply());
    }

    // Decodes the lookup's and the assignment's replies; false when the assignment's is not an
    // assignment made with nothing to tell.
    bool decodifica(const QByteArray& consulta, const QByteArray& asignacion)
    {
        const dataset::TableStream tablas = bench::resultStream(m_message, consulta);
        for (const QString& nombre : tablas.names())
            tablas.load(envio, nombre);
        m_message.readReply(asignacion);
        int result = 0;
        std::optional<remoting::DataParameterArray> outputs;
        m_message.readInteger("Result"_L1, result);
        m_message.readArray("aOutputParameters"_L1, outputs);
        m_message.finishReading();
        m_message.releaseBody();
        return outputs && outputs->Count() == 3 && outputs->ItemAt(0)->Value.toInt() == 0 && outputs->ItemAt(1)->Value.toInt() == 0
            && outputs->ItemAt(2)->Value.toInt() == 0;
    }

    // The lookup's rows, as the last reply held them, in the fields the window's table declares.
    dataset::MemTable envio;

private:
    std::vector<std::unique_ptr<bench::CurlPost>> m_posts;
    remoting::BinMessage m_message;
};

void BM_ScanBesideCurl(benchmark::State& state)
{
    AsigRepCurl curl;
    double ours = 0;
    double peer = 0;
    for (auto _ : state) {
        const bench::ScanLabel* nuestro = siguienteEnvioAsigRep();
        const bench::ScanLabel* suyo = siguienteEnvioAsigRep();
        if (!suyo) {
            state.SkipWithError("the day's shipments ran out: store more copies");
            return;
        }
        const QList<QByteArray> peticiones = peticionesDe(*suyo);
        const double oursBefore = bench::threadCpuSeconds();
        escaneaAsigRep(*nuestro);
        const double peerBefore = bench::threadCpuSeconds();
        ours += peerBefore - oursBefore;
        const bool hecho = curl.escanea(peticiones);
        peer += bench::threadCpuSeconds() - peerBefore;
        if (!hecho || curl.envio.recordCount() != 1) {
            state.SkipWithError("the peer's scan made no assignment");
            return;
        }
        if (!asignadoEnLista(*nuestro)) {
            state.SkipWithError("the window's scan did not assign the courier");
            return;
        }
    }
    state.counters["shipments"] = double(g_etiquetasAsigRep.size());
    state.counters["ours_cpu_us"] = benchmark::Counter(ours * 1e6 / double(state.iterations()));
    state.counters["curl_cpu_us"] = benchmark::Counter(peer * 1e6 / double(state.iterations()));
}
BENCHMARK(BM_ScanBesideCurl)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(500);

// One scan through the window, its requests and replies captured at both data modules' channels.
std::shared_ptr<bench::CapturingChannel> capturaAsigRep(const bench::ScanLabel& envio)
{
    MessageBoxRecorder avisos;
    auto captura = std::make_shared<bench::CapturingChannel>(g_servidorAsigRep->binUrl());
    fcdmMantenimientos->rsMantenimientos.setChannel(captura);
    fcdmConsultas->rsConsultas.setChannel(captura);
    escaneaAsigRep(envio);
    fcdmMantenimientos->rsMantenimientos.setChannel(CanalPrincipal());
    fcdmConsultas->rsConsultas.setChannel(CanalPrincipal());
    if (!avisos.boxes().isEmpty() || captura->requests.size() != 2 || !captura->requests.last().contains("PA_ASIGNA_REP_ENVIO")
        || !asignadoEnLista(envio))
        throw std::runtime_error("the scan did not assign the courier with its two requests: " + std::to_string(captura->requests.size()));
    return captura;
}

// The peer's requests made of one captured scan; a second scan captured and checked to be the
// peer's requests for its shipment, the peer's decoding of its replies checked to give the row
// the window read; then both warmed.
void preparaAsigRep()
{
    const bench::ScanLabel& plantilla = *siguienteEnvioAsigRep();
    g_plantillaAsigRep = capturaAsigRep(plantilla)->requests;
    g_notaPlantilla = plantilla.note;
    for (const QByteArray& peticion : std::as_const(g_plantillaAsigRep))
        if (peticion.count(g_notaPlantilla) != 1)
            throw std::runtime_error("the delivery note is not once in each of the scan's requests");

    const bench::ScanLabel& prueba = *siguienteEnvioAsigRep();
    const std::shared_ptr<bench::CapturingChannel> captura = capturaAsigRep(prueba);
    if (captura->requests != peticionesDe(prueba))
        throw std::runtime_error("the peer's requests are not those the window sends");
    AsigRepCurl curl;
    if (!curl.decodifica(captura->replies.first(), captura->replies.last()) || curl.envio.recordCount() != 1)
        throw std::runtime_error("the peer did not decode the scan's replies");
    const dataset::MemTable& leido = fcdmMantenimientos->tbConsEnvio;
    if (leido.recordCount() != 1 || leido.fieldCount() != curl.envio.fieldCount())
        throw std::runtime_error("the peer decoded another table than the window's: " + std::to_string(leido.recordCount()) + " rows of "
                                 + std::to_string(leido.fieldCount()) + " fields / " + std::to_string(curl.envio.fieldCount()));
    for (int c = 0; c < leido.fieldCount(); ++c) {
        const QString nombre = leido.field(c).name();
        if (leido.value(nombre).toString() != curl.envio.value(nombre).toString())
            throw std::runtime_error("the peer decoded another " + nombre.toStdString());
    }

    for (int i = 0; i < 20; ++i) {
        escaneaAsigRep(*siguienteEnvioAsigRep());
        if (!curl.escanea(peticionesDe(*siguienteEnvioAsigRep())))
            throw std::runtime_error("the peer's warming scan failed");
    }
}

int infAsigRepBenchRun()
{
    testsupport::VeldaServer::Options options = bench::serverOptions(true);
    options.databaseFile = true;
    options.arguments = {u"--demo-lookups"_s};
    testsupport::VeldaServer server(options);
    g_servidorAsigRep = &server;
    bench::storeScanShipmentCopies(server.databaseFile(), 1, kCopiasAsigRep);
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
    g_etiquetasAsigRep = bench::scanLabelsOf(ventana.Modelo().Asignable());
    if (g_etiquetasAsigRep.size() < size_t(kCopiasAsigRep))
        throw std::runtime_error("the assignable list lacks the day's shipments: " + std::to_string(g_etiquetasAsigRep.size()));
    ventana.Asignacion().beCodRep->setText(kRepAsigRep);
    preparaAsigRep();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::windowsBenchMain(argc, argv, "bench_infasigrep", infAsigRepBenchRun);
}
