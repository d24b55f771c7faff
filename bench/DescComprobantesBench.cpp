// The download of a 20,000,000-byte receipts ZIP through the receipts worker (its own channel and
// message, its silent login as the demo customer, DescargaComprobantes building the ZIP on
// velda-server, then 21 pieces of at most 1,000,000 bytes, the last of length 0, written to a
// temporary file renamed when whole), beside a reused libcurl handle posting the same requests
// (the login, the ZIP's request and the 21 pieces, captured once; each run's new token put into the
// pieces in place of the captured one) and writing the pieces it reads into a file of the same
// name the same way. Before timing, one download of each is checked to give the same 20,000,000
// bytes. The real time is mostly the server's ZIP and the loopback transfer; the machine is
// shared: interleave the repetitions and compare within one run.
//
//   bench_receipts --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchHttp.h"
#include "bench/BenchServer.h"
#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "base/appGlobales.h"
#include "invoicing/reports/THiloDescargaComprobantes.h"
#include "platform/core/DateTime.h"
#include "platform/remoting/BinMessage.h"
#include "platform/remoting/HttpChannel.h"
#include "platform/remoting/StringArray.h"
#include "service/CoLoginService.h"
#include "service/CoMantenimientosService.h"
#include "service/ILoginService.h"
#include "service/IMantenimientosService.h"
#include "service/RegistraClasesServicio.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint64 kZipBytes = 20'000'000;

// Set up by main before any benchmark runs.
TfClientDataModule* g_client = nullptr;
QString g_url;
QString g_folder;
// The captured requests: the login, the ZIP's, then the pieces; the token the pieces name.
QList<QByteArray> g_requests;
QByteArray g_token;

QDate receiptsDay()
{
    return QDate::currentDate().addDays(-10);
}

// The worker's download into the folder: the file written.
QString receiptsThroughTheWorker()
{
    THiloDescargaComprobantes hilo(*g_client->Message, takeSessionSnapshot());
    hilo.FechaIni = receiptsDay();
    hilo.FechaFin = receiptsDay();
    hilo.Directorio = g_folder;
    hilo.start();
    hilo.wait();
    if (hilo.MensajeResultado() != u"Proceso finalizado"_s)
        throw std::runtime_error("the worker's download failed");
    return hilo.Fichero;
}

// The same requests by libcurl: the token of this run's ZIP read from its reply, each piece's bytes
// read from its reply and written to a temporary file, renamed when whole.
QString receiptsByCurl(bench::CurlPost& post, remoting::BinMessage& reader)
{
    post.setBody(g_requests[0]);
    if (!post.perform())
        throw std::runtime_error("the login's post failed");
    post.setBody(g_requests[1]);
    if (!post.perform())
        throw std::runtime_error("the ZIP's post failed");
    QString ruta, token;
    qint64 tamanno = 0;
    std::optional<remoting::StringArray> temporales;
    bool hay = false;
    reader.readReply(post.reply());
    reader.readAnsiString("strRutaComprobantesServ"_L1, ruta);
    reader.readAnsiString("strNomZIPServ"_L1, token);
    reader.readInt64("intTamannoZIPServ"_L1, tamanno);
    reader.readArray("arrFicherosTempServ"_L1, temporales);
    reader.readBoolean("boHayComprobantes"_L1, hay);
    reader.finishReading();
    reader.releaseBody();
    const QByteArray nuevo = token.toLatin1();
    const QString destino = FicheroComprobantes(g_folder);
    QFile fichero(destino + u".part"_s);
    if (!fichero.open(QIODevice::WriteOnly))
        throw std::runtime_error("the peer cannot write its file");
    for (qsizetype i = 2; i < g_requests.size(); ++i) {
        QByteArray pieza = g_requests[i];
        pieza.replace(g_token, nuevo);
        post.setBody(pieza);
        if (!post.perform())
            throw std::runtime_error("a piece's post failed");
        std::optional<QByteArray> bytes;
        bool correcto = false;
        reader.readReply(post.reply());
        reader.readBinary("bFraccion"_L1, bytes);
        reader.readBoolean("boCorrecto"_L1, correcto);
        reader.finishReading();
        reader.releaseBody();
        if (bytes)
            fichero.write(*bytes);
    }
    fichero.close();
    if (!fichero.rename(destino))
        throw std::runtime_error("the peer cannot rename its file");
    return destino;
}

