// The collections report's deposit road: "Aplicar filtro" of the window in "Ingresar" on 60,000
// cash-on-delivery rows (INF_AUX's "AddSQL" on velda-server on loopback, the rows decoded into
// tbInfAuxIng and shown, the cap message answered), every row marked by "Marcar todos" and the
// marked rows the grid shows totalled exactly, as the deposit takes them, beside SQLite on the
// server's database file doing the same fetch into a table (the window's fragment as the server
// reads it), the UPDATE of the marks and the exact SUM in integer cents over the same rows; and
// the deposit of 10,000 rows by "PA_INGRESA_ENV_AUX" beside SQLite running the same UPDATEs on a
// copy of the file in one transaction. Both sides are checked to total and store the same before
// timing; both again on ten times fewer rows, for how they grow. The server is logged in as the
// demo branch user.
//   bench_infaux --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//       --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchReportQuery.h"
#include "bench/BenchReportWindow.h"
#include "bench/BenchSqlitePeer.h"
#include "data/EjecutaServidor.h"
#include "data/TfcdmConsultas.h"
#include "platform/core/Amount.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/widgets/GridTableView.h"
#include "server/SqlDialect.h"
#include "settlements/collections/OperacionInfAux.h"
#include "settlements/collections/TfInfAux.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kFilas = 60000;
constexpr int kMenosFilas = kFilas / 10;
constexpr int kIngreso = 10000;
constexpr int kMenosIngreso = kIngreso / 10;
const QDate kDia(2024, 5, 1);
const QDate kMenosDia(2024, 5, 2);
const QDate kDiaIngreso(2024, 5, 3);
// The shipments of each day by their number: the report's days, then the deposit's.
constexpr int kPrimeroMenos = kFilas + 1;
constexpr int kPrimeroIngreso = 100001;
constexpr int kBanco = 9001;

QString g_baseDatos;

qint64 numeroDia(const QDate& dia)
{
    return QDate(1899, 12, 30).daysTo(dia);
}

// The shipment i's cash on delivery in cents, from 0,01 to 100,00.
qint64 centimosEnvio(int i)
{
    return qint64(i) * 37 % 10000 + 1;
}

qint64 centimosDe(int desde, int cuantos)
{
    qint64 total = 0;
    for (int i = desde; i < desde + cuantos; ++i)
        total += centimosEnvio(i);
    return total;
}

QString albaran(int i)
{
    return u"6%1"_s.arg(i, 9, 10, QChar(u'0'));
}

// Local shipments i = desde..hasta of the day, delivered by the demo branch, each with its cash on
// delivery.
QString semillaEnvios(int desde, int hasta, const QDate& dia)
{
    return u"INSERT INTO ENVIOS (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, D_FECHA, V_COD_AGE_DES, V_COD_CLI, V_COD_TIPO_SERV, "
           "I_BUL, B_ANULADO, V_TIPO_ENV, F_REEMBOLSO) WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
           "SELECT '000001', '000001', printf('6%09d', i), %3, '000001', '00001', '24', 1, 0, 'L', (i * 37 % 10000 + 1) / 100.0 FROM n"_s
        .arg(desde)
        .arg(hasta)
        .arg(numeroDia(dia));
}

TfInfAux* g_informe = nullptr;

// "Aplicar filtro" of the day in "Ingresar", "Marcar todos", and the marked rows the grid shows
// with their exact total, as the deposit takes them; the count and total checked.
void marcaYTotaliza(const QDate& dia, int filas, qint64 centimos)
{
    MessageBoxRecorder avisos;
    bench::filterOnDay(*g_informe, dia);
    g_informe->bbtnAplicarFiltroClick();
    g_informe->bbtnMarcarTodosClick();
    const liquidaciones::SeleccionAux seleccion = liquidaciones::SeleccionVisibleAux(g_informe->Marcado());
    if (g_informe->grdInfBase()->rowCount() != filas || seleccion.filas.size() != filas
        || seleccion.total != core::Amount::fromThousandths(centimos * 10))
        throw std::runtime_error("the grid shows " + std::to_string(g_informe->grdInfBase()->rowCount()) + " rows, "
                                 + std::to_string(seleccion.filas.size()) + " marked totalling "
                                 + std::to_string(seleccion.total.thousandths()) + " thousandths");
}

