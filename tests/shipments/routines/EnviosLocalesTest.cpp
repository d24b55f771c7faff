/*
 * Checks that shipments saved in a local file while offline reach the server at the next login,
 * exactly once, and that the file outlives whatever goes wrong. A test typically starts an
 * OnOfflineServer, writes the file with escribeFichero, sets up a fault if it needs one, and calls
 * GrabaEnviosLocales. It then compares three places: the file on disk, the rows the server holds
 * as read by guardados, and the message boxes shown. The upload runs in a worker thread with a
 * session of its own, which one test drives directly. Another test starts a second process on the
 * same folder and kills it midway.
 */
#include "shipments/routines/EnviosLocales.h"

#include "base/AppCom.h"
#include "framework/forms/TfProcesando.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/BinMessage.h"
#include "platform/remoting/HttpChannel.h"
#include "service/TablaStructArray.h"
#include "shipments/routines/THiloGrabaEnviosSC.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/ChildTest.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

#include <cstdio>
#include <functional>

#include <gtest/gtest.h>

using namespace shipmentstest;
using dataset::MemTable;
using testsupport::VeldaServer;

namespace {

// The session's passwords as the login window keeps them; the staff user's is wrong on purpose
// for the other kinds, so that only the kind's own password can log in.
void claves(Login login)
{
    SesionActiva.ClaveUsuario = login == Login::Staff ? u"secreto"_s : u"no es la suya"_s;
    SesionActiva.ClaveCliente = u"c"_s;
    SesionActiva.ClaveDepartamento = u"d"_s;
}

// The delivery notes of the shipments written into the offline file, charged and taken in at
// 000001 for customer CLI1.
QStringList albaranes(int n, int primero = 1)
{
    // The number is padded with zeros to nine digits behind a 9, so albaranes(2, 7) gives
    // 9000000007 and 9000000008. The fixed width makes text order equal number order, which the
    // sorted comparisons and the range filter of the kill test rely on, and the leading 9 is what
    // guardados looks for.
    QStringList out;
    for (int i = 0; i < n; ++i)
        out.append(u"9%1"_s.arg(primero + i, 9, 10, QChar(u'0')));
    return out;
}

// An empty list still saves a file, one without rows. The table is closed at the end, so a test
// that wants the rows in memory has to load them from the file again.
void escribeFichero(const QStringList& notas)
{
    MemTable& t = fcdmMantenimientos->tbEnviosLocal;
    DataModules::openLocal(t);
    for (const QString& albaran : notas) {
        t.append();
        t.setValue(u"V_COD_AGE_CARGO"_s, u"000001"_s);
        t.setValue(u"V_COD_AGE_ORI"_s, u"000001"_s);
        t.setValue(u"V_ALBARAN"_s, albaran);
        t.setValue(u"V_COD_TIPO_SERV"_s, u"24"_s);
        t.setValue(u"V_COD_CLI"_s, u"CLI1"_s);
        t.setValue(u"V_COD_CLI_DEP"_s, u"DEP1"_s);
        t.setValue(u"V_NOM_DES"_s, QString(u"Destinatario "_s + albaran.right(3)));
        // What the server's shipment save requires of every row: both postcodes and a parcel.
        t.setValue(u"V_CP_ORI"_s, u"28001"_s);
        t.setValue(u"V_CP_DES"_s, u"08001"_s);
        t.setValue(u"I_PAQ"_s, 1);
        t.post();
    }
    dataset::TableStream::saveFile(t, FicheroEnviosLocales());
    t.close();
}

// The offline delivery notes the server holds (as its administrator sees them), each as often
// as it is stored.
QStringList guardados(const VeldaServer& server)
{
    // This login and the read after it are calls to the server too, so they land in its call log
    // behind those of the upload. It also needs a server that accepts logins: faults must be reset
    // first.
    servertest::ServerTestClient admin(server);
    EXPECT_TRUE(admin.loginSimple(u"ADM"_s, u"x"_s));
    TablaStructArray peticion;
    peticion.AddValue(std::make_unique<TablaStruct>(servertest::request(u"ENVIOS"_s)));
    const std::unique_ptr<MemTable> t = servertest::loadTable(admin.mantenimientos->GetDataTablas(peticion), u"ENVIOS"_s);
    QStringList out;
    for (const QString& albaran : servertest::column(*t, u"V_ALBARAN"_s))
        if (albaran.startsWith(u'9'))
            out.append(albaran);
    // Sorted so that the result can be compared with albaranes, whatever order the server answers
    // in. Duplicates are kept on purpose, since they would reveal a shipment stored twice.
    out.sort();
    return out;
}

// What the progress window showed while the upload ran: its title and its bar's text.
struct VentanaVista {
    VentanaVista()
    {
        // Create the object before the upload: the timer fires in the event loop that runs while
        // GrabaEnviosLocales waits, the one time the window exists. It holds this object's
        // address, so the object must live until then. With no window, textos stays empty.
        QTimer::singleShot(0, [this] {
            if (fProcesando)
                textos = {fProcesando->lbTitulo->text(), fProcesando->lbProgreso1->text()};
        });
    }
    QStringList textos;
};

// The main channel on the server, by its target and by the locator that the workers' channels
// take from it.
void apuntaA(TfClientDataModule& client, const QString& url)
{
    client.canalHTTP->setTargetUrl(url);
    remoting::ServerLocator locator;
    locator.host = url;
    client.canalHTTP->setServerLocators({locator});
    client.canalHTTP->setCurrentLocatorIndex(0);
}

// The base class starts the server and builds the client before this body runs, so the passwords
// and the channel are set on a client that already exists.
struct OnOfflineServer : OnShipmentServer {
    explicit OnOfflineServer(Login login = Login::Staff, const QStringList& arguments = {}) : OnShipmentServer(login, QString(), arguments)
    {
        claves(login);
        // One millisecond between attempts keeps the tests that lose the connection short.
        d->client.setEsperaReintento(std::chrono::milliseconds(1));
        apuntaA(d->client, server->binUrl());
    }
    // The names from methods() carry their service, as in LoginService.LoginSimple, while the
    // entries of callLog() hold just LoginSimple. A prefix therefore picks out the calls to one
    // service.
    QStringList metodos(const QString& prefijo) const
    {
        QStringList out;
        for (const QString& m : methods())
            if (m.startsWith(prefijo))
                out.append(m);
        return out;
    }
};

} // namespace

