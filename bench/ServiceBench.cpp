// The services form's load of a 200-line urban service (the one multi-table request of the
// invoicing module, its reply decoded into the header, urban lines, bridge lines and units) and
// its save of a new 200-line service (the three tables streamed whole with their change logs, the
// one GrabaServicio call, the server's ids, stamps and GUIDs written back), against the demo server
// on loopback, logged in as the demo customer. Beside each, the same request posted by a reused
// libcurl easy handle: for the load with its reply's table stream decoded into the same four
// tables, for the save with its reply read into a message.
//
// Before timing, the first save stores the 200-line service the loads read; the load's and the
// save's requests are captured at the channel. The peer's load is checked to fill the tables as
// the client's does; the peer's save posts the client's bytes of a service entered under a number
// newly drawn from the branch's counter for each post, so that each post stores a new service,
// which is checked once, loaded back, to hold the same rows. The user's
// entry of each new service runs outside the timed part: the save alone is timed. Then the server
// is warmed. The "Beside" benchmarks run the two in turns in one loop, each side's CPU the calling
// thread's around its own part. The machine is shared: interleave the repetitions,
//   bench_services --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchHttp.h"
#include "bench/BenchMain.h"
#include "bench/BenchServer.h"
#include "base/appGlobales.h"
#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmSincFactu.h"
#include "invoicing/routines/appServicios.h"
#include "invoicing/services/GrabacionServicio.h"
#include "invoicing/services/ServicioMostrado.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/BinMessage.h"
#include "service/ILoginService.h"
#include "service/ISincFactuService.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QScopeGuard>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using facturacion::ServicioMostrado;
namespace grabacion = facturacion::grabacionservicio;

