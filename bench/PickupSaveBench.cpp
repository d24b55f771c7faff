// The pickup form's save of a new pickup with two destinations (its four tables posted and written
// as table streams, the one GrabaRecogida call on the kept connection, sent once, the server's
// results written back into the rows with their bound controls frozen, the descriptions shown
// again) against the same request posted by a reused libcurl easy handle and its reply read into a
// message, on the demo server (with its lookups) on loopback, logged in as the demo branch user.
// The user's entry of each new pickup (its tables emptied and filled, the last row of each left
// unposted, a code of its own reserved) runs outside the timed part: the save alone is timed.
// Before timing, the save's request is captured at the channel; the peer posts those bytes under a
// code newly reserved for each post (drawn outside its timing, as the client's entry is), so that
// each post stores a new pickup, which is checked once before timing and on every post; then the
// server is warmed. A third benchmark runs the two in turns in one loop, each side's CPU the
// calling thread's around its own part.
//
// The server's CPU for that save as the stored pickups grow from 10,000 to 100,000 and 1,000,000
// (each with its notices, references, one destination and the reservation of its code, written
// into the database file beside the running demo server before the runs): a flat line says that
// the save reads no table whole. Beside it, SQLite in-process running the server's statements of
// that save (its checks, its inserts with the rows' U_GUID and row version, its reply row) kept
// prepared on the same file, one transaction a save, after a first save of each is checked to
// store the same rows; and the server's save and that peer's taking turns in one loop, the peer on
// a copy of the file. The machine is shared: interleave the repetitions and compare within one run,
//   bench_pickupsave --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchHttp.h"
#include "bench/BenchMain.h"
#include "bench/BenchPickupForm.h"
#include "bench/BenchServer.h"
#include "bench/BenchSession.h"
#include "bench/BenchSqlitePeer.h"
#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "pickups/form/GrabacionRecogida.h"
#include "pickups/form/PaginaRecogida.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/BinMessage.h"
#include "server/PickupSaveSql.h"
#include "server/RowStamps.h"
#include "service/IMantenimientosService.h"
#include "service/IntegerArray.h"
#include "service/RecDestinosOutStructArray.h"
#include "tests/support/StoredImage.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QDate>
#include <QtCore/QScopeGuard>
#include <QtCore/QUuid>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using recogidas::GrabacionRecogida;

