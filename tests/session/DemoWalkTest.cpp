// The demo as a new user meets it: the program's start-up against velda-server --demo, a login as
// each demo user, every window the main menu offers opened, its safe commands run and closed
// with Esc.

#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/DestinoSinImpresora.h"
#include "framework/forms/RegistroVentanas.h"
#include "data/TfClientDataModule.h"
#include "base/AppCom.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "base/gorbvisual.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/appDirecciones.h"
#include "pickups/form/PaginaRecogida.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/reporting/InstalledPrinters.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridHeader.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/UiTexts.h"
#include "session/Arranque.h"
#include "session/AccionesMain.h"
#include "session/MainClientMenu.h"
#include "session/TfLogin.h"
#include "session/TfMainClient.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/SessionGuard.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <functional>

#include <gtest/gtest.h>

#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace {

// One demo login, as logsInAs types it: tipo picks the kind of login, the empty strings clear the
// boxes that kind does not use, and usuario also labels the reported problems. Each row gives one
// run of DemoWalk, named after name, and the first row also logs in for the screenshots.
struct DemoUser {
    const char* name;
    int tipo; // 0 branch staff, 1 customer, 2 department
    const char* agencia;
    const char* cliente;
    const char* usuario;
};

// The README's demo logins, all with the password "demo".
const DemoUser demoUsers[] = {
    {"Agencia", 0, "", "", "DEMO"},
    {"CentroRegional", 0, "", "", "CR01"},
    {"Administrador", 0, "", "", "ADM01"},
    {"Cliente", 1, "000001", "", "00001"},
    {"Departamento", 2, "000001", "00001", "DEP1"},
};

// A column caption that is a field's raw name (V_COD, B_ACTIVA, I_ID_PERF).
const QRegularExpression rawFieldName(u"^[A-Z]{1,3}_[A-Z0-9_]+$"_s);

// For messages only: drops the mnemonic marks and outer spaces, so "&Archivo " is reported as
// "Archivo". The language check itself gets the text unchanged.
QString plain(QString text)
{
    text.remove(u'&');
    return text.trimmed();
}

// Opens what the main menu offers and drives each window that appears, also inside the modal
// loops of the windows it opens: checks it, runs its safe commands, closes it with Esc.
class Walker {
public:
    explicit Walker(QWidget* main) : m_main(main) {}

    // m_running goes up first, because schedule() arms no timer while it is false.
    void start()
    {
        m_running = true;
        schedule();
    }
    // Stops the chain from renewing itself but leaves a timer already armed: that last tick still
    // runs on this object, so the walker has to outlive it.
    void stop() { m_running = false; }
    // True while some drive() is still on the stack, even if its window has already gone from the
    // screen.
    bool busy() const { return m_busy > 0; }
    const QStringList& problems() const { return m_problems; }
    const QStringList& opened() const { return m_opened; }
    void setContext(const QString& context) { m_context = context; }

