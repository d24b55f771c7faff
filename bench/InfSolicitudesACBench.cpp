// "Informe de solicitudes a atención al cliente" as the demo's customer-service user (a branch
// user of 000001 who manages the requests): F5 of a day of 30,000 change requests and 30,000
// cancellation requests, both lists fetched from velda-server on loopback in one multi-table
// request and decoded into the two grids, beside SQLite running the server's two queries for the
// window's texts (the change requests' query with the text after it, the cancellations' answer
// with its two conditions in their places) on the server's database file with the same indexes,
// over the branch's views of the tables, into two plain table models shown by two plain
// QTableViews of the grid's size; and "Aplicar" on 2,000 marked read change requests of a
// recipient's name ("Marcar todos", its question answered: the shipments changed, the requests
// resolved, then finished, three calls) beside SQLite on a copy of the file reading each row as
// the stand-in reads it and running the same UPDATEs of the shipments and requests in the
// stand-in's steps of 50 ms, the stand-in's CPU for the three calls noted beside SQLite's. Both
// sides are checked first to hold (or leave) the same rows; both again with ten times fewer rows,
// for how they grow.
//   bench_infsolicitudesac --benchmark_repetitions=3 --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchBranchPeer.h"
#include "bench/BenchReportQuery.h"
#include "bench/BenchReportWindow.h"
#include "bench/BenchSqlitePeer.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/MarcadoRejilla.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "reports/requests/PaginasFiltroSolicitudesAC.h"
#include "reports/requests/TfInfSolicitudesAC.h"
#include "reports/requests/apply/AplicacionSolicitudesAC.h"
#include "server/SqlDialect.h"

#include <QtGui/QAction>
#include <QtWidgets/QMessageBox>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <set>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;
using solicitudes::TipoSolicitudAC;

