// The short login: what it shows by login kind, and the road of an expired session through it
// against the stand-in server.

#include "session/TfLoginSimple.h"

#include "base/AppCom.h"
#include "tests/session/ServerSession.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace sessiontest;

namespace {

const QString closing = u"¿Está seguro de que desea cerrar la aplicación?"_s;

} // namespace

// All four codes are set for every kind, so the kind alone decides which of them appear and where.
// The session is filled before the form is made, and each case makes its own form.
TEST(TfLoginSimple, ShowsTheSessionsCodesFixedByLoginKind)
{
    struct Case {
        // Decides which code lands in edUsuario: 0 shows CodUsuario, 1 CodCliente and 2
        // CodDepartamento.
        quint8 kind;
        bool agencia, cliente;
        // Compared only when agencia is true, so the 0 of kind 0 is a filler and not an expected
        // height.
        int height;
        QString label, shown;
        int maxLength;
    };
    const QList<Case> cases{
        {0, false, false, 0, u"Usuario"_s, u"ANA"_s, 5},
        {1, true, false, 44, u"Cliente"_s, u"C0001"_s, 5},
        {2, true, true, 74, u"Departamento"_s, u"COMPRAS"_s, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        SessionValues values;
        SesionActiva.TipoLogin = c.kind;
        SesionActiva.CodUsuario = u"ANA"_s;
        SesionActiva.CodAgencia = u"000123"_s;
        SesionActiva.CodCliente = u"C0001"_s;
        SesionActiva.CodDepartamento = u"COMPRAS"_s;
        // Nuevo hands back a raw pointer that the test owns; without the unique_ptr each pass
        // would leave a form behind.
        const std::unique_ptr<TfLoginSimple> form(TfFormBase::Nuevo<TfLoginSimple>());
        // isVisible() is false for a child of a form that isn't shown, so the visibility checks
        // need this first.
        form->show();
        EXPECT_EQ(form->windowTitle(), u"Login"_s);
        EXPECT_EQ(form->pnAgencia->isVisible(), c.agencia);
        if (c.agencia) {
            EXPECT_EQ(form->pnAgencia->height(), c.height);
            EXPECT_EQ(form->edAgencia->text(), u"000123"_s);
        }
        EXPECT_EQ(form->edCliente->isVisible(), c.cliente);
        EXPECT_EQ(form->lbCliente->isVisible(), c.cliente);
        if (c.cliente) {
            EXPECT_EQ(form->edCliente->text(), u"C0001"_s);
        }
        EXPECT_EQ(form->lbUsuario->text(), c.label);
        EXPECT_EQ(form->edUsuario->text(), c.shown);
        EXPECT_EQ(form->edUsuario->maxLength(), c.maxLength);
        for (QLineEdit* code : {form->edAgencia, form->edCliente, form->edUsuario})
            EXPECT_FALSE(code->isEnabled());
        EXPECT_TRUE(form->edPassword->isEnabled());
        EXPECT_TRUE(form->edPassword->text().isEmpty()) << "never filled from the session";
        EXPECT_EQ(form->edPassword->echoMode(), QLineEdit::Password);
        EXPECT_EQ(form->edPassword->maxLength(), 15);
        EXPECT_TRUE(form->bConectar->isDefault());
        EXPECT_EQ(form->AyudaTeclado(form->edPassword), u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
        EXPECT_EQ(form->AyudaTeclado(form->bConectar), u"[Intro] Conectar, [Esc] Cerrar aplicación"_s);
        EXPECT_EQ(form->AyudaTeclado(form->bCerrarAplicacion), u"[Intro, Esc] Cerrar aplicación"_s);
    }
}

// The session expires on the server: the next call opens the dialog; a wrong password is refused
// with the dialog left open, the right one logs in again, becomes the session's password and the
// call is sent again.
TEST(TfLoginSimple, AnExpiredSessionLogsInAgainAndTheCallIsRetried)
{
    ServerSession s;
    // An old password unlike both typed ones, so the checks can tell whether it was kept or
    // replaced.
    SesionActiva.ClaveUsuario = u"antigua"_s;
    s.server.expireAllSessions();
    // Cleared after the expiry, so that the call list further down begins with the call that
    // fails.
    s.server.clearCallLog();
    MessageBoxRecorder boxes;
    bool shown = false;
    // Set before agePropia() because the dialog opens inside that call, which returns only once
    // the dialog has closed.
    whenShown<TfLoginSimple>([&](TfLoginSimple& form) {
        shown = true;
        EXPECT_EQ(form.edUsuario->text(), u"DEMO"_s);
        form.edPassword->setText(u"mala"_s);
        form.bConectar->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.edPassword->text(), u"mala"_s) << "left as typed";
        EXPECT_EQ(SesionActiva.ClaveUsuario, u"antigua"_s);
        form.edPassword->setText(u"demo"_s);
        form.accept(); // F12
    });
    EXPECT_TRUE(s.agePropia());
    EXPECT_TRUE(shown);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, u"Información"_s);
    EXPECT_EQ(boxes.boxes()[0].text, u"Usuario o password incorrecto"_s);
    EXPECT_EQ(SesionActiva.ClaveUsuario, u"demo"_s);
    // The first ExecuteCommandEx meets the expired session, the two LoginSimple calls carry mala
    // and demo, and the last ExecuteCommandEx is the same call sent again.
    EXPECT_EQ(s.methods(), (QStringList{u"ExecuteCommandEx"_s, u"LoginSimple"_s, u"LoginSimple"_s, u"ExecuteCommandEx"_s}));
    EXPECT_EQ(fLoginSimple, nullptr);
    EXPECT_TRUE(s.exitCodes.isEmpty());
}

