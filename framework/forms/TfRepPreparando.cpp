/*
 * Blocks the rest of the application for as long as the object exists: the constructor disables
 * the other windows and the destructor enables them again. Hiding the window is not enough to
 * release them; it has to be destroyed.
 */
#include "framework/forms/TfRepPreparando.h"

#include <QtCore/QEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

TfRepPreparando::TfRepPreparando(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("fRepPreparando"));
    setWindowTitle(QStringLiteral("Preparando informe"));
    setFixedSize(212, 69);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* shape = new QFrame(this);
    shape->setObjectName(QStringLiteral("shpMarco"));
    shape->setFrameShape(QFrame::Box);
    layout->addWidget(shape);
    auto* inner = new QVBoxLayout(shape);
    lblPreparando = new QLabel(QStringLiteral("Preparando informe..."), shape);
    lblPreparando->setObjectName(QStringLiteral("lblPreparando"));
    lblPreparando->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Tahoma"));
    font.setBold(true);
    lblPreparando->setFont(font);
    inner->addWidget(lblPreparando);

    // Centres by subtracting half the window: on a 1920x1080 screen at the origin, (959, 539)
    // minus (105, 34) puts the corner at (854, 505).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    // Taken before the loop, since disabling windows can change which one is active.
    m_activo = QApplication::activeWindow();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Windows that were already disabled are not recorded, so the destructor does not enable
        // what someone else had disabled.
        if (window == this || !window->isEnabled())
            continue;
        window->setEnabled(false);
        m_deshabilitadas.append(window);
    }
}

TfRepPreparando::~TfRepPreparando()
{
    // A window deleted in the meantime leaves a null pointer and is skipped. Enabling comes before
    // activating because a disabled window cannot take the focus.
    for (const QPointer<QWidget>& window : m_deshabilitadas)
        if (window)
            window->setEnabled(true);
    if (m_activo) {
        m_activo->activateWindow();
        m_activo->setFocus();
    }
}

void TfRepPreparando::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        raise();
}
