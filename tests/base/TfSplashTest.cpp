/*
 * Checks the splash window's layout and its lifetime. The window is reachable through the global
 * fSplash, which MuestraSplash sets and the window's destruction empties. The lifetime tests
 * therefore start from and end with an empty global.
 */
#include "base/TfSplash.h"

#include "base/appGlobales.h"

#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

TEST(TfSplash, ShowsTheVersionOverTheLogo)
{
    TfSplash splash;
    EXPECT_EQ(splash.size(), QSize(570, 328));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A distance of up to 2 pixels is allowed, since halving odd sizes rounds the centres.
    EXPECT_LE((splash.geometry().center() - screen.center()).manhattanLength(), 2);

    auto* logo = splash.findChild<QLabel*>(QStringLiteral("imLogo"));
    // The label found by its object name has to be the one the member points to.
    ASSERT_EQ(logo, splash.imLogo);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->geometry(), QRect(0, 0, 570, 328));
    EXPECT_FALSE(logo->pixmap().isNull());

    auto* version = splash.findChild<QLabel*>(QStringLiteral("lbVer"));
    ASSERT_EQ(version, splash.lbVer);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("Ver. 0.09.04"));
    EXPECT_EQ(version->pos(), QPoint(325, 218));
    EXPECT_TRUE(version->alignment() & Qt::AlignRight);
    EXPECT_EQ(version->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(version->font().pointSize(), 10);
    EXPECT_EQ(version->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_FALSE(version->autoFillBackground());
    EXPECT_GE(version->width(), version->sizeHint().width());
}

TEST(TfSplash, MuestraSplashShowsItAndItGoesAwayByItself)
{
    ASSERT_EQ(fSplash, nullptr);
    // A QPointer becomes null when its widget is destroyed, so it can be polled without touching
    // freed memory.
    QPointer<TfSplash> shown = MuestraSplash(0);
    ASSERT_EQ(shown.data(), fSplash);
    EXPECT_TRUE(shown->isVisible());
    // The caller's event loop closes and frees it once the time is up.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        // Delivers pending deleteLater requests inside the poll, so the window can be destroyed
        // while the test waits.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return shown.isNull();
    }, 5000));
    EXPECT_EQ(fSplash, nullptr);
}

TEST(TfSplash, DestroyingTheGlobalSplashEmptiesIt)
{
    {
        // The window lives on the stack, so a global left set after this block would dangle.
        TfSplash splash;
        fSplash = &splash;
    }
    EXPECT_EQ(fSplash, nullptr);
}