// Kinds 1 and 2 keep their password in separate session fields and log in through separate server
// methods; the test walks both with one wrong and one right password each.
TEST(TfLoginSimple, CustomersAndDepartmentsLogInAgainWithTheirCodes)
{
    ServerSession s(u"login\tcli\tkind=customer\tcod=C0001\tnom=Cliente\tpass=Cli12345\tage=000001\n"
                    "login\tdep\tkind=department\tcod=COMPRAS\tnom=Compras\tpass=Dep12345\tage=000001\tcli=C0001\n"_s);
    SesionActiva.CodCliente = u"C0001"_s;
    SesionActiva.CodDepartamento = u"COMPRAS"_s;
    MessageBoxRecorder boxes;
    for (quint8 kind : {1, 2}) {
        SCOPED_TRACE(int(kind));
        // The dialog comes when the server no longer knows the session.
        s.server.expireAllSessions();
        SesionActiva.TipoLogin = kind;
        const QString password = kind == 1 ? u"Cli12345"_s : u"Dep12345"_s;
        const std::unique_ptr<TfLoginSimple> form(TfFormBase::Nuevo<TfLoginSimple>());
        form->show();
        // Matches neither seeded password. At 11 characters it stays under the field's limit of
        // 15, so it is sent whole.
        form->edPassword->setText(u"Dep12345Cli"_s);
        form->bConectar->click();
        EXPECT_TRUE(form->isVisible());
        form->edPassword->setText(password);
        form->bConectar->click();
        EXPECT_EQ(form->result(), QDialog::Accepted);
        EXPECT_EQ(kind == 1 ? SesionActiva.ClaveCliente : SesionActiva.ClaveDepartamento, password);
    }
    EXPECT_EQ(boxes.texts(), (QStringList{u"Cliente o password incorrecto"_s, u"Departamento o password incorrecto"_s}));
    // mid(1) skips the entry logged ahead of the loop; the rest is a refused and an accepted login
    // for each kind.
    EXPECT_EQ(s.methods().mid(1), (QStringList{u"LoginCliSimple"_s, u"LoginCliSimple"_s, u"LoginDepSimple"_s, u"LoginDepSimple"_s}));
}

TEST(TfLoginSimple, AnotherServerVersionNeverClosesWithOk)
{
    ServerSession s;
    s.server.answerVersion(u"0.10.00"_s);
    SesionActiva.ClaveUsuario = u"antigua"_s;
    const std::unique_ptr<TfLoginSimple> form(TfFormBase::Nuevo<TfLoginSimple>());
    form->show();
    // The right password, so only the server's version can stop the login.
    form->edPassword->setText(u"demo"_s);
    // Called directly instead of through the button: Qt does not support exceptions thrown through
    // its signal and slot delivery.
    EXPECT_THROW(form->Conectar(), EgoCambioVersion);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(SesionActiva.ClaveUsuario, u"antigua"_s);
}

// Leaving asks; No keeps the dialog, Yes ends the process with 0 (here only recorded, so the
// failed call then fails).
TEST(TfLoginSimple, ClosingTheApplicationEndsTheProcess)
{
    ServerSession s;
    s.server.expireAllSessions();
    // No is the answer to every question until a different one is queued.
    MessageBoxRecorder boxes(QMessageBox::No);
    whenShown<TfLoginSimple>([&](TfLoginSimple& form) {
        form.bCerrarAplicacion->click();
        form.close();
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(s.exitCodes.isEmpty());
        // Queued only now, so the button and close() above have met No and just reject() meets
        // Yes.
        boxes.queue(QMessageBox::Yes);
        form.reject(); // Esc
    });
    EXPECT_ANY_THROW(s.agePropia());
    // One question for each way out: the button, close() and reject().
    EXPECT_EQ(boxes.texts(), (QStringList{closing, closing, closing}));
    EXPECT_EQ(boxes.boxes()[0].title, u"Confirmación"_s);
    EXPECT_EQ(s.exitCodes, QList<int>{0});
}

// The short login comes back on the branch and database the session works on, not the login's.
TEST(TfLoginSimple, ABranchUserComesBackOnTheBranchAndDatabaseInUse)
{
    ServerSession s;
    // Set after the session is up, to stand for a change made since the login.
    SesionActiva.CodAgencia = u"000002"_s;
    SesionActiva.CodCentroRegional = u"000020"_s;
    SesionActiva.BaseDatosActiva = u"LIQ2013A"_s;
    SesionActiva.ServidorBaseDatos = u"SRVH1"_s;
    s.server.clearCallLog();
    const std::unique_ptr<TfLoginSimple> form(TfFormBase::Nuevo<TfLoginSimple>());
    form->show();
    form->edPassword->setText(u"demo"_s);
    form->bConectar->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    const auto log = s.server.callLog();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].method, u"LoginSimple"_s);
    // User, database, database server, branch and regional centre, in that order; 000002 and
    // 000020 are the values set above, which shows that the session's present state is sent.
    EXPECT_EQ(log[0].detail, u"DEMO;LIQ2013A;SRVH1;000002;000020"_s);
}