    // Unlike tick(), this counts windows already driven and makes no exception for the login.
    // Together with busy() it tells when a menu entry is finished: a window may be shown before a
    // tick has found it, or hidden while its drive() has not returned.
    bool extraWindowsShown() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != m_main && w->isVisible() && (dynamic_cast<TfFormBase*>(w) || qobject_cast<QMessageBox*>(w)))
                return true;
        return false;
    }

    // Gathers the window's texts first and judges them together at the end, while grid columns are
    // also checked one by one on the way. Labels, buttons, line edits and grids count if they
    // would show with the window; titles of group boxes and tabs count even on pages not in front.
    void checkTexts(QWidget* window)
    {
        QStringList texts{window->windowTitle()};
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->isVisibleTo(window))
                texts.append(l->text());
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(window))
                texts.append(b->text());
        for (QAction* a : window->findChildren<QAction*>())
            if (a->isVisible())
                texts.append(a->text());
        for (QGroupBox* g : window->findChildren<QGroupBox*>())
            texts.append(g->title());
        for (QTabBar* t : window->findChildren<QTabBar*>())
            for (int i = 0; i < t->count(); ++i)
                texts.append(t->tabText(i));
        for (QLineEdit* e : window->findChildren<QLineEdit*>())
            if (e->isVisibleTo(window))
                texts.append(e->placeholderText());
        for (widgets::GridTableView* v : window->findChildren<widgets::GridTableView*>()) {
            if (!v->isVisibleTo(window))
                continue;
            // Measured with the header's own font, since a caption's width in pixels depends on
            // it: a caption 90 px wide in a column of 80 px is reported, one in a column of 90 px
            // is not.
            const QFontMetrics captions(v->header()->font());
            for (widgets::GridColumn* c : v->columns()) {
                if (!c->isVisible())
                    continue;
                texts.append(c->caption());
                if (rawFieldName.match(c->caption()).hasMatch())
                    problem(window, u"column caption is a field name: "_s + c->caption());
                if (c->width() < captions.horizontalAdvance(c->caption()))
                    problem(window, u"column \"%1\" is %2 px, narrower than its caption"_s.arg(c->caption()).arg(c->width()));
                // Reads text columns only, and at most the first 20 rows: a grid of 35 rows is
                // read from row 0 to 19, one of 3 rows from 0 to 2, an empty one not at all.
                if (c->kind() == widgets::GridColumn::Kind::Text)
                    for (int r = 0; r < qMin(v->rowCount(), 20); ++r)
                        texts.append(v->cellText(r, c));
            }
        }
        for (const QString& t : std::as_const(texts))
            if (testsupport::isEnglishText(t))
                problem(window, u"English text \""_s + plain(t) + u'"');
    }

private:
    // Arms one single-shot timer instead of a repeating one. Each tick arms its successor, so a
    // single timer is pending at a time, and whichever event loop is running, the test's wait or a
    // window's modal loop, delivers it.
    void schedule()
    {
        if (m_running)
            QTimer::singleShot(10, qApp, [this] { tick(); });
    }

    // The entries are QPointers, which turn null when their window is deleted. A new window
    // allocated at the same address is therefore not mistaken for one already driven.
    bool seen(QWidget* w) const
    {
        for (const QPointer<QWidget>& p : m_seen)
            if (p == w)
                return true;
        return false;
    }

    // Picks at most one undriven window per tick. When several are up the last one in the list
    // wins, and the others wait for later ticks, which may run inside the first one's drive().
    void tick()
    {
        QWidget* next = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == m_main || !w->isVisible() || seen(w))
                continue;
            // The login window is the hook's; a message box meanwhile is the walk's.
            if (qobject_cast<QMessageBox*>(w) || (dynamic_cast<TfFormBase*>(w) && w->objectName() != u"fLogin"))
                next = w;
        }
        // The next tick is due before this one drives a window that may run its own modal loop.
        schedule();
        if (next)
            drive(next);
    }

    // Keeps a problem once per context, window title and wording, such as "DEMO login / title:
    // what". The same finding under another menu entry has another context and is listed again.
    void problem(QWidget* window, const QString& what)
    {
        const QString text = m_context + u" / "_s + window->windowTitle() + u": "_s + what;
        if (!m_problems.contains(text))
            m_problems.append(text);
    }

    // Drives one window to its end, and may be entered again from a tick inside a modal loop that
    // this call started. The window is marked as seen before anything else, otherwise that inner
    // tick would pick the same window and drive it twice.
    void drive(QWidget* window)
    {
        m_seen.append(window);
        ++m_busy;
        // Commands and Esc may delete the window, so from here on it is reached through this
        // pointer and tested again after each step.
        QPointer<QWidget> w(window);
        if (auto* box = qobject_cast<QMessageBox*>(window)) {
            const QString text = box->text();
            m_opened.append(u"[mensaje] "_s + text);
            if (text.contains(rsgExcepcionNoControlada.text()) || text.contains(u"Exception"_s))
                problem(box, u"exception message: "_s + text);
            checkTexts(box);
            // A box without an escape button is answered with its first button; value(0) gives
            // null for a box with no buttons, and then nothing is clicked.
            QAbstractButton* escape = box->escapeButton() ? box->escapeButton() : box->buttons().value(0);
            if (escape)
                escape->click();
        } else {
            m_opened.append(window->windowTitle());
            checkTexts(window);
            // Looks the commands up by object name, so a window without them passes straight on to
            // Esc. A trigger may not return until another window has closed, which is why w is
            // tested before each command.
            for (const char* command : {"bbtnNuevo", "bbtnRefrescar"}) {
                if (!w)
                    break;
                QAction* a = w->findChild<QAction*>(QLatin1StringView(command));
                if (a && a->isVisible() && a->isEnabled())
                    a->trigger();
            }
            if (w && w->isVisible()) {
                // Esc goes to the focused widget, as a real key press would, but only if that
                // widget belongs to this window. With the focus elsewhere or nowhere, the window
                // itself gets the key.
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus && focus->window() == w ? focus : w.data(), Qt::Key_Escape);
            }
            // Being hidden and being deleted both count as closed. After 10 seconds without
            // either, the problem is noted and the window closed from code, so that the walk can
            // go on to the next menu entry.
            if (w && !QTest::qWaitFor([&] { return !w || !w->isVisible(); }, 10000)) {
                problem(w, u"Esc does not close it"_s);
                w->close();
            }
        }
        --m_busy;
    }

    QWidget* m_main;
    QList<QPointer<QWidget>> m_seen;
    QStringList m_problems;
    QStringList m_opened;
    QString m_context;
    bool m_running = false;
    // A count and not a flag, because drive() nests: a form that opens a message box from a
    // command makes it 2, and the box's end brings it back to 1 while the form is still being
    // driven.
    int m_busy = 0;
};

