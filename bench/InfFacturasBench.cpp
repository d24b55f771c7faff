// The customer's invoices report of 10,000 and of 100,000 invoices into its grid ("Aplicar
// filtro": the fragment built from the filter, "AddSQL" of INF_FACTURAS on velda-server on
// loopback, then the four detail tables in one request, each invoice with a delivery-note line
// and a due date, the rows decoded into tbInfFacturas and its details and shown) beside the same
// five statements stepped directly by SQLite on the server's database file: the queries of
// INF_FACTURAS and of its four details with the fragments the report sends, as the server reads
// them, every column read, in one run. The server is logged in as the demo customer.
//   bench_inffacturas --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//       --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchReportQuery.h"
#include "bench/BenchReportWindow.h"
#include "data/TfcdmSincFactu.h"
#include "invoicing/reports/ConsultaInfFacturas.h"
#include "invoicing/reports/ModeloInfFacturas.h"
#include "invoicing/reports/TfInfFacturas.h"
#include "platform/dataset/MemTable.h"
#include "server/SqlDialect.h"
#include "service/ILoginService.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QtCore/QScopeGuard>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kFacturas = 100000;
constexpr int kMenosFacturas = kFacturas / 10;
const QDate kDiaFacturas(2024, 5, 1);
const QDate kDiaMenosFacturas(2024, 5, 2);

TfInfFacturas* g_informe = nullptr;
QString g_baseDatos;

qint64 diaFacturas(const QDate& dia)
{
    return QDate(1899, 12, 30).daysTo(dia);
}

// Before timing: one "Aplicar filtro" that brings each of the four details' rows of the invoices
// (one each per invoice), read with the details unlinked from their invoice.
void compruebaDetalles(int facturas)
{
    MessageBoxRecorder avisos;
    g_informe->bbtnAplicarFiltroClick();
    g_informe->Modelo().DesligaDetalles();
    const auto religa = qScopeGuard([] { g_informe->Modelo().LigaDetalles(); });
    for (const dataset::MemTable* detalle : {&fcdmSincFactu->tbInfFactAlbaranes, &fcdmSincFactu->tbInfFactAlbArticulos,
                                             &fcdmSincFactu->tbInfFactVencimientos, &fcdmSincFactu->tbInfFactAlbPorcImp})
        if (detalle->recordCount() != facturas)
            throw std::runtime_error("a detail of the report holds " + std::to_string(detalle->recordCount()) + " rows, not "
                                     + std::to_string(facturas));
}

void BM_InfFacturasRejilla(benchmark::State& state)
{
    const int filas = int(state.range(0));
    bench::filterOnDay(*g_informe, filas == kFacturas ? kDiaFacturas : kDiaMenosFacturas);
    compruebaDetalles(filas);
    bench::applyFilterIntoGrid(state, *g_informe, filas, [] { return fcdmSincFactu->tbInfFacturas.recordCount(); });
}
BENCHMARK(BM_InfFacturasRejilla)->Arg(kMenosFacturas)->Arg(kFacturas)->Unit(benchmark::kMillisecond)->UseRealTime();

// A report table's query over its stored table completed by the report's fragment as the server
// reads it.
QByteArray consultaDirecta(const QString& tabla, const QString& almacenada, const QString& fragmento)
{
    return (bench::reportQuery(tabla, almacenada) + u' ' + server::sqliteFragment(fragmento)).toUtf8();
}

// The five statements of the report's fetch of the day, each with the rows it brings: the
// invoices, then the details by the invoices' own fragment (there are more than
// kMaxClavesDetalles), zero-amount lines shown as the report reads an unset "ImprArtiCero".
std::vector<std::pair<QByteArray, int>> consultasDirectas(const QDate& dia, int filas)
{
    facturacion::FiltroInfFacturas filtro;
    filtro.agencia = u"000001"_s;
    filtro.cliente = u"00001"_s;
    filtro.desde = dia;
    filtro.hasta = dia;
    const QString facturas = facturacion::ConsultaInfFacturas(filtro).text();
    const facturacion::DetallesInfFacturas d =
        facturacion::ConsultaDetallesInfFacturas(QList<facturacion::ClaveFactura>(filas), true, facturas);
    return {{consultaDirecta(u"INF_FACTURAS"_s, u"FACTURAS"_s, facturas), filas},
            {consultaDirecta(u"INF_FACT_ALBARANES"_s, u"FACT_ALB_ARTICULOS"_s, d.albaranes), filas},
            {consultaDirecta(u"INF_FACT_ALB_ARTICULOS"_s, u"FACT_ALB_ARTICULOS"_s, d.articulos), filas},
            {consultaDirecta(u"INF_VENCIMIENTOS"_s, u"FACT_VENCIMIENTOS"_s, d.vencimientos), filas},
            {consultaDirecta(u"INF_FACT_ALB_PORC_IMP"_s, u"FACT_ALB_ARTICULOS"_s, d.porcImp), filas}};
}