namespace {

// Ten digits no pickup of the demo or of the seeds holds: base followed by a count of its own.
QString freshCode(qint64 base)
{
    static qint64 count = 0;
    return u"%1"_s.arg(base + ++count, 10, 10, QLatin1Char('0'));
}

// --- The client's save ---

// Set up by main before any benchmark runs.
testsupport::VeldaServer* g_server = nullptr;
TfRecogidas* g_form = nullptr;
GrabacionRecogida* g_grabacion = nullptr;
// The code the entry reserved, which the save sends.
QString g_reservedCode;
QByteArray g_saveRequest;
// The reserved code the captured request carries.
QByteArray g_reservedCodeSent;

using Campos = QList<std::pair<QString, core::Variant>>;

// A working day, a courier's Tuesday: neither a holiday nor a Saturday of the demo's rule.
const core::Variant pickupDay{core::DateTime::fromDate(QDate(2025, 12, 9))};

const Campos& pickupFields()
{
    static const Campos fields{
        {u"V_COD"_s, u" "_s},
        {u"V_COD_AGE_CARGO"_s, u"000001"_s},
        {u"V_COD_AGE_SOL"_s, u"000001"_s},
        {u"V_COD_CLI"_s, u"00001"_s},
        {u"V_COD_TIPO_SERV"_s, u"24"_s},
        {u"V_NOM_ORI"_s, u"Librería Central"_s},
        {u"V_DIR_ORI"_s, u"Calle Mayor"_s},
        {u"V_NUM_ORI"_s, u"12"_s},
        {u"V_CP_ORI"_s, u"28010"_s},
        {u"V_POB_ORI"_s, u"Fuentelsol"_s},
        {u"V_COD_AGE_ORI"_s, u"000001"_s},
        {u"V_COD_PRO_ORI"_s, u"28"_s},
        {u"V_NOM_DES"_s, u"Ferretería Ruiz"_s},
        {u"V_CP_DES"_s, u"28020"_s},
        {u"V_POB_DES"_s, u"Monteviejo de Arriba"_s},
        {u"V_COD_AGE_DES"_s, u"000002"_s},
        {u"V_COD_PRO_DES"_s, u"28"_s},
        {u"D_FEC_REC"_s, pickupDay},
        {u"I_BUL"_s, 2},
        {u"F_PESO"_s, 7.5},
        {u"F_BASE_IMP"_s, 10.0},
        {u"F_IMPUESTO"_s, 2.1},
        {u"F_PORTE_DEB"_s, 12.1},
        {u"V_OBS"_s, u"Llamar antes de pasar"_s},
        {u"B_SABADO"_s, false},
        {u"B_AUT_KM"_s, false},
        {u"B_MODIF_REC"_s, false},
    };
    return fields;
}

void enterRow(MemTable& table, const Campos& fields)
{
    table.append();
    for (const auto& [name, value] : fields)
        table.setValue(name, value);
}

// The session's client data module.
TfClientDataModule* g_client = nullptr;

// A code drawn from the server's counter by the session, as the form's New reserves one.
QString drawReservedCode()
{
    qint64 drawn = 0;
    g_client->CreaServicioMantenimientos(false, CanalPrincipal());
    g_client->ServicioMantenimientos()->ProxContador(u"RECOGIDAS"_s, drawn);
    return u"%1"_s.arg(drawn, 10, 10, QLatin1Char('0'));
}

// The user's entry of a new pickup, as New leaves the form and typing fills it: the pickup, its
// notices and references and two destinations, each table's last row still being inserted. What
// the form's rules write while the user types is there too: the branches and provinces that the
// postcode lookups resolve and the carriage forward of base and tax (pickupSavePrepare checks that
// the server derives the same).
void enterNewPickup()
{
    RecogidaMostrada& r = g_form->Recogida();
    r.setModoDatos(RecogidaMostrada::TModoDatosRecogidas::modRecInsercion);
    // Reserved as the form's New reserves it: drawn from the server's counter by the session.
    g_reservedCode = drawReservedCode();
    MemTable& rec = r.Recogidas();
    AbreTablaVacia(rec);
    enterRow(rec, pickupFields());
    for (MemTable* t : {r.Tabla(FuenteRecogida::Avisos), r.Tabla(FuenteRecogida::Ref)}) {
        AbreTablaVacia(*t);
        enterRow(*t, {{u"V_COD_REC"_s, u" "_s}});
    }
    MemTable& destinos = *r.Destinos();
    AbreTablaVacia(destinos);
    const QStringList postcodes{u"28010"_s, u"28020"_s};
    for (int i = 0; i < postcodes.size(); ++i) {
        if (i > 0)
            destinos.post();
        enterRow(destinos, {{u"V_COD_REC"_s, u" "_s},
                            {u"I_ID"_s, -1 - i},
                            {u"V_NOM"_s, u"Destino %1"_s.arg(i + 1)},
                            {u"V_CP"_s, postcodes[i]},
                            {u"I_BUL"_s, 1},
                            {u"V_COD_TIPO_SERV"_s, u"24"_s},
                            {u"F_BASE_IMP"_s, 5.0},
                            {u"F_IMPUESTO"_s, 1.05},
                            {u"F_PORTE_DEB"_s, 6.05},
                            {u"V_COD_AGE"_s, u"000001"_s},
                            {u"V_COD_PRO"_s, u"28"_s}});
    }
}

// The entered pickup saved: its streams built, the call, the results written back.
void saveEnteredPickup()
{
    if (!g_grabacion->GrabaRecogidaActual() || g_form->Recogida().Clave() != g_reservedCode)
        throw std::runtime_error("the pickup was not saved under its reserved code");
}

// The save's reply read into a message, as the client's proxy reads it.
QString readSaveReply(remoting::BinMessage& message, const QByteArray& reply)
{
    message.readReply(reply);
    bool result = false;
    int codError = 0, idNoAdm = 0, codErrorEst = 0;
    QString cod, guid, tipoRec, codAgeOri, codProOri, codAgeDes, codProDes, codEnv;
    core::DateTime alta;
    double porteDeb = 0;
    std::optional<RecDestinosOutStructArray> destinos;
    message.readBoolean("Result"_L1, result);
    message.readInteger("intCodErrorOut"_L1, codError);
    message.readInteger("intIdNoAdmOut"_L1, idNoAdm);
    message.readInteger("intCodErrorEstOut"_L1, codErrorEst);
    message.readAnsiString("strCodOut"_L1, cod);
    message.readDateTime("dtFecHoraAltaOut"_L1, alta, remoting::paIsDateTime);
    message.readAnsiString("strGuidOut"_L1, guid);
    message.readAnsiString("strTipoRecOut"_L1, tipoRec);
    message.readAnsiString("strCodAgeOriOut"_L1, codAgeOri);
    message.readAnsiString("strCodProOriOut"_L1, codProOri);
    message.readAnsiString("strCodAgeDesOut"_L1, codAgeDes);
    message.readAnsiString("strCodProDesOut"_L1, codProDes);
    message.readDouble("dPorteDebOut"_L1, porteDeb);
    message.readArray("arrRecDestinosOut"_L1, destinos);
    message.readAnsiString("strCodEnvOut"_L1, codEnv);
    message.finishReading();
    message.releaseBody();
    benchmark::DoNotOptimize(destinos);
    return result && codError == 0 ? cod : QString();
}

// The peer: the captured request posted by libcurl under a code newly reserved for each post (so
// that the server saves a new pickup every time, as it does for the client), its reply read.
class PickupSaveCurl {
public:
    PickupSaveCurl() : m_body(g_saveRequest), m_post(g_server->binUrl(), m_body)
    {
        m_codeAt = int(g_saveRequest.indexOf(g_reservedCodeSent));
        if (m_codeAt < 0 || g_saveRequest.indexOf(g_reservedCodeSent, m_codeAt + 1) >= 0)
            throw std::runtime_error("the captured save does not hold its reserved code once");
    }

