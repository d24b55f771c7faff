#pragma once

#include "data/TfClientDataModule.h"
#include "base/FicherosLocales.h"
#include "base/gorbSistema.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "session/Arranque.h"
#include "session/TfLogin.h"
#include "session/TfMainClient.h"
#include "framework/forms/DestinoSinImpresora.h"
#include "platform/reporting/InstalledPrinters.h"
#include "tests/support/CupsPdfPrinter.h"
#include "tests/support/RoadTest.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SessionGuard.h"
#include "tests/support/StoredImage.h"
#include "tests/support/Teclado.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextoImpreso.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>

#include <gtest/gtest.h>

#include <optional>

// What every road test of the program shares: one velda-server --demo --demo-lookups for its table
// of cases, the program's working folder and lock folder of its own, the login by keys as DEMO and
// the end of the program however a case ended.
template <class Caso>
class CaminoSesion : public ::testing::TestWithParam<Caso> {
protected:
    // The demo server every road runs against; a suite that needs more of it (its database in a
    // file) starts it from these options in a SetUpTestSuite of its own.
    static testsupport::VeldaServer::Options opcionesDemo()
    {
        testsupport::VeldaServer::Options options;
        options.demo = true;
        options.arguments = {QStringLiteral("--demo-lookups")};
        options.timeLimitSeconds = 280;
        return options;
    }
    static void SetUpTestSuite() { s_server = new testsupport::VeldaServer(opcionesDemo()); }
    // The demo's database in a file, for a suite whose cases read back what the server stored or
    // write beside it: its SetUpTestSuite calls this in place of the default one.
    static void arrancaDemoEnFichero()
    {
        testsupport::VeldaServer::Options options = opcionesDemo();
        options.databaseFile = true;
        s_server = new testsupport::VeldaServer(options);
    }
    // The first column of the first row the query answers on that file.
    static QString almacenado(const QString& sql) { return QString::fromUtf8(testsupport::storedBlob(s_server->databaseFile(), sql)); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    // The login window, once shown, takes the user and the password by keys.
    void entraPorTeclado(const QString& usuario = QStringLiteral("DEMO"))
    {
        namespace road = testsupport::road;
        TfMainClient::setAlCrearLogin([usuario](TfLogin& login) {
            QTimer::singleShot(0, &login, [&login, usuario] {
                ASSERT_TRUE(QTest::qWaitForWindowActive(&login));
                ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, QStringLiteral("edUsuario"), 10));
                road::type(usuario);
                road::key(Qt::Key_Return);
                ASSERT_EQ(road::focusedName(), QStringLiteral("edPassword"));
                road::type(QStringLiteral("demo"));
                road::key(Qt::Key_Return);
            });
        });
    }

    // A customer's (or, with a customer code, a department's) session: the login window offers
    // no such kind to the keys, so its fields are filled in as the demo walk fills them.
    void entraComoCliente(const QString& agencia, const QString& cliente, const QString& usuario)
    {
        TfMainClient::setAlCrearLogin([agencia, cliente, usuario](TfLogin& login) {
            QTimer::singleShot(0, &login, [&login, agencia, cliente, usuario] {
                (cliente.isEmpty() ? login.miCliente : login.miDepartamento)->trigger();
                login.edAgencia->setText(agencia);
                login.edCliente->setText(cliente);
                login.edUsuario->setText(usuario);
                login.edPassword->setText(QStringLiteral("demo"));
                login.bOkClick();
            });
        });
    }

    // The program started in its working folder with the login by keys; null when its main window
    // never shows with the user's settings.
    TfMainClient* arrancaPorTeclado(const QString& usuario = QStringLiteral("DEMO"))
    {
        setDirectorioAplicacion(m_dir.path());
        entraPorTeclado(usuario);
        Arranca();
        EXPECT_NE(fMainClient, nullptr);
        if (!fMainClient)
            return nullptr;
        TfMainClient* w = fMainClient;
        const bool visible = testsupport::road::waitFor([w] { return w->isVisible() && w->BuscaConfUsuario(); }, 60000);
        EXPECT_TRUE(visible) << m_watch.problems().join(u'\n').toStdString();
        return visible ? w : nullptr;
    }

    // A stopped server given up on after three seconds: the local settings written in the working
    // folder before the program starts. False when they could not be.
    bool sinRespuestaEnTresSegundos()
    {
        setDirectorioAplicacion(m_dir.path());
        QFile ini(FicheroConfiguracionLocal());
        return QDir().mkpath(QFileInfo(ini).path()) && ini.open(QIODevice::WriteOnly)
               && ini.write("[Conexion]\r\nSegundosSinRespuesta=3\r\n") > 0;
    }

    // The window of the class, shown and active, once the main menu's path opened it; null when it
    // did not show.
    template <class Form = QWidget>
    Form* abreVentana(TfMainClient& w, const QString& menu, const QStringList& camino, const QString& clase)
    {
        EXPECT_TRUE(testsupport::road::activate(w));
        EXPECT_NE(testsupport::abreMenuPrincipal(menu), nullptr);
        EXPECT_TRUE(testsupport::eligeEnMenu(camino));
        if (!testsupport::road::waitFor([&clase] {
                QWidget* f = RegistroVentanas::global().instancia(clase);
                return f && f->isVisible();
            }))
            return nullptr;
        auto* f = qobject_cast<Form*>(RegistroVentanas::global().instancia(clase));
        EXPECT_TRUE(testsupport::road::activate(*f));
        return f;
    }

    // Esc closes the window and unchecks its action.
    void cierraVentana(QWidget& f, const QString& clase, const QString& accion)
    {
        ASSERT_TRUE(testsupport::road::activate(f));
        testsupport::road::key(Qt::Key_Escape);
        EXPECT_TRUE(testsupport::road::waitFor([&clase] {
            QWidget* v = RegistroVentanas::global().instancia(clase);
            return !v || !v->isVisible();
        }));
        EXPECT_FALSE(AccionPrincipal(accion)->isChecked());
    }

    // The text of the preview "Imprimir" shows, reached by Tab within the steps and pressed by Space.
    std::optional<QString> imprimePorTeclado(const QString& pdf, int pasos = 40)
    {
        return testsupport::textoImpreso(m_dir.file(pdf), [pasos] {
            ASSERT_TRUE(testsupport::road::keyUntil(Qt::Key_Tab, QStringLiteral("bImprimir"), pasos))
                << testsupport::road::focusedName().toStdString();
            testsupport::road::key(Qt::Key_Space);
        });
    }

    // The text of what the preview that imprime opens prints by its "Imprimir" (Ctrl+P), as a clerk
    // prints it: on the suite's CUPS PDF printer where it runs and sinImpresora is false (the
    // printer the default, Enter in the print dialog, the job waited for; its PDF keeps no text, so
    // the pages printed are read from Qt's own PDF output into pdf); otherwise with no printer
    // installed, the notice answered and pdf typed into the file dialog, and that file read back.
    // Empty when nothing was printed; none when pdftotext is missing.
    std::optional<QString> imprimeDesdeVistaPrevia(const QString& pdf, bool sinImpresora, const std::function<void()>& imprime)
    {
        namespace road = testsupport::road;
        const bool cups = !sinImpresora && testsupport::CupsPdfPrinter::ensure().isEmpty();
        std::optional<reporting::InstalledPrinters::Override> ninguna;
        if (!cups) {
            ninguna.emplace(QStringList{});
            m_watch.expect(kSinImpresoraInstalada, QMessageBox::Ok);
        }
        // The printing library takes the user's default printer from PRINTER.
        const testsupport::ScopedEnv impresora("PRINTER", cups ? testsupport::CupsPdfPrinter::name() : QString());
        std::optional<testsupport::CupsPdfPrinter> trabajos;
        if (cups)
            trabajos.emplace();
        auto dialogo = std::make_shared<QString>();
        road::onNextModal([cups, pdf, dialogo](QWidget& vista) {
            road::onNextModal([cups, pdf, dialogo](QWidget& ventana) {
                if (auto* d = qobject_cast<QPrintDialog*>(&ventana))
                    *dialogo = d->printer()->printerName();
                else
                    *dialogo = ventana.windowTitle();
                if (!cups)
                    road::typeOver(pdf);
                road::key(Qt::Key_Return);
            });
            const QPointer<QWidget> abierta(&vista);
            road::key(Qt::Key_P, Qt::ControlModifier);
            if (abierta && abierta->isVisible()) {
                ADD_FAILURE() << "the preview did not print by Ctrl+P";
                road::key(Qt::Key_Escape);
            }
        });
        imprime();
        if (!cups) {
            EXPECT_EQ(*dialogo, QStringLiteral("Guardar como PDF"));
            EXPECT_TRUE(m_watch.pending().isEmpty()) << "the notice of no printer";
            if (!QFile::exists(pdf))
                return QString();
            return testsupport::textoPdf(pdf);
        }
        EXPECT_EQ(*dialogo, testsupport::CupsPdfPrinter::name()) << "the print dialog on the default printer";
        const QList<int> hechos = trabajos->waitForJobs(1);
        if (hechos.isEmpty())
            return QString();
        EXPECT_GE(testsupport::CupsPdfPrinter::pageCount(trabajos->pdfOfJob(hechos.last())), 1);
        // The printer's PDF keeps no text: the same prepared pages through Qt's own PDF output.
        MotorInformes().exportPdf(pdf);
        return testsupport::textoPdf(pdf);
    }

    // What the case leaves to drop before the program ends, without a question.
    virtual void antesDeTerminar() {}

    // The program ends however the road ended, the exit question answered.
    void TearDown() override
    {
        TfMainClient::setAlCrearLogin({});
        if (fMainClient) {
            antesDeTerminar();
            m_watch.expect(QStringLiteral("¿Está seguro de que desea cerrar la aplicación?"), QMessageBox::Yes);
            fMainClient->close();
            EXPECT_TRUE(testsupport::road::waitFor([] { return fMainClient == nullptr; })) << "the program ends";
        }
        FinalizaArranque();
        delete fClientDataModule;
        setDirectorioAplicacion(QString());
    }

    static inline testsupport::VeldaServer* s_server = nullptr;
    SessionGuard m_session;
    testsupport::TempDir m_dir;
    testsupport::TempDir m_lockDir;
    testsupport::ScopedEnv m_lockEnv{"VELDA_LOCK_DIR", m_lockDir.path()};
    testsupport::ScopedEnv m_url{"VELDA_SERVER_URL", s_server->baseUrl()};
    // The program's working folder, set by the start-up from the environment.
    testsupport::ScopedEnv m_work{"VELDA_WORK_DIR", m_dir.path()};
    testsupport::road::Watch m_watch;
};