// Commands of the main menu that open no window and change the working folder or the session.
const QStringList noWindow = {u"acGuardaPreferencias"_s, u"acRectbLocales"_s, u"acBorratbLocales"_s, u"acCascada"_s,
                              u"acReconectar"_s, u"acNotaPaso"_s};

// The login window, once shown, fills in the user's login and connects; before, what is given.
void logsInAs(const DemoUser& user, const QString& host, std::function<void(TfLogin&)> before = {})
{
    // The hook is stored and runs later, so host, user and before are captured by value. It stays
    // registered until closeProgram replaces it.
    TfMainClient::setAlCrearLogin([host, user, before](TfLogin& l) {
        // Put off to the event loop so that the hook returns before the login is filled in. With
        // the login as the timer's context, the call is dropped if that window is destroyed first.
        QTimer::singleShot(0, &l, [&l, host, user, before] {
            l.edHost->setText(host);
            // The kind of login is chosen before any box is filled; tipo 0 triggers nothing and
            // keeps the kind the window opens with.
            if (user.tipo == 1)
                l.miCliente->trigger();
            else if (user.tipo == 2)
                l.miDepartamento->trigger();
            l.edAgencia->setText(QString::fromLatin1(user.agencia));
            l.edCliente->setText(QString::fromLatin1(user.cliente));
            l.edUsuario->setText(QString::fromLatin1(user.usuario));
            l.edPassword->setText(u"demo"_s);
            // Runs with the boxes filled and the login not yet confirmed, the moment that the
            // screenshot of the login needs.
            if (before)
                before(l);
            l.bOkClick();
        });
    });
}

// Ends the program the test started: the exit question answered, the windows and the module freed.
void closeProgram(TfMainClient& w)
{
    TfMainClient::setAlCrearLogin({});
    // Armed before close(), because the exit question holds close() inside its own modal loop and
    // only a timer already pending can answer it there. Without a question the timer finds no
    // message box and does nothing.
    QTimer::singleShot(0, qApp, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            (box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes) : box->buttons().value(0))->click();
    });
    w.close();
    // The main window's end is awaited before the start-up is undone and the data module deleted.
    EXPECT_TRUE(QTest::qWaitFor([] { return fMainClient == nullptr; }, 10000)) << "the program ends";
    FinalizaArranque();
    delete fClientDataModule;
    setDirectorioAplicacion(QString());
}

class DemoWalk : public ::testing::TestWithParam<DemoUser> {};

} // namespace