    // The next post under a code newly drawn, outside the timed part.
    void reserve()
    {
        m_code = drawReservedCode().toLatin1();
        m_body.replace(m_codeAt, m_code.size(), m_code);
        m_post.setBody(m_body); // the replacement may have moved the bytes
    }

    // False when the post failed or the server stored the pickup under another code.
    bool save()
    {
        if (!m_post.perform())
            return false;
        return readSaveReply(m_message, m_post.reply()) == QString::fromLatin1(m_code);
    }

private:
    QByteArray m_body;
    bench::CurlPost m_post;
    remoting::BinMessage m_message;
    int m_codeAt = -1;
    QByteArray m_code;
};

void BM_GrabaRecogida(benchmark::State& state)
{
    bench::timedAlone(state, [] { enterNewPickup(); }, [] {
        saveEnteredPickup();
        return true;
    });
    state.counters["request_bytes"] = double(g_saveRequest.size());
}
BENCHMARK(BM_GrabaRecogida)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_CurlGrabaRecogida(benchmark::State& state)
{
    PickupSaveCurl curl;
    bench::timedAlone(state, [&curl] { curl.reserve(); }, [&curl] { return curl.save(); });
    state.counters["request_bytes"] = double(g_saveRequest.size());
}
BENCHMARK(BM_CurlGrabaRecogida)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The client's save and the peer's post of its bytes taking turns, one each an iteration; each
// side's CPU is the calling thread's around its own part, the user's entry outside both.
void BM_PickupSaveBesideCurl(benchmark::State& state)
{
    PickupSaveCurl curl;
    bench::cpuInTurns(state, [] { enterNewPickup(); }, [] { saveEnteredPickup(); }, [&curl] { curl.reserve(); }, [&curl] { return curl.save(); });
}
BENCHMARK(BM_PickupSaveBesideCurl)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Captures the save's request at the channel, checks that the peer's post of it gets the reply
// the client got, and leaves the client on its own channel again; then warms the server.
void pickupSavePrepare(TfClientDataModule& client)
{
    enterNewPickup();
    saveEnteredPickup();
    RecogidaMostrada& r = g_form->Recogida();
    for (const auto& [name, value] : pickupFields())
        if (name != u"V_COD" && !(r.Recogidas().value(name) == value))
            throw std::runtime_error("the server wrote another " + name.toStdString() + " than the entry");
    MemTable& destinos = *r.Destinos();
    for (destinos.first(); !destinos.eof(); destinos.next())
        for (const QString& name : {u"F_PORTE_DEB"_s, u"V_COD_AGE"_s, u"V_COD_PRO"_s})
            if (!(destinos.value(name) == (name == u"F_PORTE_DEB" ? core::Variant(6.05) : core::Variant(name == u"V_COD_AGE" ? u"000001"_s : u"28"_s))))
                throw std::runtime_error("the server wrote another destination " + name.toStdString() + " than the entry");
    enterNewPickup();
    auto capture = std::make_shared<bench::CapturingChannel>(g_server->binUrl());
    client.CreaServicioMantenimientos(true, capture);
    {
        const auto back = qScopeGuard([&client] { client.CreaServicioMantenimientos(true, CanalPrincipal()); });
        saveEnteredPickup();
    }
    if (capture->requests.size() != 1 || !capture->request.contains("GrabaRecogida"))
        throw std::runtime_error("the save made " + std::to_string(capture->requests.size()) + " calls");
    g_saveRequest = capture->request;
    g_reservedCodeSent = g_reservedCode.toLatin1();
    PickupSaveCurl curl;
    curl.reserve();
    if (!curl.save())
        throw std::runtime_error("the peer's post did not store a new pickup under its reserved code");
    for (int i = 0; i < 20; ++i) {
        enterNewPickup();
        saveEnteredPickup();
    }
}

// --- The server's save ---

// The request of a new pickup with two destinations as the client builds it, its rows posted.
GrabacionRecogida::Peticion g_request;

// The stored pickups: codes 1000000001 onwards of branch 000001 and customer 00001, dated the day,
// each with its notices, references, one destination and the reservation of its code, as saves
// through GrabaRecogida leave them; written in one transaction that holds the write lock from its
// start, so that a write of the running server cannot come between its read and its writes.
QString manyPickupsSql(int count, const QDate& day)
{
    const qint64 d = QDate(1899, 12, 30).daysTo(day);
    return QStringLiteral(
               "BEGIN IMMEDIATE;"
               "CREATE TEMP TABLE bench_n AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
               " SELECT i, printf('1%09d', i) AS cod FROM n;"
               "INSERT INTO RECOGIDAS (V_COD, V_COD_AGE_CARGO, V_COD_AGE_SOL, V_COD_AGE_ORI, V_COD_AGE_DES, V_COD_CLI, V_TIPO_REC,"
               " V_COD_TIPO_SERV, D_FEC_REC, D_FEC_HORA_ALTA, I_BUL, V_NOM_ORI, V_CP_ORI, V_NOM_DES, V_CP_DES, B_SABADO, B_AUT_KM,"
               " B_MODIF_REC, B_VALIDADA, B_LEIDA, B_LEIDA_REP, V_COD_USU_ALTA)"
               " SELECT cod, '000001', '000001', '000001', '000002', '00001', 'N', '24', %2, %2, 1, 'Remitente', '28010', 'Destinatario',"
               " '28020', 0, 0, 0, 1, 0, 0, 'DEMO' FROM bench_n;"
               "INSERT INTO REC_AVISOS (V_COD_REC, B_REM_ALTA_SMS, B_REM_ALTA_EMAIL) SELECT cod, 0, 0 FROM bench_n;"
               "INSERT INTO REC_REF (V_COD_REC) SELECT cod FROM bench_n;"
               "INSERT INTO REC_DESTINOS (V_COD_REC, I_ID, V_NOM, V_CP, V_COD_AGE, V_COD_PRO, I_BUL)"
               " SELECT cod, 1000000 + i, 'Destino', '28020', '000002', '28', 1 FROM bench_n;"
               "INSERT INTO srv_recogidas_reservadas (login, reservado, cod) SELECT 'bench', cod, cod FROM bench_n;"
               "DROP TABLE bench_n;"
               "COMMIT;")
        .arg(count)
        .arg(d);
}

// A demo server holding the stored pickups, and a session of the demo user on it.
struct StoredPickups {
    explicit StoredPickups(int pickups)
        : server([] {
              testsupport::VeldaServer::Options options = bench::serverOptions(true);
              options.databaseFile = true;
              options.arguments = {u"--demo-lookups"_s};
              return options;
          }())
    {
        testsupport::storedExec(server.databaseFile(), manyPickupsSql(pickups, QDate::currentDate()));
    }

