#include "session/TfLogin.h"

#include "session/DialogosLogin.h"
#include "session/TfCodigoVerificacion.h"
#include "session/TfPassWordNuevo.h"
#include "tests/session/SessionSupport.h"
#include "tests/session/SessionTestSupport.h"
#include "tests/support/RecordingProgram.h"
#include "tests/support/Teclado.h"

#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace sessiontest;

namespace {

const QString TextoIntentos = u"Se han superado el número máximo de intentos permitidos"_s;

int count(const QStringList& calls, const QString& call)
{
    return int(calls.count(call));
}

} // namespace

// Each code gets a window of its own, so Intentos() is 1 every time and the limit of three is
// never reached. The password typed is the right one; the refusal comes from the code forced on
// the server.
TEST(TfLogin, EveryRefusalCodeOfABranchUserShowsItsTextAndCounts)
{
    struct Case {
        int code;
        QString text;
    };
    // Code 10 has no text, which the loop takes to mean that no box may appear; the attempt still
    // counts.
    const Case cases[] = {
        {1, u"Usuario o password incorrecto"_s},
        {2, u"Usuario no activo"_s},
        {3, u"Usuario no tiene agencia asignada"_s},
        {4, u"Usuario no tiene centro regional"_s},
        {5, u"Usuario sin permisos de administrador"_s},
        {6, u"Se ha caducado su password y no podrá entrar mientras no cree uno nuevo"_s},
        {7, u"Verificación de usuario incorrecta"_s},
        {8, u"Verificación de usuario incorrecta"_s},
        {9, u"No es posible verificar el usuario porque el email está vacío"_s},
        {10, QString()},
    };
    Session s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        s.server.refuseLogins(c.code);
        auto w = s.login();
        Session::fill(*w, u"DEMO"_s, u"demo"_s);
        MessageBoxRecorder boxes;
        w->bOkClick();
        EXPECT_EQ(boxes.texts(), c.text.isEmpty() ? QStringList() : QStringList{c.text});
        if (!c.text.isEmpty()) {
            EXPECT_EQ(boxes.boxes().constFirst().title, u"Información"_s);
        }
        EXPECT_EQ(w->Intentos(), 1);
        EXPECT_TRUE(w->isVisible());
    }
    // The dialogs are counted over all ten passes: the new password is asked for once, with the
    // password as typed, and the verification code once.
    EXPECT_EQ(s.loginDialogs.oldPasses, QStringList{u"demo"_s});
    EXPECT_EQ(s.loginDialogs.codigosPedidos, 1);
}

// Two refusals leave the window open and the third closes it, with the refusal's own text first
// and the limit's after it.
TEST(TfLogin, TheThirdCountedRefusalClosesTheWindowWithCancel)
{
    Session s;
    auto w = s.login();
    MessageBoxRecorder boxes;
    for (int i = 0; i < 2; ++i) {
        Session::fill(*w, u"DEMO"_s, u"mala"_s);
        w->bOkClick();
    }
    EXPECT_TRUE(w->isVisible());
    boxes.clear();
    w->bOkClick();
    EXPECT_EQ(boxes.texts(), (QStringList{u"Usuario o password incorrecto"_s, TextoIntentos}));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Rejected);
}

// mala and peor bring the count to 2, one short of the limit, so demo still gets its turn.
TEST(TfLogin, TwoWrongPasswordsAndARightOneLogIn)
{
    Session s;
    auto w = s.login();
    MessageBoxRecorder boxes;
    for (const QString& password : {u"mala"_s, u"peor"_s, u"demo"_s}) {
        Session::fill(*w, u"DEMO"_s, password);
        w->bOkClick();
    }
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(SesionActiva.TipoLogin, 0);
    EXPECT_EQ(SesionActiva.CodUsuario, u"DEMO"_s);
    EXPECT_EQ(SesionActiva.CodAgencia, u"000001"_s);
    // CodAgencia can move later with the branch in use, while CodAgenciaLogin keeps the branch of
    // the login; right after a login they are equal.
    EXPECT_EQ(SesionActiva.CodAgenciaLogin, u"000001"_s);
    EXPECT_EQ(SesionActiva.CodCentroRegional, u"000001"_s);
    EXPECT_EQ(SesionActiva.TipoUsuario, u"1"_s);
    EXPECT_EQ(SesionActiva.NomUsuario, u"Usuario de demostración"_s);
    EXPECT_EQ(SesionActiva.UltUsuarioLogin, u"DEMO"_s);
    EXPECT_EQ(s.modulo->tbPerfiles.logicalName(), u"PERFILES_AGE"_s);
    EXPECT_EQ(s.modulo->tbPerfiles.recordCount(), 160) << "a row for every entry of the branch menu";
    EXPECT_EQ(s.modulo->tbPerfilesAv.logicalName(), u"PERFILES_AGE_AV"_s);
    EXPECT_EQ(s.modulo->tbPerfilesAv.recordCount(), 2) << "requests to customer service, deleting pickups";
    EXPECT_TRUE(s.modulo->canalHTTP->encryptionApplied());
    EXPECT_EQ(s.modulo->canalHTTP->encryption().method, remoting::EncryptionMethod::DES);
    EXPECT_TRUE(s.modulo->canalHTTP->encryption().compress);
}

