// The payment of 5,000 marked collections by cheque, grouped by customer (50 payees, 50 numbered
// cheques): the run as the collections window sends it (its rows grouped and numbered, the list
// "arrEnvAux" with the number printed on each row's cheque and the 12 inputs) through
// "PA_GRABA_PAGOS_ENV_AUX" on velda-server on loopback, logged in as the demo branch user from the
// window in "Pagar", beside SQLite on a copy of the server's database file writing through the
// server's cheque-number triggers the same UPDATE of each row and each cheque's number into the
// numbers in use (unique, the uniqueness check of the run), in one transaction. Before timing both
// sides are checked to store the same rows (payment day, number, customer, remark, user, due day and
// bank of each); both again on ten times fewer rows, for how they grow.
//   bench_pagoinfaux --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//       --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchReportWindow.h"
#include "bench/BenchSqlitePeer.h"
#include "data/EjecutaServidor.h"
#include "data/TfcdmConsultas.h"
#include "platform/core/Amount.h"
#include "platform/remoting/DataParameterArray.h"
#include "server/ChequeTriggers.h"
#include "settlements/collections/TfInfAux.h"
#include "settlements/collections/payment/PagoInfAux.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QtCore/QHash>

#include <memory>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kFilas = 5000;
constexpr int kMenosFilas = kFilas / 10;
constexpr int kClientes = 50;
constexpr int kPrimero = 200001;
constexpr int kBanco = 9002;
const QDate kDiaEnvios(2024, 5, 6);
const QDate kDiaPago(2024, 5, 20);
const QDate kDiaVencimiento(2024, 6, 20);
const auto kPrimerTalon = u"2000000"_s;
const auto kControlTalon = u"3"_s;
const auto kObservaciones = u"Pago de reembolsos"_s;

QString g_baseDatos;

qint64 numeroDia(const QDate& dia)
{
    return QDate(1899, 12, 30).daysTo(dia);
}

QString albaran(int i)
{
    return u"6%1"_s.arg(i, 9, 10, QChar(u'0'));
}

QString cliente(int i)
{
    return u"%1"_s.arg(i % kClientes + 1, 5, 10, QChar(u'0'));
}

qint64 centimosEnvio(int i)
{
    return qint64(i) * 37 % 10000 + 1;
}

// The run's rows grouped by customer, their cheques numbered from the first number: the list the
// procedure reads, the payee code of each row and the number of each payee's cheque.
struct Corrida {
    QList<liquidaciones::TEnvioAPagar> envios;
    QHash<QString, QString> numeroDe;
    QString lista;
};

Corrida corrida(int filas)
{
    Corrida c;
    for (int i = kPrimero; i < kPrimero + filas; ++i) {
        liquidaciones::TEnvioAPagar e;
        e.ageCargo = u"000001"_s;
        e.ageOri = u"000001"_s;
        e.albaran = albaran(i);
        e.fecha = core::DateTime::fromDate(kDiaEnvios);
        e.codCli = cliente(i);
        e.nomCli = u"Cliente "_s + e.codCli;
        e.importe = core::Amount::fromThousandths(centimosEnvio(i) * 10);
        c.envios.append(e);
    }
    const auto agrupacion = liquidaciones::AgrupacionPago::PorCliente;
    const QList<liquidaciones::TImporteAgrupado> talones = liquidaciones::AgrupaImportes(c.envios, agrupacion);
    const QStringList numeros = liquidaciones::NumeraTalones(kPrimerTalon, kControlTalon, int(talones.size()));
    for (qsizetype k = 0; k < talones.size(); ++k)
        c.numeroDe.insert(talones[k].CodBene(), numeros[k]);
    c.lista = liquidaciones::ListaEnvAux(c.envios, [&](const liquidaciones::TEnvioAPagar& e) {
        return c.numeroDe.value(liquidaciones::CodBeneEnvio(e, agrupacion));
    });
    return c;
}

