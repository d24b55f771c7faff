/*
 * Draws a small notice window and takes it through its life: placed in a slot, shown, grown to
 * full height, then closed by its button or its timer, or after a click on its message has run the
 * action. MuestraAviso and MuestraAvisoReutilizado fill in the settings, then call
 * BuscaPosicionAviso, then Muestra; the order matters because the placing compares Texto and the
 * showing reads the rest. The show event leads to FormShow, whose growth timer repeats creceUnPaso
 * until terminaCrecimiento. WA_DeleteOnClose, switched along the way, decides whether a close
 * hides the window or frees it.
 */
#include "framework/forms/TfgorbAviso.h"

#include "base/gorbStrs.h"
#include "base/gorbvisual.h"
#include "platform/widgets/ActionTrigger.h"
#include "platform/widgets/PaintBox.h"

#include <QtCore/QEvent>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QScreen>
#include <QtGui/QCloseEvent>
#include <QtGui/QShowEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include <utility>

namespace {

constexpr int IntervaloCierreMs = 10000;
// Both the growth timer's interval and the time each pixel takes: the 117 pixels of Alto need
// about 234 ms.
constexpr int PasoCrecimientoMs = 2;

// A new QPixmap has undefined contents, so it is cleared to transparent; the pixels that the
// drawings leave unpainted then show the notice's background.
QPixmap blankPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap bell()
{
    QPixmap pixmap = blankPixmap(16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0x60, 0x00), 1));
    p.setBrush(QColor(0xF0, 0xC0, 0x20));
    QPainterPath path;
    path.moveTo(3, 12);
    path.cubicTo(5, 10, 4, 3, 8, 3);
    path.cubicTo(12, 3, 11, 10, 13, 12);
    path.closeSubpath();
    p.drawPath(path);
    p.drawEllipse(QPointF(8, 13.5), 1.5, 1.5);
    return pixmap;
}

// Pen and margin scale with the size, since the cross serves both the close button (16) and the
// crossed messages (24). At 24 the pen is 4 wide and the strokes run from 6 to 18.
QPixmap redCross(int size)
{
    QPixmap pixmap = blankPixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xD0, 0x10, 0x10), size / 6.0, Qt::SolidLine, Qt::RoundCap));
    const double m = size / 4.0;
    p.drawLine(QPointF(m, m), QPointF(size - m, size - m));
    p.drawLine(QPointF(size - m, m), QPointF(m, size - m));
    return pixmap;
}

// Draws with the caller's pen. The tail starts one pixel inside the rectangle, to join it, and
// ends 7 below it, so the pixmap needs that room: a bubble at y 16 of height 20 has its bottom at
// 36 and its tip at 43, within the 48 pixels.
void bubble(QPainter& p, const QRectF& r, const QColor& fill)
{
    p.setBrush(fill);
    p.drawRoundedRect(r, 6, 6);
    const QPointF tail[3] = {{r.left() + 8, r.bottom() - 1}, {r.left() + 6, r.bottom() + 7}, {r.left() + 16, r.bottom() - 1}};
    p.drawPolygon(tail, 3);
}

QPixmap messages(bool crossed)
{
    QPixmap pixmap = blankPixmap(48);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x50, 0x90), 1.5));
    bubble(p, QRectF(14, 4, 32, 20), QColor(0xC8, 0xDC, 0xF8));
    bubble(p, QRectF(2, 16, 32, 20), QColor(0xFF, 0xFF, 0xFF));
    if (crossed)
        p.drawPixmap(24, 24, redCross(24));
    return pixmap;
}

QPixmap server()
{
    QPixmap pixmap = blankPixmap(48);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
    p.setBrush(QColor(0x90, 0x98, 0xA8));
    p.drawRoundedRect(QRectF(12, 3, 24, 42), 3, 3);
    for (int y : {9, 19, 29}) {
        p.setBrush(QColor(0x50, 0x58, 0x68));
        p.drawRect(QRectF(16, y, 16, 6));
        p.setBrush(QColor(0x30, 0xE0, 0x30));
        p.drawEllipse(QPointF(29, y + 3), 1.5, 1.5);
    }
    return pixmap;
}

} // namespace