// The walker works from timers while this body waits or triggers, so nothing here closes a window
// itself. Expectations are collected to the end; only a failed start or login stops the run early.
TEST_P(DemoWalk, EveryWindowTheMenuOffersOpensSpeaksSpanishAndClosesWithEsc)
{
    const DemoUser& user = GetParam();
    SessionGuard session;
    testsupport::TempDir dir;
    testsupport::TempDir lockDir;
    testsupport::ScopedEnv lockEnv("VELDA_LOCK_DIR", lockDir.path());
    testsupport::ScopedEnv workEnv("VELDA_WORK_DIR", dir.path());
    testsupport::VeldaServer::Options options;
    options.demo = true;
    options.arguments = {u"--demo-lookups"_s};
    options.timeLimitSeconds = 280;
    testsupport::VeldaServer server(options);
    setDirectorioAplicacion(dir.path());

    // The hook must be in place before Arranca(), during which the login is created.
    logsInAs(user, server.baseUrl());
    Arranca();
    ASSERT_NE(fMainClient, nullptr);
    TfMainClient& w = *fMainClient;
    Walker walker(&w);
    walker.setContext(QString::fromLatin1(user.usuario) + u" login"_s);
    walker.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isVisible() && w.BuscaConfUsuario(); }, 60000))
        << "logged in and set up; " << walker.problems().join(u'\n').toStdString();
    EXPECT_EQ(widgets::uiText(widgets::UiText::GridNoDataToDisplay), u"<No hay datos a mostrar>"_s);
    // The walker has already closed any message box shown during the login so that the start could
    // go on; here the box still counts as a failure.
    for (const QString& shown : walker.opened())
        EXPECT_FALSE(shown.startsWith(u"[mensaje]"_s)) << "a message at login: " << shown.toStdString();

    // The demo grants every entry of the kind's main menu: none is left disabled by the profile.
    MainClientMenu& menu = w.Menu();
    const QString principal = user.tipo == 0 ? MainClientMenu::BarMainAge : MainClientMenu::BarMainCli;
    QStringList sinDerecho;
    // Goes down the menu tree depth first. A child that is itself a menu is only descended into,
    // so access is checked on the final entries, and sinDerecho ends up with the names of all
    // those disabled.
    const std::function<void(const QString&)> recorre = [&](const QString& padre) {
        for (const QString& hijo : menu.elementos(padre)) {
            if (menu.bmngMain().menu(hijo))
                recorre(hijo);
            else if (menu.bmngMain().access(hijo) == widgets::BarManager::Access::Disabled)
                sinDerecho.append(hijo);
        }
    };
    recorre(principal);
    EXPECT_TRUE(sinDerecho.isEmpty()) << sinDerecho.join(u' ').toStdString();

    walker.checkTexts(&w);
    int enabled = 0;
    for (const widgets::BarItem& item : menu.bmngMain().items()) {
        QAction* entry = menu.bmngMain().action(item.name);
        const QString accion = menu.accionDe(item.name);
        if (!entry || accion.isEmpty() || noWindow.contains(accion) || !entry->isVisible() || !entry->isEnabled())
            continue;
        // An entry of the main menu (the bar buttons run the same actions).
        if (!menu.BuscaElementoMenu(principal, accion) || *menu.BuscaElementoMenu(principal, accion) != item.name)
            continue;
        ++enabled;
        // Set before the trigger, since a modal window is driven while trigger() is still running
        // and its problems must carry this entry's name.
        walker.setContext(QString::fromLatin1(user.usuario) + u" "_s + entry->text());
        entry->trigger();
        // The wait keeps events flowing, so the walker's ticks drive windows that are not modal
        // here. An entry that leaves nothing open passes at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !walker.busy() && !walker.extraWindowsShown(); }, 60000))
            << entry->text().toStdString() << " is still open";
    }
    walker.stop();
    // Lets the tick armed before stop(), due within 10 ms, run while the walker still exists.
    QTest::qWait(20);

    // Without this, a profile that offers no usable entry would pass with an empty list of
    // problems.
    EXPECT_GT(enabled, 0) << "the demo user opens nothing";
    EXPECT_FALSE(walker.opened().isEmpty());
    std::printf("%s opened: %s\n", user.usuario, walker.opened().join(u" | "_s).toUtf8().constData());
    EXPECT_TRUE(walker.problems().isEmpty()) << walker.problems().join(u'\n').toStdString();

    closeProgram(w);
}

