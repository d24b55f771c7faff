#include "session/TfMainClient.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "data/TfcdmSincFactu.h"
#include "framework/forms/FormStatusBar.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "platform/widgets/GridTableView.h"
#include "service/IMantenimientosService.h"
#include "session/Buscador.h"
#include "session/DialogosSesion.h"
#include "session/TfLoginSimple.h"
#include "session/TfMultidelegacion.h"
#include "tests/session/SessionSupport.h"
#include "tests/session/SessionTestSupport.h"
#include "tests/support/ChildTest.h"
#include "tests/support/Teclado.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace sessiontest;

namespace {

// Positions of the calls in the log, in the order given; -1 for one that is missing.
QList<qsizetype> positions(const QStringList& log, const QStringList& calls)
{
    QList<qsizetype> out;
    // Each search begins after the last match, so a repeated name needs its own later entry and
    // other calls may lie in between. The log {A, B, A} with {A, A} gives {0, 2}; {A, B} with {B,
    // A} gives {1, -1}.
    qsizetype from = 0;
    for (const QString& call : calls) {
        const qsizetype at = log.indexOf(call, from);
        out.append(at);
        // A missing call leaves the starting point alone, so the calls after it are still looked
        // for and get their own positions.
        if (at >= 0)
            from = at + 1;
    }
    return out;
}

} // namespace

TEST(TfMainClient, ABranchUserLogsInAndTheSetUpReachesTheServerInOrder)
{
    Session s;
    TfMainClient& w = s.mainWindow();
    MessageBoxRecorder boxes;
    w.show();
    // A recorded exit also ends the wait, so a failed set-up is reported at once instead of after
    // 30 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.BuscaConfUsuario() || !s.exits.isEmpty(); }, 30000));
    EXPECT_TRUE(s.exits.isEmpty());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();

    // Names repeat because positions() uses up one log entry for each: GetData of ConsultasService
    // stands once for the users and three times for the general variables.
    const QStringList ordered = {
        u"LoginService.Login"_s,
        u"ComunicacionesService.GetData"_s,         // server list
        u"ComunicacionesService.GetData"_s,         // communication variables
        u"ConsultasService.GetData"_s,              // users lookup
        u"ConsultasService.AsignaVariablesSistema"_s,
        u"ConsultasService.ActualizaTabla"_s,       // cached lookups
        u"MantenimientosService.ActualizaTabla"_s,  // cached maintenance tables
        u"ReportsService.ActualizaTabla"_s,         // local copies of the report tables
        u"MantenimientosService.ExecuteCommandEx"_s, // login identifier
        u"MantenimientosService.GetData"_s,         // user configuration
        u"MantenimientosService.UsuAdminAvanzado"_s,
        u"ConsultasService.GetData"_s,              // the three general-variable lookups
        u"ConsultasService.GetData"_s,
        u"ConsultasService.GetData"_s,
    };
    const QStringList log = s.calls();
    EXPECT_FALSE(positions(log, ordered).contains(-1)) << log.join(u' ').toStdString();
    EXPECT_EQ(log.count(u"LoginService.Login"_s), 1);
    EXPECT_FALSE(log.contains(u"MantenimientosService.Logout"_s));

    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.sbBase()->isVisible());
    EXPECT_TRUE(w.imLogoAgencia->isVisible());
    EXPECT_FALSE(w.imLogoCliente->isVisible());
    EXPECT_FALSE(w.bInformes->isVisible());
    // The login's panel, then the branch's; no change of branch for a user without multi-delegation.
    EXPECT_EQ(w.PanelSesion(), FormStatusBar::PanelProgreso + 1);
    EXPECT_EQ(w.PanelAgencia(), FormStatusBar::PanelProgreso + 2);
    EXPECT_EQ(w.PanelCambioAgencia(), -1);
    EXPECT_EQ(w.sbBase()->panelCount(), FormStatusBar::PanelProgreso + 3);
    EXPECT_EQ(w.sbBase()->panelText(w.PanelSesion()), u"[DEMO] Usuario de demostración"_s);
    EXPECT_EQ(w.sbBase()->panelText(w.PanelAgencia()), u"[000001] Agencia de demostración"_s);
    for (int panel : {w.PanelSesion(), w.PanelAgencia()})
        EXPECT_EQ(w.sbBase()->panelWidth(panel), 200);
    EXPECT_TRUE(s.modulo->SesionIniciada());
    EXPECT_TRUE(s.modulo->RenovacionPermitida());
    EXPECT_EQ(SesionActiva.CodMoneda, u"EUR"_s);
    EXPECT_EQ(SesionActiva.TamMinBusqAsist, 3);
    EXPECT_TRUE(SesionActiva.AgenciaCanaliza);
    ASSERT_TRUE(w.VariablesSistema().has_value());
    EXPECT_EQ(w.VariablesSistema()->Count(), 1);
    EXPECT_TRUE(fcdmConsultas->tbConsPobla.recordCount() > 0);
    // The lookup fields of one module read the lookups of the other.
    const std::optional<dataset::MemTable::LookupDefinition> estados =
        fcdmMantenimientos->tbEnvEstados.lookupDefinition(u"LV_DES_TIPO_EST"_s);
    ASSERT_TRUE(estados);
    EXPECT_EQ(estados->source, &fcdmConsultas->tbConsTipoEstados);
    // The invoicing module, made after the others, names its bridge lines' branches from theirs.
    ASSERT_NE(fcdmSincFactu, nullptr);
    for (const QString& campo : {u"LV_NOM_AGE_ORI"_s, u"LV_NOM_AGE_DES"_s}) {
        const std::optional<dataset::MemTable::LookupDefinition> agencia = fcdmSincFactu->tbServPuente.lookupDefinition(campo);
        ASSERT_TRUE(agencia) << campo.toStdString();
        EXPECT_EQ(agencia->source, &fcdmConsultas->tbConsAgencias);
    }
    EXPECT_TRUE(QFileInfo::exists(s.dir.file(u"data/Servers.dmt"_s)));
    EXPECT_EQ(SesionActiva.FormulariosSinEsc.size(), 10);
    // The folder is built from the branch and user codes, 000001 and DEMO, so each login keeps its
    // own preferences; after the trigger below a file of the same name is also found directly
    // under ini.
    EXPECT_EQ(w.FicheroPreferencias(), s.dir.file(u"ini/AGE000001/USUDEMO/fMainClient.ini"_s));
    w.accion(u"miGrabaPreferencias"_s)->trigger();
    EXPECT_TRUE(QFileInfo::exists(w.FicheroPreferencias()));
    EXPECT_TRUE(QFileInfo::exists(s.dir.file(u"ini/fMainClient.ini"_s)));

    // close() asks for confirmation, so the answer has to be queued before it.
    boxes.queue(QMessageBox::Yes);
    w.close();
}

