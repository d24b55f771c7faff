#include "shipments/form/PaginaPOD.h"

#include "data/TableOperations.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appGlobales.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/TimeEdit.h"
#include "shipments/form/TfEnvios.h"
#include "tests/shipments/EnviosRegistrados.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ReportsSupport.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// The demo server, the shipment form open at the demo shipment on its proof-of-delivery tab.
struct PaginaPODFixture {
    PaginaPODFixture()
    {
        AbreEnvio(u"000001"_s, u"000001"_s, u"0000001003"_s, TModoApertura::moaEnvio, u"tsEnvio"_s);
        form().pcGeneral->setCurrentWidget(form().Pestana(u"tsPOD"_s));
    }
    TfEnvios& form() const { return *EnviosRegistrados::formulario(); }
    bool pulsa(const char* boton) const
    {
        QAction* b = form().Boton(QString::fromLatin1(boton));
        b->setVisible(true);
        b->setEnabled(true);
        return form().Comandos().pulsa(QString::fromLatin1(boton));
    }
    int llamadas(const QString& metodo) const
    {
        int n = 0;
        for (const auto& e : o.server->callLog())
            n += e.method == metodo;
        return n;
    }

    testsupport::SesionActivaGuard sesion;
    reportstest::ReportsOnDemoServer o;
    EnviosRegistrados registrados{o.m->client};
};

} // namespace

TEST(PaginaPOD, EditarWithoutTheRightChangesNothingAndCancelarLeavesTheRowAsItWas)
{
    PaginaPODFixture f;
    MessageBoxRecorder cajas;
    MemTable& pod = fcdmMantenimientos->tbEnvPOD;
    if (!pod.isActive())
        f.form().POD().CargaPODEnvio();
    const int filas = pod.recordCount();
    SesionActiva.TipoUsuario = u"1"_s;
    SesionActiva.CodAgencia = u"999999"_s;
    ASSERT_TRUE(f.pulsa("tbtnEditarPOD"));
    EXPECT_EQ(pod.recordCount(), filas);
    EXPECT_EQ(pod.state(), MemTable::State::Browse);
    ASSERT_EQ(cajas.texts().size(), 1);
    EXPECT_TRUE(cajas.texts().first().startsWith(u"El usuario no tiene permisos para"_s)) << cajas.texts().first().toStdString();

    SesionActiva.TipoUsuario = u"3"_s;
    ASSERT_TRUE(f.pulsa("tbtnEditarPOD"));
    EXPECT_NE(pod.state(), MemTable::State::Browse);
    EXPECT_TRUE(f.form().Boton(u"tbtnGrabarPOD"_s)->isEnabled());
    ASSERT_TRUE(f.pulsa("tbtnCancelarPOD"));
    EXPECT_EQ(pod.state(), MemTable::State::Browse);
    EXPECT_EQ(pod.recordCount(), filas);
    EXPECT_FALSE(f.form().Boton(u"tbtnGrabarPOD"_s)->isEnabled());
}

TEST(PaginaPOD, TheDigitisedProofCommandsNeedTheDestinationAgencyOrTheProfile)
{
    PaginaPODFixture f;
    MessageBoxRecorder cajas(QMessageBox::Yes);
    SesionActiva.CodAgencia = u"999999"_s;
    const int antes = f.llamadas(u"BorraImgComprobante"_s);
    ASSERT_TRUE(f.pulsa("tbtnBorrarPOD"));
    ASSERT_TRUE(f.pulsa("tbtnAgregaPOD"));
    EXPECT_TRUE(cajas.texts().isEmpty()) << "another agency without the profile's right: no question, no message";
    EXPECT_EQ(f.llamadas(u"BorraImgComprobante"_s), antes);
    EXPECT_EQ(f.llamadas(u"ConsPODEnvio"_s), 0);
}

