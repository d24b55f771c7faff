// The new password dialog: its rule and refusal texts, leaving it, and the expired-password login
// it serves against the stand-in server.

#include "session/TfPassWordNuevo.h"

#include "base/AppCom.h"
#include "service/CoLoginService.h"
#include "service/ILoginService.h"
#include "platform/remoting/BinMessage.h"
#include "tests/session/SessionTestSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/VeldaServer.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace sessiontest;

namespace {

// The texts are written out here and not taken from the dialog, so a change in its wording makes
// the tests fail.
const QString rule = u"Password no válido. Un password válido debe contener un mínimo de 6 caracteres entre los que debe haber al "
                     "menos una letra mayúscula, una letra minúscula y un número."_s;
const QString mismatch = u"La confirmación del password no coincide con el password. Inserte el mismo password en los dos campos."_s;
const QString same = u"Password no válido por ser igual al anterior. Inserte un nuevo password."_s;
const QString leave =
    u"Mientras no cambie el password no podrá acceder al programa. ¿Está seguro de que desea salir sin cambiar el password?"_s;

// A dialog ready for input. The member initializer creates the form first; the old password is
// then set before it is shown, since the refusal of an unchanged password compares with it.
struct Dialog {
    Dialog()
    {
        form->setOldPass(u"Viejo123"_s);
        form->show();
    }
    SessionValues values;
    std::unique_ptr<TfPassWordNuevo> form{TfFormBase::Nuevo<TfPassWordNuevo>()};
};

} // namespace

// Goes through the refusals one at a time and then through the shortest password that passes.
TEST(TfPassWordNuevo, AcceptsOnlyAPasswordThatFollowsTheRuleMatchesAndIsNew)
{
    struct Case {
        QString password, confirmation, message;
    };
    // Each case breaks one condition and meets the others, so the expected message is never in
    // doubt. Viejo123, for instance, follows the rule and matches its confirmation, and is refused
    // only for being the old one.
    const QList<Case> cases{
        {u"abc123"_s, u"abc123"_s, rule},          // no capital
        {u"Ñbc123"_s, u"Ñbc123"_s, rule},          // only A-Z count as capitals
        {u"Ab1cd"_s, u"Ab1cd"_s, rule},            // five characters
        {u"ABCdef"_s, u"ABCdef"_s, rule},          // no digit
        {u"Abc123"_s, u"Abc124"_s, mismatch},
        {u"Abc123"_s, u"abc123"_s, mismatch},      // exactly, case included
        {u"Viejo123"_s, u"Viejo123"_s, same},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password.toStdString() + " / " + c.confirmation.toStdString());
        // A new dialog and recorder for each case, so no text, focus or message carries over from
        // the one before.
        Dialog d;
        MessageBoxRecorder boxes;
        d.form->edPassword->setText(c.password);
        d.form->edConfirmacion->setText(c.confirmation);
        // Moved away from the password on purpose: the focus check at the end of the loop then
        // proves that the refusal brought it back.
        d.form->edConfirmacion->setFocus();
        d.form->bAceptar->click();
        // Stops here if there is no box, because the next checks read the first one.
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].title, u"Error"_s);
        EXPECT_EQ(boxes.boxes()[0].text, c.message);
        EXPECT_TRUE(d.form->isVisible());
        // Pass gives a password only after it has been accepted, so a refused one cannot reach the
        // caller.
        EXPECT_TRUE(d.form->Pass().isEmpty());
        EXPECT_EQ(d.form->focusWidget(), d.form->edPassword);
    }

    Dialog d;
    MessageBoxRecorder boxes;
    // Exactly six characters, the minimum, with a single capital in last place: the rule asks for
    // the kinds of character, not for their position.
    d.form->edPassword->setText(u"abc12D"_s);
    d.form->edConfirmacion->setText(u"abc12D"_s);
    d.form->accept(); // F12 of the keyboard handler
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(d.form->result(), QDialog::Accepted);
    EXPECT_EQ(d.form->Pass(), u"abc12D"_s);
}