TEST(EnviosLocales, TheNextLoginUploadsTheFileUnderTheProgressWindowAndDeletesItOnceTheServerTookIt)
{
    OnOfflineServer s;
    ASSERT_TRUE(s.loggedIn);
    escribeFichero(albaranes(3));
    const QString fichero = FicheroEnviosLocales();
    ASSERT_TRUE(fichero.endsWith(u"/data/AGE000001/USUUSU1/tbEnviosLocal.dmt"_s)) << fichero.toStdString();
    ASSERT_TRUE(QFile::exists(fichero));
    // Drops the fixture's own calls, so that the entries at 0 and 1 below are the worker's first
    // two.
    s.server->clearCallLog();
    MessageBoxRecorder boxes;
    VentanaVista vista;

    GrabaEnviosLocales();

    EXPECT_EQ(vista.textos, (QStringList{u"Grabación de envíos locales"_s, u"Grabando envíos"_s}));
    EXPECT_EQ(fProcesando, nullptr);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(fichero));
    EXPECT_EQ(guardados(*s.server), albaranes(3));
    // The worker's own session: a silent login, then the upload with the login identifier.
    const QList<VeldaServer::CallLogEntry> log = s.server->callLog();
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log[0].method, u"LoginSimple"_s);
    EXPECT_EQ(log[1].method, u"GrabaEnviosSC"_s);
    EXPECT_EQ(log[1].clientId, log[0].clientId);
    // The worker must not borrow the session of the main channel.
    EXPECT_NE(log[1].clientId, s.d->client.Message->clientId());
    EXPECT_EQ(log[1].detail, s.d->client.IdentificadorLogin() + u";3;3");
    EXPECT_FALSE(log[0].detail.contains(u"secreto"_s));
}

// The two calls cover the two cases in turn: first no file at all, which must not create one, then
// a file without rows, which must stay.
TEST(EnviosLocales, AnEmptyFileOrNoFileShowsNoWindowSendsNothingAndAnEmptyFileStays)
{
    OnOfflineServer s;
    s.server->clearCallLog();
    VentanaVista vista;
    GrabaEnviosLocales();
    EXPECT_FALSE(QFile::exists(FicheroEnviosLocales()));

    escribeFichero({});
    GrabaEnviosLocales();
    // With no window to wait under, GrabaEnviosLocales need not run the event loop, so the pending
    // timer of vista is given its turn here.
    QCoreApplication::processEvents();
    EXPECT_TRUE(vista.textos.isEmpty());
    EXPECT_EQ(fProcesando, nullptr);
    EXPECT_TRUE(QFile::exists(FicheroEnviosLocales()));
    EXPECT_TRUE(s.methods().isEmpty()) << s.methods().join(u' ').toStdString();
}

