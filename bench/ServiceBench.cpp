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
// thread's around its own part.
//
// The server's CPU (from the kernel's clock of its process) for that load and save, beside SQLite
// in-process on a copy of the server's database file running the same statements prepared (the
// save's checks, next ids, inserts and read-backs in one transaction; the load's four tables'
// rows the customer's read rights let through), checked first to store and read the same rows;
// alone and in turns. The machine is shared:
// interleave the repetitions,
//   bench_services --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchHttp.h"
#include "bench/BenchMain.h"
#include "bench/BenchPreparedProcedure.h"
#include "bench/BenchServer.h"
#include "bench/BenchSqlitePeer.h"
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
#include "server/RowStamps.h"
#include "service/ILoginService.h"
#include "service/ISincFactuService.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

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

// The entered service set aside unsaved: its header posted, nothing of it left to send with the
// next entry.
void serviceBenchSetAside()
{
    const facturacion::TablasServicio& t = g_servicio->Tablas();
    if (t.servicios.state() == MemTable::State::Edit || t.servicios.state() == MemTable::State::Insert)
        t.servicios.post();
    for (MemTable* tabla : {&t.servicios, &t.servUrb, &t.servPuente})
        tabla->clearChanges();
    g_servicio->setModoDatos(modServEdicion);
    g_servicio->setEditando(false);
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
        const dataset::TableStream tables = bench::resultStream(m_message, m_post.reply());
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
        serviceBenchSetAside();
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
    bench::cpuInTurns(state, [] {}, [] { serviceBenchLoad(); }, [] {}, [&curl] { return curl.load(); });
}
BENCHMARK(BM_ServiceLoadBesideCurl)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GrabaServicio(benchmark::State& state)
{
    bench::timedAlone(state, [] { serviceBenchEnter(); }, [] {
        serviceBenchSave();
        return true;
    });
    state.counters["request_bytes"] = double(g_saveRequest.size());
}
BENCHMARK(BM_GrabaServicio)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_CurlGrabaServicio(benchmark::State& state)
{
    ServiceSaveCurl curl;
    bench::timedAlone(state, [&curl] { curl.reserve(); }, [&curl] { return curl.save(); });
    state.counters["request_bytes"] = double(g_saveRequest.size());
}
BENCHMARK(BM_CurlGrabaServicio)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The client's save and the peer's post of its bytes taking turns, one each an iteration, the
// user's entry and the peer's draw of its number outside both.
void BM_ServiceSaveBesideCurl(benchmark::State& state)
{
    ServiceSaveCurl curl;
    bench::cpuInTurns(state, [] { serviceBenchEnter(); }, [] { serviceBenchSave(); }, [&curl] { curl.reserve(); }, [&curl] { return curl.save(); });
}
BENCHMARK(BM_ServiceSaveBesideCurl)->Unit(benchmark::kMicrosecond)->UseRealTime();

// --- The server's side ---

// The server's CPU for the client's load and save, each save of a newly entered service.
void BM_CargaServicioServerCpu(benchmark::State& state)
{
    double cpu = 0;
    for (auto _ : state) {
        const double before = bench::processCpuSeconds(g_server->processId());
        serviceBenchLoad();
        cpu += bench::processCpuSeconds(g_server->processId()) - before;
    }
    state.counters["server_cpu_us"] = benchmark::Counter(cpu * 1e6 / double(state.iterations()));
}
BENCHMARK(BM_CargaServicioServerCpu)->Iterations(200)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GrabaServicioServerCpu(benchmark::State& state)
{
    double cpu = 0;
    for (auto _ : state) {
        serviceBenchEnter();
        const double before = bench::processCpuSeconds(g_server->processId());
        serviceBenchSave();
        cpu += bench::processCpuSeconds(g_server->processId()) - before;
    }
    state.counters["server_cpu_us"] = benchmark::Counter(cpu * 1e6 / double(state.iterations()));
}
BENCHMARK(BM_GrabaServicioServerCpu)->Iterations(60)->Unit(benchmark::kMicrosecond)->UseRealTime();

// SQLite in-process doing what the server's GrabaServicio and load do for the demo customer, its
// statements compiled once on a copy of the server's database file: for a save, in one
// transaction, the customer's check, the header's stored row, each line's check of
// "PA_GRABA_SERV_URB_ERROR" (its refusal and check as declared), its next id, insert with GUID and
// row version and stored row read back, the header's insert and stored row; for a load, the
// four tables' rows of the service the customer may read stepped column by column.
// The row's values of the fields bound from parameter first on, as the server binds them: empties
// as nulls, Booleans as 0 or 1, dates as their day numbers, texts as UTF-8.
void bindFieldsAt(sqlite3_stmt* st, int first, const MemTable& t, int row, const QList<int>& fields)
{
    for (int k = 0; k < fields.size(); ++k) {
        const core::Variant v = t.valueAt(row, fields[k]);
        if (v.isEmpty())
            sqlite3_bind_null(st, first + k);
        else
            bench::bindVariant(st, first + k, v);
    }
}

