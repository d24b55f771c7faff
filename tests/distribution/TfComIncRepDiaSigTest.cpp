#include "distribution/TfComIncRepDiaSig.h"

#include "framework/base/appGlobales.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

TEST(TfComIncRepDiaSigTest, LosPuntosDeLecturaSoloAdministradorSegunElTipoDeUsuario)
{
    testsupport::SesionActivaGuard sesion;
    SesionActiva.CodAgencia = u"00'001"_s;
    const QString comun = u"V_COD_AGE = '00''001' and B_ACTIVO = True and (V_COD_CLI is null or V_COD_CLI = '')"_s;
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
    QTest::keyClicks(w->meEnvio, u"00000100000010030010"_s);
    QTest::keyClick(w->meEnvio, Qt::Key_Return);
    ASSERT_EQ(cajas.texts(), QStringList{u"El número de dígitos es incorrecto. Debe indicar 24 dígitos."_s});
    EXPECT_EQ(cajas.boxes().front().title, u"Error"_s);
    EXPECT_TRUE(w->meEnvio->text().isEmpty());
}