// Each kind of damage works on the bytes of a valid file, and the same bytes must turn up
// afterwards under a new name in the same folder.
TEST(EnviosLocales, ADamagedFileIsSetAsideWholeWithItsNameAndWhereItWentAndNothingIsSent)
{
    struct Case {
        const char* what;
        std::function<QByteArray(const QByteArray&)> damage;
    };
    const Case cases[] = {
        {"truncated", [](const QByteArray& b) { return b.left(b.size() / 2); }},
        {"a bit flipped", [](const QByteArray& b) {
             QByteArray d = b;
             // Changes the lowest bit of the first byte and leaves the length alone, so size by
             // itself cannot reveal the damage.
             d[0] = char(d[0] ^ 0x01);
             return d;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OnOfflineServer s;
        ASSERT_TRUE(s.loggedIn);
        escribeFichero(albaranes(2));
        const QString fichero = FicheroEnviosLocales();
        QFile file(fichero);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray danado = c.damage(file.readAll());
        file.close();
        // Truncate matters for the halved file: without it the old second half could remain behind
        // the new bytes.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(danado);
        file.close();
        s.server->clearCallLog();
        MessageBoxRecorder boxes;

        GrabaEnviosLocales();

        EXPECT_TRUE(s.methods().isEmpty()) << s.methods().join(u' ').toStdString();
        EXPECT_FALSE(QFile::exists(fichero));
        // The pattern asks for a further suffix after .dmt, so a file still under its original
        // name would not be counted.
        const QStringList apartados = QDir(QFileInfo(fichero).path()).entryList({u"tbEnviosLocal.dmt.*"_s}, QDir::Files);
        ASSERT_EQ(apartados.size(), 1);
        const QString apartado = QFileInfo(fichero).path() + u'/' + apartados[0];
        QFile kept(apartado);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), danado) << "kept whole";
        ASSERT_EQ(boxes.boxes().size(), 1) << boxes.texts().join(u'|').toStdString();
        EXPECT_EQ(boxes.boxes()[0].title, u"Información"_s);
        EXPECT_TRUE(boxes.boxes()[0].text.contains(QDir::toNativeSeparators(fichero))) << boxes.boxes()[0].text.toStdString();
        EXPECT_TRUE(boxes.boxes()[0].text.contains(QDir::toNativeSeparators(apartado))) << boxes.boxes()[0].text.toStdString();
        // The table must be left open and without rows, ready for new offline shipments, and not
        // holding half of a damaged load.
        EXPECT_TRUE(fcdmMantenimientos->tbEnviosLocal.isActive());
        EXPECT_TRUE(fcdmMantenimientos->tbEnviosLocal.isEmpty());
        // The next login finds no file and says nothing more.
        GrabaEnviosLocales();
        EXPECT_EQ(boxes.boxes().size(), 1);
    }
}