class PreparedServiceSave {
public:
    explicit PreparedServiceSave(const QString& file)
        : m_session{{"branch", "000001"}, {"customer", "00001"}, {"department", ""}, {"user", ""}, {"who", "00001"}}
    {
        if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            throw std::runtime_error("the peer cannot open the database");
        sqlite3_busy_timeout(m_db, 30000);
        sqlite3_exec(m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_create_function(m_db, "velda_session", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &m_session, &bench::peerSessionValue, nullptr,
                                nullptr);
        const bench::ProcedureText check = bench::procedureText(u"PA_GRABA_SERV_URB_ERROR"_s);
        m_refuse = prepare(check.refuse);
        m_check = prepare(check.check);
        m_begin = prepare("BEGIN IMMEDIATE");
        m_commit = prepare("COMMIT");
        m_version = prepare(server::nextVersionSql().toUtf8());
        m_cliente = prepare("SELECT coalesce(B_ACTIVO, 0), coalesce(B_BAJA, 0), coalesce(B_BLOQUEADO_DEV, 0), V_COD_REP FROM \"CONS_CLIENTES\""
                            " WHERE V_COD_AGE = ?1 AND V_COD = ?2");
        m_cabecera = prepare("SELECT * FROM \"SERVICIOS\" WHERE \"V_COD_AGE\" = ?1 AND \"V_COD_SERV\" = ?2");
        m_proxId = prepare("SELECT coalesce(max(I_ID), 0) + 1 FROM \"SERV_URB\"");
        m_linea = prepare("SELECT * FROM \"SERV_URB\" WHERE \"V_COD_AGE\" = ?1 AND \"V_COD_SERV\" = ?2 AND \"I_ID\" = ?3");
        // The load reads what the customer's read rights let it: the header and delivery notes of
        // its branch and customer, the lines and units whose service is one of those.
        m_leeCabecera = prepare("SELECT * FROM \"SERVICIOS\" WHERE \"V_COD_AGE\" = ?1 AND \"V_COD_SERV\" = ?2"
                                " AND \"V_COD_AGE\" = ?3 AND \"V_COD_CLI\" = ?4");
        m_leeLineas = prepare(ofCustomerService("SERV_URB"));
        m_leePuente = prepare("SELECT * FROM \"ALBARANES\" WHERE \"V_COD_AGE\" = ?1 AND \"V_ALBARAN\" = ?2"
                              " AND \"V_COD_AGE\" = ?3 AND \"V_COD_CLI\" = ?4");
        m_leeUnidades = prepare(ofCustomerService("SERV_ARTI_CONFORME_CLI"));
    }
    PreparedServiceSave(const PreparedServiceSave&) = delete;
    PreparedServiceSave& operator=(const PreparedServiceSave&) = delete;
    ~PreparedServiceSave()
    {
        for (sqlite3_stmt* st : m_all)
            sqlite3_finalize(st);
        sqlite3_close(m_db);
    }

    // The inserts of the entered tables' stored columns the server writes (its own and the key given).
    void prepareInserts(const MemTable& servicio, const MemTable& urb)
    {
        m_insCabecera = insertOf("SERVICIOS", servicio, {u"V_COD_AGE"_s, u"V_COD_SERV"_s, u"D_FEC_HORA_ALTA"_s, u"V_COD_CLI_ALTA"_s},
                                 m_colsCabecera);
        m_insLinea = insertOf("SERV_URB", urb, {u"V_COD_AGE"_s, u"I_ID"_s, u"D_FEC_HORA_ALTA"_s, u"V_COD_CLI_ALTA"_s, u"B_ACEPTADO_REP"_s,
                                                   u"B_MODIFICADO"_s},
                              m_colsLinea);
    }

    // The entered service saved under the number; its lines' ids.
    QList<int> save(const QString& numero, const MemTable& servicio, const MemTable& urb)
    {
        run(m_begin);
        const double ahora = core::Variant(core::DateTime::now()).toDouble();
        bindText(m_cliente, 1, "000001");
        bindText(m_cliente, 2, "00001");
        QByteArray rep;
        if (sqlite3_step(m_cliente) != SQLITE_ROW || sqlite3_column_int(m_cliente, 0) != 1)
            throw std::runtime_error("the peer's customer is not active");
        if (const unsigned char* r = sqlite3_column_text(m_cliente, 3))
            rep = reinterpret_cast<const char*>(r);
        sqlite3_reset(m_cliente);
        const QByteArray cod = numero.toLatin1();
        bindText(m_cabecera, 1, "000001");
        bindText(m_cabecera, 2, cod);
        if (stepAll(m_cabecera) != 0)
            throw std::runtime_error("the peer's number is in use");
        for (int fila = 0; fila < urb.recordCount(); ++fila)
            for (sqlite3_stmt* st : {m_refuse, m_check}) {
                bindNamed(st, ":vCodAge", "000001");
                bindNamed(st, ":vCodServ", cod);
                bindNamed(st, ":vCodCliAlta", urb.valueAt(fila, urb.fieldIndex(u"V_COD_CLI_ALTA"_s)).toString().toUtf8());
                bindNamed(st, ":vCodRep", urb.valueAt(fila, urb.fieldIndex(u"V_COD_REP"_s)).toString().toUtf8());
                sqlite3_bind_int(st, sqlite3_bind_parameter_index(st, ":bInsertServ"), 1);
                if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL && sqlite3_column_int(st, 0) != 0)
                    throw std::runtime_error("the peer's line is refused");
                sqlite3_reset(st);
            }
        sqlite3_step(m_version);
        const qint64 version = sqlite3_column_int64(m_version, 0);
        sqlite3_reset(m_version);
        QList<int> ids;
        for (int fila = 0; fila < urb.recordCount(); ++fila) {
            sqlite3_step(m_proxId);
            const int id = sqlite3_column_int(m_proxId, 0);
            sqlite3_reset(m_proxId);
            int i = 1;
            bindText(m_insLinea, i++, "000001");
            sqlite3_bind_int(m_insLinea, i++, id);
            sqlite3_bind_double(m_insLinea, i++, ahora);
            bindText(m_insLinea, i++, "00001");
            sqlite3_bind_int(m_insLinea, i++, 0);
            sqlite3_bind_int(m_insLinea, i++, 0);
            bindFieldsAt(m_insLinea, i, urb, fila, m_colsLinea);
            i += int(m_colsLinea.size());
            bindText(m_insLinea, i++, QUuid::createUuid().toString().toUpper().toUtf8());
            sqlite3_bind_int64(m_insLinea, i, version);
            run(m_insLinea);
            bindText(m_linea, 1, "000001");
            bindText(m_linea, 2, cod);
            sqlite3_bind_int(m_linea, 3, id);
            if (stepAll(m_linea) != 1)
                throw std::runtime_error("the peer's line was not stored");
            ids.append(id);
        }
        int i = 1;
        bindText(m_insCabecera, i++, "000001");
        bindText(m_insCabecera, i++, cod);
        sqlite3_bind_double(m_insCabecera, i++, ahora);
        bindText(m_insCabecera, i++, "00001");
        bindFieldsAt(m_insCabecera, i, servicio, 0, m_colsCabecera);
        i += int(m_colsCabecera.size());
        bindText(m_insCabecera, i++, QUuid::createUuid().toString().toUpper().toUtf8());
        sqlite3_bind_int64(m_insCabecera, i, version);
        run(m_insCabecera);
        bindText(m_cabecera, 1, "000001");
        bindText(m_cabecera, 2, cod);
        if (stepAll(m_cabecera) != 1)
            throw std::runtime_error("the peer's header was not stored");
        run(m_commit);
        return ids;
    }