    // A session of the demo user, saving as the pickup form saves.
    struct Client : bench::SavingSession {
        explicit Client(const testsupport::VeldaServer& server) : SavingSession(server.binUrl(), u"DEMO"_s, u"demo"_s) {}

        // A code reserved from the server's counter, as the pickup form's New reserves it.
        QString reserve()
        {
            qint64 drawn = 0;
            service->ProxContador(u"RECOGIDAS"_s, drawn);
            return u"%1"_s.arg(drawn, 10, 10, QLatin1Char('0'));
        }

        // The new pickup saved under the reserved code; false when refused or stored under another.
        bool save(const QString& reserved)
        {
            const GrabacionRecogida::Peticion& p = g_request;
            int codError = 0, idNoAdm = 0, codErrorEst = 0;
            QString cod, guid, tipoRec, codAgeOri, codProOri, codAgeDes, codProDes, codEnv;
            core::DateTime alta;
            double porteDeb = 0;
            std::optional<RecDestinosOutStructArray> destinos;
            const bool saved = service->GrabaRecogida(reserved, p.strTipoRecOld, p.boRegNoImp, p.bRecogida, p.bRecAvisos, p.bRecRef,
                                                      p.bRecDestinos, IntegerArray(), p.strLogicalNameRec, p.boModoVal, codError, idNoAdm,
                                                      codErrorEst, cod, alta, guid, tipoRec, codAgeOri, codProOri, codAgeDes, codProDes,
                                                      porteDeb, destinos, codEnv);
            return saved && codError == 0 && cod == reserved && destinos && destinos->Count() == 2;
        }
    };