namespace {

constexpr int kRows = 30000;
constexpr int kFewerRows = kRows / 10;
constexpr int kAplicadas = 2000;
constexpr int kMenosAplicadas = kAplicadas / 10;
// Shipments 1… carry the report's requests, one change and one cancellation each; those after
// them the fewer rows' and then the applied blocks' change requests.
constexpr int kPrimeraAplicada = kRows + kFewerRows + 1;
constexpr int kPrimeraMenosAplicada = kPrimeraAplicada + kAplicadas;
constexpr int kEnvios = kPrimeraMenosAplicada + kMenosAplicadas - 1;
const QDate kDay(2024, 5, 1);
const QDate kFewerDay(2024, 5, 2);
const QDate kApplyDay(2024, 5, 3);
const QDate kFewerApplyDay(2024, 5, 4);

TfInfSolicitudesAC* g_report = nullptr;
QString g_database;
// The stand-in's process, for its CPU around the timed call.
qint64 g_servidor = 0;

qint64 dayNumber(const QDate& day)
{
    return QDate(1899, 12, 30).daysTo(day);
}

QString albaran(int i)
{
    return u"8%1"_s.arg(i, 9, 10, QChar(u'0'));
}

// Both dates of the filter on the day.
void ponDia(const QDate& day)
{
    g_report->FechasEstados().cdeDesde->setDate(core::DateTime::fromDate(day));
    g_report->FechasEstados().cdeHasta->setDate(core::DateTime::fromDate(day));
}

// The F5 of the requests raised on the day.
void filtraDia(const QDate& day)
{
    ponDia(day);
    MessageBoxRecorder boxes;
    g_report->bbtnAplicarFiltroClick();
}

int filasDeAmbas()
{
    const int m = g_report->Lista(TipoSolicitudAC::Modificacion).Tabla().recordCount();
    return m == g_report->Lista(TipoSolicitudAC::Anulacion).Tabla().recordCount() ? m : -1;
}

void BM_InfSolicitudesACRejillas(benchmark::State& state)
{
    const int rows = int(state.range(0));
    ponDia(rows == kRows ? kDay : kFewerDay);
    bench::applyFilterIntoGrid(state, *g_report, rows, filasDeAmbas);
}
BENCHMARK(BM_InfSolicitudesACRejillas)->Arg(kFewerRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

struct Consultas {
    QByteArray modificaciones, anulaciones;
};

// The cancellations' text split as the server's shape reads it: what stands for its two free
// conditions.
std::pair<QString, QString> condicionesAnulaciones(const QString& texto)
{
    const QString forma = bench::tableItem(u"INF_ENV_ANULACIONES"_s, u"shape"_s).trimmed();
    const QString actuales = u"{cond actuales}"_s;
    const QString archivadas = u"{cond archivadas}"_s;
    const qsizetype a = forma.indexOf(actuales);
    const qsizetype b = forma.indexOf(archivadas);
    if (a < 0 || b < a || !forma.endsWith(archivadas))
        throw std::runtime_error("the cancellations' shape is not the one read here");
    const QString antes = u' ' + forma.left(a);
    const QString entre = forma.mid(a + actuales.size(), b - a - actuales.size());
    const qsizetype corte = texto.indexOf(entre);
    if (!texto.startsWith(antes) || corte < 0)
        throw std::runtime_error("the window's cancellations text does not fit the shape");
    return {texto.mid(antes.size(), corte - antes.size()), texto.mid(corte + entre.size())};
}

// The server's queries for the texts the window sends on the day, over the branch's views.
Consultas directQueries(const QDate& day)
{
    filtraDia(day);
    const solicitudes::ConsultasSolicitudesAC& c = g_report->Consultas();
    const QString vistas = bench::branchViews(
        {u"ENVIOS"_s, u"ENV_MODIFICACIONES"_s, u"ENV_ANULACIONES"_s, u"USUARIOS"_s, u"CONS_ENVIO_ANUL"_s, u"CONS_ENV_ANULACIONES_ANUL"_s});
    const QString modificaciones = bench::reportQuery(u"INF_ENV_MODIFICACIONES"_s, u"ENV_MODIFICACIONES"_s) + u' '
                                   + server::sqliteFragment(c.Modificaciones);
    const auto [actuales, archivadas] = condicionesAnulaciones(c.Anulaciones);
    const QString anulaciones = bench::tableItem(u"INF_ENV_ANULACIONES"_s, u"answer"_s)
                                    .replace(u"{rows}"_s, u"(SELECT * FROM ENV_ANULACIONES)"_s)
                                    .replace(u"{actuales}"_s, server::sqliteFragment(actuales))
                                    .replace(u"{archivadas}"_s, server::sqliteFragment(archivadas));
    return {(vistas + u"SELECT * FROM ("_s + modificaciones + u"\n)"_s).toUtf8(),
            (vistas + u"SELECT * FROM ("_s + anulaciones + u"\n)"_s).toUtf8()};
}

const QStringList kModifTexts{u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s, u"V_NOM_CAMPO"_s, u"V_VALOR_ANTERIOR"_s,
                              u"V_VALOR_NUEVO"_s, u"V_MOTIVO"_s, u"V_ESTADO"_s, u"V_NOM_USU_ALTA"_s};
const QStringList kModifNumbers{u"I_ID"_s, u"D_FEC_HORA_ALTA"_s, u"D_FECHA_ENVIO"_s, u"I_BUL"_s};
const QStringList kAnulTexts{u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s, u"V_MOTIVO"_s, u"V_ESTADO"_s, u"V_NOM_USU_ALTA"_s};
const QStringList kAnulNumbers{u"I_ID"_s, u"D_FEC_HORA_ALTA"_s, u"D_FECHA_ENVIO"_s};

void BM_SqliteInfSolicitudesAC(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const Consultas sql = directQueries(rows == kRows ? kDay : kFewerDay);
    const QSize size = g_report->grdInfBase()->size();
    bench::SqliteGridPeer modificaciones(g_database, size);
    bench::SqliteGridPeer anulaciones(g_database, size);
    static std::set<int> checked;
    if (!checked.contains(rows)) {
        // directQueries ran the window's F5 of the day: its tables hold the report's rows.
        const bench::RowsChecksum m = bench::tableChecksum(g_report->Lista(TipoSolicitudAC::Modificacion).Tabla(), kModifTexts, kModifNumbers);
        const bench::RowsChecksum a = bench::tableChecksum(g_report->Lista(TipoSolicitudAC::Anulacion).Tabla(), kAnulTexts, kAnulNumbers);
        modificaciones.show(sql.modificaciones);
        anulaciones.show(sql.anulaciones);
        const bench::RowsChecksum pm = modificaciones.model().checksum(kModifTexts, kModifNumbers);
        const bench::RowsChecksum pa = anulaciones.model().checksum(kAnulTexts, kAnulNumbers);
        if (m.rows != rows || a.rows != rows || !(m == pm) || !(a == pa)) {
            const std::string differs = "the report holds " + m.text() + " and " + a.text() + ", the peer " + pm.text() + " and " + pa.text();
            state.SkipWithError(differs.c_str());
            return;
        }
        checked.insert(rows);
    }
    for (auto _ : state) {
        if (modificaciones.show(sql.modificaciones) != rows || anulaciones.show(sql.anulaciones) != rows)
            throw std::runtime_error("the peer's views show another number of rows");
    }
    state.SetItemsProcessed(state.iterations() * rows * 2);
}
BENCHMARK(BM_SqliteInfSolicitudesAC)->Arg(kFewerRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The applied block of that size: its first shipment and its day.
int primera(int filas)
{
    return filas == kAplicadas ? kPrimeraAplicada : kPrimeraMenosAplicada;
}

QDate diaAplicado(int filas)
{
    return filas == kAplicadas ? kApplyDay : kFewerApplyDay;
}

QString bloque(int filas)
{
    return u"V_ALBARAN BETWEEN '%1' AND '%2'"_s.arg(albaran(primera(filas)), albaran(primera(filas) + filas - 1));
}

// The block's shipments and change requests back as seeded: the old name, the requests read.
QByteArray comoSembradas(int filas)
{
    return (u"UPDATE ENVIOS SET V_NOM_DES = 'Destinatario ' || substr(V_ALBARAN, 6) WHERE "_s + bloque(filas)
            + u"; UPDATE ENV_MODIFICACIONES SET V_ESTADO = 'L', V_RESOLUCION = NULL, V_COD_TIPO_RESOL = NULL, V_DES_TIPO_RESOL = NULL, "
              "V_COD_USU_GESTOR = NULL, V_NOM_USU_GESTOR = NULL, V_COD_USU_PENDIENTE = NULL, V_NOM_USU_PENDIENTE = NULL, "
              "D_FEC_HORA_PENDIENTE = NULL, V_COD_USU_REALIZADA = NULL, V_NOM_USU_REALIZADA = NULL, D_FEC_HORA_REALIZADA = NULL WHERE "_s
            + bloque(filas))
        .toUtf8();
}

// What "Aplicar" leaves of the block: each shipment's name and each request's state, resolution,
// users and whether its times were set.
bench::RowsChecksum dejadas(sqlite3* db, int filas)
{
    bench::SqliteRowsModel envios;
    envios.load(db, (u"SELECT V_ALBARAN, V_NOM_DES FROM main.ENVIOS WHERE "_s + bloque(filas)).toUtf8());
    bench::SqliteRowsModel solicitudes;
    solicitudes.load(db, (u"SELECT V_ALBARAN, I_ID, V_ESTADO, V_COD_TIPO_RESOL, V_DES_TIPO_RESOL, V_COD_USU_GESTOR, V_NOM_USU_GESTOR, "
                          "V_COD_USU_PENDIENTE, V_NOM_USU_PENDIENTE, V_COD_USU_REALIZADA, V_NOM_USU_REALIZADA, "
                          "D_FEC_HORA_PENDIENTE IS NOT NULL AS B_PENDIENTE, D_FEC_HORA_REALIZADA IS NOT NULL AS B_REALIZADA "
                          "FROM main.ENV_MODIFICACIONES WHERE "_s
                          + bloque(filas))
                             .toUtf8());
    const bench::RowsChecksum e = envios.checksum({u"V_ALBARAN"_s, u"V_NOM_DES"_s}, {});
    const bench::RowsChecksum s = solicitudes.checksum(
        {u"V_ALBARAN"_s, u"V_ESTADO"_s, u"V_COD_TIPO_RESOL"_s, u"V_DES_TIPO_RESOL"_s, u"V_COD_USU_GESTOR"_s, u"V_NOM_USU_GESTOR"_s,
         u"V_COD_USU_PENDIENTE"_s, u"V_NOM_USU_PENDIENTE"_s, u"V_COD_USU_REALIZADA"_s, u"V_NOM_USU_REALIZADA"_s},
        {u"I_ID"_s, u"B_PENDIENTE"_s, u"B_REALIZADA"_s});
    return {e.rows + s.rows, e.sum + s.sum};
}

bench::RowsChecksum dejadasServidor(int filas)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(g_database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_busy_timeout(db, 30000);
    const bench::RowsChecksum out = dejadas(db, filas);
    sqlite3_close(db);
    return out;
}

int finalizadas(sqlite3* db, int filas)
{
    bench::SqliteRowsModel n;
    n.load(db, (u"SELECT count(*) FROM main.ENV_MODIFICACIONES AS SM JOIN main.ENVIOS AS E USING (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN) "
                "WHERE SM.V_ESTADO = 'R' AND E.V_NOM_DES = SM.V_VALOR_NUEVO AND SM."_s
                + bloque(filas))
                   .toUtf8());
    return n.data(n.index(0, 0)).toInt();
}

// The block listed and every row marked by "Marcar todos", as the user leaves it before "Aplicar".
void marcaBloque(int filas)
{
    filtraDia(diaAplicado(filas));
    solicitudes::PaginaListaSolicitudesAC& lista = g_report->Lista(TipoSolicitudAC::Modificacion);
    if (lista.Tabla().recordCount() != filas)
        throw std::runtime_error("the window lists " + std::to_string(lista.Tabla().recordCount()) + " requests to apply");
    g_report->Otros().action(u"bbtnMarcarTodasModif"_s)->trigger();
    g_report->HabilitaBotones();
}

// "Aplicar" and its question answered; every request applied, no other box.
void aplica()
{
    QAction* aplicar = g_report->Otros().action(u"bbtnAplicar"_s);
    if (!aplicar->isEnabled())
        throw std::runtime_error("\"Aplicar\" is disabled");
    MessageBoxRecorder boxes(QMessageBox::Yes);
    aplicar->trigger();
    if (boxes.texts() != QStringList{QString::fromUtf16(solicitudes::TextoConfirmaAplicar)})
        throw std::runtime_error("\"Aplicar\" showed " + boxes.texts().join(u" | "_s).toStdString());
}

void BM_AplicarSolicitudes(benchmark::State& state)
{
    const int filas = int(state.range(0));
    testsupport::storedExec(g_database, QString::fromUtf8(comoSembradas(filas)));
    marcaBloque(filas);
    aplica();
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(g_database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_busy_timeout(db, 30000);
        const int n = finalizadas(db, filas);
        sqlite3_close(db);
        if (n != filas)
            throw std::runtime_error("\"Aplicar\" finished " + std::to_string(n) + " changed requests");
    }
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        testsupport::storedExec(g_database, QString::fromUtf8(comoSembradas(filas)));
        marcaBloque(filas);
        state.ResumeTiming();
        const double antes = bench::processCpuSeconds(g_servidor);
        aplica();
        cpu += bench::processCpuSeconds(g_servidor) - antes;
    }
    state.counters["server_cpu_ms"] = benchmark::Counter(cpu * 1e3 / double(state.iterations()));
    state.SetItemsProcessed(state.iterations() * filas);
}
BENCHMARK(BM_AplicarSolicitudes)->Arg(kMenosAplicadas)->Arg(kAplicadas)->Unit(benchmark::kMillisecond)->UseRealTime();

// SQLite's side of "Aplicar", its statements prepared once.
struct PeerAplica {
    explicit PeerAplica(sqlite3* db) : db(db)
    {
        const QString envio = bench::branchViews({u"ENVIOS"_s}) + u"SELECT * FROM ENVIOS WHERE V_COD_AGE_CARGO = ?1 AND V_COD_AGE_ORI = ?2 AND V_ALBARAN = ?3"_s;
        const QString solicitud = bench::branchViews({u"ENVIOS"_s, u"ENV_MODIFICACIONES"_s})
                                  + u"SELECT * FROM ENV_MODIFICACIONES WHERE V_COD_AGE_CARGO = ?1 AND V_COD_AGE_ORI = ?2 AND V_ALBARAN = ?3 AND I_ID = ?4"_s;
        prepara(envio.toUtf8(), &leeEnvio);
        prepara("UPDATE main.ENVIOS SET V_NOM_DES = ?4, RV_VERSION = ?5 WHERE V_COD_AGE_CARGO = ?1 AND V_COD_AGE_ORI = ?2 AND V_ALBARAN = ?3 "
                "AND V_NOM_DES IS ?6 AND (V_COD_AGE_CARGO = '000001' OR V_COD_AGE_ORI = '000001')",
                &cambiaEnvio);
        prepara(solicitud.toUtf8(), &leeSolicitud);
        prepara("SELECT V_DES FROM main.CONS_TIPO_RESOLUCIONES WHERE V_COD = ?1", &leeTipo);
        // The user's name, as the stand-in reads it from its logins.
        prepara("SELECT id, cod_age, cod_cli, cod, nom, tipo, activo, permiso, caducado, verifica, email, cod_verif, multidel "
                "FROM main.srv_logins WHERE cod = ?1",
                &leeUsuario);
        prepara("UPDATE main.ENV_MODIFICACIONES SET V_ESTADO = 'P', V_COD_TIPO_RESOL = ?5, V_DES_TIPO_RESOL = ?6, V_RESOLUCION = NULL, "
                "V_COD_USU_GESTOR = ?7, V_NOM_USU_GESTOR = ?8, V_COD_USU_PENDIENTE = ?7, V_NOM_USU_PENDIENTE = ?8, D_FEC_HORA_PENDIENTE = ?9, "
                "RV_VERSION = ?10 WHERE V_COD_AGE_CARGO = ?1 AND V_COD_AGE_ORI = ?2 AND V_ALBARAN = ?3 AND I_ID = ?4 AND V_ESTADO IS ?11",
                &resuelve);
        prepara("UPDATE main.ENV_MODIFICACIONES SET V_ESTADO = 'R', V_COD_USU_REALIZADA = ?5, V_NOM_USU_REALIZADA = ?6, "
                "D_FEC_HORA_REALIZADA = ?7, RV_VERSION = ?8 WHERE V_COD_AGE_CARGO = ?1 AND V_COD_AGE_ORI = ?2 AND V_ALBARAN = ?3 AND I_ID = ?4 "
                "AND V_ESTADO IS ?9",
                &finaliza);
    }
    ~PeerAplica()
    {
        for (sqlite3_stmt* st : {leeEnvio, cambiaEnvio, leeSolicitud, leeTipo, leeUsuario, resuelve, finaliza})
            sqlite3_finalize(st);
    }
    PeerAplica(const PeerAplica&) = delete;
    PeerAplica& operator=(const PeerAplica&) = delete;

    void prepara(const QByteArray& sql, sqlite3_stmt** st)
    {
        if (sqlite3_prepare_v2(db, sql.constData(), -1, st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }

    sqlite3* db;
    sqlite3_stmt* leeEnvio = nullptr;
    sqlite3_stmt* cambiaEnvio = nullptr;
    sqlite3_stmt* leeSolicitud = nullptr;
    sqlite3_stmt* leeTipo = nullptr;
    sqlite3_stmt* leeUsuario = nullptr;
    sqlite3_stmt* resuelve = nullptr;
    sqlite3_stmt* finaliza = nullptr;
    qint64 version = 1000000000;
};

void bindText(sqlite3_stmt* st, int i, const QByteArray& text)
{
    sqlite3_bind_text(st, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

void bindKey(sqlite3_stmt* st, const QByteArray& albaran, int id)
{
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, "000001", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, "000001", -1, SQLITE_STATIC);
    bindText(st, 3, albaran);
    if (id > 0)
        sqlite3_bind_int(st, 4, id);
}

// A read stepped to its row, its columns read; the text of column c of it.
QByteArray leeFila(sqlite3_stmt* st, int c = -1)
{
    if (sqlite3_step(st) != SQLITE_ROW)
        throw std::runtime_error("SQLite's peer misses a row");
    for (int k = 0; k < sqlite3_column_count(st); ++k)
        benchmark::DoNotOptimize(sqlite3_column_value(st, k));
    QByteArray out = c < 0 ? QByteArray() : QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
    sqlite3_reset(st);
    return out;
}

int columna(sqlite3_stmt* st, const char* nombre)
{
    for (int k = 0; k < sqlite3_column_count(st); ++k)
        if (qstrcmp(sqlite3_column_name(st, k), nombre) == 0)
            return k;
    throw std::runtime_error(std::string("the peer's read lacks ") + nombre);
}

void escribe(sqlite3* db, sqlite3_stmt* st)
{
    if (sqlite3_step(st) != SQLITE_DONE || sqlite3_changes(db) != 1)
        throw std::runtime_error("SQLite's peer missed a row to write");
    sqlite3_reset(st);
}

// The three passes of "Aplicar" as the stand-in makes them, each in its steps: each shipment read
// (when checked and when changed) and its name set; each request read, its resolution type and
// the user's name read and the request resolved; each request read again and finished.
void sqliteAplica(PeerAplica& p, int filas, const QByteArray& nombreUsuario)
{
    const int desde = primera(filas);
    const double ahora = core::DateTime::now().days();
    const int nombre = columna(p.leeEnvio, "V_NOM_DES");
    const int estado = columna(p.leeSolicitud, "V_ESTADO");
    {
        for (int i = desde; i < desde + filas; ++i) {
            bindKey(p.leeEnvio, albaran(i).toLatin1(), 0);
            leeFila(p.leeEnvio);
        }
        bench::TimedSteps pasos(p.db);
        for (int i = desde; i < desde + filas; ++i) {
            if (pasos.next())
                ++p.version;
            const QByteArray clave = albaran(i).toLatin1();
            bindKey(p.leeEnvio, clave, 0);
            const QByteArray viejo = leeFila(p.leeEnvio, nombre);
            bindKey(p.cambiaEnvio, clave, 0);
            bindText(p.cambiaEnvio, 4, "Nuevo " + clave.mid(5));
            sqlite3_bind_int64(p.cambiaEnvio, 5, p.version);
            bindText(p.cambiaEnvio, 6, viejo);
            escribe(p.db, p.cambiaEnvio);
        }
        pasos.commit();
    }
    {
        bench::TimedSteps pasos(p.db);
        for (int i = desde; i < desde + filas; ++i) {
            if (pasos.next())
                ++p.version;
            const QByteArray clave = albaran(i).toLatin1();
            bindKey(p.leeSolicitud, clave, 1);
            const QByteArray antes = leeFila(p.leeSolicitud, estado);
            sqlite3_reset(p.leeTipo);
            sqlite3_bind_text(p.leeTipo, 1, "ENV", -1, SQLITE_STATIC);
            const QByteArray tipo = leeFila(p.leeTipo, 0);
            sqlite3_reset(p.leeUsuario);
            sqlite3_bind_text(p.leeUsuario, 1, "DEMO", -1, SQLITE_STATIC);
            leeFila(p.leeUsuario);
            bindKey(p.resuelve, clave, 1);
            sqlite3_bind_text(p.resuelve, 5, "ENV", -1, SQLITE_STATIC);
            bindText(p.resuelve, 6, tipo);
            sqlite3_bind_text(p.resuelve, 7, "DEMO", -1, SQLITE_STATIC);
            bindText(p.resuelve, 8, nombreUsuario);
            sqlite3_bind_double(p.resuelve, 9, ahora);
            sqlite3_bind_int64(p.resuelve, 10, p.version);
            bindText(p.resuelve, 11, antes);
            escribe(p.db, p.resuelve);
        }
        pasos.commit();
    }
    bench::TimedSteps pasos(p.db);
    for (int i = desde; i < desde + filas; ++i) {
        if (pasos.next())
            ++p.version;
        const QByteArray clave = albaran(i).toLatin1();
        bindKey(p.leeSolicitud, clave, 1);
        const QByteArray antes = leeFila(p.leeSolicitud, estado);
        sqlite3_reset(p.leeUsuario);
        sqlite3_bind_text(p.leeUsuario, 1, "DEMO", -1, SQLITE_STATIC);
        leeFila(p.leeUsuario);
        bindKey(p.finaliza, clave, 1);
        sqlite3_bind_text(p.finaliza, 5, "DEMO", -1, SQLITE_STATIC);
        bindText(p.finaliza, 6, nombreUsuario);
        sqlite3_bind_double(p.finaliza, 7, ahora);
        sqlite3_bind_int64(p.finaliza, 8, p.version);
        bindText(p.finaliza, 9, antes);
        escribe(p.db, p.finaliza);
    }
    pasos.commit();
}

void BM_SqliteAplicarSolicitudes(benchmark::State& state)
{
    const int filas = int(state.range(0));
    // The server's rows after the window's "Aplicar", as BM_AplicarSolicitudes left them.
    testsupport::storedExec(g_database, QString::fromUtf8(comoSembradas(filas)));
    marcaBloque(filas);
    aplica();
    const bench::RowsChecksum servidor = dejadasServidor(filas);
    const QString copia = bench::copyForPeer(g_database);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copia.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the peer's copy");
    {
        PeerAplica p(db);
        const QByteArray nombreUsuario = "Usuario de demostración";
        bench::peerExec(db, comoSembradas(filas));
        sqliteAplica(p, filas, nombreUsuario);
        const bench::RowsChecksum peer = dejadas(db, filas);
        if (!(servidor == peer) || finalizadas(db, filas) != filas) {
            const std::string differs = "the server holds " + servidor.text() + ", the peer " + peer.text();
            state.SkipWithError(differs.c_str());
        } else {
            for (auto _ : state) {
                state.PauseTiming();
                bench::peerExec(db, comoSembradas(filas));
                state.ResumeTiming();
                sqliteAplica(p, filas, nombreUsuario);
            }
        }
    }
    sqlite3_close(db);
    QFile::remove(copia);
    state.SetItemsProcessed(state.iterations() * filas);
}
BENCHMARK(BM_SqliteAplicarSolicitudes)->Arg(kMenosAplicadas)->Arg(kAplicadas)->Unit(benchmark::kMillisecond)->UseRealTime();

// The day (as a day number) of the request on shipment i.
QString diaSolicitud()
{
    return u"CASE WHEN CAST(substr(V_ALBARAN, 2) AS INTEGER) <= %1 THEN %2 WHEN CAST(substr(V_ALBARAN, 2) AS INTEGER) <= %3 THEN %4 "
           "WHEN CAST(substr(V_ALBARAN, 2) AS INTEGER) < %5 THEN %6 ELSE %7 END"_s.arg(kRows)
        .arg(dayNumber(kDay))
        .arg(kRows + kFewerRows)
        .arg(dayNumber(kFewerDay))
        .arg(kPrimeraMenosAplicada)
        .arg(dayNumber(kApplyDay))
        .arg(dayNumber(kFewerApplyDay));
}

// A new GUID of each row, as the stand-in writes them.
QString guid()
{
    return u"('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)), 2) || '-A' || "
           "substr(hex(randomblob(2)), 2) || '-' || hex(randomblob(6)) || '}')"_s;
}

QStringList semilla()
{
    const QString n = u"CAST(substr(V_ALBARAN, 2) AS INTEGER)"_s;
    // The report's requests in the four states, a quarter each; the applied blocks read.
    const QString estado = u"CASE WHEN %1 >= %2 THEN 'L' ELSE substr('ALPR', %1 % 4 + 1, 1) END"_s.arg(n).arg(kPrimeraAplicada);
    return {
        testsupport::manyShipmentsSql(kEnvios, kDay),
        u"UPDATE ENVIOS SET V_TIPO_ENV = 'N', V_NOM_DES = 'Destinatario ' || substr(V_ALBARAN, 6) WHERE V_ALBARAN LIKE '8%'"_s,
        u"INSERT INTO ENV_MODIFICACIONES (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, I_ID, V_NOM_CAMPO, V_VALOR_ANTERIOR, V_VALOR_NUEVO, "
        "V_MOTIVO, V_ESTADO, V_COD_USU_ALTA, V_NOM_USU_ALTA, D_FEC_HORA_ALTA, V_COD_USU_LEIDA, V_NOM_USU_LEIDA, D_FEC_HORA_LEIDA, "
        "F_VALOR_ANT_M3_ALTO, F_VALOR_ANT_M3_ANCHO, F_VALOR_ANT_M3_LARGO, F_VALOR_NUEVO_M3_ALTO, F_VALOR_NUEVO_M3_ANCHO, "
        "F_VALOR_NUEVO_M3_LARGO, U_GUID, RV_VERSION) SELECT V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, 1, 'V_NOM_DES', V_NOM_DES, 'Nuevo ' || substr(V_ALBARAN, 6), "
        "'Nombre mal escrito', "_s
            + estado + u", 'DEMO', 'Usuario de demostración', "_s + diaSolicitud() + u" + 0.4, "
            "iif("_s + estado + u" = 'A', NULL, 'DEMO'), iif("_s + estado + u" = 'A', NULL, 'Usuario de demostración'), iif("_s + estado
            + u" = 'A', NULL, "_s + diaSolicitud() + u" + 0.45), 0, 0, 0, 0, 0, 0, "_s + guid() + u", 1 FROM ENVIOS WHERE V_ALBARAN LIKE '8%'"_s,
        u"INSERT INTO ENV_ANULACIONES (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, I_ID, V_MOTIVO, V_ESTADO, V_COD_USU_ALTA, V_NOM_USU_ALTA, "
        "D_FEC_HORA_ALTA, U_GUID, RV_VERSION) SELECT V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, 1, 'Duplicado ' || substr(V_ALBARAN, 7), "
        "substr('ALPR', %1 % 4 + 1, 1), 'DEMO', 'Usuario de demostración', "_s.arg(n)
            + diaSolicitud() + u" + 0.5, "_s + guid() + u", 1 FROM ENVIOS WHERE V_ALBARAN LIKE '8%' AND %1 <= %2"_s.arg(n).arg(kRows + kFewerRows)};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegistraClasesServicio();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    testsupport::TempDir folder;
    g_database = folder.file(u"servidor.db"_s);
    testsupport::VeldaServer::Options options = bench::serverOptions(true);
    // The demo's lookups hold the resolution type "ResolModifAnul" names.
    options.arguments = {u"--database"_s, g_database, u"--demo-lookups"_s};
    testsupport::VeldaServer server(options);
    g_servidor = server.processId();
    for (const QString& sql : semilla())
        testsupport::storedExec(g_database, sql);
    {
        DataModules modules;
        setDirectorioAplicacion(folder.path());
        modules.client.canalHTTP->setTargetUrl(server.binUrl());
        CanalPrincipal();
        if (!clienttest::loginDemo(modules.client))
            throw std::runtime_error("the demo login was refused");
        SesionActiva.TipoLogin = LoginKind::Branch;
        SesionActiva.TipoUsuario = u"1"_s;
        SesionActiva.CodUsuario = u"DEMO"_s;
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.GestSolicitudAC = true;
        // The maintenance service as the main window makes it at login.
        modules.client.CreaServicioMantenimientos(false, CanalPrincipal());
        // The window under its menu entry with "LE", as the demo user's profile gives it.
        DataModules::openLocal(modules.client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnInfSolicitudesAC"_s}, {u"V_TIPO"_s, u"LE"_s}}});
        TfFormBase::setTablaPerfiles(&modules.client.tbPerfiles);
        for (dataset::MemTable* t : {&fcdmConsultas->tbConsAgencias, &fcdmConsultas->tbConsVarGen})
            if (!t->isActive())
                t->open();
        std::unique_ptr<TfInfSolicitudesAC> shown(TfFormBase::Nuevo<TfInfSolicitudesAC>());
        shown->setNomMenu(u"bbtnInfSolicitudesAC"_s);
        shown->show();
        QApplication::processEvents();
        g_report = shown.get();
        benchmark::RunSpecifiedBenchmarks();
        g_report = nullptr;
        shown->close();
        TfFormBase::setTablaPerfiles(nullptr);
    }
    benchmark::Shutdown();
    DesregistraClasesServicio();
    return 0;
}