TEST(TfMainClient, TheLoginUploadsTheOfflineShipmentsOfTheUsersFolderAndDeletesTheirFile)
{
    Session s;
    // Written before the window is shown, at the path the login will build from branch 000001 and
    // user DEMO; the set-up looks for it there.
    const QString fichero = s.dir.file(u"data/AGE000001/USUDEMO/tbEnviosLocal.dmt"_s);
    EscribeEnviosLocales(fichero, {u"9000000001"_s, u"9000000002"_s});
    TfMainClient& w = s.mainWindow();
    MessageBoxRecorder boxes;
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.BuscaConfUsuario() || !s.exits.isEmpty(); }, 30000));
    EXPECT_TRUE(s.exits.isEmpty());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    // A file left in place would still be there to upload at the next login.
    EXPECT_FALSE(QFileInfo::exists(fichero));
    // After the cached tables, before the login identifier is renewed.
    const QStringList log = s.calls();
    EXPECT_FALSE(positions(log, {u"ReportsService.ActualizaTabla"_s, u"LoginService.LoginSimple"_s,
                                 u"MantenimientosService.GrabaEnviosSC"_s, u"MantenimientosService.ExecuteCommandEx"_s})
                     .contains(-1))
        << log.join(u' ').toStdString();
    for (const auto& e : s.server.callLog()) {
        // The loop alone would pass with no such entry; the positions() check above already covers
        // that case.
        if (e.method == u"GrabaEnviosSC") {
            EXPECT_TRUE(e.detail.endsWith(u";2;2"_s)) << e.detail.toStdString();
        }
    }

    boxes.queue(QMessageBox::Yes);
    w.close();
}