// Each case either breaks the server through falla, once the fixture has logged in, or starts it
// with arguments that make the upload fail. In every case there must be one message, no progress
// window left, the file still there and no shipment stored.
TEST(EnviosLocales, ARefusedLoginAFailureOrALostConnectionEndTheWaitWithAMessageAndKeepTheFile)
{
    struct Case {
        const char* name;
        std::function<void(OnOfflineServer&)> falla;
        QString mensaje;
        QStringList argumentos = {};
    };
    const QString sinLogin =
        u"El servidor no aceptó el inicio de sesión para grabar los envíos locales. Los envíos se conservan y se grabarán en el próximo inicio de sesión."_s;
    const QString error = u"Se produjo un error al grabar los envíos locales. Los envíos se conservan y se grabarán en el próximo inicio de sesión."_s;
    const Case cases[] = {
        {"refused login", [](OnOfflineServer& s) { s.server->refuseLogins(1); }, sinLogin},
        // The server refuses a body so large: a failure that is no lost connection.
        {"exception in the worker", [](OnOfflineServer&) {}, error, {u"--max-body"_s, u"2000"_s}},
        {"lost connection",
         [](OnOfflineServer& s) {
             // With reconnection allowed the client would try again; switched off, the loss ends
             // the upload at once.
             s.d->client.setReconexionPermitida(false);
             s.server->control(u"down on"_s);
         },
         error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnOfflineServer s(Login::Staff, c.argumentos);
        ASSERT_TRUE(s.loggedIn);
        escribeFichero(albaranes(3));
        const QByteArray antes = [] {
            QFile f(FicheroEnviosLocales());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        c.falla(s);
        MessageBoxRecorder boxes;
        GrabaEnviosLocales();
        EXPECT_EQ(fProcesando, nullptr);
        ASSERT_EQ(boxes.texts().size(), 1);
        // Just the beginning is compared, so the message may go on with details of the failure.
        EXPECT_TRUE(boxes.texts()[0].startsWith(c.mensaje)) << boxes.texts()[0].toStdString();
        EXPECT_TRUE(QFile::exists(FicheroEnviosLocales()));
        // This has to come before guardados, whose own login could not get through to a server
        // that is still down.
        s.server->resetFaults();
        EXPECT_TRUE(guardados(*s.server).isEmpty());
    }
}

// A single connection is dropped, on the first call the upload makes. The retry must go unnoticed
// by the user, and the exact comparison at the end shows that it stored nothing twice.
TEST(EnviosLocales, AShortConnectionLossIsRetriedAndTheUploadGoesOn)
{
    OnOfflineServer s;
    escribeFichero(albaranes(3));
    s.server->dropNext(VeldaServer::Drop::BeforeReply, 1);
    MessageBoxRecorder boxes;
    GrabaEnviosLocales();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(FicheroEnviosLocales()));
    EXPECT_EQ(guardados(*s.server), albaranes(3));
}

// The version change reaches the caller as an exception thrown by GrabaEnviosLocales, not as a
// message box. One login is made and no upload follows it, and the progress window must be gone
// even though the call is left by a throw.
TEST(EnviosLocales, AnotherServerVersionRaisesTheVersionChangeBeforeAnythingIsSentAndKeepsTheFile)
{
    OnOfflineServer s;
    escribeFichero(albaranes(3));
    s.server->answerVersion(u"0.09.05"_s);
    s.server->clearCallLog();
    MessageBoxRecorder boxes;
    EXPECT_THROW(GrabaEnviosLocales(), EgoCambioVersion);
    EXPECT_EQ(fProcesando, nullptr);
    EXPECT_TRUE(QFile::exists(FicheroEnviosLocales()));
    EXPECT_EQ(s.metodos(u"LoginService."_s), QStringList{u"LoginService.LoginSimple"_s});
    EXPECT_FALSE(s.methods().contains(u"MantenimientosService.GrabaEnviosSC"_s));
}

TEST(EnviosLocales, CustomersAndDepartmentsLogInWithTheirOwnPasswords)
{
    for (const auto& [login, metodo] : {std::pair{Login::Customer, u"LoginService.LoginCliSimple"_s},
                                        std::pair{Login::Department, u"LoginService.LoginDepSimple"_s}}) {
        SCOPED_TRACE(loginName(login));
        OnOfflineServer s(login);
        ASSERT_TRUE(s.loggedIn);
        escribeFichero(albaranes(2));
        s.server->clearCallLog();
        MessageBoxRecorder boxes;
        GrabaEnviosLocales();
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
        // The whole list is compared, so a first attempt with the staff login would fail here even
        // if the right login followed.
        EXPECT_EQ(s.metodos(u"LoginService."_s), QStringList{metodo});
        EXPECT_FALSE(QFile::exists(FicheroEnviosLocales()));
        EXPECT_EQ(guardados(*s.server), albaranes(2));
    }
}

// Runs the thread without GrabaEnviosLocales around it, so the test has to load the table itself
// and hand it over by pointer. The table is left alone between start() and wait(), while the
// thread may be using it.
TEST(THiloGrabaEnviosSC, KeepsTheSessionIdOfItsMessageWithoutBracesAndSetsItsDoneFlagOnEveryEnd)
{
    OnOfflineServer s;
    MemTable& t = fcdmMantenimientos->tbEnviosLocal;
    escribeFichero(albaranes(1));
    CargaEnviosLocales();
    {
        THiloGrabaEnviosSC hilo(*s.d->client.Message, takeSessionSnapshot());
        hilo.TablaEnvios = &t;
        EXPECT_TRUE(hilo.IdSesion().isEmpty());
        hilo.start();
        hilo.wait();
        EXPECT_TRUE(hilo.Terminado);
        // The lambda is evaluated only when the check fails. It throws the worker's stored
        // exception again to turn it into text for the report.
        EXPECT_EQ(hilo.Estado.load(), THiloGrabaEnviosSC::Resultado::Grabado) << [&] {
            try {
                if (hilo.Error())
                    std::rethrow_exception(hilo.Error());
            } catch (const core::Exception& e) {
                return e.message().toStdString();
            } catch (const std::exception& e) {
                return std::string(e.what());
            }
            return std::string();
        }();
        // A UUID without braces has 36 characters, 32 hex digits and 4 hyphens. The server logs
        // the same identifier with its braces, hence the braces added below.
        ASSERT_EQ(hilo.IdSesion().size(), 36);
        const QList<VeldaServer::CallLogEntry> log = s.server->callLog();
        EXPECT_EQ(u'{' + hilo.IdSesion() + u'}', log.last().clientId);
    }
    {
        // A login kind without a silent login sends nothing.
        SesionActiva.TipoLogin = LoginKind::Other;
        s.server->clearCallLog();
        THiloGrabaEnviosSC hilo(*s.d->client.Message, takeSessionSnapshot());
        hilo.TablaEnvios = &t;
        hilo.start();
        hilo.wait();
        EXPECT_TRUE(hilo.Terminado);
        EXPECT_EQ(hilo.Estado.load(), THiloGrabaEnviosSC::Resultado::SinLogin);
        EXPECT_TRUE(s.methods().isEmpty());
    }
}

// Twenty rounds go through the four moments in turn, five rounds each. In each, a child process
// starts to upload the file and is killed, then this process uploads whatever the file still
// holds. Whichever of the two stored a shipment, it must be on the server once.
TEST(EnviosLocales, AClientKilledAtAnyMomentOfTheUploadLosesNoShipmentAndStoresNoneTwice)
{
    OnOfflineServer s;
    // The first three are methods looked for in the server's call log; subido is the word the
    // child prints when its upload has returned.
    ASSERT_TRUE(s.loggedIn);
    // The child's road: its login, its worker's login, the upload, the end of the upload.
    const QString momentos[] = {u"Login"_s, u"LoginSimple"_s, u"GrabaEnviosSC"_s, u"subido"_s};
    const auto visto = [&s](const QString& metodo) {
        for (const VeldaServer::CallLogEntry& e : s.server->callLog())
            if (e.method == metodo)
                return true;
        return false;
    };
    for (int vuelta = 0; vuelta < 20; ++vuelta) {
        SCOPED_TRACE(vuelta);
        // Seeded with the round, so a failing round has the same number of shipments when it is
        // run again.
        QRandomGenerator semilla{quint32(vuelta)};
        // Between 20 and 419 shipments, numbered from 1 + vuelta * 1000: round 3 starts at
        // 9000003001. As 419 is below 1000, the rounds never share a number.
        const QStringList notas = albaranes(20 + int(semilla.bounded(400)), 1 + vuelta * 1000);
        const QString& momento = momentos[vuelta % 4];
        escribeFichero(notas);
        // Without this, calls from an earlier round would satisfy visto before the child had done
        // anything.
        s.server->clearCallLog();
        {
            testsupport::ChildTest hijo(u"EnviosLocales.UploadChild"_s,
                                        {{u"VELDA_OFFLINE_CHILD_FOLDER"_s, s.dir.path()}, {u"VELDA_OFFLINE_CHILD_URL"_s, s.server->binUrl()}});
            if (momento == u"subido")
                EXPECT_EQ(hijo.answer("subido "), u"0"_s) << "the child's upload showed a message";
            else
                ASSERT_TRUE(QTest::qWaitFor([&] { return visto(momento); }, 30000)) << momento.toStdString();
            // The child is killed inside this block, so it no longer touches the file when the
            // upload below starts.
            hijo.kill();
        }
        // The next login.
        MessageBoxRecorder boxes;
        GrabaEnviosLocales();
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
        EXPECT_FALSE(QFile::exists(FicheroEnviosLocales()));
        QStringList deLaVuelta;
        // The server still holds the shipments of earlier rounds, so only this round's range is
        // kept. Comparing as text works because the numbers have equal length.
        for (const QString& albaran : guardados(*s.server))
            if (albaran >= notas.first() && albaran <= notas.last())
                deLaVuelta.append(albaran);
        EXPECT_EQ(deLaVuelta, notas) << momento.toStdString();
    }
}

// Started by the test above: a client that logs in on the folder and uploads its offline file,
// killed at some moment of it.
TEST(EnviosLocales, UploadChild)
{
    const QString folder = qEnvironmentVariable("VELDA_OFFLINE_CHILD_FOLDER");
    // In a normal run of the tests the variable is unset and there is nothing to do; the parent
    // sets it for the child.
    if (folder.isEmpty())
        GTEST_SKIP() << "run by AClientKilledAtAnyMomentOfTheUploadLosesNoShipmentAndStoresNoneTwice";
    testsupport::ContractRegistration registration;
    setDirectorioAplicacion(folder);
    DataModules d;
    // The channel must point at the parent's server before the login below uses it.
    apuntaA(d.client, qEnvironmentVariable("VELDA_OFFLINE_CHILD_URL"));
    CanalPrincipal();
    ASSERT_TRUE(entra(d.client, Login::Staff));
    claves(Login::Staff);
    MessageBoxRecorder boxes;
    GrabaEnviosLocales();
    // The parent waits for this line and expects a 0, meaning that no message box was shown.
    std::printf("subido %d\n", int(boxes.texts().size()));
    // Output to a pipe is buffered, and the parent kills this process: without the flush the line
    // might never arrive.
    std::fflush(stdout);
}

// The shipments the server refuses (no recipient postcode, a negative amount) stay in the file,
// alone, and the user is told how many were stored and why the others were not; the next login
// sends them again and stores nothing twice.
TEST(EnviosLocales, TheShipmentsTheServerRefusesStayInTheFileAndTheMessageCountsBoth)
{
    OnOfflineServer s;
    ASSERT_TRUE(s.loggedIn);
    escribeFichero(albaranes(4));
    MemTable& t = fcdmMantenimientos->tbEnviosLocal;
    // escribeFichero closed the table, so the rows are loaded again, two of them spoiled, and the
    // file saved over the old one. Records count from 1, so 2 and 4 are the shipments 9000000002
    // and 9000000004.
    dataset::TableStream::loadFile(t, FicheroEnviosLocales());
    t.setRecNo(2);
    t.edit();
    t.setValue(u"V_CP_DES"_s, core::Variant::null());
    t.post();
    t.setRecNo(4);
    t.edit();
    t.setValue(u"F_REEMBOLSO"_s, -5.0);
    t.post();
    dataset::TableStream::saveFile(t, FicheroEnviosLocales());
    t.close();
    const QStringList rechazados{albaranes(1, 2).value(0), albaranes(1, 4).value(0)};
    // Reads the file into a table of its own, so the check does not disturb the one the upload
    // works with.
    const auto enFichero = [] {
        MemTable f;
        f.setObjectName(u"tbEnviosLocal"_s);
        dataset::TableStream::loadFile(f, FicheroEnviosLocales());
        QStringList out;
        for (f.first(); !f.eof(); f.next())
            out.append(f.value(u"V_ALBARAN"_s).toString());
        out.sort();
        return out;
    };

    // The first pass sends four shipments and stores two. The second finds just the two refused
    // ones in the file, so it reports 0 stored and 2 refused, and the server's list stays the
    // same.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez == 1 ? "the upload" : "the next login");
        MessageBoxRecorder boxes;
        GrabaEnviosLocales();
        EXPECT_EQ(guardados(*s.server), (QStringList{albaranes(1, 1).value(0), albaranes(1, 3).value(0)}));
        ASSERT_TRUE(QFile::exists(FicheroEnviosLocales()));
        EXPECT_EQ(enFichero(), rechazados);
        ASSERT_EQ(boxes.boxes().size(), 1);
        const QString texto = boxes.boxes()[0].text;
        EXPECT_TRUE(texto.startsWith(vez == 1 ? u"Se han grabado 2 envíos locales y 2 no se han podido grabar."_s
                                              : u"Se han grabado 0 envíos locales y 2 no se han podido grabar."_s))
            << texto.toStdString();
        // The reasons are grouped with a count each; here the two refusals differ, so each line
        // says 1.
        EXPECT_TRUE(texto.endsWith(u":\n1 envío/s: El código postal destino es nulo o no válido\n"
                                   "1 envío/s: No se pueden introducir valores numéricos negativos"_s))
            << texto.toStdString();
        // The server's records of the refusals were read and deleted: the file keeps the rows.
        servertest::ServerTestClient admin(*s.server);
        ASSERT_TRUE(admin.loginSimple(u"ADM"_s, u"x"_s));
        TablaStructArray peticion;
        peticion.AddValue(std::make_unique<TablaStruct>(servertest::request(u"ENVIOS_NO_IMP"_s)));
        EXPECT_EQ(servertest::loadTable(admin.mantenimientos->GetDataTablas(peticion), u"ENVIOS_NO_IMP"_s)->recordCount(), 0);
    }
}
