/*
 * Draws the start-up picture in code, lays the version text over it and centres the window on the
 * primary screen. MuestraSplash creates the window, paints it at once and leaves its closing to a
 * timer. fSplash points to the current splash, and the destructor resets it.
 */
#include "base/TfSplash.h"

#include "base/appGlobales.h"

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>

namespace {

// The coordinates in logoPicture and the version label's position are fixed for this size, so they
// must change together.
constexpr int ClientWidth = 570;
constexpr int ClientHeight = 328;

QPixmap logoPicture()
{
    QPixmap picture(ClientWidth, ClientHeight);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, ClientHeight);
    background.setColorAt(0.0, QColor(0x1F, 0x4E, 0x8C));
    background.setColorAt(1.0, QColor(0x0B, 0x24, 0x47));
    // A new pixmap has undefined content; the gradient covers all of it before anything else is
    // drawn.
    painter.fillRect(picture.rect(), background);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xF2, 0xA9, 0x00));
    painter.drawEllipse(QPointF(120, 130), 48, 48);
    // Text is drawn with the pen, which was switched off to give the circle no outline.
    painter.setPen(Qt::white);
    QFont title(QStringLiteral("Tahoma"), 40, QFont::Bold);
    painter.setFont(title);
    painter.drawText(QRect(190, 88, 360, 80), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Velda"));
    QFont subtitle(QStringLiteral("Tahoma"), 14);
    painter.setFont(subtitle);
    painter.drawText(QRect(192, 160, 360, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VeldaClient"));
    return picture;
}

} // namespace

TfSplash::TfSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("fSplash"));
    setFixedSize(ClientWidth, ClientHeight);

    imLogo = new QLabel(this);
    imLogo->setObjectName(QStringLiteral("imLogo"));
    imLogo->setGeometry(0, 0, ClientWidth, ClientHeight);
    imLogo->setScaledContents(true);
    imLogo->setPixmap(logoPicture());

    lbVer = new QLabel(this);
    lbVer->setObjectName(QStringLiteral("lbVer"));
    lbVer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbVer->setAttribute(Qt::WA_TranslucentBackground);
    lbVer->setAutoFillBackground(false);
    lbVer->setFont(QFont(QStringLiteral("Tahoma"), 10));
    // The palette is changed in a copy and takes effect only when set again.
    QPalette palette = lbVer->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    lbVer->setPalette(palette);
    lbVer->setText(QStringLiteral("Ver. ") + VersionPrograma);
    // Measures the label, so it follows the font and the text. The top left corner is fixed, and a
    // longer version grows to the right.
    lbVer->adjustSize();
    lbVer->move(325, 218);

    // Created last, the frame lies above the picture and the label.
    auto* frameLine = new QFrame(this);
    frameLine->setFrameShape(QFrame::Box);
    frameLine->setLineWidth(1);
    frameLine->setGeometry(rect());
    frameLine->setAttribute(Qt::WA_TransparentForMouseEvents);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        // Centres within the area left free by taskbars; without a screen the position is left to
        // the system.
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

TfSplash::~TfSplash()
{
    // A newer splash may have taken over the pointer, and closing the older one must not clear it.
    if (fSplash == this)
        fSplash = nullptr;
}

TfSplash* MuestraSplash(int durationMs)
{
    fSplash = new TfSplash();
    // close() then frees the window, so the returned pointer must not be used after that.
    fSplash->setAttribute(Qt::WA_DeleteOnClose);
    fSplash->show();
    // Paints immediately, because the caller has not yet entered the event loop that would deliver
    // a normal paint event.
    fSplash->repaint();
    // With the splash as context, the timer is dropped if the window dies first. It fires only in
    // the event loop: after 3000 ms of blocking work, a 1000 ms splash closes late.
    QTimer::singleShot(durationMs, fSplash, &QWidget::close);
    return fSplash;
}