namespace {

constexpr int serviceBenchLines = 200;

// Set up by the run before any benchmark runs.
testsupport::VeldaServer* g_server = nullptr;
TfClientDataModule* g_client = nullptr;
TfcdmSincFactu* g_sincFactu = nullptr;
ServicioMostrado* g_servicio = nullptr;
// The 200-line service the loads read, and the captured requests and load reply.
QString g_loadCode;
QByteArray g_loadRequest;
QByteArray g_loadReply;
QByteArray g_saveRequest;

ISincFactuService& serviceBenchService()
{
    g_client->CreaServicioSincFactu(false, CanalPrincipal());
    return *g_client->ServicioSincFactu();
}

// A number drawn from the branch's counter, as the form's "Nuevo" draws it.
QString serviceBenchDraw()
{
    qint64 valor = 0;
    serviceBenchService().ProxContador(u"ALBARANES"_s, valor);
    const std::optional<QString> numero = ServicioMostrado::NumeroDeContador(valor);
    if (!numero)
        throw std::runtime_error("the counter is past the service numbers");
    return *numero;
}

// The user's entry of a new service, as "Nuevo" leaves the form and the keys fill it: the header
// with its date, priority, vehicle and number, and 200 urban lines with the customer's address,
// each posted.
void serviceBenchEnter()
{
    ServicioMostrado& s = *g_servicio;
    const facturacion::TablasServicio& t = s.Tablas();
    if (t.servicios.isActive()) {
        for (MemTable* tabla : {&t.servicios, &t.servUrb, &t.servPuente, &t.artiConformeCli})
            VaciaTablaSinRegistrar(*tabla, {u"V_COD_SERV"_s});
    } else {
        CargaServicioCompleto(QString());
    }
    s.VaciaListasBorrado();
    t.servicios.append();
    s.setModoDatos(modServInsercion);
    s.setUltimoSubalbaran(0);
    t.servicios.setValue(u"D_FECHA"_s, core::DateTime::today());
    t.servicios.setValue(u"V_COD_PRIOR"_s, s.VariableFacturacion(u"PrioridadDef"_s));
    t.servicios.setValue(u"V_COD_VEH"_s, s.VariableFacturacion(u"VehiculoDef"_s));
    const QString numero = serviceBenchDraw();
    t.servicios.setValue(u"V_COD"_s, numero);
    t.servicios.setValue(u"V_OBS"_s, u"Recoger en recepción"_s);
    s.setEditando(true);
    for (int i = 0; i < serviceBenchLines; ++i) {
        t.servUrb.append();
        t.servUrb.setValue(u"V_COD_SERV"_s, numero);
        t.servUrb.setValue(u"V_EMPRESA"_s, u"Librería Central %1"_s.arg(i + 1));
        t.servUrb.setValue(u"V_DIR"_s, u"Calle Mayor %1"_s.arg(i + 1));
        t.servUrb.setValue(u"V_POB"_s, u"Fuentelsol"_s);
        t.servUrb.setValue(u"V_CP"_s, u"28010"_s);
        t.servUrb.setValue(u"V_TLF"_s, u"910000000"_s);
        t.servUrb.post();
    }
}

// The entered service saved as the form's F12 saves it: the header posted, the one call, the
// server's answer written back. Throws unless every line took a server id.
void serviceBenchSave()
{
    ServicioMostrado& s = *g_servicio;
    MemTable& cabecera = s.Tablas().servicios;
    const QString numero = s.Numero();
    if (cabecera.state() == MemTable::State::Edit || cabecera.state() == MemTable::State::Insert)
        cabecera.post();
    const facturacion::SalidaGrabaServicio salida = grabacion::EnviaServicio(serviceBenchService(), s);
    if (!salida.resultado || salida.codError != 0)
        throw std::runtime_error("the service " + numero.toStdString() + " was refused");
    grabacion::AplicaResultadoGrabaServicio(s, salida, SesionActiva.CodAgencia, SesionActiva.CodUsuario);
    s.setModoDatos(modServEdicion);
    s.setEditando(false);
    MemTable& urb = s.Tablas().servUrb;
    if (urb.recordCount() != serviceBenchLines || s.Numero() != numero)
        throw std::runtime_error("the saved service lost its lines");
    for (urb.first(); !urb.eof(); urb.next())
        if (urb.value(u"I_ID"_s).toInt() <= 0)
            throw std::runtime_error("an urban line took no server id");
}

void serviceBenchLoad()
{
    CargaServicioCompleto(g_loadCode);
}

// The rows of the header, urban lines, bridge lines and units.
QList<int> serviceBenchCounts()
{
    QList<int> counts;
    for (MemTable* t : {&g_sincFactu->tbServicios, &g_sincFactu->tbServUrb, &g_sincFactu->tbServPuente, &g_sincFactu->tbServArtiConformeCli})
        counts.append(t->isActive() ? t->recordCount() : -1);
    return counts;
}

std::string serviceBenchText(const QList<int>& counts)
{
    QStringList parts;
    for (int c : counts)
        parts.append(QString::number(c));
    return parts.join(u',').toStdString();
}

// The load's peer: the request posted by libcurl, the table stream taken out of the reply and
// loaded into the four tables.
class ServiceLoadCurl {
public:
    ServiceLoadCurl() : m_post(g_server->binUrl(), g_loadRequest) {}

    bool load()
    {
        if (!m_post.perform())
            return false;
        m_message.readReply(m_post.reply());
        std::optional<QByteArray> stream;
        m_message.readBinary("Result"_L1, stream);
        m_message.finishReading();
        m_message.releaseBody();
        const dataset::TableStream tables(stream.value_or(QByteArray()));
        for (MemTable* t : {&g_sincFactu->tbServicios, &g_sincFactu->tbServUrb, &g_sincFactu->tbServPuente, &g_sincFactu->tbServArtiConformeCli})
            tables.load(*t, t->logicalName());
        return true;
    }
    const QByteArray& reply() const { return m_post.reply(); }

private:
    bench::CurlPost m_post;
    remoting::BinMessage m_message;
};

// Keeps the bytes of the one call made through it and sends nothing: the request the client
// builds, taken without storing anything.
class KeepingChannel final : public remoting::TransportChannel {
public:
    QString name() const override { return u"guarda"_s; }
    QByteArray request;

protected:
    QByteArray transmit(const QByteArray& bytes) override
    {
        request = bytes;
        throw std::runtime_error("kept");
    }
};

// The save's peer: the request of a new service as the client builds it, entered under a number
// newly drawn for each post (its streams carry checksums, so the bytes are the client's own, kept
// at the channel without sending), posted by libcurl, its reply read into a message as the
// client's proxy reads it.
class ServiceSaveCurl {
public:
    ServiceSaveCurl() : m_body(g_saveRequest), m_post(g_server->binUrl(), m_body) {}

