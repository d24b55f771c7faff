/*
 * Checks the life of the small notices that pile up at the bottom right of the screen: finding a
 * slot, growing, closing and reacting to a click. Tests open a notice either through MuestraAviso,
 * with its standard timing, or through the fixture's shown, which runs the same steps with a
 * chosen interval. The notices on screen are shared state, since they decide which slots and texts
 * are still free, so the fixture removes them after each test. Because a closed notice is deleted
 * later by the event loop, the tests watch it through a QPointer.
 */
#include "framework/forms/TfgorbAviso.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

class TfgorbAvisoTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The list is a copy, so deleting a form does not disturb the loop. A notice left behind
        // would hold its slot and its text into the next test.
        const QWidgetList forms = QApplication::topLevelWidgets();
        for (QWidget* form : forms) {
            if (qobject_cast<TfgorbAviso*>(form))
                delete form;
        }
    }

    static QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    static bool grown(TfgorbAviso* aviso)
    {
        // Gives false if the notice is still growing after five seconds.
        return QTest::qWaitFor([aviso] { return !aviso->Creciendo(); }, 5000);
    }

    // Waits until the notice has closed and freed itself.
    static bool freed(QPointer<TfgorbAviso>& aviso, int timeoutMs = 5000)
    {
        // A deferred delete runs only when its event is delivered, so each poll delivers those
        // events and then looks at the QPointer, which turns null once the notice is destroyed.
        return QTest::qWaitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return aviso.isNull();
        }, timeoutMs);
    }

    // The caller's sequence, with a short automatic close.
    static TfgorbAviso* shown(const QString& text, int closeAfterMs, QAction* action = nullptr, bool keep = false)
    {
        auto* aviso = new TfgorbAviso;
        aviso->Imagen = 2;
        aviso->Texto = text;
        aviso->Accion = action;
        aviso->MantieneAviso = keep;
        // The interval has to be in place before Muestra, and a slot has to be found before the
        // notice is shown.
        aviso->Timer1->setInterval(closeAfterMs);
        // Without a slot the notice was never shown and nothing else would free it, so it is
        // deleted here and the caller gets null.
        if (!aviso->BuscaPosicionAviso()) {
            delete aviso;
            return nullptr;
        }
        aviso->Muestra();
        return aviso;
    }
};

} // namespace

TEST_F(TfgorbAvisoTest, NoticesStackUpFromTheBottomAndReuseAFreedSlot)
{
    QList<QPointer<TfgorbAviso>> avisos;
    for (const QString& text : {u"Uno"_s, u"Dos"_s, u"Tres"_s})
        avisos.append(MuestraAviso(0, text));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(avisos[i]);
        EXPECT_EQ(avisos[i]->Posicion, i + 1);
        ASSERT_TRUE(grown(avisos[i]));
        // Slots count upwards from the bottom edge: the notice at i = 0 starts one Alto above it
        // and the one at i = 2 starts three above. The size is final only after growing, hence the
        // wait before this check.
        EXPECT_EQ(avisos[i]->geometry(), QRect(area().x() + area().width() - TfgorbAviso::Ancho,
                                                area().y() + area().height() - (i + 1) * TfgorbAviso::Alto,
                                                TfgorbAviso::Ancho, TfgorbAviso::Alto));
        EXPECT_TRUE(avisos[i]->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_TRUE(avisos[i]->testAttribute(Qt::WA_ShowWithoutActivating));
        EXPECT_TRUE(avisos[i]->Timer1->isActive());
        EXPECT_EQ(avisos[i]->Timer1->interval(), 10000);
    }
    EXPECT_EQ(avisos[2]->lbMensaje->text(), u"Tres"_s);
    EXPECT_FALSE(avisos[0]->imInformacion->pixmap().isNull());

    // Slots 2 and 3 are still taken when the first notice goes, so the next one must get slot 1
    // and not slot 4.
    avisos[0]->btnCerrar->click();
    ASSERT_TRUE(freed(avisos[0]));
    TfgorbAviso* next = MuestraAviso(1, u"Cuatro"_s);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Posicion, 1);
}

TEST_F(TfgorbAvisoTest, ATextAlreadyOnScreenIsRefusedAndTheSlotsRunOut)
{
    ASSERT_NE(MuestraAviso(0, u"Tiene mensajes sin leer"_s), nullptr);
    EXPECT_EQ(MuestraAviso(1, u"Tiene mensajes sin leer"_s), nullptr);
    TfgorbAviso* otherCase = MuestraAviso(1, u"tiene mensajes sin leer"_s);
    ASSERT_NE(otherCase, nullptr) << "the comparison keeps letter case";
    EXPECT_EQ(otherCase->Posicion, 2);

    // Whole notices only: an area 3.5 notices high has 3 slots. Two are taken already, so the loop
    // starts at 3 and fills the rest, each with a different text so that none is refused as a
    // duplicate.
    const int slots = area().height() / TfgorbAviso::Alto;
    for (int i = 3; i <= slots; ++i)
        ASSERT_NE(MuestraAviso(0, QString::number(i)), nullptr) << i;
    EXPECT_EQ(MuestraAviso(0, u"Sin sitio"_s), nullptr);
    const QWidgetList forms = QApplication::topLevelWidgets();
    // The count equals the slots, so neither the duplicate nor the notice without room left a form
    // behind.
    EXPECT_EQ(std::count_if(forms.begin(), forms.end(), [](QWidget* w) { return qobject_cast<TfgorbAviso*>(w) != nullptr; }), slots)
        << "a refused notice is not kept";
}

