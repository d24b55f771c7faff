/*
 * Checks the table of help texts and the pop-up that shows them. A click on an icon carries its
 * number to the table, and the entry's title and text go to one shared window, which a null from
 * existente() reports as gone. Closing has two stages: the first request starts a fade-out and a
 * second ends it at once. Because the window outlives the form that opened it, a test has to see
 * it destroyed before it ends, or the next one would start with it.
 */
#include "framework/forms/TfInfoWin.h"

#include "SampleForm.h"
#include "framework/forms/AyudasIconos.h"

#include <QtGui/QCursor>
#include <QtGui/QScreen>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

using TfInfoWinTest = FormsTest;

// The first close() starts the fade and the second cuts it short. The QPointer turns null when the
// window is destroyed, which the wait allows five seconds for while events run. Does nothing if
// there is no pop-up.
void closeInfoWin()
{
    if (TfInfoWin* w = TfInfoWin::existente()) {
        QPointer<TfInfoWin> gone(w);
        w->close();
        w->close();
        QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), 5000);
    }
}

} // namespace

TEST(AyudasIconosTest, TheTableHoldsTheTwentyFourHelpTexts)
{
    ASSERT_EQ(AyudasIconos().size(), 24);
    // Numbers run without gaps in table order: index 0 is 101 and index 23 is 124.
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(AyudasIconos()[i].numero, 101 + i);
    // Entries 101 and 115 share a title but not a text, so a title does not identify an entry.
    EXPECT_EQ(AyudasIconos()[0].titulo.spanish(), AyudasIconos()[14].titulo.spanish());
    EXPECT_NE(AyudasIconos()[0].texto.spanish(), AyudasIconos()[14].texto.spanish());
    EXPECT_TRUE(BuscaAyudaIcono(104)->texto.spanish().contains(QStringLiteral("no se  rellene")));
    EXPECT_EQ(BuscaAyudaIcono(124)->texto.spanish(), QStringLiteral("Use % como comodín de texto, _ como comodín de carácter."));
    // One past the last number: a failed search gives a null pointer, which callers must test for.
    EXPECT_EQ(BuscaAyudaIcono(125), nullptr);
}

TEST_F(TfInfoWinTest, HelpIconsOpenThePopUpWithTheirText)
{
    auto form = std::unique_ptr<TfMuestra>(TfFormBase::Nuevo<TfMuestra>());
    form->show();
    QTest::mouseClick(form->imSinAyuda, Qt::LeftButton);
    // A number without help creates the window but shows nothing.
    ASSERT_TRUE(TfInfoWin::existente());
    EXPECT_FALSE(TfInfoWin::existente()->isVisible());

    QTest::mouseClick(form->imAyuda, Qt::LeftButton);
    TfInfoWin* info = TfInfoWin::existente();
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->Titulo(), QStringLiteral("Información para generar passwords"));
    EXPECT_TRUE(info->Mensaje().startsWith(QStringLiteral("Un password, para que sea correcto")));
    EXPECT_EQ(info->width(), 300);

    // Another icon while it fades out: the same pop-up takes the new help and fades in again.
    info->close();
    ASSERT_TRUE(info->cerrando());
    // The icon's number is read from this property at the click, so changing it is enough to ask
    // for entry 124.
    form->imAyuda->setProperty("Tag", 124);
    QTest::mouseClick(form->imAyuda, Qt::LeftButton);
    EXPECT_EQ(TfInfoWin::existente(), info);
    EXPECT_FALSE(info->cerrando());
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->Titulo(), QStringLiteral("Ayuda de filtrado"));
    EXPECT_EQ(info->findChild<QLabel*>(QStringLiteral("lbInfo"))->text(), info->Mensaje());
    closeInfoWin();
}

TEST_F(TfInfoWinTest, LosingTheFocusFadesThePopUpOut)
{
    QWidget other;
    other.show();
    TfInfoWin* info = TfInfoWin::instancia();
    // The window deletes itself after the fade, so the raw pointer may dangle; the guard can still
    // be asked.
    QPointer<TfInfoWin> guard(info);
    info->setMensaje(QStringLiteral("Texto"));
    info->show();
    info->activateWindow();
    // The pop-up must really hold the focus first, otherwise there is none to lose.
    ASSERT_TRUE(QTest::qWaitForWindowActive(info));
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_TRUE(guard && guard->cerrando());
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 5000);
}

TEST_F(TfInfoWinTest, ThePopUpFadesInAndOutAndFitsOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Five pixels from the bottom right corner, a window opened at the cursor would run off the
    // screen on both sides.
    QCursor::setPos(screen.right() - 5, screen.bottom() - 5);
    TfInfoWin* info = TfInfoWin::instancia();
    QPointer<TfInfoWin> guard(info);
    // With the timer stopped, the test advances the fade itself through tmFadeTimer().
    info->tmFade().stop();
    info->setTitulo(QStringLiteral("Título"));
    info->setMensaje(QStringLiteral("Texto de ayuda"));
    info->show();
    EXPECT_LE(info->geometry().right(), screen.right());
    EXPECT_LE(info->geometry().bottom(), screen.bottom());
    EXPECT_EQ(info->height(), info->findChild<QLabel*>(QStringLiteral("lbInfo"))->height() + 25 + 20);

    EXPECT_EQ(info->opacidad(), 0);
    QList<int> steps;
    // Opacity grows by 20 a call: 20 after the first, 240 after the twelfth (index 11), then 255
    // because 260 is capped. The limit of 20 rounds ends the loop if the fade stops growing.
    for (int i = 0; i < 20 && info->opacidad() < 255; ++i) {
        info->tmFadeTimer();
        steps.append(info->opacidad());
    }
    EXPECT_EQ(steps.first(), 20);
    EXPECT_EQ(steps.at(11), 240);
    EXPECT_EQ(steps.last(), 255);
    info->tmFadeTimer();
    EXPECT_FALSE(info->tmFade().isActive());

    // Esc asks it to close: it fades out first, then goes.
    QTest::keyClick(info, Qt::Key_Escape);
    EXPECT_TRUE(info->cerrando());
    EXPECT_TRUE(info->isVisible());
    // Stopped again so that exactly one step is measured: 255 - 20 = 235.
    info->tmFade().stop();
    info->tmFadeTimer();
    EXPECT_EQ(info->opacidad(), 235);
    // A second request during the fade-out closes it at once.
    info->close();
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 5000);
    EXPECT_EQ(TfInfoWin::existente(), nullptr);
}