// The window takes the work area as it is, offset included, but not under 1024 by 700: an area of
// 800 by 600 still gives 1024 by 700 at the same corner.
TEST(TfMainClient, ItOpensOverTheScreensWorkArea)
{
    const struct {
        QRect area;
        QRect geometria;
    } casos[] = {
        {QRect(0, 0, 1600, 1000), QRect(0, 0, 1600, 1000)},
        {QRect(0, 32, 1600, 968), QRect(0, 32, 1600, 968)},
        {QRect(100, 0, 1280, 800), QRect(100, 0, 1280, 800)},
        {QRect(0, 0, 1024, 700), QRect(0, 0, 1024, 700)},
        {QRect(0, 0, 800, 600), QRect(0, 0, 1024, 700)},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TfMainClient::GeometriaInicial(c.area), c.geometria) << c.area.width() << "x" << c.area.height();
    // Before its create step, which reads a window profile when there is one.
    Session s;
    // Plain new in place of Nuevo(), so the geometry read next is the constructor's own.
    s.main.reset(new TfMainClient());
    EXPECT_EQ(s.main->geometry(), TfMainClient::GeometriaInicial(QGuiApplication::primaryScreen()->availableGeometry()));
}

TEST(TfMainClient, CancellingTheLoginClosesWithoutAskingOrLoggingOut)
{
    Session s;
    // The hook runs when the login is created, before it is on screen; the zero timer puts the
    // click off until the event loop runs again. With the login as its context the timer dies with
    // it.
    TfMainClient::setAlCrearLogin([](TfLogin& l) { QTimer::singleShot(0, &l, [&l] { l.bCancel->click(); }); });
    s.main.reset(TfFormBase::Nuevo<TfMainClient>());
    TfMainClient& w = *s.main;
    MessageBoxRecorder boxes;
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 30000));
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_TRUE(s.calls().isEmpty());
    EXPECT_FALSE(s.modulo->SesionIniciada());
}

// No must leave everything as it was, without a Logout; Yes closes, logs out as the last call and
// turns renewal and reconnection off, so that nothing brings the session back.
TEST(TfMainClient, ClosingAsksAndOnYesLogsOut)
{
    Session s;
    TfMainClient& w = s.mainWindow();
    MessageBoxRecorder boxes;
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.BuscaConfUsuario(); }, 30000));

    boxes.queue(QMessageBox::No);
    w.close();
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].text, u"¿Está seguro de que desea cerrar la aplicación?"_s);
    EXPECT_EQ(boxes.boxes()[0].title, u"Confirmación"_s);
    EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Question);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(s.calls().contains(u"MantenimientosService.Logout"_s));

    boxes.queue(QMessageBox::Yes);
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(s.calls().constLast(), u"MantenimientosService.Logout"_s);
    EXPECT_FALSE(s.modulo->RenovacionPermitida());
    EXPECT_FALSE(s.modulo->ReconexionPermitida());
}

TEST(TfMainClient, AnExpiredSessionOpensTheShortLogin)
{
    Session s;
    TfMainClient& w = s.mainWindow();
    MessageBoxRecorder boxes;
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.BuscaConfUsuario(); }, 30000));
    s.server.expireAllSessions();
    bool avanzado = false;
    // The session dialogs are recorded here, not opened, so nobody logs in again and the call
    // fails. The counters show that an expired session leads to the short login and not to a
    // reconnection.
    EXPECT_ANY_THROW(s.modulo->ServicioMantenimientos()->UsuAdminAvanzado(avanzado));
    EXPECT_EQ(s.sessionDialogs.loginsSimples, 1);
    EXPECT_EQ(s.sessionDialogs.reconexiones, 0);
}