// The first Login is refused as expired, the scripted dialog supplies Nueva1x and a second Login
// goes out with it, hence two calls. An expiry settled this way is not counted as an attempt.
TEST(TfLogin, AnExpiredPasswordIsReplacedThroughTheNewPasswordDialog)
{
    Session s(Session::seeded(u"login\tcad\tkind=user\tcod=CAD\tpass=vieja\tage=000001\ttipo=1\tcaducado=1\n"_s));
    auto w = s.login();
    s.loginDialogs.nuevaPassword = u"Nueva1x"_s;
    Session::fill(*w, u"CAD"_s, u"vieja"_s);
    MessageBoxRecorder boxes;
    w->bOkClick();
    EXPECT_EQ(s.loginDialogs.oldPasses, QStringList{u"vieja"_s});
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(w->Intentos(), 0);
    EXPECT_EQ(SesionActiva.ClaveUsuario, u"Nueva1x"_s);
    EXPECT_EQ(count(s.calls(), u"LoginService.Login"_s), 2);
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// No nuevaPassword is set here, which plays a user who leaves the dialog without choosing one. The
// refusal then gets its box, and the password field is emptied.
TEST(TfLogin, AnExpiredPasswordLeftUnchangedEmptiesThePasswordAndCounts)
{
    Session s(Session::seeded(u"login\tcad\tkind=user\tcod=CAD\tpass=vieja\tage=000001\ttipo=1\tcaducado=1\n"_s));
    auto w = s.login();
    Session::fill(*w, u"CAD"_s, u"vieja"_s);
    MessageBoxRecorder boxes;
    w->bOkClick();
    EXPECT_TRUE(w->edPassword->text().isEmpty());
    EXPECT_EQ(w->Intentos(), 1);
    EXPECT_EQ(boxes.texts(), QStringList{u"Se ha caducado su password y no podrá entrar mientras no cree uno nuevo"_s});
}

TEST(TfLogin, AVerificationCodeIsAskedAndSent)
{
    Session s(Session::seeded(
        u"login\tver\tkind=user\tcod=VER\tpass=clave\tage=000001\ttipo=1\tverifica=1\temail=v@example.net\tcodverif=4711\n"_s));
    struct Case {
        QString code;
        bool accepted;
        QStringList texts;
    };
    const Case cases[] = {{u"4711"_s, true, {}}, {u"0000"_s, false, {u"Verificación de usuario incorrecta"_s}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        // A new window per case keeps the counts apart: 4711, the seeded code, leaves 0 attempts
        // and 0000 leaves 1.
        auto w = s.login();
        s.loginDialogs.codigo = c.code;
        Session::fill(*w, u"VER"_s, u"clave"_s);
        MessageBoxRecorder boxes;
        w->bOkClick();
        EXPECT_EQ(w->result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(boxes.texts(), c.texts);
        EXPECT_EQ(w->Intentos(), c.accepted ? 0 : 1);
    }
    EXPECT_EQ(s.loginDialogs.codigosPedidos, 2);
}

TEST(TfLogin, AnotherVersionLogsOutAndStartsTheUpdaterWithItsFourArguments)
{
    testsupport::TempDir programs;
    testsupport::RecordingProgram updater(programs, u"VeldaUpdater"_s);
    QDir().mkpath(programs.file(u"ProgramFiles"_s));
    // The updater is looked for in a VeldaUpdater folder under ProgramFilesDir, so the link puts
    // the recording program where the registry file points.
    QFile::link(updater.folder(), programs.file(u"ProgramFiles/VeldaUpdater"_s));
    const QString registry = programs.write(
        u"registry.ini"_s, "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion]\nProgramFilesDir=" + programs.file(u"ProgramFiles"_s).toUtf8() + "\n");
    testsupport::ScopedEnv registryEnv("VELDA_REGISTRY_FILE", registry);
    Session s(Session::seeded({}, {u"--updater-url"_s, u"http://127.0.0.1/paquete nuevo.zip"_s}));
    s.server.answerVersion(u"0.10.01"_s);
    const QString title = QApplication::applicationDisplayName();
    // The display name is the updater's first argument and belongs to the whole process, so it is
    // fixed for the test and put back right after OK.
    QApplication::setApplicationDisplayName(u"Velda Client"_s);
    auto w = s.login();
    Session::fill(*w, u"DEMO"_s, u"demo"_s);
    MessageBoxRecorder boxes;
    w->bOkClick();
    QApplication::setApplicationDisplayName(title);

    EXPECT_EQ(s.exits, QList<int>{SalidaCambioVersion});
    EXPECT_TRUE(boxes.texts().isEmpty());
    const QStringList calls = s.calls();
    ASSERT_GE(calls.size(), 2);
    // A Login that reached the server is followed at once by a Logout, so the process does not
    // leave its session open there.
    EXPECT_EQ(calls.mid(calls.size() - 2), (QStringList{u"LoginService.Login"_s, u"MantenimientosService.Logout"_s}));
    // One argument to a line: display name, server's version, path of the running program and
    // download address. The space in paquete nuevo.zip shows that an argument arrives whole and
    // not split.
    EXPECT_EQ(updater.waitForArguments(),
              u"Velda Client\n0.10.01\n"_s + QCoreApplication::applicationFilePath() + u"\nhttp://127.0.0.1/paquete nuevo.zip\n"_s);
    EXPECT_NE(w->result(), QDialog::Accepted);
}

TEST(TfLogin, AnotherVersionWithoutTheUpdaterSaysSoAndEndsWithAFailure)
{
    testsupport::TempDir programs;
    // ProgramFilesDir names an existing folder with no VeldaUpdater in it, which plays a machine
    // without the updater.
    const QString registry = programs.write(u"registry.ini"_s, "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion]\nProgramFilesDir="
                                                                   + programs.path().toUtf8() + "\n");
    testsupport::ScopedEnv registryEnv("VELDA_REGISTRY_FILE", registry);
    Session s;
    s.server.answerVersion(QString(u"0.09.05"_s));
    auto w = s.login();
    Session::fill(*w, u"DEMO"_s, u"demo"_s);
    MessageBoxRecorder boxes;
    w->bOkClick();
    EXPECT_EQ(boxes.texts(), QStringList{u"No se encuentra el software de actualización de VeldaUpdater. Por favor, instáleselo."_s});
    EXPECT_EQ(s.exits, QList<int>{SalidaSinActualizador});
    EXPECT_NE(SalidaSinActualizador, 0);
}

TEST(TfLogin, WithoutAnyServerTheManualPanelOpensAndNothingCounts)
{
    Session s;
    // Three sources of an address are emptied: the environment variable, the host field of the
    // open window and the channel's locators. One left filled could give the login a server to
    // try.
    testsupport::ScopedEnv url("VELDA_SERVER_URL", QByteArray());
    auto w = s.login();
    w->edHost->clear();
    s.modulo->canalHTTP->setServerLocators({});
    Session::fill(*w, u"DEMO"_s, u"demo"_s);
    MessageBoxRecorder boxes;
    w->bOkClick();
    EXPECT_EQ(boxes.texts(), QStringList{u"No hay servidores definidos para la conexión al servidor. Debe definir uno manualmente"_s});
    EXPECT_TRUE(w->pnConexion->isVisible());
    EXPECT_EQ(w->Intentos(), 0);
    // The login stopped before sending anything, which is why no attempt is counted.
    EXPECT_TRUE(s.calls().isEmpty());
}

TEST(TfLogin, TheMainWindowsLoginOffersTheBranchKindOnlyAndPadsTheAgency)
{
    Session s;
    auto w = s.login();
    EXPECT_TRUE(w->miAgencia->isVisible());
    EXPECT_TRUE(w->miAgencia->isChecked());
    EXPECT_FALSE(w->miCliente->isVisible());
    EXPECT_FALSE(w->miDepartamento->isVisible());
    EXPECT_TRUE(w->miConexionManual->isVisible());
    EXPECT_FALSE(w->pnAgencia->isVisible());
    EXPECT_EQ(w->edHost->maxLength(), 100);
    EXPECT_EQ(w->edPassword->echoMode(), QLineEdit::Password);
    w->edAgencia->setText(u" 12"_s);
    // setText() does not emit editingFinished, so it is raised by hand. The field then drops the
    // blank and is padded with zeros to six digits: " 12" becomes 000012.
    Q_EMIT w->edAgencia->editingFinished();
    EXPECT_EQ(w->edAgencia->text(), u"000012"_s);
}

TEST(TfLogin, TheSessionDialogsCarryTheNewPasswordAndTheVerificationCode)
{
    Session s(Session::seeded(u"login\tcad\tkind=user\tcod=CAD\tpass=vieja\tage=000001\ttipo=1\tcaducado=1\n"
                              "login\tver\tkind=user\tcod=VER\tpass=clave\tage=000001\ttipo=1\tverifica=1\temail=v@example.net\tcodverif=4711\n"_s));
    DialogosLogin dialogos;
    const core::Registration registrados = core::registerOne<AbridorDialogosLogin*>(&dialogos);
    {
        auto w = s.login();
        Session::fill(*w, u"CAD"_s, u"vieja"_s);
        // Set before bOkClick(), which does not return until the dialog it opens has closed.
        whenShown<TfPassWordNuevo>([](TfPassWordNuevo& d) {
            d.edPassword->setText(u"Nueva12A"_s);
            d.edConfirmacion->setText(u"Nueva12A"_s);
            d.bAceptar->click();
        });
        w->bOkClick();
        EXPECT_EQ(w->result(), QDialog::Accepted);
        EXPECT_EQ(SesionActiva.ClaveUsuario, u"Nueva12A"_s);
    }
    s.renewClientId();
    {
        auto w = s.login();
        Session::fill(*w, u"VER"_s, u"clave"_s);
        whenShown<TfCodigoVerificacion>([](TfCodigoVerificacion& d) {
            d.edCodigoVerificacion->setText(u"4711"_s);
            d.bAceptar->click();
        });
        w->bOkClick();
        EXPECT_EQ(w->result(), QDialog::Accepted);
        EXPECT_EQ(SesionActiva.CodUsuario, u"VER"_s);
    }
}

// The clerk types the user, Enter, the password and Enter: the first Enter in the last field
// connects; Enter in an earlier field goes on to the next one.
TEST(TfLogin, EnterInTheLastFieldConnects)
{
    struct Caso {
        const char* nombre;
        bool conexionManual;
        int intros; // after the password
        bool conectado;
        // Object name of the widget that must hold the focus at the end; null leaves it unchecked,
        // as the window has then closed.
        const char* foco;
    };
    // In the second row the Enter after the password only moves to edHost, so no Login is sent;
    // the third row adds one more Enter there and connects.
    const Caso casos[] = {
        {"the password is the last field", false, 1, true, nullptr},
        {"with the manual connection the address is", true, 1, false, "edHost"},
        {"and Enter there connects", true, 2, true, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Session s;
        auto w = s.login();
        MessageBoxRecorder boxes;
        // Typed keys go to the focus widget, and there is none until a window of the program is
        // active.
        ASSERT_TRUE(testsupport::activaVentana(*w));
        if (c.conexionManual)
            w->findChild<QAction*>(u"miConexionManual"_s)->trigger();
        w->edUsuario->clear();
        w->edUsuario->setFocus();
        testsupport::escribe(u"DEMO"_s);
        testsupport::pulsa(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), w->edPassword);
        testsupport::escribe(u"demo"_s);
        for (int i = 0; i < c.intros; ++i)
            testsupport::pulsa(Qt::Key_Return);
        EXPECT_EQ(w->result() == QDialog::Accepted, c.conectado);
        EXPECT_EQ(count(s.calls(), u"LoginService.Login"_s), c.conectado ? 1 : 0);
        if (c.foco) {
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.foco));
        }
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    }
}