// Sixteen characters are typed into each field and the last one, the 6, has to be dropped. The
// keyboard help is checked too, as it changes with the control that has the focus.
TEST(TfPassWordNuevo, FieldsAreMaskedAndTakeFifteenCharacters)
{
    Dialog d;
    for (QLineEdit* edit : {d.form->edPassword, d.form->edConfirmacion}) {
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        edit->setFocus();
        QTest::keyClicks(edit, u"Abcdefghij123456"_s);
        EXPECT_EQ(edit->text(), u"Abcdefghij12345"_s);
    }
    EXPECT_EQ(d.form->windowTitle(), u"Pasword caducado: Inserte un nuevo Password"_s);
    EXPECT_FALSE(d.form->accion(u"miEstablecePermisos"_s)->isVisible());
    EXPECT_EQ(d.form->AyudaTeclado(d.form->edPassword), u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    EXPECT_EQ(d.form->AyudaTeclado(d.form->bAceptar), u"[Intro] Aceptar, [Esc] Cancelar"_s);
    EXPECT_EQ(d.form->AyudaTeclado(d.form->bCancelar), u"[Intro, Esc] Cancelar, [F12] Aceptar"_s);
}

// Tries the three ways out, the button, the close box and Esc. Each has to ask first, and only a
// Yes closes the dialog.
TEST(TfPassWordNuevo, LeavingAsksAndNoKeepsTheDialogWithTheFocusInThePassword)
{
    Dialog d;
    // No is the answer given to each question until another one is queued.
    MessageBoxRecorder boxes(QMessageBox::No);
    // Starts with the focus elsewhere, so that finding it in the password afterwards is the
    // dialog's doing.
    d.form->bAceptar->setFocus();
    d.form->bCancelar->click();
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, u"Confirmación"_s);
    EXPECT_EQ(boxes.boxes()[0].text, leave);
    EXPECT_TRUE(d.form->isVisible());
    EXPECT_EQ(d.form->focusWidget(), d.form->edPassword);

    d.form->close(); // the close box asks the same
    EXPECT_EQ(boxes.boxes().size(), 2);
    EXPECT_TRUE(d.form->isVisible());

    // Queued for the next box only, the third of this test, which is the one Esc brings up.
    boxes.queue(QMessageBox::Yes);
    QTest::keyClick(d.form->edPassword, Qt::Key_Escape);
    EXPECT_EQ(boxes.boxes().size(), 3);
    EXPECT_FALSE(d.form->isVisible());
    EXPECT_EQ(d.form->result(), QDialog::Rejected);
    EXPECT_TRUE(d.form->Pass().isEmpty());
}

// An expired password: the server refuses the login with 6, the dialog gives the new password
// and the login sent again with it opens the session; the old one is then refused.
TEST(TfPassWordNuevo, AnExpiredPasswordIsReplacedThroughTheDialog)
{
    SessionValues values;
    Registration registration;
    testsupport::VeldaServer::Options options;
    options.demo = true;
    // The user starts with the password already expired, and it is the same Viejo123 that is later
    // passed to the dialog as the old one.
    options.seed = u"login\tcad\tkind=user\tcod=CAD\tnom=Caducado\tpass=Viejo123\tage=000001\ttipo=1\tcaducado=1\n"_s;
    testsupport::VeldaServer server(options);
    const auto message = std::make_shared<remoting::BinMessage>();
    const auto login = CoLoginService::Create(message, server.channel());
    // Reduces a login to one word: "ok", or the server's error code as text. The remaining output
    // values are needed for the call but dropped. The flag nuevo tells the server that the
    // password sent is the replacement.
    const auto logIn = [&](const QString& password, bool nuevo) {
        std::optional<QByteArray> perfil;
        QString cod, nom, age, cr, tipo, version, url, error;
        bool multi = false, demo = false;
        int days = 0, duration = 0;
        const bool ok = login->Login(u"CAD"_s, password, u"CLIENT"_s, nuevo, u"PC"_s, u"127.0.0.1"_s, false, QString(), perfil, cod, nom,
                                     age, cr, tipo, multi, version, url, days, duration, demo, error);
        return ok ? u"ok"_s : error;
    };

    ASSERT_EQ(logIn(u"Viejo123"_s, false), u"6"_s);
    MessageBoxRecorder boxes;
    // Registered first, since PidePassWordNuevo returns only when the dialog closes. Both attempts
    // happen in one showing: the old password is refused and leaves the dialog open, then Nuevo456
    // is accepted.
    whenShown<TfPassWordNuevo>([](TfPassWordNuevo& form) {
        form.edPassword->setText(u"Viejo123"_s);
        form.edConfirmacion->setText(u"Viejo123"_s);
        form.bAceptar->click();
        form.edPassword->setText(u"Nuevo456"_s);
        form.edConfirmacion->setText(u"Nuevo456"_s);
        form.bAceptar->click();
    });
    const std::optional<QString> nuevo = PidePassWordNuevo(u"Viejo123"_s);
    EXPECT_EQ(boxes.texts(), QStringList{same});
    // Has to stop the test when there is no value, because the lines below dereference it.
    ASSERT_TRUE(nuevo);
    EXPECT_EQ(*nuevo, u"Nuevo456"_s);
    // The global pointer must be null again after closing, so that nothing reaches a dialog that
    // is gone.
    EXPECT_EQ(fPassWordNuevo, nullptr);

    // The order matters: the login with the flag stores the new password. From then on the old one
    // gets "1", wrong and no longer merely expired, and the new one works without the flag.
    EXPECT_EQ(logIn(*nuevo, true), u"ok"_s);
    EXPECT_EQ(logIn(u"Viejo123"_s, false), u"1"_s);
    EXPECT_EQ(logIn(*nuevo, false), u"ok"_s);
}

// Confirming the exit gives the caller no value at all, which it can tell apart from a password.
// The single recorded text shows that the question is asked once and not again as the dialog
// closes.
TEST(TfPassWordNuevo, GivingUpAnswersNone)
{
    SessionValues values;
    MessageBoxRecorder boxes(QMessageBox::Yes);
    whenShown<TfPassWordNuevo>([](TfPassWordNuevo& form) { form.bCancelar->click(); });
    EXPECT_FALSE(PidePassWordNuevo(u"Viejo123"_s));
    EXPECT_EQ(boxes.texts(), QStringList{leave});
}