// The first window stays logged in while a child process tries the same login on the same folder;
// the child prints what it was told and its exit code says why it ended.
TEST(TfMainClient, ASecondSessionOfTheLoginOnTheFolderIsRefused)
{
    Session s;
    TfMainClient& w = s.mainWindow();
    MessageBoxRecorder boxes;
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.BuscaConfUsuario(); }, 30000));

    // The child gets this process's application folder, server address and lock folder, so the two
    // meet as two copies started from one folder would.
    testsupport::ChildTest child(u"TfMainClient.SecondSessionChild"_s, {{u"VELDA_SECOND_SESSION_FOLDER"_s, s.dir.path()},
                                                                         {u"VELDA_SECOND_SESSION_URL"_s, s.server.baseUrl()},
                                                                         {u"VELDA_LOCK_DIR"_s, s.lockDir.path()}});
    EXPECT_EQ(child.answer("message: "), u"No se permite acceder a varias sesiones de la aplicación con un mismo usuario desde una misma carpeta."_s);
    const int code = child.exitCode();
    EXPECT_EQ(code, SalidaSesionDuplicada);
    EXPECT_NE(code, 0);
}

// Started by the test above as a second process on the same folder and login.
TEST(TfMainClient, SecondSessionChild)
{
    // The variable is set by the parent test; in an ordinary run it is empty and the test skips
    // itself.
    const QString folder = qEnvironmentVariable("VELDA_SECOND_SESSION_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by ASecondSessionOfTheLoginOnTheFolderIsRefused";
    // No Session is made here, so the child does its own registrations and sets the folder before
    // the data module is made.
    RegistraClasesServicio();
    RegistraExcepciones();
    setDirectorioAplicacion(folder);
    TfClientDataModule modulo;
    MessageBoxRecorder boxes;
    // Runs in place of the normal end of the process: prints the first line of each box under the
    // prefix the parent reads, then leaves with the code. std::_Exit runs no destructors and need
    // not write out buffered output, so the fflush before it is needed.
    setFinProceso([&boxes](int code) {
        for (const QString& text : boxes.texts())
            std::printf("message: %s\n", qPrintable(text.section(u'\n', 0, 0)));
        std::fflush(stdout);
        std::_Exit(code);
    });
    const QString host = qEnvironmentVariable("VELDA_SECOND_SESSION_URL");
    TfMainClient::setAlCrearLogin([host](TfLogin& l) {
        QTimer::singleShot(0, &l, [&l, host] {
            l.edHost->setText(host);
            Session::fill(l, u"DEMO"_s, u"demo"_s);
            l.bOkClick();
        });
    });
    std::unique_ptr<TfMainClient> w(TfFormBase::Nuevo<TfMainClient>());
    w->show();
    // A refused second session ends the process before the wait does.
    (void)QTest::qWaitFor([&] { return w->BuscaConfUsuario(); }, 30000);
    // Reached only when nothing ended the process; the parent then reads none instead of the
    // refusal and fails.
    std::printf("message: none\n");
    std::fflush(stdout);
}

TEST(TfMainClient, AnExpiredSessionLogsInAgainThroughTheShortLoginAndTheCallGoesOn)
{
    Session s;
    TfMainClient& w = s.mainWindow();
    MessageBoxRecorder boxes;
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.BuscaConfUsuario(); }, 30000));
    DialogosSesion dialogos;
    // The real dialogs take over only after the login, for the expiry that follows.
    core::Registration registrados = core::registerOne<AbridorDialogosSesion*>(&dialogos);
    s.server.expireAllSessions();
    s.server.clearCallLog();
    whenShown<TfLoginSimple>([](TfLoginSimple& d) {
        d.edPassword->setText(u"demo"_s);
        d.bConectar->click();
    });
    // Starts as true, so the false expected afterwards can only come from the answer to the call
    // sent again.
    bool avanzado = true;
    s.modulo->ServicioMantenimientos()->UsuAdminAvanzado(avanzado);
    EXPECT_FALSE(avanzado);
    const QStringList log = s.calls();
    EXPECT_FALSE(positions(log, {u"MantenimientosService.UsuAdminAvanzado"_s, u"LoginService.LoginSimple"_s,
                                 u"MantenimientosService.UsuAdminAvanzado"_s})
                     .contains(-1))
        << log.join(u' ').toStdString();
    // Taken back while dialogos still exists, because the registry was given its address.
    registrados.withdraw();
}