// The 12 inputs of the run by cheque, as the window sends them.
remoting::DataParameterArray entradasPago(const Corrida& c)
{
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"arrEnvAux"_s, c.lista);
    AnadeParametro(entrada, u"vTipo"_s, u"R"_s);
    AnadeParametro(entrada, u"bPagarAlRemitente"_s, false);
    AnadeParametro(entrada, u"bTalon"_s, true);
    AnadeParametro(entrada, u"vNumTalon"_s, kPrimerTalon);
    AnadeParametro(entrada, u"vControlTalon"_s, kControlTalon);
    AnadeParametro(entrada, u"dFechaPago"_s, core::Variant(core::DateTime::fromDate(kDiaPago)));
    AnadeParametro(entrada, u"vObsPago"_s, kObservaciones);
    AnadeParametro(entrada, u"vCodUsuPago"_s, SesionActiva.CodUsuario);
    AnadeParametro(entrada, u"iIdBanPago"_s, QString::number(kBanco));
    AnadeParametro(entrada, u"dFechaVen"_s, core::Variant(core::DateTime::fromDate(kDiaVencimiento)));
    AnadeParametro(entrada, u"bAgrupaCli"_s, true);
    return entrada;
}

// The run's rows back to unpaid and their numbers out of use, as seeded.
QByteArray sinPagar()
{
    const QString rango = u"V_ALBARAN BETWEEN '%1' AND '%2'"_s.arg(albaran(kPrimero), albaran(kPrimero + kFilas - 1));
    return (u"UPDATE ENV_AUX SET D_FEC_PAGO = NULL, V_OBS_PAGO = NULL, V_COD_USU_PAGO = NULL, I_ID_BAN_PAGO = 0, D_FEC_VEN = NULL, "
            "V_NUM_DOC = NULL, I_ID_PAGO = NULL, V_COD_CLI_PAGO = NULL, B_PAGADO_REMITENTE = 0 WHERE V_TIPO = 'R' AND "_s
            + rango + u"; DELETE FROM srv_pagos WHERE num_doc LIKE '%1%'"_s.arg(kPrimerTalon.left(5)))
        .toUtf8();
}

// The checksum of the run's rows as stored.
bench::RowsChecksum pagadas(sqlite3* db, int filas)
{
    const QByteArray sql = u"SELECT V_ALBARAN, V_NUM_DOC, V_COD_CLI_PAGO, V_OBS_PAGO, V_COD_USU_PAGO, D_FEC_PAGO, D_FEC_VEN, "
                           "I_ID_BAN_PAGO, B_PAGADO_REMITENTE FROM ENV_AUX WHERE V_TIPO = 'R' AND D_FEC_PAGO IS NOT NULL "
                           "AND V_ALBARAN BETWEEN '%1' AND '%2'"_s.arg(albaran(kPrimero), albaran(kPrimero + filas - 1))
                               .toUtf8();
    bench::SqliteRowsModel filasPagadas;
    filasPagadas.load(db, sql);
    return filasPagadas.checksum({u"V_ALBARAN"_s, u"V_NUM_DOC"_s, u"V_COD_CLI_PAGO"_s, u"V_OBS_PAGO"_s, u"V_COD_USU_PAGO"_s},
                                 {u"D_FEC_PAGO"_s, u"D_FEC_VEN"_s, u"I_ID_BAN_PAGO"_s, u"B_PAGADO_REMITENTE"_s});
}

bench::RowsChecksum pagadasServidor(int filas)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(g_baseDatos.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_busy_timeout(db, 30000);
    const bench::RowsChecksum out = pagadas(db, filas);
    sqlite3_close(db);
    return out;
}

void paga(const remoting::DataParameterArray& entrada)
{
    const remoting::DataParameterArray salida = EjecutaProcedimiento(QString::fromUtf16(liquidaciones::ProcGrabaPagosEnvAux), entrada);
    const core::Variant codigo = ValorParametro(salida, u"iCodErrorOut");
    if (!codigo.isEmpty() && codigo.toInt() != 0)
        throw std::runtime_error("the payment was refused with " + std::to_string(codigo.toInt()));
}

// One run of the server on unpaid rows; what it stored.
bench::RowsChecksum pagaServidor(const remoting::DataParameterArray& entrada, int filas)
{
    testsupport::storedExec(g_baseDatos, QString::fromUtf8(sinPagar()));
    paga(entrada);
    return pagadasServidor(filas);
}