INSTANTIATE_TEST_SUITE_P(DemoUsers, DemoWalk, ::testing::ValuesIn(demoUsers),
                         [](const ::testing::TestParamInfo<DemoUser>& info) { return std::string(info.param.name); });

// Not a check: scripts/screenshots.sh runs it under Xvfb to redraw docs/screenshots/ from the demo.
TEST(DemoScreenshots, TheLoginTheMainWindowAndItsMenuAsTheDemoShowsThem)
{
    const QString folder = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "VELDA_SCREENSHOTS_DIR names no folder";
    SessionGuard session;
    testsupport::TempDir dir;
    testsupport::TempDir lockDir;
    testsupport::ScopedEnv lockEnv("VELDA_LOCK_DIR", lockDir.path());
    testsupport::ScopedEnv workEnv("VELDA_WORK_DIR", dir.path());
    testsupport::VeldaServer::Options options;
    options.demo = true;
    options.arguments = {u"--demo-lookups"_s};
    testsupport::VeldaServer server(options);
    setDirectorioAplicacion(dir.path());
    // Waits 300 ms for painting to settle, then grabs the window's rectangle from the screen
    // instead of rendering the widget. The picture thus includes the window frame and any menu or
    // drop-down lying over it, and the window must not be covered by another.
    const auto shoot = [&folder](QWidget& w, const QString& name) {
        QTest::qWait(300);
        const QRect r = w.frameGeometry();
        EXPECT_TRUE(w.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(folder + u'/' + name)) << name.toStdString();
    };
    logsInAs(demoUsers[0], server.baseUrl(), [&](TfLogin& l) { shoot(l, u"login.png"_s); });
    Arranca();
    ASSERT_NE(fMainClient, nullptr);
    TfMainClient& w = *fMainClient;
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isVisible() && w.BuscaConfUsuario(); }, 60000));
    shoot(w, u"main-window.png"_s);
    QMenu* envios = w.Menu().bmngMain().menu(u"bsiEnviosAge"_s);
    ASSERT_NE(envios, nullptr);
    QToolBar* barra = w.Menu().bmngMain().bar(MainClientMenu::BarMainAge);
    auto* titulo = qobject_cast<QToolButton*>(barra->widgetForAction(envios->menuAction()));
    ASSERT_NE(titulo, nullptr);
    // showMenu() does not return until the menu closes, so the picture and the hide() that ends
    // the call are queued beforehand.
    QTimer::singleShot(0, envios, [&] {
        shoot(w, u"main-menu.png"_s);
        envios->hide();
    });
    titulo->showMenu();

    AbreEnvio(u"000001"_s, u"000001"_s, u"0000001003"_s, TModoApertura::moaEnvio, u"tsEnvio"_s);
    // The opening call hands back no window here; the form is fetched from the registry by its
    // class name, and the cast gives null if none is registered.
    auto* envio = qobject_cast<TfFormBase*>(RegistroVentanas::global().instancia(u"TfEnvios"_s));
    ASSERT_NE(envio, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return envio->isVisible(); }, 10000));
    shoot(*envio, u"shipment-form.png"_s);
    auto* pestanas = envio->findChild<QTabWidget*>(u"pcGeneral"_s);
    ASSERT_NE(pestanas, nullptr);
    for (const auto& [pestana, fichero] : {std::pair{u"tsIncidencias"_s, u"shipment-incidents.png"_s}, {u"tsTrazabilidad"_s, u"shipment-readings.png"_s},
                                              {u"tsLiquidacion"_s, u"shipment-settlement.png"_s}, {u"tsPOD"_s, u"shipment-proof.png"_s}}) {
        pestanas->setCurrentWidget(envio->findChild<QWidget*>(pestana));
        shoot(*envio, fichero);
    }
    pestanas->setCurrentWidget(envio->findChild<QWidget*>(u"tsEnvio"_s));
    // The shipment's parcels, in their modal window.
    auto* bultos = envio->findChild<QAction*>(u"tbtnDetalleBultos"_s);
    ASSERT_NE(bultos, nullptr);
    ASSERT_TRUE(bultos->isEnabled());
    // Queued before the trigger for the same reason as with the menu: the modal window blocks
    // trigger() until this callback closes it. The label window below is handled alike.
    QTimer::singleShot(0, envio, [&] {
        QWidget* detalle = QApplication::activeModalWidget();
        ASSERT_NE(detalle, nullptr);
        shoot(*detalle, u"shipment-parcels.png"_s);
        detalle->close();
    });
    bultos->trigger();
    // Its labels: three parcels, so the label window asks the range.
    auto* etiquetas = envio->findChild<QAction*>(u"tbtnImprEtiqueta"_s);
    ASSERT_NE(etiquetas, nullptr);
    ASSERT_TRUE(etiquetas->isEnabled());
    QTimer::singleShot(0, envio, [&] {
        QWidget* ventana = QApplication::activeModalWidget();
        ASSERT_NE(ventana, nullptr);
        shoot(*ventana, u"shipment-labels.png"_s);
        ventana->close();
    });
    etiquetas->trigger();
    // The same labels on a workstation without a printer: the notice, then the PDF file named, its
    // first page drawn into the pictures.
    {
        // Holds an empty list of printers for this block only, so the label window further up
        // still saw the real ones.
        const reporting::InstalledPrinters::Override ninguna(QStringList{});
        DialogAnswerer respuestas;
        const QString pdf = dir.file(u"etiquetas.pdf"_s);
        // Both answers are queued before the trigger because the dialogs come up inside it.
        respuestas.queueButton(QMessageBox::Ok);
        respuestas.queueFile(pdf);
        QTimer::singleShot(0, envio, [] {
            // F12 may close or even delete the window, hence the QPointer and the second test
            // before closing it.
            const QPointer<QWidget> ventana = QApplication::activeModalWidget();
            ASSERT_NE(ventana, nullptr);
            QTest::keyClick(ventana, Qt::Key_F12);
            if (ventana && ventana->isVisible())
                ventana->close();
        });
        etiquetas->trigger();
        // Compares the whole list, so a second message box fails as much as a missing notice.
        EXPECT_EQ(respuestas.boxTexts(), QStringList{u"Información|"_s + kSinImpresoraInstalada});
        ASSERT_TRUE(QFile::exists(pdf));
        QProcess pagina;
        // With -singlefile only the first page is drawn and no page number is added to the name,
        // so the result is shipment-label-pdf.png, at 110 dots per inch.
        pagina.start(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"110"_s, u"-singlefile"_s, pdf, folder + u"/shipment-label-pdf"_s});
        ASSERT_TRUE(pagina.waitForFinished(30000));
        EXPECT_EQ(pagina.exitCode(), 0) << pagina.readAllStandardError().toStdString();
    }
    // A new shipment in the plain mode, then abandoned.
    for (const auto& [boton, fichero] : {std::pair{u"tbtnNuevoEnvio"_s, u"shipment-new.png"_s}, {u"tbtnCancelarEnvio"_s, QString()}}) {
        auto* b = envio->findChild<QAction*>(boton);
        ASSERT_NE(b, nullptr) << boton.toStdString();
        ASSERT_TRUE(b->isEnabled()) << boton.toStdString();
        b->trigger();
        // The empty file name marks the cancelling step, which abandons the new shipment before
        // the form is closed and needs no picture.
        if (!fichero.isEmpty())
            shoot(*envio, fichero);
    }
    envio->close();
    // The windows over many shipments, opened from the main window's actions.
    for (const auto& [accion, clase, fichero] : {std::tuple{u"acInfEnvios"_s, u"TfInfEnvios"_s, u"shipment-report.png"_s},
                                                 {u"acInfSegRetornos"_s, u"TfInfSegRetornos"_s, u"returns-follow-up.png"_s},
                                                 {u"acLeerBultos"_s, u"TfEnvTrazLeerBultos"_s, u"parcel-reading.png"_s}}) {
        auto* a = w.findChild<QAction*>(accion);
        ASSERT_NE(a, nullptr) << accion.toStdString();
        ASSERT_TRUE(a->isEnabled()) << accion.toStdString();
        a->trigger();
        auto* ventana = qobject_cast<TfFormBase*>(RegistroVentanas::global().instancia(clase));
        ASSERT_NE(ventana, nullptr) << clase.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ventana->isVisible(); }, 10000));
        // The demo's shipments are of March 2024.
        if (auto* desde = ventana->findChild<widgets::DateEdit*>(u"cdeDesde"_s))
            desde->setDate(core::DateTime::fromDate(QDate(2024, 3, 1)));
        if (auto* hasta = ventana->findChild<widgets::DateEdit*>(u"cdeHasta"_s))
            hasta->setDate(core::DateTime::fromDate(QDate(2024, 3, 31)));
        if (auto* aplica = ventana->findChild<QAction*>(u"bbtnAplicarFiltro"_s); aplica && aplica->isEnabled())
            aplica->trigger();
        shoot(*ventana, fichero);
        ventana->close();
    }
    // A day's pickup with its second addresses, on its main tab.
    AbreRecogidas(u"0000000804"_s, moaRecRecogida, u"tsRecogida"_s, 0);
    auto* recogida = qobject_cast<TfFormBase*>(RegistroVentanas::global().instancia(u"TfRecogidas"_s));
    ASSERT_NE(recogida, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recogida->isVisible(); }, 10000));
    shoot(*recogida, u"pickup-form.png"_s);
    // Its proof tab.
    auto* pestanasRecogida = recogida->findChild<QTabWidget*>(u"pcGeneral"_s);
    ASSERT_NE(pestanasRecogida, nullptr);
    pestanasRecogida->setCurrentWidget(recogida->findChild<QWidget*>(u"tsPOD"_s));
    shoot(*recogida, u"pickup-proof.png"_s);
    recogida->close();
    // A pickup's incidents tab: its open incidents, the actions of the first.
    AbreRecogidas(u"0000000806"_s, moaRecRecogida, u"tsRecogida"_s, 0);
    auto* incidencias = qobject_cast<TfFormBase*>(RegistroVentanas::global().instancia(u"TfRecogidas"_s));
    ASSERT_NE(incidencias, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return incidencias->isVisible(); }, 10000));
    incidencias->activateWindow();
    incidencias->findChild<QTabWidget*>(u"pcGeneral"_s)->setCurrentWidget(incidencias->findChild<QWidget*>(u"tsIncidencias"_s));
    shoot(*incidencias, u"pickup-incidents.png"_s);
    incidencias->close();
    // A demo standing pickup of the branch, opened on its code.
    AbreRecFijas(u"0000000001"_s, moaRecFija);
    auto* fija = qobject_cast<TfFormBase*>(RegistroVentanas::global().instancia(u"TfRecFijas"_s));
    ASSERT_NE(fija, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fija->isVisible(); }, 10000));
    shoot(*fija, u"standing-pickups.png"_s);
    fija->close();
    // A pickup being entered, through its model as "Editar" puts it, at the screen's width so that
    // the drop-down's columns show: the recipient's town typed and its drop-down open.
    AbreRecogidas(u"0000000801"_s, moaRecRecogida, u"tsRecogida"_s, 0);
    // Cast to the concrete class, since the steps below reach the form's table and editing state,
    // not just its window.
    auto* entrada = qobject_cast<TfRecogidas*>(RegistroVentanas::global().instancia(u"TfRecogidas"_s));
    ASSERT_NE(entrada, nullptr);
    // Being visible is not enough: the record must be loaded before the table is put into edit
    // mode.
    ASSERT_TRUE(QTest::qWaitFor([&] { return entrada->isVisible() && entrada->Recogida().Cargado(); }, 10000));
    dataset::MemTable& r = entrada->Recogida().Recogidas();
    // The table is made writable first, then put into edit mode, and only then are the form's
    // controls enabled for it.
    r.setReadOnly(false);
    r.edit();
    entrada->HabilitaEdicion(true);
    entrada->findChild<QLineEdit*>(u"bebdCodPais"_s)->setEnabled(false);
    r.setValue(u"V_CP_DES"_s, core::Variant());
    auto* poblacion = entrada->findChild<QLineEdit*>(u"bebdPobDes"_s);
    ASSERT_NE(poblacion, nullptr);
    // Leaves 10 px on each side: a free area of 1920 by 1080 gives a form of 1900 by 1060.
    entrada->setGeometry(entrada->screen()->availableGeometry().adjusted(10, 10, -10, -10));
    entrada->activateWindow();
    // Focus and typed keys need the active window, so activation is awaited and not just
    // requested.
    ASSERT_TRUE(QTest::qWaitForWindowActive(entrada));
    poblacion->setFocus(Qt::TabFocusReason);
    // With everything selected, the first typed letter replaces the town loaded with the pickup,
    // and the box holds just "Fuen".
    poblacion->selectAll();
    QTest::keyClicks(poblacion, u"Fuen"_s);
    ASSERT_TRUE(BusquedaPoblaciones.rejilla && BusquedaPoblaciones.rejilla->isVisible());
    shoot(*entrada, u"pickup-entry.png"_s);
    // Drops the edit begun above while the form and its table still exist.
    r.cancel();
    delete entrada;

    // A new pickup being entered with two further destinations, back on the first of them ("2/3").
    AbreRecogidas(QString(), moaRecRecogida, u"tsRecogida"_s, 0);
    auto* nueva = qobject_cast<TfRecogidas*>(RegistroVentanas::global().instancia(u"TfRecogidas"_s));
    ASSERT_NE(nueva, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return nueva->isVisible(); }, 10000));
    ASSERT_TRUE(nueva->Comandos().pulsa(QString::fromUtf16(recogidas::PaginaRecogida::Nueva)));
    dataset::MemTable& n = nueva->Recogida().Recogidas();
    // These values go to the pickup's own row; the further destinations are written to a separate
    // table below.
    for (const auto& [campo, valor] : {std::pair{u"V_COD_CLI"_s, u"00003"_s}, {u"V_NOM_ORI"_s, u"Ferretería Ruiz"_s},
                                      {u"V_CP_ORI"_s, u"28010"_s}, {u"V_POB_ORI"_s, u"Fuentelsol"_s}, {u"V_TIPO_VIA_ORI"_s, u"CL"_s},
                                      {u"V_DIR_ORI"_s, u"Larga"_s}, {u"V_NUM_ORI"_s, u"12"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}, {u"V_NOM_DES"_s, u"Talleres Hermanos Gil"_s},
                                      {u"V_COD_TIPO_SERV"_s, u"24"_s}})
        n.setValue(campo, core::Variant(valor));
    for (const auto& [nombre, poblacion] : {std::pair{u"Librería Centro"_s, u"Arroyo Claro"_s}, {u"Papelería Valdemora"_s, u"Fuentelsol"_s}}) {
        // The button comes first because the values that follow are written to the current row,
        // which must be the new destination. The table is asked for again on each pass.
        ASSERT_TRUE(nueva->Comandos().pulsa(u"bNuevoDestino"_s));
        dataset::MemTable& d = *nueva->Recogida().Destinos();
        d.setValue(u"V_NOM"_s, core::Variant(nombre));
        d.setValue(u"V_CP"_s, core::Variant(u"28010"_s));
        d.setValue(u"V_POB"_s, core::Variant(poblacion));
        d.setValue(u"V_COD_AGE"_s, core::Variant(u"000001"_s));
        d.setValue(u"I_BUL"_s, core::Variant(1));
    }
    ASSERT_TRUE(nueva->Comandos().pulsa(u"bAnteriorDestino"_s));
    // The pickup's own recipient counts as 1 and the two added ones as 2 and 3. Entry ended on the
    // third, so one step back shows "2/3".
    EXPECT_EQ(nueva->findChild<QLabel*>(u"lbRecDestinos"_s)->text(), u"2/3"_s);
    nueva->setGeometry(nueva->screen()->availableGeometry().adjusted(10, 10, -10, -10));
    shoot(*nueva, u"pickup-destinations.png"_s);
    // Set before the delete, as the form is destroyed with the new pickup still being entered.
    nueva->setCancelaConfirmado(true);
    delete nueva;
    // Last, when the forms opened above have been closed or deleted and only the main window is
    // left to end.
    closeProgram(w);
}
