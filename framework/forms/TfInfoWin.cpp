/*
 * Shows a frameless help pop-up at the mouse, kept as one reusable window that fades in and out.
 * Callers get it from instancia, set the title and text, then call Muestra, which places it
 * through coloca. One timer drives both fades and m_cerrando gives their direction. A close asked
 * for by Escape, the cross or loss of activation is refused at first and becomes a fade-out, at
 * whose end the timer closes the window for good.
 */
#include "framework/forms/TfInfoWin.h"

#include "base/gorbvisual.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QCursor>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>

using namespace Qt::Literals::StringLiterals;

namespace {

// A QPointer, so it turns null when WA_DeleteOnClose destroys the window, and instancia can then
// make another.
QPointer<TfInfoWin> fInfoWin;

// Index 0 is the title's icon and index 1 the close cross; eventFilter and the constructor rely on
// this order.
QList<QPixmap> imlstImagenes()
{
    QStyle* s = QApplication::style();
    return {s->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16),
            s->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(16, 16)};
}

} // namespace

TfInfoWin::TfInfoWin(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_pbxTitulo(new QWidget(this)), m_imCerrar(new QLabel(this)), m_lbInfo(new QLabel(this))
{
    setObjectName(u"fInfoWin"_s);
    setWindowTitle(u"Información de ayuda"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedWidth(300);
    setAutoFillBackground(true);

    m_pbxTitulo->setObjectName(u"pbxTitulo"_s);
    m_pbxTitulo->setGeometry(0, 0, 300, 25);
    m_pbxTitulo->installEventFilter(this);
    for (const char* name : {"shpIzquierda", "shpDerecha", "shpAbajo"}) {
        auto* line = new QFrame(this);
        line->setObjectName(QLatin1String(name));
        line->setFrameShape(QFrame::Box);
    }
    m_imCerrar->setObjectName(u"imCerrar"_s);
    m_imCerrar->setPixmap(imlstImagenes().value(1));
    m_imCerrar->setGeometry(280, 4, 17, 16);
    m_imCerrar->setCursor(Qt::PointingHandCursor);
    m_imCerrar->installEventFilter(this);
    m_lbInfo->setObjectName(u"lbInfo"_s);
    m_lbInfo->setWordWrap(true);
    m_lbInfo->setGeometry(10, 35, 280, 20);

    // FormCreate
    m_tmFade.setInterval(1);
    connect(&m_tmFade, &QTimer::timeout, this, &TfInfoWin::tmFadeTimer);
    setOpacidad(0);
    m_cerrando = false;
    m_tmFade.start();
    fInfoWin = this;
}

TfInfoWin::~TfInfoWin() = default;

TfInfoWin* TfInfoWin::instancia()
{
    if (!fInfoWin)
        new TfInfoWin();
    return fInfoWin;
}

TfInfoWin* TfInfoWin::existente()
{
    return fInfoWin;
}

void TfInfoWin::setTitulo(const QString& titulo)
{
    m_titulo = titulo;
    m_pbxTitulo->update();
}

void TfInfoWin::setMensaje(const QString& mensaje)
{
    m_mensaje = mensaje;
}

void TfInfoWin::setOpacidad(int opacidad)
{
    m_opacidad = opacidad;
    setWindowOpacity(opacidad / 255.0);
}

void TfInfoWin::Muestra()
{
    if (!isVisible()) {
        show();
        return;
    }
    // Reverses a fade-out in progress: the next tick climbs from the opacity reached, say 115 to
    // 135, instead of heading for the close.
    m_cerrando = false;
    coloca();
    m_tmFade.start();
    raise();
}

void TfInfoWin::showEvent(QShowEvent* event)
{
    coloca();
    QWidget::showEvent(event);
}

void TfInfoWin::coloca()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorFondoFormulario());
    setPalette(pal);
    m_lbInfo->setText(m_mensaje);
    const int labelHeight = m_lbInfo->heightForWidth(280);
    m_lbInfo->setFixedHeight(labelHeight);
    // A label 40 high gives 40 + 25 + 20 = 85: it starts at y 35, which leaves 10 pixels above and
    // below it.
    setFixedHeight(labelHeight + m_pbxTitulo->height() + 20);
    const int h = height();
    findChild<QFrame*>(u"shpIzquierda"_s)->setGeometry(0, 0, 1, h);
    findChild<QFrame*>(u"shpDerecha"_s)->setGeometry(299, 0, 1, h);
    findChild<QFrame*>(u"shpAbajo"_s)->setGeometry(0, h - 1, 300, 1);

    QPoint at = QCursor::pos();
    const QScreen* screen = QApplication::screenAt(at);
    if (!screen)
        screen = QApplication::primaryScreen();
    const QRect area = screen->geometry();
    // QRect::right is the last pixel inside, hence the + 1. On a screen from 0 to 1919 with the
    // mouse at 1800, 2100 exceeds 1920 and x becomes 1620.
    if (at.x() + width() > area.right() + 1)
        at.setX(area.right() + 1 - width());
    if (at.y() + height() > area.bottom() + 1)
        at.setY(area.bottom() + 1 - height());
    move(at);
}

void TfInfoWin::tmFadeTimer()
{
    if (!m_cerrando) {
        // Fading in runs 0, 20 and so on to 240, then jumps to 255; one more tick stops the timer.
        if (m_opacidad == 255)
            m_tmFade.stop();
        else
            setOpacidad(m_opacidad >= 236 ? 255 : m_opacidad + 20);
        return;
    }
    if (m_opacidad == 0) {
        m_tmFade.stop();
        // m_cerrando is still true here, so closeEvent accepts this close instead of starting
        // another fade.
        close();
        return;
    }
    setOpacidad(m_opacidad <= 20 ? 0 : m_opacidad - 20);
}

void TfInfoWin::closeEvent(QCloseEvent* event)
{
    if (m_cerrando) {
        event->accept();
        return;
    }
    m_cerrando = true;
    setOpacidad(255);
    m_tmFade.start();
    event->ignore();
}

void TfInfoWin::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Without the m_cerrando test, losing activation during the fade-out would count as the second
    // close and cut it short.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() && !m_cerrando)
        close();
}

void TfInfoWin::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TfInfoWin::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the plain widget's own painting from running after PintaTitulo.
    if (watched == m_pbxTitulo && event->type() == QEvent::Paint) {
        const QList<QPixmap> images = imlstImagenes();
        PintaTitulo(m_pbxTitulo, m_titulo, &images, 0);
        return true;
    }
    if (watched == m_imCerrar && event->type() == QEvent::MouseButtonRelease) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
