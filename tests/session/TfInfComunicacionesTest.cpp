/*
 * Checks the window that displays the state of an HttpChannel. The labels and the server list are
 * a snapshot taken by Refrescar(), so a change in the channel shows only after another call. The
 * global fInfComunicaciones points to the window while it exists and returns to null when it is
 * destroyed, which is how the second test reaches a window it did not create.
 */
#include "session/TfInfComunicaciones.h"

#include "platform/remoting/HttpChannel.h"

#include <gtest/gtest.h>

#include "framework/forms/FormStatusBar.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTreeWidget>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using remoting::HttpChannel;

namespace {

TEST(TfInfComunicacionesTest, ShowsTheChannelOptionsAndLocators)
{
    HttpChannel canal;
    canal.setDispatchOptions(HttpChannel::DispatchOption::FaultTolerant);
    canal.setProbeServers(true);
    canal.setProbeFrequencyMs(60000);
    remoting::ServerLocator activo;
    activo.host = u"https://uno.example.net/bin"_s;
    remoting::ServerLocator caido;
    caido.host = u"https://dos.example.net/bin"_s;
    // A disabled locator must still be listed, marked "No Activo", instead of being left out.
    caido.enabled = false;
    canal.setServerLocators({activo, caido});
    std::unique_ptr<TfInfComunicaciones> ventana(TfFormBase::Nuevo<TfInfComunicaciones>(&canal));
    EXPECT_EQ(fInfComunicaciones, ventana.get());
    ventana->Refrescar();
    EXPECT_EQ(ventana->lbBalanceo->text(), u"No"_s);
    EXPECT_EQ(ventana->lbTolera->text(), u"Sí"_s);
    EXPECT_EQ(ventana->lbAutocomp->text(), u"Sí"_s);
    EXPECT_EQ(ventana->lbFrecuencia->text(), u"60"_s);
    EXPECT_EQ(ventana->lbCanalActivo->text(), u"HTTP"_s);
    ASSERT_EQ(ventana->lvServers->topLevelItemCount(), 2);
    EXPECT_EQ(ventana->lvServers->topLevelItem(0)->text(1), u"HTTP"_s);
    EXPECT_EQ(ventana->lvServers->topLevelItem(0)->text(2), activo.host);
    EXPECT_EQ(ventana->lvServers->topLevelItem(0)->text(3), QString());
    EXPECT_EQ(ventana->lvServers->topLevelItem(0)->text(4), u"Activo"_s);
    EXPECT_EQ(ventana->lvServers->topLevelItem(1)->text(4), u"No Activo"_s);

    // The channel works in milliseconds and the label in whole seconds: 60000 gave "60", and 1400
    // gives "1" with no decimals.
    canal.setProbeFrequencyMs(1400);
    canal.setEncryptionApplied(true);
    canal.setServerLocators({});
    canal.setDispatchOptions(HttpChannel::DispatchOption::LoadBalanced);
    ventana->Refrescar();
    EXPECT_EQ(ventana->lbFrecuencia->text(), u"1"_s);
    EXPECT_EQ(ventana->lbCanalActivo->text(), u"HTTP ENCRYPT"_s);
    EXPECT_EQ(ventana->lbBalanceo->text(), u"Sí"_s);
    // Refreshing has to empty the list first, or the two earlier servers would remain.
    EXPECT_EQ(ventana->lvServers->topLevelItemCount(), 0);
    ventana.reset();
    EXPECT_EQ(fInfComunicaciones, nullptr);
}

TEST(TfInfComunicacionesTest, APressOnTheProgressBarShowsItModallyAndFreesIt)
{
    HttpChannel canal;
    canal.setProbeFrequencyMs(60000);
    QWidget ventana;
    auto* barra = new QWidget(&ventana);
    int pedidos = 0;
    // The channel is requested through a callback, and one press must ask for it exactly once.
    TfInfComunicaciones::AbreAlPulsar(barra, [&] {
        ++pedidos;
        return &canal;
    });
    QString vista;
    bool modal = false;
    // Queued before the press because the press does not return while the modal window is open.
    // The timer fires inside that window's event loop, notes what it shows and closes it; without
    // the close the test would hang.
    QTimer::singleShot(0, [&] {
        if (fInfComunicaciones) {
            vista = fInfComunicaciones->lbFrecuencia->text();
            modal = fInfComunicaciones->isModal() && !fInfComunicaciones->sbBase()->isVisible();
            fInfComunicaciones->close();
        }
    });
    QTest::mousePress(barra, Qt::LeftButton);
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(vista, u"60"_s);
    EXPECT_TRUE(modal);
    EXPECT_EQ(fInfComunicaciones, nullptr);
}

} // namespace