    testsupport::VeldaServer server;
    Client client{server};
};

std::map<int, std::unique_ptr<StoredPickups>> g_stored;

StoredPickups& storedWith(int pickups)
{
    std::unique_ptr<StoredPickups>& stored = g_stored[pickups];
    if (!stored)
        stored = std::make_unique<StoredPickups>(pickups);
    return *stored;
}

void BM_PickupSaveServerCpu(benchmark::State& state)
{
    StoredPickups& stored = storedWith(int(state.range(0)));
    // The server's CPU for the saves alone, each code reserved before it.
    double cpu = 0;
    for (auto _ : state) {
        const QString reserved = stored.client.reserve();
        const double before = bench::processCpuSeconds(stored.server.processId());
        const bool saved = stored.client.save(reserved);
        cpu += bench::processCpuSeconds(stored.server.processId()) - before;
        if (!saved) {
            state.SkipWithError("the save was refused");
            break;
        }
    }
    state.counters["server_cpu_us"] = benchmark::Counter(cpu * 1e6 / double(state.iterations()));
}
BENCHMARK(BM_PickupSaveServerCpu)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(300)->Unit(benchmark::kMicrosecond)->UseRealTime();

// SQLite in-process saving a new pickup as the server's GrabaRecogida does: the server's
// statements compiled once on a connection of its own to a database file, the request's rows
// decoded once, the values bound for each save. Each row inserted takes a new U_GUID, and the rows
// of a save the one row version the server's statement gives it, as the server stamps them.
class PreparedPickupSave {
public:
    PreparedPickupSave(const QString& file, const GrabacionRecogida::Peticion& request)
    {
        if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            throw std::runtime_error("the peer cannot open the database");
        // As the server's writers: waiting for the write lock, WAL without a sync at each commit.
        sqlite3_busy_timeout(m_db, 30000);
        bench::peerExec(m_db, "PRAGMA synchronous=NORMAL");
        load(request.bRecogida, m_pickup);
        load(request.bRecAvisos, m_notices);
        load(request.bRecRef, m_references);
        load(*request.bRecDestinos, m_destinations);
        m_begin = prepare("BEGIN IMMEDIATE");
        m_commit = prepare("COMMIT");
        m_reserved = prepare(server::pickupsql::reservedCode());
        m_town = prepare(server::pickupsql::town());
        m_rule = prepare(server::pickupsql::admissionRule());
        m_branch = prepare(server::pickupsql::branch());
        m_holiday = prepare(server::pickupsql::holiday());
        m_inUse = prepare(server::pickupsql::codeInUse());
        m_noteReservation = prepare(server::pickupsql::noteReservation());
        m_noticesGuid = prepare(server::pickupsql::detailGuid(u"REC_AVISOS"_s));
        m_referencesGuid = prepare(server::pickupsql::detailGuid(u"REC_REF"_s));
        m_nextId = prepare(server::pickupsql::nextDestinationId());
        m_reply = prepare(server::pickupsql::replyRow(u"RECOGIDAS"_s));
        m_nextVersion = prepare(server::nextVersionSql());
        m_pickupInsert = insertion(u"RECOGIDAS"_s, m_pickup,
                                   {u"V_COD"_s, u"V_TIPO_REC"_s, u"V_COD_AGE_ORI"_s, u"V_COD_PRO_ORI"_s, u"F_PORTE_DEB"_s, u"V_COD_AGE_DES"_s,
                                    u"V_COD_PRO_DES"_s, u"D_FEC_HORA_ALTA"_s, u"V_COD_USU_ALTA"_s, u"V_COD_AGE_ALTA"_s, u"V_COD_CLI_ALTA"_s,
                                    u"V_COD_CLI_DEP_ALTA"_s});
        m_noticesInsert = insertion(u"REC_AVISOS"_s, m_notices, {u"V_COD_REC"_s});
        m_referencesInsert = insertion(u"REC_REF"_s, m_references, {u"V_COD_REC"_s});
        m_destinationInsert =
            insertion(u"REC_DESTINOS"_s, m_destinations, {u"V_COD_REC"_s, u"I_ID"_s, u"F_PORTE_DEB"_s, u"V_COD_AGE"_s, u"V_COD_PRO"_s});
    }
    PreparedPickupSave(const PreparedPickupSave&) = delete;
    PreparedPickupSave& operator=(const PreparedPickupSave&) = delete;
    ~PreparedPickupSave()
    {
        for (sqlite3_stmt* s : m_all)
            sqlite3_finalize(s);
        sqlite3_close(m_db);
    }