TEST_F(TfgorbAvisoTest, ItClosesByItselfUnlessToldToStay)
{
    QPointer<TfgorbAviso> passing = shown(u"Pasa"_s, 50);
    ASSERT_TRUE(passing);
    EXPECT_TRUE(freed(passing));

    QPointer<TfgorbAviso> staying = shown(u"Se queda"_s, 50, nullptr, true);
    ASSERT_TRUE(grown(staying));
    // A notice told to stay has no running timer once grown, so only its button ends it here.
    EXPECT_FALSE(staying->Timer1->isActive());
    QTest::qWait(0);
    EXPECT_TRUE(staying && staying->isVisible());
    staying->btnCerrar->click();
    EXPECT_TRUE(freed(staying));
}

TEST_F(TfgorbAvisoTest, WhileItGrowsACloseOnlyHidesIt)
{
    QPointer<TfgorbAviso> aviso = shown(u"Creciendo"_s, 100000);
    // This has to be checked straight after showing, before the event loop gets a chance to finish
    // the growth.
    ASSERT_TRUE(aviso->Creciendo());
    EXPECT_FALSE(aviso->btnCerrar->isEnabled());
    EXPECT_LT(aviso->height(), TfgorbAviso::Alto);
    aviso->close();
    // Any delete already requested would run now, so the notice surviving this shows that the
    // close only hid it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(aviso);
    EXPECT_FALSE(aviso->isVisible());
    EXPECT_TRUE(freed(aviso)) << "once grown it goes, since nothing can close it any more";
}

TEST_F(TfgorbAvisoTest, APlainMessageIsPlainTextAndAClickDoesNothing)
{
    QPointer<TfgorbAviso> aviso = shown(u"Sin acción"_s, 100000);
    ASSERT_TRUE(grown(aviso));
    EXPECT_FALSE(aviso->lbMensaje->font().underline());
    EXPECT_EQ(aviso->lbMensaje->palette().color(QPalette::WindowText), aviso->palette().color(QPalette::WindowText));
    EXPECT_EQ(aviso->lbMensaje->cursor().shape(), Qt::ArrowCursor);
    // The click must neither close the notice nor stop its timer, so it would still close by
    // itself later.
    QTest::mouseClick(aviso->lbMensaje, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(aviso);
    EXPECT_TRUE(aviso->isVisible());
    EXPECT_TRUE(aviso->Timer1->isActive());
}

TEST_F(TfgorbAvisoTest, AClickRunsTheActionOnceAndClosesAndAFailingActionKeepsItOpen)
{
    QAction action;
    int runs = 0;
    QObject::connect(&action, &QAction::triggered, [&runs] { ++runs; });
    QPointer<TfgorbAviso> aviso = shown(u"Mensajes pendientes"_s, 100000, &action);
    ASSERT_TRUE(grown(aviso));
    EXPECT_TRUE(aviso->lbMensaje->font().underline());
    EXPECT_FALSE(aviso->lbMensaje->font().bold());
    EXPECT_EQ(aviso->lbMensaje->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(aviso->lbMensaje->cursor().shape(), Qt::PointingHandCursor);
    QEvent enter(QEvent::Enter);
    // sendEvent delivers at once, so the change of font can be read on the next line without
    // waiting. Bold comes and goes with the pointer while the underline stays.
    QCoreApplication::sendEvent(aviso->lbMensaje, &enter);
    EXPECT_TRUE(aviso->lbMensaje->font().bold());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(aviso->lbMensaje, &leave);
    EXPECT_FALSE(aviso->lbMensaje->font().bold());
    EXPECT_TRUE(aviso->lbMensaje->font().underline());

    QTest::mouseClick(aviso->lbMensaje, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    // The interval is 100 seconds and the wait at most five, so it is the click that closed the
    // notice and not the timer.
    EXPECT_TRUE(freed(aviso));

    QAction failing;
    // The handler throws while the click is being handled. The notice must stay visible, and
    // pending deletes are delivered before the check so that a late close would show.
    QObject::connect(&failing, &QAction::triggered, [] { throw std::runtime_error("falla"); });
    QPointer<TfgorbAviso> stays = shown(u"Falla"_s, 100000, &failing);
    ASSERT_TRUE(grown(stays));
    QTest::mouseClick(stays->lbMensaje, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(stays);
    EXPECT_TRUE(stays->isVisible());
    EXPECT_FALSE(stays->Timer1->isActive()) << "the timer was stopped before the action ran";
    EXPECT_TRUE(QApplication::topLevelWidgets().size() > 0);
}

TEST_F(TfgorbAvisoTest, ANoticeNeverAsksForTheFocus)
{
    // The offscreen platform activates every window it shows, so the request itself is checked.
    TfgorbAviso* aviso = MuestraAviso(0, u"Aviso"_s);
    ASSERT_NE(aviso, nullptr);
    EXPECT_TRUE(aviso->testAttribute(Qt::WA_ShowWithoutActivating));
    // Focus is declined by the window flags, the show attribute and the policies of both the
    // notice and its button, so a click on the button does not take it either.
    EXPECT_TRUE(aviso->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(aviso->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(aviso->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(aviso->btnCerrar->focusPolicy(), Qt::NoFocus);
}