void BM_InfAuxMarcaYTotaliza(benchmark::State& state)
{
    const int filas = int(state.range(0));
    const QDate dia = filas == kFilas ? kDia : kMenosDia;
    const qint64 centimos = centimosDe(filas == kFilas ? 1 : kPrimeroMenos, filas);
    marcaYTotaliza(dia, filas, centimos);
    for (auto _ : state)
        marcaYTotaliza(dia, filas, centimos);
    state.SetItemsProcessed(state.iterations() * filas);
}
BENCHMARK(BM_InfAuxMarcaYTotaliza)->Arg(kMenosFilas)->Arg(kFilas)->Unit(benchmark::kMillisecond)->UseRealTime();

// INF_AUX's query of cash on delivery over the stored shipments with the fragment the window sends
// for the day, as the server reads them.
QString consultaDirecta(const QDate& dia)
{
    MessageBoxRecorder avisos;
    bench::filterOnDay(*g_informe, dia);
    g_informe->bbtnAplicarFiltroClick();
    const QString fragmento = g_informe->Modelo().Tabla().param(u"AddSQL"_s).value_or(core::Variant()).toString();
    return bench::reportQuery(u"INF_AUX"_s, u"ENVIOS"_s).replace(u"{param V_IMPORTE}"_s, u"'R'"_s) + u' '
        + server::sqliteFragment(fragmento);
}

// SQLite's side: the rows fetched into a table beside a marks column, every mark set, the marked
// amounts summed in cents; the count and total checked.
void sqliteMarcaYTotaliza(sqlite3* db, const QByteArray& llenado, sqlite3_stmt* suma, int filas, qint64 centimos)
{
    bench::peerExec(db, "DROP TABLE IF EXISTS temp.M");
    bench::peerExec(db, llenado);
    bench::peerExec(db, "UPDATE temp.M SET CB_MARCAR = 1");
    sqlite3_reset(suma);
    if (sqlite3_step(suma) != SQLITE_ROW || sqlite3_column_int(suma, 0) != filas || sqlite3_column_int64(suma, 1) != centimos)
        throw std::runtime_error("SQLite's marked rows total " + std::to_string(sqlite3_column_int64(suma, 1)) + " cents over "
                                 + std::to_string(sqlite3_column_int(suma, 0)) + " rows");
    sqlite3_reset(suma);
}

void BM_SqliteInfAuxMarcaYTotaliza(benchmark::State& state)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(g_baseDatos.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the server's database");
    const int filas = int(state.range(0));
    const QDate dia = filas == kFilas ? kDia : kMenosDia;
    const qint64 centimos = centimosDe(filas == kFilas ? 1 : kPrimeroMenos, filas);
    const QByteArray llenado = "CREATE TEMP TABLE M AS SELECT Q.*, 0 AS CB_MARCAR FROM (" + consultaDirecta(dia).toUtf8() + ") AS Q";
    sqlite3_stmt* suma = nullptr;
    // The statement of the sum needs its table.
    bench::peerExec(db, llenado);
    if (sqlite3_prepare_v2(db, "SELECT count(*), sum(CAST(round(F_IMPORTE * 100) AS INTEGER)) FROM temp.M WHERE CB_MARCAR = 1", -1,
                           &suma, nullptr)
        != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    sqliteMarcaYTotaliza(db, llenado, suma, filas, centimos);
    for (auto _ : state)
        sqliteMarcaYTotaliza(db, llenado, suma, filas, centimos);
    sqlite3_finalize(suma);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * filas);
}
BENCHMARK(BM_SqliteInfAuxMarcaYTotaliza)->Arg(kMenosFilas)->Arg(kFilas)->Unit(benchmark::kMillisecond)->UseRealTime();

// The deposit's rows back to pending, as seeded.
QByteArray pendientes(int filas)
{
    return u"UPDATE ENV_AUX SET D_FEC_ING = NULL, V_OBS_ING = NULL, V_COD_USU_ING = NULL, I_ID_BAN_ING = NULL "
           "WHERE V_TIPO = 'R' AND V_ALBARAN BETWEEN '%1' AND '%2'"_s.arg(albaran(kPrimeroIngreso), albaran(kPrimeroIngreso + filas - 1))
        .toUtf8();
}