    // The new pickup stored under the reserved code, which no pickup holds.
    void save(const QString& code)
    {
        run(m_begin);
        bind(m_reserved, {u"bench"_s, code});
        if (found(m_reserved))
            throw std::runtime_error("the peer's code was stored already");
        const auto text = [](const MemTable& t, int row, const QString& field) { return t.valueAt(row, t.fieldIndex(field)).toString().trimmed(); };
        const auto value = [](const MemTable& t, int row, const QString& field) { return t.valueAt(row, t.fieldIndex(field)); };
        const Town origin = town(text(m_pickup, 0, u"V_CP_ORI"_s), text(m_pickup, 0, u"V_POB_ORI"_s));
        const Town destination = town(text(m_pickup, 0, u"V_CP_DES"_s), text(m_pickup, 0, u"V_POB_DES"_s));
        if (rule(value(m_pickup, 0, u"B_SABADO"_s).toBool(), value(m_pickup, 0, u"F_VALOR"_s).toDouble()) != 0)
            throw std::runtime_error("an admission rule refuses the peer's pickup");
        bind(m_branch, {text(m_pickup, 0, u"V_COD_AGE_CARGO"_s)});
        bind(m_holiday, {qint64(std::floor(value(m_pickup, 0, u"D_FEC_REC"_s).toDateTime().days()))});
        if (!found(m_branch) || found(m_holiday))
            throw std::runtime_error("the peer's pickup fails its checks");
        std::vector<Town> towns;
        for (int row = 0; row < m_destinations.recordCount(); ++row) {
            towns.push_back(town(text(m_destinations, row, u"V_CP"_s), text(m_destinations, row, u"V_POB"_s)));
            if (rule(value(m_destinations, row, u"B_SABADO"_s).toBool(), value(m_destinations, row, u"F_VALOR"_s).toDouble()) != 0)
                throw std::runtime_error("an admission rule refuses the peer's destination");
        }
        bind(m_inUse, {code});
        if (found(m_inUse))
            throw std::runtime_error("the peer's code is in use");

        step(m_nextVersion);
        m_version = sqlite3_column_int64(m_nextVersion, 0);
        sqlite3_reset(m_nextVersion);
        const double base = value(m_pickup, 0, u"F_BASE_IMP"_s).toDouble();
        const QString type = text(m_pickup, 0, u"V_TIPO_REC"_s);
        insert(m_pickupInsert, m_pickup, 0,
               {code, type.isEmpty() ? u"N"_s : type, origin.branch, origin.province, base + value(m_pickup, 0, u"F_IMPUESTO"_s).toDouble(),
                destination.branch, destination.province, core::Variant(core::DateTime::now()), u"DEMO"_s, u"000001"_s,
                core::Variant::null(), core::Variant::null()});
        bind(m_noteReservation, {u"bench"_s, code, code});
        run(m_noteReservation);
        for (const auto& [guid, insertion, table] :
             {std::tuple{m_noticesGuid, &m_noticesInsert, &m_notices}, std::tuple{m_referencesGuid, &m_referencesInsert, &m_references}}) {
            bind(guid, {code});
            if (found(guid))
                throw std::runtime_error("the peer's pickup has its details already");
            insert(*insertion, *table, 0, {code});
        }
        for (int row = 0; row < m_destinations.recordCount(); ++row) {
            step(m_nextId);
            const qint64 id = sqlite3_column_int64(m_nextId, 0);
            sqlite3_reset(m_nextId);
            insert(m_destinationInsert, m_destinations, row,
                   {code, id, value(m_destinations, row, u"F_BASE_IMP"_s).toDouble() + value(m_destinations, row, u"F_IMPUESTO"_s).toDouble(),
                    towns[size_t(row)].branch, towns[size_t(row)].province});
        }
        bind(m_reply, {code});
        if (!step(m_reply))
            throw std::runtime_error("the peer's pickup was not stored");
        benchmark::DoNotOptimize(sqlite3_column_text(m_reply, 2));
        sqlite3_reset(m_reply);
        run(m_commit);
    }

    // The stored rows of the pickup of that code, its details' after it, without the columns that
    // each save sets anew (code, ids, stamps, creation time).
    QStringList storedRows(const QString& code)
    {
        static const QStringList own{u"V_COD"_s, u"V_COD_REC"_s, u"I_ID"_s, u"U_GUID"_s, u"RV_VERSION"_s, u"D_FEC_HORA_ALTA"_s};
        QStringList rows;
        for (const auto& [table, key] : {std::pair{u"RECOGIDAS"_s, u"V_COD"_s}, std::pair{u"REC_AVISOS"_s, u"V_COD_REC"_s},
                                         std::pair{u"REC_REF"_s, u"V_COD_REC"_s}, std::pair{u"REC_DESTINOS"_s, u"V_COD_REC"_s}}) {
            const QByteArray sql = u"SELECT * FROM \"%1\" WHERE %2 = ?1 ORDER BY rowid"_s.arg(table, key).toUtf8();
            sqlite3_stmt* query = nullptr;
            sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &query, nullptr);
            const QByteArray c = code.toUtf8();
            sqlite3_bind_text(query, 1, c.constData(), int(c.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(query) == SQLITE_ROW) {
                QStringList cells{table};
                for (int i = 0; i < sqlite3_column_count(query); ++i)
                    if (!own.contains(QString::fromUtf8(sqlite3_column_name(query, i))))
                        cells.append(u"%1=%2:%3"_s.arg(QString::fromUtf8(sqlite3_column_name(query, i))).arg(sqlite3_column_type(query, i))
                                         .arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(query, i)))));
                rows.append(cells.join(u' '));
            }
            sqlite3_finalize(query);
        }
        return rows;
    }

