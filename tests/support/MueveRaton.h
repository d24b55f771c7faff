#pragma once

#include <QtCore/QPoint>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace testsupport {

// A pointer move without buttons to a point of a window, delivered as the window delivers one: to
// the deepest widget under the point, disabled or not, and on to its parents from there.
inline void mueveRaton(QWidget& ventana, const QPoint& punto)
{
    QWidget* w = ventana.childAt(punto);
    if (!w)
        w = &ventana;
    QMouseEvent e(QEvent::MouseMove, QPointF(w->mapFrom(&ventana, punto)), QPointF(ventana.mapToGlobal(punto)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The same to the centre of a widget of the window.
inline void mueveRaton(QWidget& ventana, const QWidget& sobre)
{
    mueveRaton(ventana, sobre.mapTo(&ventana, sobre.rect().center()));
}

} // namespace testsupport
