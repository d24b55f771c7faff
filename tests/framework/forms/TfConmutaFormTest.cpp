/*
 * Drives the Ctrl+Tab window switcher with real key events and checks which window ends up active.
 * The switcher runs modally inside the key click that opens it, so each test schedules its work on
 * a timer before pressing the key, and that work must close the switcher. The global fConmutaForm
 * is how the scheduled code reaches the open switcher, and it is null again once the switcher has
 * closed. The order in which the windows were activated decides the list, so the tests wait for
 * each activation before the next step.
 */
#include "framework/forms/TfConmutaForm.h"

#include "SampleForm.h"
#include "data/ManejaTeclado.h"
#include "data/TfClientDataModule.h"
#include "framework/forms/FormStatusBar.h"
#include "platform/widgets/PaintBox.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// A bare titled window. Its title is the text the switcher lists for it.
struct Form : QWidget {
    explicit Form(const QString& caption)
    {
        setWindowTitle(caption);
        resize(200, 100);
    }
};

// Waits until the window is really active, since the activation order is what the tests check. A
// failed assertion leaves only this helper, not the calling test.
void activateForm(QWidget& form)
{
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

// The switcher is a base form: its profile goes to the test's own working folder.
class TfConmutaFormTest : public FormsTest {
protected:
    // The registration is kept in a member so that it lasts for the whole test.
    void SetUp() override { registration = RegistraConmutaForm(); }

    // Presses Ctrl+Tab on the active window; while the switcher runs modally, `inside` gets it
    // (a time limit rejects it should `inside` not close it).
    void ctrlTab(const std::function<void(TfConmutaForm&)>& inside)
    {
        bool ran = false;
        // Scheduled before the key click because the click does not return while the switcher is
        // open. The timer fires inside the switcher's own event loop. If the wait fails, the
        // assertion leaves only this lambda and `ran` stays false.
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(QTest::qWaitFor([] { return fConmutaForm && fConmutaForm->isVisible(); }, 5000));
            ran = true;
            inside(*fConmutaForm);
        });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (fConmutaForm)
                fConmutaForm->reject();
        });
        guard.start(10000);
        // Returns only after the switcher has closed, so the checks below see the final state.
        QTest::keyClick(QApplication::activeWindow(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_TRUE(ran);
        // A timer still running means that the 10 seconds had not passed, so it was `inside` that
        // closed the switcher and not the guard.
        EXPECT_TRUE(guard.isActive()) << "the switcher did not close by itself";
        EXPECT_EQ(fConmutaForm, nullptr);
    }

    // The texts in row order, so comparing the list also checks the activation order.
    static QStringList items(const TfConmutaForm& switcher)
    {
        QStringList captions;
        for (int i = 0; i < switcher.lvForms->count(); ++i)
            captions.append(switcher.lvForms->item(i)->text());
        return captions;
    }

    // Tab with Ctrl held: QTest's clicks would release Ctrl as well.
    static void tab(QWidget* target)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::ControlModifier);
        QApplication::sendEvent(target, &release);
    }
    // Sends the keys to the list. Passing a pointer, as in tab(&switcher), picks the overload
    // above instead and sends them to the form itself.
    static void tab(TfConmutaForm& switcher) { tab(switcher.lvForms); }
    static void releaseCtrl(TfConmutaForm& switcher) { QTest::keyRelease(switcher.lvForms, Qt::Key_Control); }

    ManejaTeclado handler;
    core::Registration registration;
};

} // namespace

TEST_F(TfConmutaFormTest, CtrlTabAndReleaseSwitchesToThePreviouslyActiveWindow)
{
    Form envios(u"Envíos"_s);
    Form recogidas(u"Recogidas"_s);
    // Never shown, so it must not appear in the list.
    Form hidden(u"Oculta"_s);
    activateForm(envios);
    activateForm(recogidas);

    ctrlTab([&](TfConmutaForm& switcher) {
        EXPECT_EQ(switcher.windowTitle(), u"Selección ventana"_s);
        EXPECT_TRUE(switcher.isModal());
        EXPECT_EQ(items(switcher), (QStringList{u"Recogidas"_s, u"Envíos"_s})) << "most recently activated first, visible only";
        // The previous window is chosen from the start, so releasing Ctrl at once would already
        // switch to it. With two rows each further Tab wraps round: 1, 0, 1.
        EXPECT_EQ(switcher.lvForms->currentRow(), 1);
        // A further Ctrl+Tab reaches the open switcher, which only moves on.
        tab(&switcher);
        EXPECT_TRUE(switcher.isVisible());
        EXPECT_EQ(switcher.lvForms->currentRow(), 0);
        tab(switcher);
        EXPECT_EQ(switcher.lvForms->currentRow(), 1);
        EXPECT_TRUE(switcher.isVisible());
        // Row 1 is chosen again, so Envíos comes to the front and heads the next list.
        releaseCtrl(switcher);
    });
    EXPECT_TRUE(QTest::qWaitForWindowActive(&envios));

    // Holding Ctrl and pressing Tab twice comes back to the window it started from.
    ctrlTab([&](TfConmutaForm& switcher) {
        EXPECT_EQ(items(switcher), (QStringList{u"Envíos"_s, u"Recogidas"_s}));
        tab(switcher);
        EXPECT_EQ(switcher.lvForms->currentRow(), 0);
        releaseCtrl(switcher);
    });
    EXPECT_TRUE(QTest::qWaitForWindowActive(&envios));
    EXPECT_EQ(FormulariosPorActivacion().first(), &envios);
}