    // The next post's bytes under a number newly drawn, outside the timed part.
    void reserve()
    {
        serviceBenchEnter();
        m_code = g_servicio->Numero().toLatin1();
        auto keep = std::make_shared<KeepingChannel>();
        g_client->CreaServicioSincFactu(true, keep);
        try {
            serviceBenchSave();
        } catch (const std::exception&) {
        }
        g_client->CreaServicioSincFactu(true, CanalPrincipal());
        // Nothing of this entry is left to send with the next.
        const facturacion::TablasServicio& t = g_servicio->Tablas();
        for (MemTable* tabla : {&t.servicios, &t.servUrb, &t.servPuente})
            tabla->clearChanges();
        g_servicio->setModoDatos(modServEdicion);
        g_servicio->setEditando(false);
        if (!keep->request.contains("GrabaServicio") || !keep->request.contains(m_code))
            throw std::runtime_error("the peer's request is not the client's");
        m_body = keep->request;
        m_post.setBody(m_body);
    }
    const QByteArray& code() const { return m_code; }

    // False when the post failed or the server did not store every line.
    bool save()
    {
        if (!m_post.perform())
            return false;
        m_message.readReply(m_post.reply());
        bool result = false;
        core::DateTime alta, asigRep, completo;
        int codError = 0;
        std::optional<ServUrbFactuStructArray> urb;
        std::optional<ServPuenteFactuStructArray> puente;
        m_message.readBoolean("Result"_L1, result);
        m_message.readDateTime("dtFecHoraAltaOut"_L1, alta, remoting::paIsDateTime);
        m_message.readDateTime("dtFecHoraAsigRepOut"_L1, asigRep, remoting::paIsDateTime);
        m_message.readDateTime("dtFecHoraCompletoOut"_L1, completo, remoting::paIsDateTime);
        m_message.readInteger("intCodErrorOut"_L1, codError);
        m_message.readArray("arrServUrbOut"_L1, urb);
        m_message.readArray("arrServPuenteOut"_L1, puente);
        m_message.finishReading();
        m_message.releaseBody();
        return result && codError == 0 && urb && urb->Count() == serviceBenchLines;
    }

private:
    QByteArray m_body;
    bench::CurlPost m_post;
    remoting::BinMessage m_message;
    QByteArray m_code;
};

void serviceBenchLoadCounters(benchmark::State& state)
{
    int rows = 0;
    for (int c : serviceBenchCounts())
        rows += c;
    state.counters["rows"] = rows;
    state.counters["request_bytes"] = double(g_loadRequest.size());
    state.counters["reply_bytes"] = double(g_loadReply.size());
}

void BM_CargaServicioCompleto(benchmark::State& state)
{
    for (auto _ : state)
        serviceBenchLoad();
    serviceBenchLoadCounters(state);
}
BENCHMARK(BM_CargaServicioCompleto)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_CurlCargaServicioCompleto(benchmark::State& state)
{
    ServiceLoadCurl curl;
    for (auto _ : state)
        if (!curl.load()) {
            state.SkipWithError("curl failed");
            break;
        }
    serviceBenchLoadCounters(state);
}
BENCHMARK(BM_CurlCargaServicioCompleto)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The client's load and the peer's taking turns, one each an iteration.
void BM_ServiceLoadBesideCurl(benchmark::State& state)
{
    ServiceLoadCurl curl;
    double ours = 0;
    double peer = 0;
    for (auto _ : state) {
        const double oursBefore = bench::threadCpuSeconds();
        serviceBenchLoad();
        const double peerBefore = bench::threadCpuSeconds();
        ours += peerBefore - oursBefore;
        if (!curl.load()) {
            state.SkipWithError("curl failed");
            break;
        }
        peer += bench::threadCpuSeconds() - peerBefore;
    }
    state.counters["ours_cpu_us"] = benchmark::Counter(ours * 1e6 / double(state.iterations()));
    state.counters["curl_cpu_us"] = benchmark::Counter(peer * 1e6 / double(state.iterations()));
}
BENCHMARK(BM_ServiceLoadBesideCurl)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GrabaServicio(benchmark::State& state)
{
    for (auto _ : state) {
        // The entry is the user's typing, not the save: outside the timed part.
        state.PauseTiming();
        serviceBenchEnter();
        state.ResumeTiming();
        serviceBenchSave();
    }
    state.counters["request_bytes"] = double(g_saveRequest.size());
}
BENCHMARK(BM_GrabaServicio)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_CurlGrabaServicio(benchmark::State& state)
{
    ServiceSaveCurl curl;
    for (auto _ : state) {
        state.PauseTiming();
        curl.reserve();
        state.ResumeTiming();
        if (!curl.save()) {
            state.SkipWithError("curl failed");
            break;
        }
    }
    state.counters["request_bytes"] = double(g_saveRequest.size());
}
BENCHMARK(BM_CurlGrabaServicio)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The client's save and the peer's post of its bytes taking turns, one each an iteration, the
// user's entry and the peer's draw of its number outside both.
void BM_ServiceSaveBesideCurl(benchmark::State& state)
{
    ServiceSaveCurl curl;
    double ours = 0;
    double peer = 0;
    for (auto _ : state) {
        serviceBenchEnter();
        const double oursBefore = bench::threadCpuSeconds();
        serviceBenchSave();
        ours += bench::threadCpuSeconds() - oursBefore;
        curl.reserve();
        const double peerBefore = bench::threadCpuSeconds();
        if (!curl.save()) {
            state.SkipWithError("curl failed");
            break;
        }
        peer += bench::threadCpuSeconds() - peerBefore;
    }
    state.counters["ours_cpu_us"] = benchmark::Counter(ours * 1e6 / double(state.iterations()));
    state.counters["curl_cpu_us"] = benchmark::Counter(peer * 1e6 / double(state.iterations()));
}
BENCHMARK(BM_ServiceSaveBesideCurl)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The first save stores the service the loads read; both requests are captured, each peer checked
// to do the client's work, and the server warmed.
void serviceBenchPrepare()
{
    auto capture = std::make_shared<bench::CapturingChannel>(g_server->binUrl());
    serviceBenchEnter();
    g_client->CreaServicioSincFactu(true, capture);
    {
        const auto back = qScopeGuard([] { g_client->CreaServicioSincFactu(true, CanalPrincipal()); });
        serviceBenchSave();
    }
    if (capture->requests.size() != 1 || !capture->request.contains("GrabaServicio"))
        throw std::runtime_error("the save made " + std::to_string(capture->requests.size()) + " calls");
    g_saveRequest = capture->request;
    g_loadCode = g_servicio->Numero();

    capture = std::make_shared<bench::CapturingChannel>(g_server->binUrl());
    g_client->CreaServicioSincFactu(true, capture);
    {
        const auto back = qScopeGuard([] { g_client->CreaServicioSincFactu(true, CanalPrincipal()); });
        serviceBenchLoad();
    }
    if (capture->requests.size() != 1)
        throw std::runtime_error("the load made " + std::to_string(capture->requests.size()) + " calls");
    g_loadRequest = capture->request;
    g_loadReply = capture->reply;
    const QList<int> ours = serviceBenchCounts();
    if (ours != QList<int>{1, serviceBenchLines, 0, 0})
        throw std::runtime_error("the saved service loads as " + serviceBenchText(ours));
    ServiceLoadCurl load;
    if (!load.load())
        throw std::runtime_error("curl failed");
    if (serviceBenchCounts() != ours || load.reply() != g_loadReply)
        throw std::runtime_error("the peer's load differs: " + serviceBenchText(serviceBenchCounts()));

    // The peer's save stores a new service with the same rows.
    ServiceSaveCurl save;
    save.reserve();
    if (!save.save())
        throw std::runtime_error("the peer's post did not store a new service");
    CargaServicioCompleto(QString::fromLatin1(save.code()));
    if (serviceBenchCounts() != ours)
        throw std::runtime_error("the peer's service loads as " + serviceBenchText(serviceBenchCounts()));
    MemTable& urb = g_sincFactu->tbServUrb;
    for (urb.first(); !urb.eof(); urb.next())
        if (!urb.value(u"V_EMPRESA"_s).toString().startsWith(u"Librería Central "_s))
            throw std::runtime_error("the peer's service holds other lines");

    for (int i = 0; i < 10; ++i) {
        serviceBenchLoad();
        serviceBenchEnter();
        serviceBenchSave();
    }
}

// Logs in as the demo customer and sets the session record as the login window sets it.
void serviceBenchLogIn(TfClientDataModule& client)
{
    std::optional<QByteArray> perfil;
    QString codAge, cod, nom, cr, version, url, error;
    int dias = 0, duracion = 0;
    bool demo = false;
    if (!client.ServicioLogin()->LoginCli(u"000001"_s, u"00001"_s, u"demo"_s, false, u"PC-BENCH"_s, u"127.0.0.1"_s, perfil, codAge, cod, nom,
                                          cr, version, url, dias, duracion, demo, error))
        throw std::runtime_error("the demo customer was refused: " + error.toStdString());
    SesionActiva.CodAgencia = u"000001"_s;
    SesionActiva.CodAgenciaLogin = u"000001"_s;
    SesionActiva.CodCentroRegional = cr;
    SesionActiva.TipoLogin = LoginKind::Customer;
    SesionActiva.TipoUsuario = u"4"_s;
    SesionActiva.CodCliente = u"00001"_s;
}

int serviceBenchRun()
{
    testsupport::VeldaServer server(bench::serverOptions(true));
    g_server = &server;
    testsupport::TempDir folder;
    DataModules modules;
    setDirectorioAplicacion(folder.path());
    modules.client.canalHTTP->setTargetUrl(server.binUrl());
    CanalPrincipal();
    TfcdmSincFactu sincFactu(modules.client);
    fcdmSincFactu = &sincFactu;
    g_client = &modules.client;
    g_sincFactu = &sincFactu;
    const auto done = qScopeGuard([] {
        fcdmSincFactu = nullptr;
        g_servicio = nullptr;
        g_sincFactu = nullptr;
        g_client = nullptr;
        g_server = nullptr;
    });
    serviceBenchLogIn(modules.client);
    ServicioMostrado servicio(modules.mantenimientos, modules.consultas,
                              {sincFactu.tbServicios, sincFactu.tbServUrb, sincFactu.tbServPuente, sincFactu.tbServArtiConformeCli,
                               sincFactu.tbConsClientes, sincFactu.tbConsCliDep, sincFactu.tbConsRepartidores, sincFactu.tbConsPrioridades,
                               sincFactu.tbConsVehiculos, sincFactu.tbConsVarGen});
    servicio.setPuedeEditar(true);
    g_servicio = &servicio;
    serviceBenchPrepare();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::windowsBenchMain(argc, argv, "bench_services", serviceBenchRun);
}