private:
    struct Town {
        QString branch;
        QString province;
    };
    // An insertion of every column of a table, each bound from the row's field of its name, from
    // the server's values given in order, or as the stamps; null otherwise.
    struct Insertion {
        sqlite3_stmt* statement = nullptr;
        std::vector<int> fields;     // per column: the row's field, or -1
        std::vector<int> fixed;      // per column: the index of the server's value, or -1
        int guid = -1;
        int version = -1;
    };

    static void load(const QByteArray& bytes, MemTable& table)
    {
        const dataset::TableStream stream(bytes);
        stream.load(table, stream.names().value(0));
    }

    Insertion insertion(const QString& table, const MemTable& rows, const QStringList& serverValues)
    {
        Insertion out;
        QStringList columns, marks;
        sqlite3_stmt* info = prepare(u"SELECT name FROM pragma_table_info('%1')"_s.arg(table));
        while (sqlite3_step(info) == SQLITE_ROW) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 0)));
            const int field = rows.fieldIndex(name);
            const bool stored = field >= 0 && rows.fields()[field].isStored();
            out.fixed.push_back(int(serverValues.indexOf(name)));
            out.fields.push_back(out.fixed.back() < 0 && stored && name != u"U_GUID" && name != u"RV_VERSION" ? field : -1);
            if (name == u"U_GUID")
                out.guid = int(columns.size());
            if (name == u"RV_VERSION")
                out.version = int(columns.size());
            columns.append(u'"' + name + u'"');
            marks.append(u"?%1"_s.arg(columns.size()));
        }
        sqlite3_reset(info);
        out.statement = prepare(u"INSERT INTO \"%1\" (%2) VALUES (%3)"_s.arg(table, columns.join(u", "), marks.join(u", ")));
        return out;
    }

    void insert(const Insertion& insertion, const MemTable& rows, int row, const QList<core::Variant>& serverValues)
    {
        for (int c = 0; c < int(insertion.fields.size()); ++c) {
            if (c == insertion.guid)
                bench::bindVariant(insertion.statement, c + 1, QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
            else if (c == insertion.version)
                bench::bindVariant(insertion.statement, c + 1, m_version);
            else if (const int k = insertion.fixed[size_t(c)]; k >= 0)
                bench::bindVariant(insertion.statement, c + 1, serverValues.value(k));
            else if (const int f = insertion.fields[size_t(c)]; f >= 0)
                bench::bindVariant(insertion.statement, c + 1, rows.valueAt(row, f));
            else
                sqlite3_bind_null(insertion.statement, c + 1);
        }
        run(insertion.statement);
    }

    Town town(const QString& postcode, const QString& name)
    {
        bind(m_town, {postcode, name});
        if (!step(m_town))
            throw std::runtime_error("a postcode of the peer's pickup is off the map");
        Town t{QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_town, 0))),
               QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_town, 1)))};
        sqlite3_reset(m_town);
        return t;
    }

    int rule(bool saturday, double declared)
    {
        bind(m_rule, {saturday, declared > 0});
        const int id = step(m_rule) ? sqlite3_column_int(m_rule, 0) : 0;
        sqlite3_reset(m_rule);
        return id;
    }

    sqlite3_stmt* prepare(const QString& sql)
    {
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(m_db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        m_all.push_back(s);
        return s;
    }

    // The statement reset and its parameters bound in order.
    static void bind(sqlite3_stmt* s, const QList<core::Variant>& values)
    {
        sqlite3_reset(s);
        for (int i = 0; i < values.size(); ++i)
            bench::bindVariant(s, i + 1, values[i]);
    }

    // One step: true for a row; a failure rolls the save back.
    bool step(sqlite3_stmt* s)
    {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW)
            return true;
        sqlite3_reset(s);
        if (rc != SQLITE_DONE) {
            const std::string error = sqlite3_errmsg(m_db);
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw std::runtime_error(error);
        }
        return false;
    }

    // Whether the query has a row; the statement is reset either way, so that no read outlives
    // the save's transaction (a read left open would keep a snapshot the next save cannot write
    // from once the server has written).
    bool found(sqlite3_stmt* s)
    {
        const bool row = step(s);
        sqlite3_reset(s);
        return row;
    }

    void run(sqlite3_stmt* s)
    {
        if (step(s))
            sqlite3_reset(s);
    }

    sqlite3* m_db = nullptr;
    std::vector<sqlite3_stmt*> m_all;
    MemTable m_pickup, m_notices, m_references, m_destinations;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
    sqlite3_stmt* m_reserved = nullptr;
    sqlite3_stmt* m_town = nullptr;
    sqlite3_stmt* m_rule = nullptr;
    sqlite3_stmt* m_branch = nullptr;
    sqlite3_stmt* m_holiday = nullptr;
    sqlite3_stmt* m_inUse = nullptr;
    sqlite3_stmt* m_noteReservation = nullptr;
    sqlite3_stmt* m_noticesGuid = nullptr;
    sqlite3_stmt* m_referencesGuid = nullptr;
    sqlite3_stmt* m_nextId = nullptr;
    sqlite3_stmt* m_reply = nullptr;
    sqlite3_stmt* m_nextVersion = nullptr;
    qint64 m_version = 0; // the save's
    Insertion m_pickupInsert, m_noticesInsert, m_referencesInsert, m_destinationInsert;
};

