// The quantities pivot's table on the stand-in over 60,000 and 600,000 shipments (parcels by origin
// branch and service type, an administrator's session, the window's fragment of the dates):
// - the client's fetch of EST_BULTOS_AGE_ORI_TIPO_SERV (the fragment sent as "AddSQL" over the main
//   channel, the grouped rows decoded into its memory table);
// - the server's CPU for that fetch, from its CPU clock around the request;
// - beside SQLite stepping the same grouping (the template's joins, the same condition and order)
//   on the server's database file with the same indexes, its CPU;
// and how each grows tenfold. Before timing, the client's rows and SQLite's are checked to be the
// same: each cell's pair and parcels.
//   bench_estcuadrcant --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//       --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchServer.h"
#include "base/appGlobales.h"
#include "data/AppComCanales.h"
#include "data/TfcdmConsultas.h"
#include "platform/dataset/MemTable.h"
#include "reports/statistics/quantities/FiltroEstCuadrCant.h"
#include "reports/statistics/quantities/TablasEstCuadrCant.h"
#include "service/RegistraClasesServicio.h"
#include "tests/support/ClientModuleSupport.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/StoredImage.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kPocos = 60000;
constexpr int kMuchos = 600000;
// The last day holds 60,000 shipments, the day before the other 540,000.
const QDate kDiaCuadrante(2024, 6, 3);

QString g_baseCuadrante;
const testsupport::VeldaServer* g_servidorCuadrante = nullptr;
DataModules* g_modulos = nullptr;

QDate desdeCuadrante(int envios)
{
    return envios == kPocos ? kDiaCuadrante : kDiaCuadrante.addDays(-1);
}

ConsultaEstCuadrCant consultaCuadrante(int envios)
{
    FiltroEstCuadrCant f;
    f.desde = desdeCuadrante(envios);
    f.hasta = kDiaCuadrante;
    f.filas = FiltroEstCuadrCant::AgenciasOrigen;
    f.columnas = FiltroEstCuadrCant::TiposServicio;
    f.datos = FiltroEstCuadrCant::Bultos;
    f.local = true;
    return ConsultaCuadrante(f);
}

// "pair=parcels" of each row, in order.
QString filasCliente(int envios)
{
    const ConsultaEstCuadrCant c = consultaCuadrante(envios);
    dataset::MemTable& t = *g_modulos->consultas.findTable(QString::fromUtf16(c.tabla->componente));
    t.close();
    t.setParam(u"AddSQL"_s, c.consulta.text());
    t.open();
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        out << t.value(u"V_COD_AGE_ORI"_s).toString() + u'|' + t.value(u"V_COD_TIPO_SERV"_s).toString() + u'='
                   + t.value(u"I_BULTOS"_s).toString();
    return out.join(u' ');
}

// The template's query over the stored shipments with the same condition, its days as the numbers
// the server compares them as.
QByteArray consultaSqlite(int envios)
{
    const auto dia = [](const QDate& d) { return QString::number(QDate(1899, 12, 30).daysTo(d)); };
    return (u"SELECT E.V_COD_AGE_ORI || ' ' || ifnull(AO.V_NOM, '') AS V_COD_AGE_ORI,"
            " E.V_COD_TIPO_SERV || ' ' || ifnull(TS.V_DES, '') AS V_COD_TIPO_SERV, sum(ifnull(E.I_BUL, 0)) AS I_BULTOS"
            " FROM ENVIOS AS E LEFT JOIN AGENCIAS AS AC ON AC.V_COD = E.V_COD_AGE_CARGO"
            " LEFT JOIN AGENCIAS AS AO ON AO.V_COD = E.V_COD_AGE_ORI LEFT JOIN AGENCIAS AS AD ON AD.V_COD = E.V_COD_AGE_DES"
            " LEFT JOIN CONS_TIPO_SERV AS TS ON TS.V_COD = E.V_COD_TIPO_SERV LEFT JOIN AGENCIAS AS CR ON CR.V_COD = AC.V_COD_CR"
            " where E.D_FECHA >= "_s
            + dia(desdeCuadrante(envios)) + u" and E.D_FECHA <= "_s + dia(kDiaCuadrante)
            + u" group by E.V_COD_AGE_ORI, AO.V_NOM, E.V_COD_TIPO_SERV, TS.V_DES order by V_COD_AGE_ORI, V_COD_TIPO_SERV"_s)
        .toUtf8();
}