int ingresadas(sqlite3* db, int filas)
{
    const QByteArray sql = u"SELECT count(*) FROM ENV_AUX WHERE V_TIPO = 'R' AND D_FEC_ING IS NOT NULL AND I_ID_BAN_ING = %1 "
                           "AND V_OBS_ING = 'Ingreso' AND V_ALBARAN BETWEEN '%2' AND '%3'"_s.arg(kBanco)
                               .arg(albaran(kPrimeroIngreso), albaran(kPrimeroIngreso + filas - 1))
                               .toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
}

int ingresadasServidor(int filas)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(g_baseDatos.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_busy_timeout(db, 30000);
    const int n = ingresadas(db, filas);
    sqlite3_close(db);
    return n;
}

// The deposit of the rows as the window sends it: one call with their keys as one list, the day,
// remark and bank.
remoting::DataParameterArray entradasIngreso(int filas)
{
    liquidaciones::SeleccionAux seleccion;
    for (int i = kPrimeroIngreso; i < kPrimeroIngreso + filas; ++i)
        seleccion.filas.append({u"000001"_s, u"000001"_s, albaran(i), core::Amount::fromThousandths(centimosEnvio(i) * 10)});
    return liquidaciones::EntradasOperacionAux(liquidaciones::OperacionAux::Ingreso, seleccion,
                                               {u'R', kDiaIngreso, u"Ingreso"_s, kBanco});
}

void ingresa(const remoting::DataParameterArray& entrada)
{
    const remoting::DataParameterArray salida = EjecutaProcedimiento(QString::fromUtf16(liquidaciones::ProcIngresaEnvAux), entrada);
    const core::Variant codigo = ValorParametro(salida, u"iCodError");
    if (!codigo.isEmpty() && codigo.toInt() != 0)
        throw std::runtime_error("the deposit was refused with " + std::to_string(codigo.toInt()));
}

void BM_IngresaEnvAux(benchmark::State& state)
{
    const int filas = int(state.range(0));
    const remoting::DataParameterArray entrada = entradasIngreso(filas);
    testsupport::storedExec(g_baseDatos, QString::fromUtf8(pendientes(filas)));
    ingresa(entrada);
    if (ingresadasServidor(filas) != filas)
        throw std::runtime_error("the deposit stored " + std::to_string(ingresadasServidor(filas)) + " rows");
    for (auto _ : state) {
        state.PauseTiming();
        testsupport::storedExec(g_baseDatos, QString::fromUtf8(pendientes(filas)));
        state.ResumeTiming();
        ingresa(entrada);
    }
    state.SetItemsProcessed(state.iterations() * filas);
}
BENCHMARK(BM_IngresaEnvAux)->Arg(kMenosIngreso)->Arg(kIngreso)->Unit(benchmark::kMillisecond)->UseRealTime();