// The peer of the stored pickups on the server's own file, checked once to store what a server's
// save stores.
PreparedPickupSave& peerOf(StoredPickups& stored)
{
    static std::map<StoredPickups*, std::unique_ptr<PreparedPickupSave>> peers;
    std::unique_ptr<PreparedPickupSave>& peer = peers[&stored];
    if (!peer) {
        peer = std::make_unique<PreparedPickupSave>(stored.server.databaseFile(), g_request);
        const QString ours = stored.client.reserve();
        const QString theirs = freshCode(3000000000);
        if (!stored.client.save(ours))
            throw std::runtime_error("the server refused the save");
        peer->save(theirs);
        const QStringList server = peer->storedRows(ours);
        const QStringList sqlite = peer->storedRows(theirs);
        if (server.size() != 5 || server != sqlite)
            throw std::runtime_error("the peer stores other rows:\n" + server.join(u'\n').toStdString() + "\n/\n"
                                     + sqlite.join(u'\n').toStdString());
    }
    return *peer;
}

void BM_PickupSaveSqlitePrepared(benchmark::State& state)
{
    PreparedPickupSave& peer = peerOf(storedWith(int(state.range(0))));
    for (auto _ : state)
        peer.save(freshCode(3000000000));
}
BENCHMARK(BM_PickupSaveSqlitePrepared)->Arg(10000)->Iterations(300)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The server's save and the peer's taking turns, one each an iteration, so that both meet the
// machine as it is at that moment. The peer saves into a copy of the database taken before the
// first run, so neither's writes empty the other's page cache. Server CPU from its CPU clock around
// each call, the peer's from the calling thread's around each save.
void BM_PickupSaveBesidePeer(benchmark::State& state)
{
    StoredPickups& stored = storedWith(int(state.range(0)));
    peerOf(stored);
    static std::unique_ptr<PreparedPickupSave> peer;
    if (!peer)
        peer = std::make_unique<PreparedPickupSave>(bench::copyForPeer(stored.server.databaseFile()), g_request);
    double server = 0;
    double sqlite = 0;
    for (auto _ : state) {
        const QString reserved = stored.client.reserve();
        const double serverBefore = bench::processCpuSeconds(stored.server.processId());
        const bool saved = stored.client.save(reserved);
        server += bench::processCpuSeconds(stored.server.processId()) - serverBefore;
        if (!saved) {
            state.SkipWithError("the save was refused");
            break;
        }
        const double peerBefore = bench::threadCpuSeconds();
        peer->save(freshCode(3000000000));
        sqlite += bench::threadCpuSeconds() - peerBefore;
    }
    state.counters["server_cpu_us"] = benchmark::Counter(server * 1e6 / double(state.iterations()));
    state.counters["peer_cpu_us"] = benchmark::Counter(sqlite * 1e6 / double(state.iterations()));
}
BENCHMARK(BM_PickupSaveBesidePeer)->Arg(10000)->Iterations(300)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The server's request: a new pickup entered and its rows posted, as the save posts them.
GrabacionRecogida::Peticion serverRequest()
{
    enterNewPickup();
    RecogidaMostrada& r = g_form->Recogida();
    for (MemTable* t : {&r.Recogidas(), r.Tabla(FuenteRecogida::Avisos), r.Tabla(FuenteRecogida::Ref), r.Destinos()})
        t->post();
    GrabacionRecogida::Peticion request = g_grabacion->ConstruyePeticion();
    if (!request.bRecDestinos)
        throw std::runtime_error("the request has no destinations");
    return request;
}

int pickupSaveBenchRun()
{
    bench::DemoPickupForm demo;
    g_server = &demo.server;
    const auto done = qScopeGuard([] {
        g_stored.clear();
        g_grabacion = nullptr;
        g_form = nullptr;
        g_server = nullptr;
    });
    // The lookups the descriptions beside the codes read, as the session caches them.
    TfcdmConsultas& consultas = demo.modules.consultas;
    for (MemTable* t : {&consultas.tbConsAgencias, &consultas.tbConsTipoServ, &consultas.tbConsVarGen})
        t->open();
    // Its editors on for an entry.
    TfRecogidas* form = demo.form;
    form->HabilitaEdicion(true);
    g_form = form;
    // The save as the form's, its write-back showing the descriptions beside the codes again.
    GrabacionRecogida grabacion(GrabacionRecogida::Contexto{
        form->Recogida(), [] { return g_reservedCode; }, {}, {}, {}, {}, [form] { form->PestanaRecogida().CargaDescripciones(false, true); }, {}, {},
        {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}});
    g_grabacion = &grabacion;
    g_client = &demo.modules.client;
    pickupSavePrepare(demo.modules.client);
    g_request = serverRequest();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::windowsBenchMain(argc, argv, "bench_pickupsave", pickupSaveBenchRun);
}