QString filasSqlite(sqlite3* db, int envios)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = consultaSqlite(envios);
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    QStringList out;
    while (sqlite3_step(st) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + u'|'
                   + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) + u'='
                   + QString::number(sqlite3_column_int64(st, 2));
    sqlite3_finalize(st);
    return out.join(u' ');
}

sqlite3* abreBaseCuadrante()
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(g_baseCuadrante.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the server's database");
    return db;
}

void BM_EstCuadrCantCliente(benchmark::State& state)
{
    const int envios = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(filasCliente(envios));
    state.SetItemsProcessed(state.iterations() * envios);
}
BENCHMARK(BM_EstCuadrCantCliente)->Arg(kPocos)->Arg(kMuchos)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EstCuadrCantServidorCpu(benchmark::State& state)
{
    const int envios = int(state.range(0));
    const qint64 pid = g_servidorCuadrante->processId();
    double cpu = 0;
    for (auto _ : state) {
        const double antes = bench::processCpuSeconds(pid);
        benchmark::DoNotOptimize(filasCliente(envios));
        cpu += bench::processCpuSeconds(pid) - antes;
    }
    state.counters["server_cpu_ms"] = benchmark::Counter(cpu * 1e3 / double(state.iterations()));
    state.SetItemsProcessed(state.iterations() * envios);
}
BENCHMARK(BM_EstCuadrCantServidorCpu)->Arg(kPocos)->Arg(kMuchos)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SqliteEstCuadrCant(benchmark::State& state)
{
    const int envios = int(state.range(0));
    sqlite3* db = abreBaseCuadrante();
    for (auto _ : state)
        benchmark::DoNotOptimize(filasSqlite(db, envios));
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * envios);
}
BENCHMARK(BM_SqliteEstCuadrCant)->Arg(kPocos)->Arg(kMuchos)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    g_baseCuadrante = carpeta.file(u"servidor.db"_s);
    testsupport::VeldaServer::Options opciones = bench::serverOptions(true);
    opciones.arguments = {u"--database"_s, g_baseCuadrante};
    testsupport::VeldaServer servidor(opciones);
    testsupport::storedExec(g_baseCuadrante, testsupport::manyShipmentsSql(kMuchos, kDiaCuadrante));
    // Three service types and one to five parcels; all but the last 60,000 a day earlier.
    const QString numero = u"CAST(substr(V_ALBARAN, 2) AS INTEGER)"_s;
    testsupport::storedExec(g_baseCuadrante,
                            u"UPDATE ENVIOS SET V_COD_TIPO_SERV = CASE %1 % 3 WHEN 0 THEN '24' WHEN 1 THEN '48' ELSE '10' END,"
                            " I_BUL = 1 + %1 % 5 WHERE V_ALBARAN LIKE '8%'"_s.arg(numero));
    testsupport::storedExec(g_baseCuadrante, u"UPDATE ENVIOS SET D_FECHA = D_FECHA - 1 WHERE V_ALBARAN LIKE '8%' AND %1 > %2"_s
                                                 .arg(numero)
                                                 .arg(kPocos));
    {
        DataModules modulos;
        setDirectorioAplicacion(carpeta.path());
        modulos.client.canalHTTP->setTargetUrl(servidor.binUrl());
        CanalPrincipal();
        if (!clienttest::loginDemo(modulos.client, nullptr, nullptr, u"ADM01"_s))
            throw std::runtime_error("the demo administrator's login was refused");
        SesionActiva.TipoLogin = LoginKind::Branch;
        SesionActiva.TipoUsuario = u"3"_s;
        SesionActiva.CodUsuario = u"ADM01"_s;
        SesionActiva.CodAgencia = u"000001"_s;
        g_modulos = &modulos;
        g_servidorCuadrante = &servidor;
        sqlite3* db = abreBaseCuadrante();
        for (const int envios : {kPocos, kMuchos}) {
            const QString cliente = filasCliente(envios);
            if (cliente.isEmpty() || cliente != filasSqlite(db, envios))
                throw std::runtime_error("the client's rows are not SQLite's: " + cliente.toStdString());
        }
        sqlite3_close(db);
        benchmark::RunSpecifiedBenchmarks();
        g_servidorCuadrante = nullptr;
        g_modulos = nullptr;
    }
    benchmark::Shutdown();
    DesregistraClasesServicio();
    return 0;
}
