#pragma once

#include "framework/base/AppCom.h"
#include "framework/base/appGlobales.h"
#include "framework/base/gorbSistema.h"
#include "service/RegistraClasesServicio.h"
#include "tests/data/Printers.h"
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
    ~SessionValues()
    {
        endWaits();
        TipoLogin = m_tipoLogin;
        TipoUsuario = m_tipoUsuario;
        TipoUsuarioLogin = m_tipoUsuarioLogin;
        CodAgenciaLogin = m_codAgenciaLogin;
        CodCentroRegionalLogin = m_codCentroRegionalLogin;
        CodUsuario = m_codUsuario;
        CodAgencia = m_codAgencia;
        CodCentroRegional = m_codCentroRegional;
        CodCliente = m_codCliente;
        CodDepartamento = m_codDepartamento;
        ClaveUsuario = m_claveUsuario;
        ClaveCliente = m_claveCliente;
        ClaveDepartamento = m_claveDepartamento;
        BaseDatosActiva = m_baseDatos;
        ServidorBaseDatos = m_servidor;
        UsaCodigoCorto = m_codigoCorto;
        CargaPreferenciasAuto = m_cargaAuto;
        setDirectorioAplicacion(QString());
    }
    SessionValues(const SessionValues&) = delete;
    SessionValues& operator=(const SessionValues&) = delete;

    testsupport::TempDir dir;

private:
    quint8 m_tipoLogin = TipoLogin;
    QString m_tipoUsuario = TipoUsuario, m_tipoUsuarioLogin = TipoUsuarioLogin, m_codAgenciaLogin = CodAgenciaLogin,
            m_codCentroRegionalLogin = CodCentroRegionalLogin, m_codUsuario = CodUsuario, m_codAgencia = CodAgencia,
            m_codCentroRegional = CodCentroRegional, m_codCliente = CodCliente, m_codDepartamento = CodDepartamento,
            m_claveUsuario = ClaveUsuario, m_claveCliente = ClaveCliente, m_claveDepartamento = ClaveDepartamento,
            m_baseDatos = BaseDatosActiva, m_servidor = ServidorBaseDatos;
    bool m_codigoCorto = UsaCodigoCorto;
    bool m_cargaAuto = CargaPreferenciasAuto;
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
