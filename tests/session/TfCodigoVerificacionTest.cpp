// The verification code dialog, and the login with a verification code that it serves against
// the stand-in server.

#include "session/TfCodigoVerificacion.h"

#include "platform/remoting/BinMessage.h"
#include "service/CoLoginService.h"
#include "service/ILoginService.h"
#include "tests/session/SessionTestSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/VeldaServer.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace sessiontest;

namespace {

const QString leave = u"Mientras no introduzca el código de verificación no podrá acceder al programa. ¿Está seguro de que desea salir?"_s;

} // namespace

TEST(TfCodigoVerificacion, TakesTheCodeAsTypedAndAsksBeforeLeaving)
{
    SessionValues values;
    MessageBoxRecorder boxes(QMessageBox::No);
    int step = 0;
    whenShown<TfCodigoVerificacion>([&](TfCodigoVerificacion& form) {
        step = 1;
        EXPECT_EQ(form.focusWidget(), form.edCodigoVerificacion) << "the field has the focus when shown";
        EXPECT_EQ(form.edCodigoVerificacion->echoMode(), QLineEdit::Normal);
        QTest::keyClicks(form.edCodigoVerificacion, u" 12345678901"_s);
        EXPECT_EQ(form.edCodigoVerificacion->text(), u" 123456789"_s) << "ten characters at most";
        form.bAceptar->setFocus();
        form.bCancelar->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.focusWidget(), form.edCodigoVerificacion);
        form.bAceptar->click();
    });
    const std::optional<QString> codigo = PideCodigoVerificacion();
    EXPECT_EQ(step, 1);
    ASSERT_TRUE(codigo);
    EXPECT_EQ(*codigo, u" 123456789"_s);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, u"Confirmación"_s);
    EXPECT_EQ(boxes.boxes()[0].text, leave);
    EXPECT_EQ(fCodigoVerificacion, nullptr);

    whenShown<TfCodigoVerificacion>([](TfCodigoVerificacion& form) { form.accept(); });
    EXPECT_EQ(PideCodigoVerificacion(), QString()) << "an empty code is a code";

    boxes.queue(QMessageBox::Yes);
    whenShown<TfCodigoVerificacion>([](TfCodigoVerificacion& form) { QTest::keyClick(form.edCodigoVerificacion, Qt::Key_Escape); });
    EXPECT_FALSE(PideCodigoVerificacion());
}

// The server asks for a code (7); the login sent again with the code the dialog gives opens the
// session, a wrong one is refused with 8.
TEST(TfCodigoVerificacion, TheCodeGoesWithTheLoginSentAgain)
{
    SessionValues values;
    Registration registration;
    testsupport::VeldaServer::Options options;
    options.demo = true;
    options.seed = u"login\tver\tkind=user\tcod=VER\tnom=Verifica\tpass=Clave123\tage=000001\ttipo=1\tverifica=1\temail=a@b.es"
                   "\tcodverif=K7Q2\n"_s;
    testsupport::VeldaServer server(options);
    const auto login = CoLoginService::Create(std::make_shared<remoting::BinMessage>(), server.channel());
    const auto logIn = [&](bool verifica, const QString& codigo) {
        std::optional<QByteArray> perfil;
        QString cod, nom, age, cr, tipo, version, url, error;
        bool multi = false, demo = false;
        int days = 0, duration = 0;
        const bool ok = login->Login(u"VER"_s, u"Clave123"_s, u"CLIENT"_s, false, u"PC"_s, u"127.0.0.1"_s, verifica, codigo, perfil, cod,
                                     nom, age, cr, tipo, multi, version, url, days, duration, demo, error);
        return ok ? u"ok"_s : error;
    };
    ASSERT_EQ(logIn(false, QString()), u"7"_s);

    for (const QString& typed : {u"K7Q3"_s, u"K7Q2"_s}) {
        whenShown<TfCodigoVerificacion>([typed](TfCodigoVerificacion& form) {
            form.edCodigoVerificacion->setText(typed);
            form.bAceptar->click();
        });
        const std::optional<QString> codigo = PideCodigoVerificacion();
        ASSERT_TRUE(codigo);
        EXPECT_EQ(logIn(true, *codigo), typed == u"K7Q2" ? u"ok"_s : u"8"_s);
    }
}