// CR01 may change branch. The test first checks that Ctrl+Shift+D does nothing, then moves to
// branch 000002 by Ctrl+D, then takes the permission away.
TEST(TfMainClient, CtrlDChangesTheBranchOfAMultiBranchUserOnly)
{
    Session s;
    TfMainClient& w = s.mainWindow(u"CR01"_s, u"demo"_s);
    MessageBoxRecorder boxes;
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.BuscaConfUsuario(); }, 30000));
    ASSERT_TRUE(SesionActiva.MultiDelegacion);

    s.server.clearCallLog();
    QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(fMultidelegacion, nullptr);
    whenShown<TfMultidelegacion>([](TfMultidelegacion& d) {
        // The row is found by its branch code, so the test does not depend on the order of the
        // list.
        const widgets::GridTableView& view = *d.tvAgencias;
        for (int i = 0; i < view.rowCount(); ++i)
            if (view.cellText(i, view.columnByField(u"V_COD"_s)) == u"000002")
                d.tvAgencias->setFocusedRow(i);
        d.bConectar->click();
    });
    // The search box has the focus after the login; Ctrl+D is the window's all the same.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.pnBuscador()->edBuscar->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w.pnBuscador()->edBuscar);
    QTest::keyClick(w.pnBuscador()->edBuscar, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(SesionActiva.CodAgencia, u"000002"_s);
    EXPECT_EQ(SesionActiva.CodAgenciaLogin, u"000001"_s);
    EXPECT_EQ(w.sbBase()->panelText(w.PanelAgencia()), u"[000002] Agencia Norte"_s);
    const QStringList log = s.calls();
    EXPECT_FALSE(positions(log, {u"MantenimientosService.CambiaAgenciaMultidel"_s, u"MantenimientosService.GetDataTablas"_s}).contains(-1))
        << log.join(u' ').toStdString();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();

    // The same window with the flag turned off: the shortcut goes by its present value, so no
    // dialog opens and no call goes out.
    SesionActiva.MultiDelegacion = false;
    s.server.clearCallLog();
    QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(fMultidelegacion, nullptr);
    EXPECT_TRUE(s.calls().isEmpty());
}

TEST(TfMainClient, TabLeavesTheSearchBoxForTheMenuBarWhoseMenusOpenByTheirLetters)
{
    Session s;
    TfMainClient& w = s.mainWindow();
    MessageBoxRecorder boxes;
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.BuscaConfUsuario(); }, 30000));
    ASSERT_TRUE(testsupport::activaVentana(w));
    w.pnBuscador()->edBuscar->setFocus();
    // The number of stops between the box and the menu bar is left open; ten presses bound the
    // loop, so a bar never reached fails the check below instead of hanging.
    for (int i = 0; i < 10 && testsupport::tituloSeleccionado().isEmpty(); ++i)
        testsupport::pulsa(Qt::Key_Tab);
    EXPECT_EQ(testsupport::tituloSeleccionado(), u"Mantenimientos"_s);
    testsupport::pulsa(Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible()) << "Esc leaves the bar, not the program";
    testsupport::pulsa(Qt::Key_E, Qt::AltModifier);
    QMenu* envios = testsupport::menuAbierto();
    ASSERT_NE(envios, nullptr);
    EXPECT_EQ(envios->title(), u"Envíos"_s);
    testsupport::pulsa(Qt::Key_Escape);
    testsupport::pulsa(Qt::Key_Escape);
    EXPECT_EQ(testsupport::menuAbierto(), nullptr);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

TEST(TfMainClient, AFailureOfTheSetUpIsShownWithItsClassAndEndsWithAFailureCode)
{
    Session s;
    const QString host = s.server.baseUrl();
    testsupport::VeldaServer& server = s.server;
    TfMainClient::setAlCrearLogin([host, &server](TfLogin& l) {
        // The server goes away as the login is accepted, so the login itself succeeds and the
        // calls of the set-up after it fail.
        QObject::connect(&l, &QDialog::accepted, &l, [&server] { server.setUnreachable(true); });
        QTimer::singleShot(0, &l, [&l, host] {
            l.edHost->setText(host);
            Session::fill(l, u"DEMO"_s, u"demo"_s);
            l.bOkClick();
        });
    });
    // Each try at the unreachable server gives up after 2 seconds, so that the retries fit in the
    // 60 second wait.
    s.modulo->canalHTTP->setTimeoutMs(2000);
    s.main.reset(TfFormBase::Nuevo<TfMainClient>());
    MessageBoxRecorder boxes;
    s.main->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.exits.isEmpty(); }, 60000));
    EXPECT_EQ(s.exits, QList<int>{SalidaError});
    EXPECT_NE(SalidaError, 0);
    ASSERT_FALSE(boxes.boxes().isEmpty());
    EXPECT_EQ(boxes.boxes().constLast().title, u"Información"_s);
    EXPECT_TRUE(boxes.boxes().constLast().text.startsWith(u"EgoNoHayConexion: "_s)) << boxes.boxes().constLast().text.toStdString();
    EXPECT_GE(s.sessionDialogs.reconexiones, 1);
    s.server.setUnreachable(false);
}