void BM_ReceiptsThroughTheWorker(benchmark::State& state)
{
    for (auto _ : state) {
        const QString fichero = receiptsThroughTheWorker();
        state.PauseTiming();
        QFile::remove(fichero);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kZipBytes);
}
BENCHMARK(BM_ReceiptsThroughTheWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReceiptsCurlPosts(benchmark::State& state)
{
    bench::CurlPost post(g_url, g_requests[0]);
    const std::shared_ptr<remoting::BinMessage> reader = CreaMensajeHilo(*g_client->Message, u"msgLector"_s);
    for (auto _ : state) {
        const QString fichero = receiptsByCurl(post, *reader);
        state.PauseTiming();
        QFile::remove(fichero);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kZipBytes);
}
BENCHMARK(BM_ReceiptsCurlPosts)->Unit(benchmark::kMillisecond)->UseRealTime();

// The demo customer logged in on the main channel, as the login window leaves the session.
void customerLogIn(TfClientDataModule& client)
{
    std::optional<QByteArray> perfil;
    QString codAge, cod, nom, cr, version, url, error;
    bool demo = false;
    int dias = 0, duracion = 0;
    if (!client.ServicioLogin()->LoginCli(u"000001"_s, u"00001"_s, u"demo"_s, false, u"PC-BENCH"_s, u"127.0.0.1"_s, perfil, codAge, cod,
                                          nom, cr, version, url, dias, duracion, demo, error))
        throw std::runtime_error("the demo customer's login was refused: " + error.toStdString());
    SesionActiva.TipoLogin = LoginKind::Customer;
    SesionActiva.TipoUsuario = u"4"_s;
    SesionActiva.CodAgencia = u"000001"_s;
    SesionActiva.CodCliente = u"00001"_s;
    SesionActiva.ClaveCliente = u"demo"_s;
}

// The proof of the day's one shipment made so large that the day's ZIP is kZipBytes.
void receiptsOfTwentyMegabytes(TfClientDataModule& client)
{
    client.CreaServicioMantenimientos(false, CanalPrincipal());
    IMantenimientosService& s = *client.ServicioMantenimientos();
    const auto store = [&s](qint64 size) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (qint64 i = 0; i < size; ++i)
            bytes[i] = char((i * 131 + 7) % 251);
        int codigo = -1;
        s.GrabaImgComprobante(u"000001"_s, u"000001"_s, u"0000000701"_s, bytes, u"DEMO"_s, codigo);
        if (codigo != 0)
            throw std::runtime_error("the proof was not stored");
    };
    const auto zipSize = [&s] {
        QString ruta, token;
        qint64 size = 0;
        std::optional<remoting::StringArray> temporales;
        bool hay = false;
        s.DescargaComprobantes(core::DateTime::fromDate(receiptsDay()), core::DateTime::fromDate(receiptsDay()), ruta, token, size,
                               temporales, hay);
        return size;
    };
    store(1000);
    store(kZipBytes - (zipSize() - 1000));
    if (zipSize() != kZipBytes)
        throw std::runtime_error("the ZIP is not of 20,000,000 bytes");
}

// The requests the worker sends, made once through a capturing channel with a message of its own.
void captureRequests(TfClientDataModule& client)
{
    auto canal = std::make_shared<bench::CapturingChannel>(g_url);
    const std::shared_ptr<remoting::BinMessage> mensaje = CreaMensajeHilo(*client.Message, u"msgCaptura"_s);
    QString version;
    if (!CoLoginService::Create(mensaje, canal)->LoginCliSimple(u"000001"_s, u"00001"_s, u"demo"_s, SesionActiva.BaseDatosActiva,
                                                                SesionActiva.ServidorBaseDatos, version))
        throw std::runtime_error("the captured login was refused");
    const std::shared_ptr<IMantenimientosService> s = CoMantenimientosService::Create(mensaje, canal);
    QString ruta, token;
    qint64 size = 0;
    std::optional<remoting::StringArray> temporales;
    bool hay = false;
    s->DescargaComprobantes(core::DateTime::fromDate(receiptsDay()), core::DateTime::fromDate(receiptsDay()), ruta, token, size, temporales,
                            hay);
    const qint64 fracciones = size / THiloDescargaComprobantes::TamannoFraccion + 1;
    for (qint64 i = 0; i < fracciones; ++i) {
        const qint64 posicion = i * THiloDescargaComprobantes::TamannoFraccion;
        std::optional<QByteArray> bytes;
        bool correcto = false;
        s->DescargaComprobantesPorPartes(ruta, token, i == fracciones - 1,
                                         int(std::min(THiloDescargaComprobantes::TamannoFraccion, size - posicion)), posicion, temporales,
                                         bytes, correcto);
        if (!correcto)
            throw std::runtime_error("a captured piece was refused");
    }
    g_requests = canal->requests;
    g_token = token.toLatin1();
    if (g_requests.size() != 23 || g_token.isEmpty())
        throw std::runtime_error("not the login, the ZIP's request and 21 pieces");
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One download of each gives the same file of kZipBytes.
void checkSameFile()
{
    const QString ours = receiptsThroughTheWorker();
    bench::CurlPost post(g_url, g_requests[0]);
    const std::shared_ptr<remoting::BinMessage> reader = CreaMensajeHilo(*g_client->Message, u"msgLector"_s);
    const QString peer = receiptsByCurl(post, *reader);
    const QByteArray a = readAll(ours);
    const QByteArray b = readAll(peer);
    QFile::remove(ours);
    QFile::remove(peer);
    if (a.size() != kZipBytes || a != b)
        throw std::runtime_error("the worker's and the peer's files differ");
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
    testsupport::VeldaServer server(bench::serverOptions(true));
    {
        testsupport::TempDir folder;
        DataModules modules;
        setDirectorioAplicacion(folder.path());
        g_url = server.binUrl();
        g_folder = folder.file(u"recibos"_s);
        QDir().mkpath(g_folder);
        remoting::HttpChannel& canal = *modules.client.canalHTTP;
        canal.setTargetUrl(g_url);
        remoting::ServerLocator locator;
        locator.host = g_url;
        canal.setServerLocators({locator});
        canal.setCurrentLocatorIndex(0);
        CanalPrincipal();
        customerLogIn(modules.client);
        g_client = &modules.client;
        receiptsOfTwentyMegabytes(modules.client);
        captureRequests(modules.client);
        checkSameFile();
        benchmark::RunSpecifiedBenchmarks();
        g_client = nullptr;
    }
    benchmark::Shutdown();
    DesregistraClasesServicio();
    return 0;
}
