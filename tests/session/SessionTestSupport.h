#pragma once

#include "base/AppCom.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "service/RegistraClasesServicio.h"
#include "tests/support/Printers.h"
#include "tests/support/SessionValues.h"
#include "tests/support/TempDir.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace sessiontest {

// The whenShown waits still running: a test that ends with one never showed its window.
inline QList<QPointer<QTimer>>& pendingWaits()
{
    static QList<QPointer<QTimer>> waits;
    return waits;
}

inline void endWaits()
{
    for (const QPointer<QTimer>& timer : pendingWaits()) {
        if (timer) {
            ADD_FAILURE() << "a window waited for was never shown";
            delete timer.data();
        }
    }
    pendingWaits().clear();
}

// Puts back the session values the session tests change, on a temporary working folder.
class SessionValues {
public:
    SessionValues() { setDirectorioAplicacion(dir.path()); }
    ~SessionValues() { endWaits(); }
    SessionValues(const SessionValues&) = delete;
    SessionValues& operator=(const SessionValues&) = delete;

private:
    testsupport::SessionValues m_saved;

public:
    testsupport::TempDir dir;
};

struct Registration {
    Registration()
    {
        RegistraClasesServicio();
        RegistraExcepciones();
    }
    ~Registration() { DesregistraClasesServicio(); }
};

// Runs the action once a modal window of that class is shown (a dialog's exec() is running),
// looking on each pass of the event loop; gives up with a failure after 20 seconds.
template <class Window>
void whenShown(std::function<void(Window&)> action)
{
    auto* timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(5);
    pendingWaits().append(timer);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, action] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (window && window->isVisible()) {
            timer->stop();
            timer->deleteLater();
            pendingWaits().removeAll(timer);
            action(*window);
        } else if (clock->elapsed() > 20000) {
            timer->stop();
            timer->deleteLater();
            const QWidget* modal = QApplication::activeModalWidget();
            ADD_FAILURE() << "the window was not shown; the modal window is " << (modal ? modal->metaObject()->className() : "none");
        }
    });
    timer->start();
}

} // namespace sessiontest
