// The reconnection dialog from a connection that drops: it waits with the locators listed,
// resets the channel on each tick and closes with OK once a locator answers, and the call is sent
// again.

#include "session/TfReconexion.h"

#include "base/AppCom.h"
#include "base/gorbvisual.h"
#include "session/TfLoginSimple.h"
#include "tests/session/ServerSession.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QTimer>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace sessiontest;

namespace {

// Gives the texts of columns 1 to 3 of a row. A row that does not exist gives an empty list, so a
// comparison with the expected texts fails instead of reading a null item.
QStringList row(const QTreeWidget& list, int i)
{
    const QTreeWidgetItem* item = list.topLevelItem(i);
    return item ? QStringList{item->text(1), item->text(2), item->text(3)} : QStringList();
}

} // namespace

TEST(TfReconexion, WaitsForAServerAndTheFailedCallIsSentAgain)
{
    ServerSession s;
    // Probing is on beforehand so the test can see the dialog switch it off and the end of the
    // call switch it back on. At 3600000 ms, one hour, no periodic probe falls due during the
    // test.
    s.module.canalHTTP->setProbeServers(true);
    s.module.canalHTTP->setProbeFrequencyMs(3600000);
    s.server.control(u"down on"_s);
    MessageBoxRecorder boxes(QMessageBox::No);
    int ticks = 0;
    // Registered before the call that fails, since the dialog opens and closes inside
    // s.agePropia() and the steps here run meanwhile.
    whenShown<TfReconexion>([&](TfReconexion& form) {
        EXPECT_EQ(form.windowTitle(), u"Sin conexión"_s);
        EXPECT_TRUE(DialogoSesionAbierto()) << "the alerts hold back";
        EXPECT_FALSE(s.module.canalHTTP->probeServers()) << "no probing of its own while the dialog waits";
        EXPECT_TRUE(form.tiReconecta->isActive());
        EXPECT_EQ(form.tiReconecta->interval(), 10000);
        EXPECT_EQ(form.lvServers->topLevelItemCount(), 1);
        EXPECT_EQ(row(*form.lvServers, 0), (QStringList{u"HTTP"_s, s.server.binUrl(), u"No Activo"_s}));
        // No empty cell beside the state image for the focus to frame like an edit.
        EXPECT_LE(form.lvServers->columnWidth(0), form.lvServers->style()->pixelMetric(QStyle::PM_SmallIconSize) + 16);
        EXPECT_TRUE(form.lvServers->allColumnsShowFocus());

        // The tick is called directly, so the test does not wait the 10000 ms of the interval.
        // With the server still down the row keeps its state and the timer goes on.
        form.tiReconectaTimer();
        ++ticks;
        EXPECT_EQ(row(*form.lvServers, 0).value(2), u"No Activo"_s);
        EXPECT_TRUE(form.tiReconecta->isActive());
        form.accept(); // F12 closes nothing
        form.bCerrarAplicacion->click();
        EXPECT_TRUE(form.isVisible()) << "answered No";
        EXPECT_TRUE(form.tiReconecta->isActive());

        s.server.control(u"down off"_s);
        form.tiReconectaTimer();
        ++ticks;
        EXPECT_EQ(row(*form.lvServers, 0).value(2), u"Activo"_s);
    });
    // Emptied before the call so that the log holds what arrives from it alone: the one request
    // sent again.
    s.server.clearCallLog();
    EXPECT_TRUE(s.agePropia());
    // Two ticks prove that the steps above ran to their end; without the dialog the count would
    // stay at 0.
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(boxes.texts(), QStringList{u"¿Está seguro de que desea cerrar la aplicación?"_s});
    EXPECT_EQ(s.methods(), QStringList{u"ExecuteCommandEx"_s}) << "requests to a server that is down never arrive";
    EXPECT_TRUE(s.module.canalHTTP->probeServers()) << "probing as it was";
    EXPECT_EQ(fReconexion, nullptr);
    EXPECT_FALSE(DialogoSesionAbierto());
    EXPECT_TRUE(s.exitCodes.isEmpty());
    s.module.canalHTTP->setProbeServers(false);
}

TEST(TfReconexion, ClosingTheApplicationEndsTheProcess)
{
    ServerSession s;
    s.server.control(u"down on"_s);
    MessageBoxRecorder boxes(QMessageBox::Yes);
    whenShown<TfReconexion>([](TfReconexion& form) { form.close(); });
    // With the application closing there is no retry, so the failed call ends in the exception.
    // The exit code is recorded in s.exitCodes, which lets the test go on to check it.
    EXPECT_THROW(s.agePropia(), EgoNoHayConexion);
    EXPECT_EQ(s.exitCodes, QList<int>{0});
}

// Minimising either dialog minimises the whole application.
TEST(TfReconexion, MinimisingADialogMinimisesTheApplication)
{
    ServerSession s;
    QWidget principal;
    principal.show();
    setMainForm(&principal);
    const std::unique_ptr<TfReconexion> reconexion(TfFormBase::Nuevo<TfReconexion>());
    const std::unique_ptr<TfLoginSimple> login(TfFormBase::Nuevo<TfLoginSimple>());
    // The casts give both pointers one type, which the braced list needs to be iterated.
    for (QDialog* dialog : {static_cast<QDialog*>(reconexion.get()), static_cast<QDialog*>(login.get())}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        // Restored on each round, or the second dialog would find the window already minimised by
        // the first and prove nothing.
        principal.showNormal();
        dialog->show();
        dialog->showMinimized();
        EXPECT_TRUE(principal.isMinimized());
        dialog->hide();
    }
    // principal lives on this test's stack, so the pointer to it is withdrawn before it is
    // destroyed.
    setMainForm(nullptr);
}