void BM_SqliteInfFacturas(benchmark::State& state)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(g_baseDatos.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the server's database");
    const int filas = int(state.range(0));
    const std::vector<std::pair<QByteArray, int>> consultas = consultasDirectas(filas == kFacturas ? kDiaFacturas : kDiaMenosFacturas, filas);
    for (auto _ : state)
        for (const auto& [sql, esperadas] : consultas)
            bench::stepEveryColumn(db, sql, esperadas);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * filas);
}
BENCHMARK(BM_SqliteInfFacturas)->Arg(kMenosFacturas)->Arg(kFacturas)->Unit(benchmark::kMillisecond)->UseRealTime();

// Invoices i of the day from..to of the demo customer, each with one delivery-note line and one
// due date.
QStringList semillaFacturas(int desde, int hasta, const QDate& dia)
{
    const QString serie = u"WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "_s.arg(desde).arg(hasta);
    const QString clave = u"'000001', i, 'A', 'N', '01'"_s;
    return {u"INSERT INTO FACTURAS (V_COD_AGE, I_NUM_FACT, V_SERIE_FACT, V_TIPO_FACT, V_COD_CONF_FACT, D_FECHA, V_COD_CLI, "
            "F_PORC_REC, F_PORC_DESC, F_BRUTO, F_RECARGO, F_DESCUENTO, F_PORC_RET, F_RETENCION, F_BASE_IMP, F_IMPUESTO, F_TOTAL, "
            "F_PORC_CARBURANTE, F_CARBURANTE, F_PRECIO_CARBURANTE) "_s
                + serie + u"SELECT %1, %2, '00001', 0, 0, 10, 0, 0, 0, 0, 10, 2.1, 12.1, 0, 0, 0 FROM n"_s.arg(clave).arg(diaFacturas(dia)),
            u"INSERT INTO FACT_ALB_ARTICULOS (V_COD_AGE, I_NUM_FACT, V_SERIE_FACT, V_TIPO_FACT, V_COD_CONF_FACT, V_ALBARAN, V_SUBALBARAN, "
            "V_COD_ARTI, F_UNIDADES, F_PRECIO, F_PORC_DESC, F_PORC_IMP, F_BRUTO, F_RECARGO, F_DESCUENTO, F_BASE_IMP, F_IMPUESTO, F_TOTAL) "_s
                + serie + u"SELECT %1, printf('%07d', i), '001', 'NAC', 1, 10, 0, 21, 10, 0, 0, 10, 2.1, 12.1 FROM n"_s.arg(clave),
            u"INSERT INTO FACT_VENCIMIENTOS (V_COD_AGE, I_NUM_FACT, V_SERIE_FACT, V_TIPO_FACT, V_COD_CONF_FACT, I_ID, I_NUM_COBRO, "
            "F_IMPORTE, D_FEC_VENC) "_s
                + serie + u"SELECT %1, 1, 1, 12.1, %2 FROM n"_s.arg(clave).arg(diaFacturas(dia) + 30)};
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
    testsupport::TempDir carpeta;
    g_baseDatos = carpeta.file(u"servidor.db"_s);
    testsupport::VeldaServer::Options opciones = bench::serverOptions(true);
    opciones.arguments = {u"--database"_s, g_baseDatos};
    testsupport::VeldaServer servidor(opciones);
    QStringList semilla = semillaFacturas(100001, 100000 + kFacturas, kDiaFacturas);
    semilla += semillaFacturas(300001, 300000 + kMenosFacturas, kDiaMenosFacturas);
    for (const QString& sql : std::as_const(semilla))
        testsupport::storedExec(g_baseDatos, sql);
    {
        DataModules modulos;
        setDirectorioAplicacion(carpeta.path());
        modulos.client.canalHTTP->setTargetUrl(servidor.binUrl());
        CanalPrincipal();
        TfcdmSincFactu sincFactu(modulos.client);
        fcdmSincFactu = &sincFactu;
        std::optional<QByteArray> perfil;
        QString codAge, cod, nom, cr, version, url, error;
        bool demo = false;
        int dias = 0, duracion = 0;
        if (!modulos.client.ServicioLogin()->LoginCli(u"000001"_s, u"00001"_s, u"demo"_s, false, u"PC-BENCH"_s, u"127.0.0.1"_s, perfil,
                                                      codAge, cod, nom, cr, version, url, dias, duracion, demo, error))
            throw std::runtime_error("the demo customer's login was refused");
        SesionActiva.TipoLogin = LoginKind::Customer;
        SesionActiva.TipoUsuario = u"4"_s;
        SesionActiva.CodCliente = u"00001"_s;
        SesionActiva.CodAgencia = u"000001"_s;
        std::unique_ptr<TfInfFacturas> mostrado(TfFormBase::Nuevo<TfInfFacturas>());
        mostrado->show();
        g_informe = mostrado.get();
        benchmark::RunSpecifiedBenchmarks();
        g_informe = nullptr;
        mostrado.reset();
        fcdmSincFactu = nullptr;
    }
    benchmark::Shutdown();
    DesregistraClasesServicio();
    return 0;
}