TEST(PaginaPOD, BorrarComprobanteShowsTheServersAnswerToItsOwnCheckOfTheRight)
{
    PaginaPODFixture f;
    MessageBoxRecorder cajas(QMessageBox::Yes);
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    SesionActiva.CodAgencia = envios.value(u"V_COD_AGE_DES"_s).toString();
    ASSERT_TRUE(f.pulsa("tbtnBorrarPOD"));
    ASSERT_EQ(cajas.texts().size(), 2) << cajas.texts().join(u'|').toStdString();
    EXPECT_EQ(cajas.texts().at(0), u"¿Desea borrar el comprobante digitalizado?"_s);
    EXPECT_EQ(cajas.boxes().value(0).title, u"Confirmación"_s);
    EXPECT_EQ(cajas.boxes().value(1).title, u"Información"_s);
    // Only the client took itself for the destination agency: the server's own check refuses.
    EXPECT_EQ(cajas.texts().at(1), u"El usuario no tiene permiso para borrar el comprobante digitalizado"_s);
    EXPECT_EQ(f.llamadas(u"BorraImgComprobante"_s), 1);

    // Answered No: nothing is sent.
    cajas.queue(QMessageBox::No);
    const int antes = f.llamadas(u"BorraImgComprobante"_s);
    ASSERT_TRUE(f.pulsa("tbtnBorrarPOD"));
    EXPECT_EQ(f.llamadas(u"BorraImgComprobante"_s), antes);
}

TEST(PaginaPOD, TheDeliveryMapNeedsARealPosition)
{
    PaginaPODFixture f;
    MemTable& pod = fcdmMantenimientos->tbEnvPOD;
    f.form().POD().CargaPODEnvio();
    if (pod.isEmpty())
        pod.append();
    else
        pod.edit();
    QAction* mapa = f.form().Boton(u"tbtnMapPOD"_s);
    for (const auto& [lat, lon, habilitado] : {std::tuple{"40.41", "-3.70", true}, std::tuple{"0", "-3.70", false},
                                               std::tuple{"40.41", "null", false}, std::tuple{"", "-3.70", false}}) {
        pod.setValue(u"V_LATITUD"_s, QString::fromLatin1(lat));
        pod.setValue(u"V_LONGITUD"_s, QString::fromLatin1(lon));
        f.form().POD().HabilitaMapaPOD();
        EXPECT_EQ(mapa->isEnabled(), habilitado) << lat << " " << lon;
    }
    pod.cancel();
}

TEST(PaginaPOD, EnterInTheDeliveryTimeMovesOnOrWithQuickSavingMarksGrabar)
{
    PaginaPODFixture f;
    TfEnvios& form = f.form();
    MemTable& pod = fcdmMantenimientos->tbEnvPOD;
    if (!pod.isActive())
        form.POD().CargaPODEnvio();
    // Recorded by a user, not a courier: its delivery time may change.
    EscribeSinRegistrar(pod, {u"V_COD_REP_ALTA"_s}, {core::Variant(QString())});
    SesionActiva.TipoUsuario = u"3"_s;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(f.pulsa("tbtnEditarPOD"));
    auto* hora = form.findChild<widgets::TimeEdit*>(u"tedbHoraEntrPOD"_s);
    ASSERT_NE(hora, nullptr);
    EXPECT_EQ(hora->time(), QTime(10, 45)) << "the time of the delivery date";
    QAction* grabar = form.Boton(u"tbtnGrabarPOD"_s);
    for (const bool rapida : {false, true}) {
        SCOPED_TRACE(rapida);
        form.POD().GrabacionRapidaPOD().setChecked(rapida);
        grabar->setProperty("marcado", false);
        ASSERT_TRUE(hora->isEnabled() && hora->isVisible());
        hora->setFocus();
        ASSERT_TRUE(hora->hasFocus());
        const auto* texto = hora->findChild<QLineEdit*>();
        ASSERT_NE(texto, nullptr);
        EXPECT_EQ(texto->cursorPosition(), 0);
        EXPECT_FALSE(texto->hasSelectedText());
        QTest::keyClick(hora, Qt::Key_Return);
        EXPECT_FALSE(hora->hasFocus());
        EXPECT_EQ(grabar->property("marcado").toBool(), rapida);
        EXPECT_EQ(form.findChild<QToolBar*>(u"tbarPOD"_s)->hasFocus(), rapida);
    }
    // Another key is the edit's own.
    hora->setFocus();
    QTest::keyClick(hora, Qt::Key_Up);
    EXPECT_TRUE(hora->hasFocus());
    EXPECT_EQ(hora->time(), QTime(11, 45));

    // Enter on the marked "Grabar" saves the proof with its new time.
    QTest::keyClick(hora, Qt::Key_Return);
    QTest::keyClick(form.findChild<QToolBar*>(u"tbarPOD"_s), Qt::Key_Return);
    EXPECT_EQ(f.llamadas(u"ExecuteCommandEx"_s), 1);
    EXPECT_EQ(pod.value(u"D_FEC_HORA_ENTR"_s).toDateTime().time(), QTime(11, 45));
}