TEST_F(TfConmutaFormTest, EscLeavesTheActiveWindowInFront)
{
    Form envios(u"Envíos"_s);
    Form recogidas(u"Recogidas"_s);
    activateForm(envios);
    activateForm(recogidas);
    ctrlTab([&](TfConmutaForm& switcher) {
        EXPECT_EQ(switcher.lvForms->currentRow(), 1);
        // Row 1 is chosen at this moment, yet Esc must not activate it.
        QTest::keyClick(switcher.lvForms, Qt::Key_Escape);
    });
    EXPECT_TRUE(QTest::qWaitForWindowActive(&recogidas));
    EXPECT_EQ(QApplication::activeWindow(), &recogidas);
    EXPECT_EQ(FormulariosPorActivacion().first(), &recogidas);
}

TEST_F(TfConmutaFormTest, WithASingleWindowItsOnlyItemIsChosen)
{
    Form only(u"Principal"_s);
    activateForm(only);
    ctrlTab([&](TfConmutaForm& switcher) {
        EXPECT_EQ(items(switcher), QStringList{u"Principal"_s});
        EXPECT_EQ(switcher.lvForms->currentRow(), 0);
        tab(switcher);
        // With one row, moving on wraps to the same row, so the choice never becomes empty.
        EXPECT_EQ(switcher.lvForms->currentRow(), 0);
        QTest::keyRelease(switcher.lvForms, Qt::Key_Shift);
        EXPECT_TRUE(switcher.isVisible()) << "only Ctrl closes it";
        releaseCtrl(switcher);
    });
    EXPECT_TRUE(QTest::qWaitForWindowActive(&only));
}

TEST_F(TfConmutaFormTest, CtrlTabInsideAModalDialogOpensNothing)
{
    Form main(u"Principal"_s);
    activateForm(main);
    QDialog dialog(&main);
    dialog.setWindowTitle(u"Modal"_s);
    bool inside = false;
    bool opened = false;
    // Scheduled before exec(), which blocks until the dialog is rejected. The early return rejects
    // it too, so a dialog that never becomes active cannot hang the test.
    QTimer::singleShot(0, [&] {
        if (!QTest::qWaitForWindowActive(&dialog))
            return dialog.reject();
        // Should the switcher open anyway, releasing Ctrl closes it.
        QTimer::singleShot(0, [&opened] {
            opened = fConmutaForm != nullptr;
            if (fConmutaForm)
                QTest::keyRelease(fConmutaForm->lvForms, Qt::Key_Control);
        });
        QTest::keyClick(&dialog, Qt::Key_Tab, Qt::ControlModifier);
        // Shows that the key was really sent, so that `opened` staying false cannot come from a
        // dialog that was never active.
        inside = true;
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(inside);
    EXPECT_FALSE(opened);
}

TEST_F(TfConmutaFormTest, ItLooksAsDesigned)
{
    // Built directly, without a key press: creating it is enough to set fConmutaForm.
    const std::unique_ptr<TfConmutaForm> form(TfFormBase::Nuevo<TfConmutaForm>());
    TfConmutaForm& switcher = *form;
    EXPECT_EQ(fConmutaForm, &switcher);
    switcher.show();
    EXPECT_FALSE(switcher.sbBase()->isVisible());
    EXPECT_TRUE(switcher.pbxTitulo->isVisible());
    EXPECT_TRUE(QFileInfo::exists(switcher.FicheroDefecto()));
    EXPECT_EQ(switcher.size(), QSize(329, 318));
    EXPECT_TRUE(switcher.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(switcher.pbxTitulo->height(), 25);
    // The list leaves a border of 5 pixels of lbFondo on each side, so it is 10 pixels narrower
    // and lower.
    EXPECT_EQ(switcher.lvForms->geometry(), switcher.lbFondo->geometry().adjusted(5, 5, -5, -5));
    EXPECT_EQ(switcher.lvForms->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(switcher.lvForms->font().pixelSize(), 13);
    // No window has been chosen, so there is none to return.
    EXPECT_EQ(switcher.FormularioElegido(), nullptr);
}

using TfConmutaFormModuleTest = FormsTest;

TEST_F(TfConmutaFormModuleTest, RegisteredWithTheDataModuleCtrlTabOpensIt)
{
    // This test uses the plain FormsTest, which brings no ManejaTeclado of its own here, so the
    // data module has to supply the key handling.
    TfClientDataModule module;
    const core::Registration registration = RegistraConmutaForm();
    Form only(u"Principal"_s);
    activateForm(only);
    bool opened = false;
    QTimer::singleShot(0, [&] {
        opened = QTest::qWaitFor([] { return fConmutaForm && fConmutaForm->isVisible(); }, 5000);
        // Releasing Ctrl ends the modal switcher. Without it the key click below would not return.
        if (fConmutaForm)
            QTest::keyRelease(fConmutaForm->lvForms, Qt::Key_Control);
    });
    QTest::keyClick(&only, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(opened);
    EXPECT_EQ(fConmutaForm, nullptr);
}