TfgorbAviso::TfgorbAviso(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("fgorbAviso"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    resize(Ancho, Alto);

    imlstAvisos = {bell()};
    // Imagen indexes this list, so the order is part of what callers rely on.
    imlstMensaje = {messages(false), messages(true), server()};

    pbxAvisos = new widgets::PaintBox(this);
    pbxAvisos->setObjectName(QStringLiteral("pbxAvisos"));
    pbxAvisos->setGeometry(0, 0, Ancho, 25);
    pbxAvisos->setPaintHandler([this](widgets::PaintBox* box) { PintaTitulo(box, rsgAlerta, &imlstAvisos, 0); });

    btnCerrar = new QToolButton(this);
    btnCerrar->setObjectName(QStringLiteral("btnCerrar"));
    btnCerrar->setAutoRaise(true);
    btnCerrar->setFocusPolicy(Qt::NoFocus);
    btnCerrar->setGeometry(191, 4, 18, 18);
    btnCerrar->setIcon(QIcon(redCross(16)));
    btnCerrar->setIconSize(QSize(16, 16));
    connect(btnCerrar, &QToolButton::clicked, this, &QWidget::close);

    imInformacion = new QLabel(this);
    imInformacion->setObjectName(QStringLiteral("imInformacion"));
    imInformacion->setGeometry(8, 42, 52, 52);
    imInformacion->setAlignment(Qt::AlignCenter);

    lbMensaje = new QLabel(this);
    lbMensaje->setObjectName(QStringLiteral("lbMensaje"));
    // The height is what remains under the top at 45 with a margin of 4: 117 - 45 - 4 = 68. A
    // longer text is cut off there, as the window does not grow beyond Alto.
    lbMensaje->setGeometry(62, 45, 144, Alto - 45 - 4);
    lbMensaje->setWordWrap(true);
    lbMensaje->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbMensaje->setAttribute(Qt::WA_Hover);
    // A QLabel has no clicked signal, so the notice watches the label's events in eventFilter.
    lbMensaje->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(IntervaloCierreMs);
    // The timeout goes through the button, so it closes as a user's click does. A disabled button
    // ignores click(); the timer repeats, so a later timeout tries again.
    connect(Timer1, &QTimer::timeout, btnCerrar, &QToolButton::click);

    m_growth = new QTimer(this);
    m_growth->setInterval(PasoCrecimientoMs);
    connect(m_growth, &QTimer::timeout, this, &TfgorbAviso::creceUnPaso);

    // Holds only until the first show: FormShow turns it off for the growth and terminaCrecimiento
    // sets it again according to Reutilizable.
    setAttribute(Qt::WA_DeleteOnClose);
}

TfgorbAviso::~TfgorbAviso() = default;

QRect TfgorbAviso::areaTrabajo() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Tries slot 1 first and moves up one at each clash, scanning all the windows again because one
// already passed may hold the new slot. With notices listed in slots 2 and 1, the first scan moves
// to 2, the second to 3 and the third finds no clash. A work area 768 high has 768 / 117 = 6
// slots. Hidden notices are skipped, so a reusable one that is closed holds neither its slot nor
// its text.
bool TfgorbAviso::BuscaPosicionAviso()
{
    const int slots = areaTrabajo().height() / Alto;
    Posicion = 1;
    bool clash = true;
    while (clash && Posicion <= slots) {
        clash = false;
        const QWidgetList forms = QApplication::topLevelWidgets();
        for (QWidget* form : forms) {
            const auto* other = qobject_cast<const TfgorbAviso*>(form);
            if (!other || other == this || !other->isVisible())
                continue;
            if (other->Texto == Texto)
                return false;
            if (other->Posicion == Posicion) {
                ++Posicion;
                clash = true;
                break;
            }
        }
    }
    return Posicion <= slots;
}

void TfgorbAviso::Muestra()
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Changing a window flag hides a widget, so show() has to come after it.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    show();
}

void TfgorbAviso::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a window is restored;
    // they must not start the growth and the countdown again.
    if (!event->spontaneous())
        FormShow();
}

// Runs at every show the program asks for, so a reused notice takes its new text and settings
// here. An Imagen outside the list leaves the label's picture unchanged.
void TfgorbAviso::FormShow()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorFondoFormulario());
    setPalette(pal);
    setAutoFillBackground(true);
    if (Imagen >= 0 && Imagen < imlstMensaje.size())
        imInformacion->setPixmap(imlstMensaje.at(Imagen));
    lbMensaje->setText(Texto);
    if (!MantieneAviso)
        Timer1->start();

    // While it grows a close request only hides it.
    m_fullHeight = Alto;
    m_height = 0;
    m_growing = true;
    m_clock.start();
    setAttribute(Qt::WA_DeleteOnClose, false);
    btnCerrar->setEnabled(false);
    // The first step runs at once, with height 0, so the window does not appear at its full size
    // before the timer's first tick. It needs m_height, m_growing and m_clock already set.
    creceUnPaso();
    m_growth->start();
}

void TfgorbAviso::creceUnPaso()
{
    const QRect area = areaTrabajo();
    // The top is Posicion heights above the bottom of the work area, so the notice rises while it
    // grows. In slot 2 at height 50 it covers from 100 to 50 pixels above the bottom; at 117, from
    // 234 to 117, right above slot 1.
    setGeometry(area.x() + area.width() - Ancho, area.y() + area.height() - Posicion * m_height, Ancho, m_height);
    if (m_height >= m_fullHeight) {
        terminaCrecimiento();
        return;
    }
    // One pixel every 2 ms, whatever the timer's real granularity.
    m_height = qBound(m_height + 1, int(m_clock.elapsed() / PasoCrecimientoMs), m_fullHeight);
}

