/*
 * Remembers that an Esc went to an open pop-up, through an event filter on the application. The
 * filter sees the key before the list does, while the list is still visible; EscTomadaPorLista
 * then answers for the rest of that key's handling.
 */
#include "platform/widgets/EscDeLista.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QWidget>

namespace widgets {

namespace {

class VigiaEscListas : public QObject {
public:
    using QObject::QObject;
    bool tomada = false;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::ShortcutOverride || static_cast<QKeyEvent*>(evento)->key() != Qt::Key_Escape
            || !objeto->isWidgetType() || tomada)
            return false;
        const QWidget* ventana = static_cast<QWidget*>(objeto)->window();
        if (ventana->windowType() == Qt::Popup && ventana->isVisible()) {
            tomada = true;
            // A zero timer fires once control is back in the event loop, after the window's own
            // Esc handling.
            QTimer::singleShot(0, this, [this] { tomada = false; });
        }
        // The event is only observed: the list must still receive it to close.
        return false;
    }
};

VigiaEscListas* vigia()
{
    static QPointer<VigiaEscListas> instancia;
    // The QPointer empties when the application deletes its child, so a later application gets its
    // own watch.
    if (!instancia && QCoreApplication::instance()) {
        instancia = new VigiaEscListas(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(instancia);
    }
    return instancia;
}

} // namespace

void VigilaEscListas()
{
    vigia();
}

bool EscTomadaPorLista()
{
    const VigiaEscListas* v = vigia();
    return v && v->tomada;
}

} // namespace widgets