    // The customer whose rights the load reads by.
    void setCustomer(const QByteArray& customer) { m_customer = customer; }

    // The service's rows of its four tables the session may read, stepped column by column; their
    // count. With lineIds, the lines' I_ID values in the order stepped.
    int load(const QString& numero, QList<qint64>* lineIds = nullptr)
    {
        const QByteArray cod = numero.toLatin1();
        int rows = 0;
        for (sqlite3_stmt* st : {m_leeCabecera, m_leeLineas, m_leePuente, m_leeUnidades}) {
            bindText(st, 1, "000001");
            bindText(st, 2, cod);
            bindText(st, 3, "000001");
            bindText(st, 4, m_customer);
            if (lineIds && st == m_leeLineas) {
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    if (qstrcmp(sqlite3_column_name(st, c), "I_ID") == 0)
                        while (sqlite3_step(st) == SQLITE_ROW)
                            lineIds->append(sqlite3_column_int64(st, c));
                sqlite3_reset(st);
            }
            rows += stepAll(st);
        }
        return rows;
    }

private:
    sqlite3_stmt* prepare(const QByteArray& sql)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(m_db)) + ": " + sql.left(80).toStdString());
        m_all.push_back(st);
        return st;
    }

    // INSERT INTO table (given…, the entered table's stored columns the table holds but the given
    // and the server's, U_GUID, its row version); those columns' field indexes into cols.
    sqlite3_stmt* insertOf(const QByteArray& table, const MemTable& entered, const QStringList& given, QList<int>& cols)
    {
        QStringList names = given;
        QByteArray version;
        QSet<QString> stored;
        sqlite3_stmt* info = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT name FROM pragma_table_info(?1)", -1, &info, nullptr);
        sqlite3_bind_text(info, 1, table.constData(), int(table.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(info) == SQLITE_ROW) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 0))).toUpper();
            stored.insert(name);
            if (name.startsWith(u"RV_VERSION"))
                version = name.toUtf8();
        }
        sqlite3_finalize(info);
        const QSet<QString> server{u"V_COD_USU_ALTA"_s, u"V_COD_CLI_DEP_ALTA"_s, u"D_FEC_HORA_ASIG_REP"_s, u"D_FEC_HORA_COMPLETO"_s,
                                   u"V_COD_USU_COMPLETO"_s, u"V_COD_CLI_COMPLETO"_s, u"V_COD_CLI_DEP_COMPLETO"_s, u"U_GUID"_s};
        cols.clear();
        for (int f = 0; f < entered.fieldCount(); ++f) {
            const QString name = entered.field(f).name().toUpper();
            if (!entered.field(f).isStored() || !stored.contains(name) || names.contains(name) || server.contains(name)
                || name == QString::fromUtf8(version))
                continue;
            names.append(name);
            cols.append(f);
        }
        QStringList marks;
        for (int k = 1; k <= names.size() + 2; ++k)
            marks.append(u"?%1"_s.arg(k));
        return prepare("INSERT INTO \"" + table + "\" (\"" + names.join(u"\", \""_s).toUtf8() + "\", \"U_GUID\", \"" + version + "\") VALUES ("
                       + marks.join(u", "_s).toUtf8() + ')');
    }

    // The table's rows of the service ?1, ?2 whose service is of the branch ?3 and customer ?4.
    static QByteArray ofCustomerService(const QByteArray& table)
    {
        return "SELECT t.* FROM \"" + table + "\" t WHERE t.\"V_COD_AGE\" = ?1 AND t.\"V_COD_SERV\" = ?2"
               " AND EXISTS (SELECT 1 FROM \"SERVICIOS\" s WHERE s.\"V_COD_AGE\" = t.\"V_COD_AGE\""
               " AND s.\"V_COD_SERV\" = t.\"V_COD_SERV\" AND s.\"V_COD_AGE\" = ?3 AND s.\"V_COD_CLI\" = ?4)";
    }

    static void bindText(sqlite3_stmt* st, int i, const QByteArray& text)
    {
        sqlite3_bind_text(st, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    static void bindNamed(sqlite3_stmt* st, const char* name, const QByteArray& text)
    {
        if (const int i = sqlite3_bind_parameter_index(st, name); i > 0)
            bindText(st, i, text);
    }
    void run(sqlite3_stmt* st)
    {
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    // The rows, every column read; the statement reset.
    static int stepAll(sqlite3_stmt* st)
    {
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                benchmark::DoNotOptimize(sqlite3_column_value(st, c));
            ++rows;
        }
        sqlite3_reset(st);
        return rows;
    }

    bench::PeerSession m_session;
    sqlite3* m_db = nullptr;
    std::vector<sqlite3_stmt*> m_all;
    sqlite3_stmt *m_refuse = nullptr, *m_check = nullptr, *m_begin = nullptr, *m_commit = nullptr, *m_version = nullptr;
    sqlite3_stmt *m_cliente = nullptr, *m_cabecera = nullptr, *m_proxId = nullptr, *m_linea = nullptr;
    sqlite3_stmt *m_insCabecera = nullptr, *m_insLinea = nullptr;
    sqlite3_stmt *m_leeCabecera = nullptr, *m_leeLineas = nullptr, *m_leePuente = nullptr, *m_leeUnidades = nullptr;
    QList<int> m_colsCabecera, m_colsLinea;
    QByteArray m_customer = "00001";
};

PreparedServiceSave* g_peer = nullptr;

// The peer's save of the entered service under a number of its own, drawn outside the timing.
QString peerEnter()
{
    serviceBenchEnter();
    serviceBenchSetAside();
    return g_servicio->Numero();
}

void BM_GrabaServicioSqlitePrepared(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString numero = peerEnter();
        state.ResumeTiming();
        benchmark::DoNotOptimize(g_peer->save(numero, g_servicio->Tablas().servicios, g_servicio->Tablas().servUrb));
    }
}
BENCHMARK(BM_GrabaServicioSqlitePrepared)->Iterations(60)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_CargaServicioSqlitePrepared(benchmark::State& state)
{
    for (auto _ : state)
        if (g_peer->load(g_loadCode) != serviceBenchLines + 1) {
            state.SkipWithError("the peer read other rows");
            break;
        }
}
BENCHMARK(BM_CargaServicioSqlitePrepared)->Iterations(200)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The server's save and the peer's taking turns, one each an iteration: the server's CPU around the
// client's save, the peer's thread CPU around its own; the entries outside both.
void BM_ServiceSaveBesidePeer(benchmark::State& state)
{
    double ours = 0;
    double peer = 0;
    for (auto _ : state) {
        serviceBenchEnter();
        const double before = bench::processCpuSeconds(g_server->processId());
        serviceBenchSave();
        ours += bench::processCpuSeconds(g_server->processId()) - before;
        const QString numero = peerEnter();
        const double peerBefore = bench::threadCpuSeconds();
        benchmark::DoNotOptimize(g_peer->save(numero, g_servicio->Tablas().servicios, g_servicio->Tablas().servUrb));
        peer += bench::threadCpuSeconds() - peerBefore;
    }
    state.counters["server_cpu_us"] = benchmark::Counter(ours * 1e6 / double(state.iterations()));
    state.counters["peer_cpu_us"] = benchmark::Counter(peer * 1e6 / double(state.iterations()));
}
BENCHMARK(BM_ServiceSaveBesidePeer)->Iterations(60)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ServiceLoadBesidePeer(benchmark::State& state)
{
    double ours = 0;
    double peer = 0;
    for (auto _ : state) {
        const double before = bench::processCpuSeconds(g_server->processId());
        serviceBenchLoad();
        ours += bench::processCpuSeconds(g_server->processId()) - before;
        const double peerBefore = bench::threadCpuSeconds();
        if (g_peer->load(g_loadCode) != serviceBenchLines + 1) {
            state.SkipWithError("the peer read other rows");
            break;
        }
        peer += bench::threadCpuSeconds() - peerBefore;
    }
    state.counters["server_cpu_us"] = benchmark::Counter(ours * 1e6 / double(state.iterations()));
    state.counters["peer_cpu_us"] = benchmark::Counter(peer * 1e6 / double(state.iterations()));
}
BENCHMARK(BM_ServiceLoadBesidePeer)->Iterations(200)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The peer on a copy of the server's file, checked to store a service as the server stores it:
// the same lines' columns read back from both files.
void serviceBenchPreparePeer(PreparedServiceSave& peer)
{
    const facturacion::TablasServicio& t = g_servicio->Tablas();
    const QString numero = peerEnter();
    peer.prepareInserts(t.servicios, t.servUrb);
    const QList<int> ids = peer.save(numero, t.servicios, t.servUrb);
    if (ids.size() != serviceBenchLines || peer.load(numero) != serviceBenchLines + 1)
        throw std::runtime_error("the peer did not store the service's rows");
    // The lines the server's reply decodes to, beside the peer's.
    serviceBenchLoad();
    QList<qint64> served;
    MemTable& urb = g_sincFactu->tbServUrb;
    for (urb.first(); !urb.eof(); urb.next())
        served.append(urb.value(u"I_ID"_s).toInt64());
    QList<qint64> read;
    if (peer.load(g_loadCode, &read) != serviceBenchLines + 1 || served.size() != serviceBenchLines
        || QSet<qint64>(read.begin(), read.end()) != QSet<qint64>(served.begin(), served.end()))
        throw std::runtime_error("the peer does not read the stored service's rows");
    // Another customer's session reads none of them.
    peer.setCustomer("00002");
    const int foreign = peer.load(g_loadCode);
    peer.setCustomer("00001");
    if (foreign != 0)
        throw std::runtime_error("the peer reads another customer's service");
}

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
    testsupport::VeldaServer::Options options = bench::serverOptions(true);
    options.databaseFile = true;
    testsupport::VeldaServer server(options);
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
    PreparedServiceSave peer(bench::copyForPeer(server.databaseFile()));
    g_peer = &peer;
    const auto noPeer = qScopeGuard([] { g_peer = nullptr; });
    serviceBenchPreparePeer(peer);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::windowsBenchMain(argc, argv, "bench_services", serviceBenchRun);
}
