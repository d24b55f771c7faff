/*
 * Checks both ends of a semicolon-separated request: splitting a received message into identifier,
 * command and data, and sending one over a local socket to the invoicing application. The send is
 * tried first with no listener, where one message box is expected, and then against a socat
 * process that prints the bytes it gets. Both sends depend on the runtime directory being
 * redirected first.
 */
#include "base/MensajesPipe.h"

#include "base/appGlobales.h"
#include "platform/os/LocalMessageServer.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SocatListener.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(MensajesPipe, ReadsTheFirstThreeFields)
{
    struct Case {
        QByteArray message;
        std::optional<QStringList> fields;
    };
    // Two separators are the minimum, so ";;" gives three empty fields while "ID;CMD" gives none.
    // The explicit length 14 keeps the bytes after the embedded NUL in the array, and the data
    // field still has to end at "AB". The literal "Pe\xf1" "a" is split because the hex escape
    // would otherwise take in the "a".
    const QList<Case> cases = {
        {"ID;CargaAlbMantEnv;0000010000020000000001", QStringList{u"ID"_s, u"CargaAlbMantEnv"_s, u"0000010000020000000001"_s}},
        {"ID;CMD;DATOS;MAS;Y MAS", QStringList{u"ID"_s, u"CMD"_s, u"DATOS"_s}},
        {";;", QStringList{QString(), QString(), QString()}},
        {"ID;CMD", std::nullopt},
        {"", std::nullopt},
        {QByteArray("ID;CMD;AB\0;C;D", 14), QStringList{u"ID"_s, u"CMD"_s, u"AB"_s}},
        {"ID;CMD;Pe\xf1" "a", QStringList{u"ID"_s, u"CMD"_s, u"Peña"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        const std::optional<PeticionPipe> p = LeePeticionPipe(c.message);
        ASSERT_EQ(p.has_value(), c.fields.has_value());
        if (p) {
            EXPECT_EQ((QStringList{p->Identificador, p->Comando, p->Datos}), *c.fields);
        }
    }
    EXPECT_EQ(NombreSocketPipe(PipeDelegacion), u"VELDA_DELEGACION"_s);
    EXPECT_EQ(NombreSocketPipe(PipeFacturacion), u"VELDA_FACTURACION"_s);
}

TEST(MensajesPipe, TheInvoicingApplicationGetsTheRequestByteForByte)
{
    testsupport::TempDir dir;
    testsupport::ScopedEnv env("XDG_RUNTIME_DIR", dir.path());
    const QByteArray expected = PipeIdentificador.toLatin1() + ";CargaEnvioMantAlb;0000010000000042";
    // 36 characters of identifier, 19 of ";CargaEnvioMantAlb;" and 6 + 10 digits make 71.
    ASSERT_EQ(expected.size(), 71);
    EXPECT_EQ(MensajeCargaEnvioMantAlb(u"000001"_s, u"0000000042"_s), expected);

    {
        MessageBoxRecorder boxes;
        EXPECT_FALSE(EnviaCargaEnvioMantAlb(u"000001"_s, u"0000000042"_s));
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].title, u"Información"_s);
        EXPECT_TRUE(boxes.boxes()[0].text.startsWith(u"Error durante el proceso. Asegúrese de tener la aplicación de facturación abierta"_s));
    }

    if (!testsupport::SocatListener::available())
        GTEST_SKIP() << "socat is not installed";
    testsupport::SocatListener listener(os::localSocketPath(u"VELDA_FACTURACION"_s), u"STDOUT"_s);
    ASSERT_TRUE(listener.ready()) << listener.errors().toStdString();
    MessageBoxRecorder boxes;
    EXPECT_TRUE(EnviaCargaEnvioMantAlb(u"000001"_s, u"0000000042"_s));
    // The output is compared only after socat has ended, so a partial read cannot be mistaken for
    // the message.
    ASSERT_TRUE(listener.finished()) << listener.errors().toStdString();
    EXPECT_EQ(listener.output(), expected);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}