// SQLite's side on a copy of the server's file: the same UPDATE of each marked row, prepared, in
// one transaction.
void sqliteIngresa(sqlite3* db, sqlite3_stmt* update, int filas, double dia)
{
    bench::peerExec(db, "BEGIN");
    for (int i = kPrimeroIngreso; i < kPrimeroIngreso + filas; ++i) {
        const QByteArray clave = albaran(i).toLatin1();
        sqlite3_bind_double(update, 1, dia);
        sqlite3_bind_text(update, 2, "Ingreso", -1, SQLITE_STATIC);
        sqlite3_bind_text(update, 3, "DEMO", -1, SQLITE_STATIC);
        sqlite3_bind_int(update, 4, kBanco);
        sqlite3_bind_text(update, 5, "000001", -1, SQLITE_STATIC);
        sqlite3_bind_text(update, 6, "000001", -1, SQLITE_STATIC);
        sqlite3_bind_text(update, 7, clave.constData(), int(clave.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(update) != SQLITE_DONE || sqlite3_changes(db) != 1)
            throw std::runtime_error("SQLite's deposit missed a row");
        sqlite3_reset(update);
    }
    bench::peerExec(db, "COMMIT");
}

void BM_SqliteIngresaEnvAux(benchmark::State& state)
{
    const int filas = int(state.range(0));
    const QString copia = bench::copyForPeer(g_baseDatos);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copia.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the peer's copy");
    sqlite3_stmt* update = nullptr;
    if (sqlite3_prepare_v2(db,
                           "UPDATE ENV_AUX SET D_FEC_ING = ?1, V_OBS_ING = ?2, V_COD_USU_ING = ?3, I_ID_BAN_ING = ?4 "
                           "WHERE V_COD_AGE_CARGO = ?5 AND V_COD_AGE_ORI = ?6 AND V_ALBARAN = ?7 AND V_TIPO = 'R'",
                           -1, &update, nullptr)
        != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    const double dia = double(numeroDia(kDiaIngreso));
    bench::peerExec(db, pendientes(filas));
    sqliteIngresa(db, update, filas, dia);
    if (ingresadas(db, filas) != filas)
        throw std::runtime_error("SQLite's deposit stored another number of rows");
    for (auto _ : state) {
        state.PauseTiming();
        bench::peerExec(db, pendientes(filas));
        state.ResumeTiming();
        sqliteIngresa(db, update, filas, dia);
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
    QFile::remove(copia);
    state.SetItemsProcessed(state.iterations() * filas);
}
BENCHMARK(BM_SqliteIngresaEnvAux)->Arg(kMenosIngreso)->Arg(kIngreso)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegistraClasesServicio();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    testsupport::TempDir carpeta;
    g_baseDatos = carpeta.file(u"servidor.db"_s);
    testsupport::VeldaServer::Options opciones = bench::serverOptions(true);
    opciones.arguments = {u"--database"_s, g_baseDatos};
    testsupport::VeldaServer servidor(opciones);
    const QStringList semilla{
        semillaEnvios(1, kFilas, kDia), semillaEnvios(kPrimeroMenos, kFilas + kMenosFilas, kMenosDia),
        semillaEnvios(kPrimeroIngreso, kPrimeroIngreso + kIngreso - 1, kDiaIngreso),
        // The deposit's collections, pending.
        u"INSERT INTO ENV_AUX (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, V_TIPO, I_ID_BAN_PAGO, B_PAGADO_REMITENTE) "
        "SELECT V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, 'R', 0, 0 FROM ENVIOS WHERE D_FECHA = %1"_s.arg(numeroDia(kDiaIngreso)),
        u"INSERT INTO BANCOS_AGE (I_ID, V_COD_AGE, V_NOM_BAN) VALUES (%1, '000001', 'Banco del ingreso')"_s.arg(kBanco)};
    for (const QString& sql : semilla)
        testsupport::storedExec(g_baseDatos, sql);
    {
        DataModules modulos;
        setDirectorioAplicacion(carpeta.path());
        modulos.client.canalHTTP->setTargetUrl(servidor.binUrl());
        CanalPrincipal();
        if (!clienttest::loginDemo(modulos.client))
            throw std::runtime_error("the demo login was refused");
        SesionActiva.TipoLogin = LoginKind::Branch;
        SesionActiva.TipoUsuario = u"1"_s;
        SesionActiva.CodUsuario = u"DEMO"_s;
        SesionActiva.CodAgencia = u"000001"_s;
        // The branch list of the filter tabs as the login's cache holds it.
        DataModules::openLocal(fcdmConsultas->tbConsAgencias,
                               {{{u"V_COD"_s, u"000001"_s}, {u"V_NOM"_s, u"Agencia de demostración"_s}, {u"B_ACTIVA"_s, true}}});
        std::unique_ptr<TfInfAux> informe(TfFormBase::Nuevo<TfInfAux>());
        informe->setNomMenu(u"bbtnAuxIngresar"_s);
        informe->setModo(liquidaciones::TModoInfAux::moIngresar);
        informe->show();
        QApplication::processEvents();
        g_informe = informe.get();
        benchmark::RunSpecifiedBenchmarks();
        g_informe = nullptr;
        informe->close();
    }
    benchmark::Shutdown();
    DesregistraClasesServicio();
    return 0;
}