void BM_PagaEnvAux(benchmark::State& state)
{
    const int filas = int(state.range(0));
    const remoting::DataParameterArray entrada = entradasPago(corrida(filas));
    if (const bench::RowsChecksum s = pagaServidor(entrada, filas); s.rows != filas)
        throw std::runtime_error("the payment stored " + s.text());
    for (auto _ : state) {
        state.PauseTiming();
        testsupport::storedExec(g_baseDatos, QString::fromUtf8(sinPagar()));
        state.ResumeTiming();
        paga(entrada);
    }
    // Each run paid its rows again, not answered as a resent call.
    if (pagadasServidor(filas).rows != filas)
        throw std::runtime_error("the last run paid nothing");
    state.SetItemsProcessed(state.iterations() * filas);
}
BENCHMARK(BM_PagaEnvAux)->Arg(kMenosFilas)->Arg(kFilas)->Unit(benchmark::kMillisecond)->UseRealTime();

void sesionPeer(sqlite3_context* c, int, sqlite3_value**)
{
    sqlite3_result_null(c);
}

struct PeerPago {
    sqlite3_stmt* numero = nullptr;
    sqlite3_stmt* update = nullptr;
};

// SQLite's side: one transaction holding each cheque's number added to the numbers in use (a
// number in use refuses the run) and the UPDATE of each row with its cheque's number, payment
// and customer.
void sqlitePaga(sqlite3* db, const PeerPago& p, const Corrida& c)
{
    bench::peerExec(db, "BEGIN IMMEDIATE");
    const double pago = double(numeroDia(kDiaPago));
    const double vencimiento = double(numeroDia(kDiaVencimiento));
    int id = 1000000;
    QHash<QString, int> idDe;
    for (const liquidaciones::TEnvioAPagar& e : c.envios) {
        const QString bene = liquidaciones::CodBeneEnvio(e, liquidaciones::AgrupacionPago::PorCliente);
        const QByteArray numero = c.numeroDe.value(bene).toUtf8();
        const QByteArray clave = e.albaran.toLatin1();
        const QByteArray cli = e.codCli.toLatin1();
        if (!idDe.contains(bene)) {
            // The cheque's number, keyed as the server keys a payment: kind, payee, day and number.
            const QByteArray pagoClave = (u"RC000001|"_s + e.codCli + u'#' + QString::number(pago) + u'#' + QString::fromUtf8(numero)).toUtf8();
            sqlite3_reset(p.numero);
            sqlite3_bind_int(p.numero, 1, ++id);
            sqlite3_bind_text(p.numero, 2, pagoClave.constData(), int(pagoClave.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(p.numero, 3, numero.constData(), int(numero.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(p.numero) != SQLITE_DONE) {
                bench::peerExec(db, "ROLLBACK");
                throw std::runtime_error("SQLite's peer found a cheque number in use");
            }
            idDe.insert(bene, id);
        }
        sqlite3_reset(p.update);
        sqlite3_bind_double(p.update, 1, pago);
        sqlite3_bind_text(p.update, 2, "Pago de reembolsos", -1, SQLITE_STATIC);
        sqlite3_bind_text(p.update, 3, "DEMO", -1, SQLITE_STATIC);
        sqlite3_bind_int(p.update, 4, kBanco);
        sqlite3_bind_double(p.update, 5, vencimiento);
        sqlite3_bind_text(p.update, 6, numero.constData(), int(numero.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(p.update, 7, idDe.value(bene));
        sqlite3_bind_text(p.update, 8, cli.constData(), int(cli.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(p.update, 9, "000001", -1, SQLITE_STATIC);
        sqlite3_bind_text(p.update, 10, "000001", -1, SQLITE_STATIC);
        sqlite3_bind_text(p.update, 11, clave.constData(), int(clave.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(p.update) != SQLITE_DONE || sqlite3_changes(db) != 1) {
            bench::peerExec(db, "ROLLBACK");
            throw std::runtime_error("SQLite's payment missed a row");
        }
    }
    bench::peerExec(db, "COMMIT");
}

void BM_SqlitePagaEnvAux(benchmark::State& state)
{
    const int filas = int(state.range(0));
    const Corrida c = corrida(filas);
    const bench::RowsChecksum servidor = pagaServidor(entradasPago(c), filas);
    const QString copia = bench::copyForPeer(g_baseDatos);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copia.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the peer's copy");
    sqlite3_create_function(db, "velda_session", 1, SQLITE_UTF8, nullptr, &sesionPeer, nullptr, nullptr);
    for (const QString& trigger : server::chequeTriggers())
        bench::peerExec(db, trigger.toUtf8());
    PeerPago p;
    const auto prepara = [db](const char* sql, sqlite3_stmt** st) {
        if (sqlite3_prepare_v2(db, sql, -1, st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    };
    prepara("INSERT INTO srv_pagos (id_pago, clave, num_doc) VALUES (?1, ?2, ?3)", &p.numero);
    prepara("UPDATE ENV_AUX SET D_FEC_PAGO = ?1, V_OBS_PAGO = ?2, V_COD_USU_PAGO = ?3, I_ID_BAN_PAGO = ?4, D_FEC_VEN = ?5, "
            "V_NUM_DOC = ?6, I_ID_PAGO = ?7, V_COD_CLI_PAGO = ?8, B_PAGADO_REMITENTE = 0 "
            "WHERE V_COD_AGE_CARGO = ?9 AND V_COD_AGE_ORI = ?10 AND V_ALBARAN = ?11 AND V_TIPO = 'R' AND D_FEC_PAGO IS NULL",
            &p.update);
    bench::peerExec(db, sinPagar());
    sqlitePaga(db, p, c);
    if (const bench::RowsChecksum peer = pagadas(db, filas); !(peer == servidor) || peer.rows != filas) {
        const std::string differs = "the server stored " + servidor.text() + ", the peer " + peer.text();
        state.SkipWithError(differs.c_str());
    } else {
        for (auto _ : state) {
            state.PauseTiming();
            bench::peerExec(db, sinPagar());
            state.ResumeTiming();
            sqlitePaga(db, p, c);
        }
    }
    sqlite3_finalize(p.numero);
    sqlite3_finalize(p.update);
    sqlite3_close(db);
    QFile::remove(copia);
    state.SetItemsProcessed(state.iterations() * filas);
}
BENCHMARK(BM_SqlitePagaEnvAux)->Arg(kMenosFilas)->Arg(kFilas)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    // The run's local shipments of the branch with their cash on delivery, their customers in turn,
    // collected, deposited and validated.
    const QStringList semilla{
        u"INSERT INTO ENVIOS (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, D_FECHA, V_COD_AGE_DES, V_COD_CLI, V_COD_TIPO_SERV, "
        "I_BUL, B_ANULADO, V_TIPO_ENV, F_REEMBOLSO, V_NOM_ORI) WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n "
        "WHERE i < %2) SELECT '000001', '000001', printf('6%09d', i), %3, '000001', printf('%05d', i % %4 + 1), '24', 1, 0, 'L', "
        "(i * 37 % 10000 + 1) / 100.0, 'Remitente ' || (i % %4 + 1) FROM n"_s.arg(kPrimero)
            .arg(kPrimero + kFilas - 1)
            .arg(numeroDia(kDiaEnvios))
            .arg(kClientes),
        u"INSERT INTO BANCOS_AGE (I_ID, V_COD_AGE, V_NOM_BAN) VALUES (%1, '000001', 'Banco de los pagos')"_s.arg(kBanco),
        u"INSERT INTO ENV_AUX (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, V_TIPO, D_FEC_ING, D_FEC_VAL, I_ID_BAN_ING, I_ID_BAN_PAGO, "
        "B_PAGADO_REMITENTE) SELECT V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, 'R', %1, %1, %2, 0, 0 FROM ENVIOS "
        "WHERE V_ALBARAN BETWEEN '%3' AND '%4'"_s.arg(numeroDia(kDiaEnvios) + 2)
            .arg(kBanco)
            .arg(albaran(kPrimero), albaran(kPrimero + kFilas - 1))};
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
        DataModules::openLocal(fcdmConsultas->tbConsAgencias,
                               {{{u"V_COD"_s, u"000001"_s}, {u"V_NOM"_s, u"Agencia de demostración"_s}, {u"B_ACTIVA"_s, true}}});
        // The run goes from the collections window in "Pagar", whose rights the server reads.
        std::unique_ptr<TfInfAux> informe(TfFormBase::Nuevo<TfInfAux>());
        informe->setNomMenu(u"bbtnAuxPagar"_s);
        informe->setModo(liquidaciones::TModoInfAux::moPagar);
        informe->show();
        QApplication::processEvents();
        benchmark::RunSpecifiedBenchmarks();
        informe->close();
    }
    benchmark::Shutdown();
    DesregistraClasesServicio();
    return 0;
}
