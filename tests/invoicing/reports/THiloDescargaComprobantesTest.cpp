// The receipts download against the demo server over HTTP: the worker's pieces, its file, its
// logins and its failures, and what the stand-in holds of the range, the token and the file.
#include "invoicing/reports/THiloDescargaComprobantes.h"

#include "data/LoginSilencioso.h"
#include "data/TfClientDataModule.h"
#include "framework/forms/TfProcesando.h"
#include "platform/core/DateTime.h"
#include "platform/remoting/HttpChannel.h"
#include "platform/remoting/StringArray.h"
#include "service/CoMantenimientosService.h"
#include "service/IMantenimientosService.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/SincFactuEnDemo.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <mutex>

using namespace Qt::Literals::StringLiterals;
using testsupport::Entrada;

namespace {

// Byte i is (i * 37 + semilla) % 253, so the content is the same on each run. With 'a' (97) the
// first bytes are 97, 134 and 171. Another semilla shifts the whole pattern.
QByteArray relleno(qint64 size, char semilla)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char((i * 37 + semilla) % 253);
    return bytes;
}

// A file that cannot be opened gives "(missing)" and not an empty array, so a comparison cannot
// mistake an absent file for an empty one.
QByteArray lee(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// What ended a worker early, for a failure's message.
std::string causa(const THiloDescargaComprobantes& hilo)
{
    if (!hilo.Error)
        return hilo.CambioVersion ? "another version" : "";
    // An exception_ptr cannot be read directly, so it is rethrown here to reach what(). Whatever
    // does not derive from std::exception gives "?".
    try {
        std::rethrow_exception(hilo.Error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "?";
    }
}

// Counted from the current date at each call, because the demo's shipments are placed relative to
// today: dia(-10) is the day of 0000000701 and dia(0) that of 0000000711.
QDate dia(int desdeHoy)
{
    return QDate::currentDate().addDays(desdeHoy);
}

// The demo's shipments of the receipts: 0000000701 ten days ago (of the department DEP1) to
// 0000000711 today, one a day, each with its proof.
struct DescargaEnDemo {
    explicit DescargaEnDemo(Entrada entrada, const QStringList& argumentos = {}) : demo(entrada, argumentos)
    {
        SesionActiva.ClaveCliente = u"demo"_s;
        SesionActiva.ClaveDepartamento = u"demo"_s;
        // Neither recibos nor nuevos is created here, so a download has to make both levels
        // itself.
        carpeta = QDir(demo.dir.path()).filePath(u"recibos/nuevos"_s);
        // The workers' channels take the main channel's locators.
        remoting::ServerLocator locator;
        locator.host = demo.server->binUrl();
        demo.d->client.canalHTTP->setServerLocators({locator});
        demo.d->client.canalHTTP->setCurrentLocatorIndex(0);
    }

    IMantenimientosService& servicio()
    {
        demo.d->client.CreaServicioMantenimientos(false, CanalPrincipal());
        return *demo.d->client.ServicioMantenimientos();
    }
    struct Zip {
        QString token;
        qint64 tamanno = 0;
        bool hay = false;
    };
    // A refused range leaves by the exception of the call, before the two expectations. A range
    // without proofs returns normally with hay false.
    Zip pideZip(IMantenimientosService& s, const QDate& desde, const QDate& hasta)
    {
        Zip z;
        QString ruta;
        std::optional<remoting::StringArray> temporales;
        s.DescargaComprobantes(core::DateTime::fromDate(desde), core::DateTime::fromDate(hasta), ruta, z.token, z.tamanno, temporales, z.hay);
        EXPECT_TRUE(ruta.isEmpty());
        EXPECT_TRUE(temporales && temporales->Count() == 0);
        return z;
    }
    // The proof of the first shipment replaced so that the ZIP of its day alone is that many bytes.
    void zipDe(qint64 total)
    {
        // The first proof, of 1000 bytes, is there to measure what the ZIP adds around it. If that
        // ZIP measured 1150 bytes, sobrante would be 150 and a total of 2'000'000 would need a
        // proof of 1'999'850. This holds only while the ZIP keeps the proof at its full size and
        // adds the same amount whatever that size, and total must not be below sobrante.
        const QByteArray prueba = relleno(1000, 'a');
        guardaComprobante(prueba);
        const qint64 sobrante = pideZip(servicio(), dia(-10), dia(-10)).tamanno - prueba.size();
        guardaComprobante(relleno(total - sobrante, 'b'));
    }
    void guardaComprobante(const QByteArray& bytes)
    {
        // Starts at -1 so that a call that never sets the code fails the check. ASSERT_EQ returns
        // from this method alone: zipDe goes on after a failure here.
        int codigo = -1;
        servicio().GrabaImgComprobante(u"000001"_s, u"000001"_s, u"0000000701"_s, bytes, u"DEMO"_s, codigo);
        ASSERT_EQ(codigo, 0);
    }

    // The worker run over the range; the server's ZIP copied as the first piece is asked for.
    std::unique_ptr<THiloDescargaComprobantes> descarga(const QDate& desde, const QDate& hasta)
    {
        // Drops the session's own login and the calls of zipDe, so that piezas() and logins() tell
        // of this run alone. After two downloads they describe the second.
        demo.server->clearCallLog();
        auto hilo = std::make_unique<THiloDescargaComprobantes>(*demo.d->client.Message, takeSessionSnapshot());
        hilo->FechaIni = desde;
        hilo->FechaFin = hasta;
        hilo->Directorio = carpeta;
        // The copy has to be taken before the request, because the server deletes its file with
        // the last piece, and for a ZIP of 999'999 bytes the first piece is also the last. Only an
        // empty copiaServidor is filled, so later pieces and a second download leave the first
        // copy in place. The raw pointer h stays valid when the unique_ptr is returned, as the
        // worker itself does not move.
        hilo->AlPedirFraccion = [this, h = hilo.get()] {
            std::lock_guard lock(m_mutex);
            if (copiaServidor.isEmpty())
                copiaServidor = lee(QDir(carpetaServidor()).filePath(h->NomZIPServidor() + u".zip"_s));
        };
        hilo->start();
        // The hook uses this fixture and copiaServidor is later read without the lock, so the
        // worker must have ended before this method returns.
        EsperaHilo(*hilo, {}, 1);
        EXPECT_TRUE(hilo->Terminado);
        return hilo;
    }
    QString carpetaServidor() const { return QDir(demo.server->filesRoot()).filePath(u"COMPROBANTES"_s); }
    // The pieces asked for: "last;length;position".
    QStringList piezas() const
    {
        QStringList out;
        for (const auto& e : demo.server->callLog())
            if (e.method == u"DescargaComprobantesPorPartes")
                out.append(e.detail.section(u';', 1));
        return out;
    }
    QStringList logins() const
    {
        QStringList out;
        for (const auto& e : demo.server->callLog())
            if (e.service == u"LoginService")
                out.append(e.method);
        return out;
    }
    // Hidden and system files are listed too, so a partial file left under such a name would be
    // noticed. A folder that was never created gives an empty list as well.
    QStringList locales() const { return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    // Declared before demo, so it is built first and destroyed last, after the demo is gone.
    testsupport::SesionActivaGuard sesion;
    testsupport::SincFactuEnDemo demo;
    QString carpeta;
    QByteArray copiaServidor;
    std::mutex m_mutex;
};

} // namespace

TEST(THiloDescargaComprobantes, TheZipArrivesInPiecesOfAMillionBytesWholeAndAsTheServerBuiltIt)
{
    struct Caso {
        qint64 tamanno;
        QStringList piezas;
    };
    // A piece is the last only when it is shorter than 1'000'000 bytes. 2'000'000 therefore takes
    // two full pieces and then an empty one at position 2000000, which carries the last mark.
    // 2'500'000 ends with the remaining 500'000, and 999'999 fits in one piece.
    const Caso casos[] = {
        {2'000'000, {u"0;1000000;0"_s, u"0;1000000;1000000"_s, u"1;0;2000000"_s}},
        {2'500'000, {u"0;1000000;0"_s, u"0;1000000;1000000"_s, u"1;500000;2000000"_s}},
        {999'999, {u"1;999999;0"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanno);
        // A new demo for each case, so that the folder holds one file and copiaServidor starts
        // empty.
        DescargaEnDemo f(Entrada::Cliente);
        ASSERT_TRUE(f.demo.conectado);
        f.zipDe(c.tamanno);
        const auto hilo = f.descarga(dia(-10), dia(-10));
        EXPECT_EQ(hilo->TamannoZIP, c.tamanno);
        EXPECT_EQ(f.piezas(), c.piezas);
        EXPECT_EQ(hilo->MensajeResultado(), u"Proceso finalizado"_s) << causa(*hilo);
        EXPECT_EQ(hilo->TamannoDescargado, c.tamanno);
        EXPECT_EQ(hilo->PorcentajeDescargado, 100);
        // The one file of the folder, made with its parents, under its GUID name.
        ASSERT_EQ(f.locales().size(), 1);
        EXPECT_EQ(QDir(f.carpeta).filePath(f.locales().constFirst()), hilo->Fichero);
        EXPECT_TRUE(QRegularExpression(u"^COMPROBANTES_[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.zip$"_s)
                        .match(f.locales().constFirst())
                        .hasMatch())
            << f.locales().constFirst().toStdString();
        // unzip -t checks each entry against its CRC. QProcess::execute gives a negative number
        // when the program cannot be started, so a machine without unzip fails here too.
        EXPECT_EQ(QProcess::execute(u"unzip"_s, {u"-tqq"_s, hilo->Fichero}), 0);
        // Also catches a copy that was not found, since "(missing)" is only 9 bytes long.
        ASSERT_EQ(f.copiaServidor.size(), c.tamanno);
        QFile copia(QDir(f.demo.dir.path()).filePath(u"servidor.zip"_s));
        ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
        copia.write(f.copiaServidor);
        // Closed before cmp runs, so that the buffered bytes are on disk for the other process to
        // read.
        copia.close();
        EXPECT_EQ(QProcess::execute(u"cmp"_s, {u"-s"_s, hilo->Fichero, copia.fileName()}), 0);
        // The server's file went with its last piece.
        EXPECT_FALSE(QFile::exists(QDir(f.carpetaServidor()).filePath(hilo->NomZIPServidor() + u".zip"_s)));
    }
}

TEST(THiloDescargaComprobantes, TwoDownloadsOfTheSameRangeWriteTwoFilesWithTheDaysTheSessionSees)
{
    struct Caso {
        const char* nombre;
        Entrada entrada;
        int entradas; // proofs in the ZIP
    };
    // The range dia(-10) to dia(-1) covers 0000000701 to 0000000710, one a day, hence 10 for the
    // customer. Today's 0000000711 stays out. The department gets only 5 of them.
    const Caso casos[] = {{"the customer", Entrada::Cliente, 10}, {"its department", Entrada::Departamento, 5}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        DescargaEnDemo f(c.entrada);
        ASSERT_TRUE(f.demo.conectado);
        const auto primera = f.descarga(dia(-10), dia(-1));
        const auto segunda = f.descarga(dia(-10), dia(-1));
        EXPECT_EQ(primera->MensajeResultado(), u"Proceso finalizado"_s) << causa(*primera);
        EXPECT_EQ(segunda->MensajeResultado(), u"Proceso finalizado"_s);
        EXPECT_NE(primera->Fichero, segunda->Fichero);
        EXPECT_EQ(f.locales().size(), 2);
        QProcess lista;
        // -Z1 prints one entry name per line and nothing else. The line break at the end would add
        // an empty name, which SkipEmptyParts removes.
        lista.start(u"unzip"_s, {u"-Z1"_s, primera->Fichero});
        ASSERT_TRUE(lista.waitForFinished());
        const QStringList nombres = QString::fromUtf8(lista.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(nombres.size(), c.entradas);
        EXPECT_EQ(nombres.value(0), u"000001_000001_0000000701.jpg"_s);
        // Each logged in with its own kind only.
        EXPECT_EQ(f.logins(), QStringList{c.entrada == Entrada::Cliente ? u"LoginCliSimple"_s : u"LoginDepSimple"_s})
            << f.logins().join(u' ').toStdString();
    }
}

TEST(THiloDescargaComprobantes, AFailedDownloadLeavesNoFileAndSaysSo)
{
    struct Caso {
        const char* nombre;
        Entrada entrada;
        QStringList argumentos;
        QDate desde, hasta;
        const char* mensaje;
        QStringList logins;
        qint64 zip = 0; // the first day's ZIP made that large
    };
    const QString error = u"Se ha producido un error durante el proceso"_s;
    const QString ninguno = u"No hay ningún comprobante disponible para el rango de fecha indicado"_s;
    // At 2'500'000 bytes the download takes three pieces, so refusing the second comes after a
    // first million has arrived. dia(-40) to dia(-31) is a valid ten days, but older than the
    // first shipment. Having no connection, whether for a branch user or after a refused login, is
    // told as "no proof available" and not as an error.
    const Caso casos[] = {
        {"the second piece refused", Entrada::Cliente, {u"--fault"_s, u"refuse-piece 2"_s}, dia(-10), dia(-10), "error", {u"LoginCliSimple"_s},
         2'500'000},
        {"no proof in the range", Entrada::Cliente, {}, dia(-40), dia(-31), "ninguno", {u"LoginCliSimple"_s}},
        {"eleven days, refused by the server", Entrada::Cliente, {}, dia(-10), dia(0), "error", {u"LoginCliSimple"_s}},
        {"a branch user logs in as nobody", Entrada::Sucursal, {}, dia(-10), dia(-1), "ninguno", {}},
        {"a refused login", Entrada::Departamento, {u"--fault"_s, u"refuse-logins 1"_s}, dia(-10), dia(-1), "ninguno", {u"LoginDepSimple"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        DescargaEnDemo f(c.entrada, c.argumentos);
        // Refused logins refuse the session's own as well.
        if (!c.argumentos.contains(u"refuse-logins 1"_s)) {
            ASSERT_TRUE(f.demo.conectado);
        }
        if (c.zip > 0)
            f.zipDe(c.zip);
        const auto hilo = f.descarga(c.desde, c.hasta);
        EXPECT_EQ(hilo->MensajeResultado(), qstrcmp(c.mensaje, "error") == 0 ? error : ninguno);
        EXPECT_TRUE(hilo->Fichero.isEmpty());
        EXPECT_TRUE(f.locales().isEmpty()) << f.locales().join(u' ').toStdString();
        EXPECT_EQ(f.logins(), c.logins);
    }
}

TEST(THiloDescargaComprobantes, TheServerGoneDuringTheDownloadLeavesNoFile)
{
    DescargaEnDemo f(Entrada::Cliente);
    ASSERT_TRUE(f.demo.conectado);
    f.zipDe(2'500'000);
    f.demo.server->clearCallLog();
    // Built by hand and not through descarga(), which would install its own hook.
    auto hilo = std::make_unique<THiloDescargaComprobantes>(*f.demo.d->client.Message, takeSessionSnapshot());
    hilo->FechaIni = dia(-10);
    hilo->FechaFin = dia(-10);
    hilo->Directorio = f.carpeta;
    int pedidas = 0;
    // The hook runs before each request, so the server goes down with the first million bytes
    // received and the second piece about to be asked for. pedidas is captured by reference and
    // destroyed before hilo, so the wait below must end before this scope does.
    hilo->AlPedirFraccion = [&] {
        if (++pedidas == 2)
            f.demo.server->control(u"down on"_s);
    };
    hilo->start();
    EsperaHilo(*hilo, {}, 1);
    EXPECT_TRUE(hilo->Error);
    EXPECT_EQ(hilo->MensajeResultado(), u"Se ha producido un error durante el proceso"_s);
    EXPECT_TRUE(f.locales().isEmpty()) << f.locales().join(u' ').toStdString();
}

TEST(DescargaComprobantesServer, TheRangeTheTokenAndTheFileAreTheSessionsAlone)
{
    DescargaEnDemo f(Entrada::Cliente);
    ASSERT_TRUE(f.demo.conectado);
    // The same session is used to the end, because a token is good only for the session that asked
    // for the ZIP.
    IMantenimientosService& s = f.servicio();
    // Ten days counting both are accepted, eleven refused, as is a range backwards.
    EXPECT_TRUE(f.pideZip(s, dia(-10), dia(-1)).hay);
    EXPECT_ANY_THROW(f.pideZip(s, dia(-10), dia(0)));
    EXPECT_ANY_THROW(f.pideZip(s, dia(0), dia(-1)));
    const DescargaEnDemo::Zip zip = f.pideZip(s, dia(0), dia(0));
    ASSERT_TRUE(zip.hay);
    ASSERT_GT(zip.tamanno, 0);
    // Without separators or a dot, a token cannot spell a path or an extension.
    EXPECT_FALSE(zip.token.contains(u'/') || zip.token.contains(u'\\') || zip.token.contains(u'.'));

    // The path "/etc" is passed on purpose: the pieces below must come from the session's ZIP
    // whatever the path says. A refusal is turned into "(refused)", which differs from a piece
    // accepted with no bytes.
    const auto pieza = [](IMantenimientosService& servicio, const QString& token, bool ultima, int longitud, qint64 posicion) {
        std::optional<QByteArray> bytes;
        bool correcto = false;
        servicio.DescargaComprobantesPorPartes(u"/etc"_s, token, ultima, longitud, posicion, remoting::StringArray(), bytes, correcto);
        return correcto ? bytes.value_or(QByteArray()) : QByteArray("(refused)");
    };
    // Another session (the department's worker connection) is refused the token.
    TSesion otra = SesionActiva;
    otra.TipoLogin = LoginKind::Department;
    otra.CodDepartamento = u"DEP1"_s;
    const std::optional<ConexionHilo> conexion = ConectaHilo(false, *f.demo.d->client.Message, otra);
    ASSERT_TRUE(conexion);
    const std::shared_ptr<IMantenimientosService> ajeno = CoMantenimientosService::Create(conexion->mensaje, conexion->canal);
    EXPECT_EQ(pieza(*ajeno, zip.token, false, 10, 0), QByteArray("(refused)"));
    EXPECT_EQ(pieza(s, u"0000"_s, false, 10, 0), QByteArray("(refused)"));
    // A piece past the end or longer than a fraction is refused.
    EXPECT_EQ(pieza(s, zip.token, false, 10, zip.tamanno), QByteArray("(refused)"));
    EXPECT_EQ(pieza(s, zip.token, false, 1'000'001, 0), QByteArray("(refused)"));
    // A piece asked again gives the same bytes, the ZIP's first bytes, and the file stays.
    const QByteArray inicio = pieza(s, zip.token, false, 4, 0);
    EXPECT_EQ(inicio, QByteArray("PK\x03\x04"));
    EXPECT_EQ(pieza(s, zip.token, false, 4, 0), inicio);
    // One file from the ten day range and one from today. The refused ranges left none, and no
    // piece was asked for as the last, which would have deleted its file.
    EXPECT_EQ(QDir(f.carpetaServidor()).entryList(QDir::Files).size(), 2);
    // The file goes when its session ends.
    f.demo.server->expireAllSessions();
    EXPECT_TRUE(QDir(f.carpetaServidor()).entryList(QDir::Files).isEmpty());
}

TEST(DescargaComprobantesServer, BothMethodsNeedARightOnTheWindow)
{
    // The branch user's profile has no row of the window.
    DescargaEnDemo f(Entrada::Sucursal);
    ASSERT_TRUE(f.demo.conectado);
    IMantenimientosService& s = f.servicio();
    EXPECT_ANY_THROW(f.pideZip(s, dia(-10), dia(-1)));
    std::optional<QByteArray> bytes;
    // Starts at true because the refusal expected here is an exception. With the right, the
    // unknown token "0000" would only have set this to false, so the throw shows that the right is
    // checked first.
    bool correcto = true;
    EXPECT_ANY_THROW(s.DescargaComprobantesPorPartes(QString(), u"0000"_s, false, 10, 0, remoting::StringArray(), bytes, correcto));
    EXPECT_TRUE(QDir(f.carpetaServidor()).entryList(QDir::Files).isEmpty());
}