// Each row names some titles and leaves the others: Campo1 of the shipments becomes Pedido while
// Campo2 keeps Campo pers. 2, and for the pickups it is the other way round, with Muelle in
// Campo2.
TEST(TfMainClient, AMultiBranchUserGetsItsPanelsAndTheCustomerNamesOfTheCustomFields)
{
    Session s(Session::seeded(u"row\tPREF_ENVIOS\tV_COD_AGE=000001\tV_COD_CLI= \tV_COD_CLI_DEP= \tV_DES_CAMPO_1=Pedido\tV_DES_REF=Albarán cliente\tI_BUL=1\n"
                              u"row\tPREF_RECOGIDAS\tV_COD_AGE=000001\tV_COD_CLI= \tV_COD_CLI_DEP= \tV_DES_CAMPO_2=Muelle\tV_DES_OBS_DES=Notas destino\tI_BUL=1\n"_s));
    TfMainClient& w = s.mainWindow(u"CR01"_s, u"demo"_s);
    MessageBoxRecorder boxes;
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.BuscaConfUsuario() || !s.exits.isEmpty(); }, 30000));
    ASSERT_TRUE(s.exits.isEmpty()) << boxes.texts().join(u'|').toStdString();

    EXPECT_EQ(SesionActiva.TitulosEnvio.Campo1, u"Pedido"_s);
    EXPECT_EQ(TituloCampo1, u"Pedido"_s);
    EXPECT_EQ(SesionActiva.TitulosEnvio.RefColumna, u"Albarán cliente"_s);
    EXPECT_EQ(SesionActiva.TitulosEnvio.Campo2, u"Campo pers. 2"_s);
    EXPECT_EQ(SesionActiva.TitulosRecogida.Campo2, u"Muelle"_s);
    EXPECT_EQ(SesionActiva.TitulosRecogida.ObsDesColumna, u"Notas destino"_s);
    EXPECT_EQ(SesionActiva.TitulosRecogida.Campo1, u"Campo pers. 1"_s);

    FormStatusBar& bar = *w.sbBase();
    ASSERT_EQ(bar.panelCount(), FormStatusBar::PanelProgreso + 4);
    EXPECT_EQ(w.PanelCambioAgencia(), FormStatusBar::PanelProgreso + 3);
    EXPECT_EQ(bar.panelText(w.PanelSesion()), u"[CR01] Centro regional de demostración"_s);
    // The minimum width is the name measured at 7 points plus 20 pixels; the check still holds if
    // the panel is wider.
    QFont pequena = bar.font();
    pequena.setPointSize(7);
    EXPECT_GE(bar.panelWidth(w.PanelSesion()), 20 + QFontMetrics(pequena).horizontalAdvance(bar.panelText(w.PanelSesion())))
        << "the whole name shows";
    EXPECT_EQ(bar.panelWidth(w.PanelCambioAgencia()), 20);
    EXPECT_EQ(bar.panelText(w.PanelCambioAgencia()), QString());
    // Paints at once, so the drawing of the panels runs inside the test.
    bar.repaint();

    // Clicking the last panel opens the change of branch; the other panels open nothing.
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, bar.panelRect(w.PanelAgencia()).center());
    EXPECT_EQ(fMultidelegacion, nullptr);
    // Shows that the dialog really opened: reject() leaves the branch unchanged, so the session
    // alone would not tell.
    bool abierta = false;
    whenShown<TfMultidelegacion>([&abierta](TfMultidelegacion& d) {
        abierta = true;
        d.reject();
    });
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, bar.panelRect(w.PanelCambioAgencia()).center());
    EXPECT_TRUE(abierta);
    EXPECT_EQ(SesionActiva.CodAgencia, u"000001"_s);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
}
