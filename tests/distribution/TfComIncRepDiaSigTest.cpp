/*
 * Checks the reading-point filter built from the session's user type, then drives the shown window
 * with keystrokes on a demo server. A label is typed into meEnvio and sent with Return, and the
 * field must be empty afterwards whether the reading was taken or refused. A label of the wrong
 * length ends in a message box, while a refusal by the server ends in a TfEnvError window with the
 * error sound. Session values live in the global SesionActiva, so each test holds a guard, and
 * recorders and hooks are in place before the keystroke that sets them off.
 */
#include "distribution/closing/TfComIncRepDiaSig.h"

#include "base/appGlobales.h"
#include "platform/core/Registry.h"
#include "platform/os/TReproduccionSonidoWav.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/routines/TfEnvError.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

TEST(TfComIncRepDiaSigTest, LosPuntosDeLecturaSoloAdministradorSegunElTipoDeUsuario)
{
    testsupport::SesionActivaGuard sesion;
    // The quote inside the branch code checks the escaping: 00'001 must appear in the filter as
    // '00''001', or the literal would end early.
    SesionActiva.CodAgencia = u"00'001"_s;
    const QString comun = u"V_COD_AGE = '00''001' and B_ACTIVO = True and (V_COD_CLI is null or V_COD_CLI = '')"_s;
    // Types 2 and 3 get the common filter as it stands, so points marked B_SOLO_ADMIN stay in;
    // types 1 and 4 get one more condition that leaves them out.
    const struct {
        const char16_t* tipo;
        bool soloAdmin;
    } casos[] = {{u"1", false}, {u"2", true}, {u"3", true}, {u"4", false}};
    for (const auto& c : casos) {
        SesionActiva.TipoUsuario = QString::fromUtf16(c.tipo);
        EXPECT_EQ(TfComIncRepDiaSig::FiltroPuntosLectura(), c.soloAdmin ? comun : comun + u" and B_SOLO_ADMIN = False"_s)
            << SesionActiva.TipoUsuario.toStdString();
    }
}

TEST(TfComIncRepDiaSigTest, UnaEtiquetaNoValidaAvisaDeLosDigitosYVaciaLaLectura)
{
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o;
    ASSERT_TRUE(o.loggedIn);
    MessageBoxRecorder cajas;
    const std::unique_ptr<TfComIncRepDiaSig> w(TfFormBase::Nuevo<TfComIncRepDiaSig>());
    w->show();
    EXPECT_EQ(w->windowTitle(), u"Comunicar reparto al día siguiente"_s);
    w->meEnvio->setEnabled(true);
    w->meEnvio->setFocus();
    // Twenty digits, four short of the required 24, so the length check answers before any reading
    // point has been entered.
    QTest::keyClicks(w->meEnvio, u"00000100000010030010"_s);
    QTest::keyClick(w->meEnvio, Qt::Key_Return);
    ASSERT_EQ(cajas.texts(), QStringList{u"El número de dígitos es incorrecto. Debe indicar 24 dígitos."_s});
    EXPECT_EQ(cajas.boxes().front().title, u"Error"_s);
    EXPECT_TRUE(w->meEnvio->text().isEmpty());
}

TEST(TfComIncRepDiaSigTest, LaIncidenciaDelDiaSiguienteNoMuestraNadaYSusRechazosAbrenLaVentanaDeError)
{
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o{QString(), true};
    ASSERT_TRUE(o.loggedIn);
    QTemporaryDir directorio;
    SesionActiva.FicheroSonidoError = directorio.filePath(u"Error.wav"_s);
    {
        // The enclosing block closes the file at its end, so the bytes are on disk before a
        // refusal needs them.
        QFile f(SesionActiva.FicheroSonidoError);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF-error");
    }
    QList<QByteArray> sonidos;
    // The sink appends to sonidos by reference; declared after the list, the registration is
    // destroyed before it.
    const core::Registration sumidero = core::registerOne(os::SoundSink{[&sonidos](const QByteArray& wav) { sonidos.append(wav); }});
    MessageBoxRecorder cajas;
    const std::unique_ptr<TfComIncRepDiaSig> w(TfFormBase::Nuevo<TfComIncRepDiaSig>());
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->meEnvio->setEnabled(true);
    w->beCodPuntoLect->setEnabled(true);
    w->beCodPuntoLect->setFocus();
    QTest::keyClicks(w->beCodPuntoLect, u"PL0006"_s);
    QTest::keyClick(w->beCodPuntoLect, Qt::Key_Tab);
    EXPECT_EQ(w->edCodPuntoLect->text(), u"Reparto al día siguiente"_s);
    const auto lee = [&](const QString& etiqueta) {
        w->meEnvio->setFocus();
        QTest::keyClicks(w->meEnvio, etiqueta);
        QTest::keyClick(w->meEnvio, Qt::Key_Return);
        EXPECT_TRUE(w->meEnvio->text().isEmpty());
    };
    // Recorded: nothing shown, nothing played.
    lee(u"000001000000091100100001"_s);
    EXPECT_TRUE(sonidos.isEmpty());
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    QStringList llamadas;
    for (const auto& e : o.server->callLog())
        if (e.method == u"ComunicaIncRepDiaSig")
            llamadas.append(e.detail);
    // The 24 digits split as 000001, 0000000911, 001 and 00001. The first three parts go into the
    // call with the reading point; the last five digits do not.
    EXPECT_EQ(llamadas, QStringList{u"000001;;0000000911;001;PL0006"_s});
    // The incident's refusal, else the reading's, in the error window.
    const struct {
        const char16_t* etiqueta;
        const char16_t* texto;
    } casos[] = {
        {u"000001000000095200100001", u"No puede comunicarse una incidencia a un envío que se encuentra en estado final"},
        {u"000001000000091100900001", u"El número de bulto no existe."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.etiqueta).toStdString());
        sonidos.clear();
        QString mostrado;
        bool mostrada = false;
        // The hook has to be set before the reading, because the error window appears while Return
        // is handled. mostrada catches the case where no window came and the checks inside never
        // ran.
        alMostrarse<TfEnvError>([&](TfEnvError& e) {
            mostrada = true;
            EXPECT_EQ(e.windowTitle(), u"Error: Pulse Esc para continuar"_s);
            mostrado = e.lbError->text();
        });
        lee(QString::fromUtf16(c.etiqueta));
        EXPECT_TRUE(mostrada);
        EXPECT_EQ(mostrado, QString::fromUtf16(c.texto));
        // One refusal plays the configured file exactly once, which is why the list is cleared at
        // the start of each case.
        EXPECT_EQ(sonidos, QList<QByteArray>{QByteArray("RIFF-error")});
    }
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
}