void TfgorbAviso::terminaCrecimiento()
{
    m_growth->stop();
    m_growing = false;
    btnCerrar->setEnabled(true);
    // From here a close frees a one-time notice, while a reusable one is only hidden for its
    // owner.
    setAttribute(Qt::WA_DeleteOnClose, !Reutilizable);
    estiloMensaje(false);
    // Closed while it grew: hidden, it can never be shown or closed again, so it goes now.
    if (std::exchange(m_closedWhileGrowing, false) && !Reutilizable)
        deleteLater();
}

// The timer is stopped because a notice that is only hidden would otherwise go on receiving
// timeouts.
void TfgorbAviso::closeEvent(QCloseEvent* event)
{
    if (m_growing)
        m_closedWhileGrowing = true;
    Timer1->stop();
    QWidget::closeEvent(event);
}

// Shows the message as a link, bold under the mouse, while Accion exists. The other branch undoes
// each of those changes, since a reused notice may have had an action at its previous showing and
// none now.
void TfgorbAviso::estiloMensaje(bool hover)
{
    QFont font = lbMensaje->font();
    QPalette pal = lbMensaje->palette();
    if (Accion) {
        font.setUnderline(true);
        font.setBold(hover);
        pal.setColor(QPalette::WindowText, Qt::blue);
        lbMensaje->setCursor(Qt::PointingHandCursor);
    } else {
        font.setUnderline(false);
        font.setBold(false);
        pal.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
        lbMensaje->unsetCursor();
    }
    lbMensaje->setFont(font);
    lbMensaje->setPalette(pal);
}

// The release is consumed here, while Enter and Leave change the style and still reach the label.
// During the growth the hover style is held back; terminaCrecimiento sets the resting one.
bool TfgorbAviso::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lbMensaje) {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            lbMensajeClick();
            return true;
        case QEvent::Enter:
            if (Accion && !m_growing)
                estiloMensaje(true);
            break;
        case QEvent::Leave:
            if (Accion && !m_growing)
                estiloMensaje(false);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfgorbAviso::lbMensajeClick()
{
    if (!Accion)
        return;
    // Stopped before the action runs, so that the countdown cannot close the notice under an
    // action that takes long or opens a dialog.
    Timer1->stop();
    try {
        widgets::triggerAction(*Accion);
        btnCerrar->click();
    } catch (...) {
        // A notice's failed action is dropped without a message: the notice stays until closed.
        return;
    }
}

namespace {

// A notice of that text on screen is not shown twice (BuscaPosicionAviso): none is made for it, so
// a timer that repeats its notice builds no window while the first one shows.
bool avisoEnPantalla(const QString& texto)
{
    const QWidgetList forms = QApplication::topLevelWidgets();
    for (QWidget* form : forms)
        if (const auto* otro = qobject_cast<const TfgorbAviso*>(form); otro && otro->isVisible() && otro->Texto == texto)
            return true;
    return false;
}

} // namespace

TfgorbAviso* MuestraAvisoReutilizado(QPointer<TfgorbAviso>& aviso, int imagen, const QString& texto, QAction* accion, bool mantieneAviso)
{
    Q_ASSERT(QThread::currentThread() == qApp->thread());
    // A visible reused notice is left alone even if the new text differs: its settings are not
    // changed while it shows.
    if (avisoEnPantalla(texto) || (aviso && aviso->isVisible()))
        return nullptr;
    if (!aviso) {
        aviso = new TfgorbAviso();
        aviso->Reutilizable = true;
    }
    aviso->Imagen = imagen;
    aviso->Texto = texto;
    aviso->Accion = accion;
    aviso->MantieneAviso = mantieneAviso;
    // Without a free slot the window stays built and hidden in aviso, ready for the next call.
    if (!aviso->BuscaPosicionAviso())
        return nullptr;
    aviso->Muestra();
    return aviso;
}

TfgorbAviso* MuestraAviso(int imagen, const QString& texto, QAction* accion, bool mantieneAviso)
{
    Q_ASSERT(QThread::currentThread() == qApp->thread());
    if (avisoEnPantalla(texto))
        return nullptr;
    // The unique_ptr frees the window if no slot is found; after Muestra the release leaves it to
    // WA_DeleteOnClose.
    auto aviso = std::make_unique<TfgorbAviso>();
    aviso->Imagen = imagen;
    aviso->Texto = texto;
    aviso->Accion = accion;
    aviso->MantieneAviso = mantieneAviso;
    if (!aviso->BuscaPosicionAviso())
        return nullptr;
    aviso->Muestra();
    // From here it frees itself when it closes.
    return aviso.release();
}
