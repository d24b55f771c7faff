#pragma once

#include "framework/base/AppCom.h"
#include "framework/base/appGlobales.h"
#include "framework/base/gorbSistema.h"
#include "service/RegistraClasesServicio.h"
#include "tests/support/Printers.h"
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
        SesionActiva.TipoLogin = m_tipoLogin;
        SesionActiva.TipoUsuario = m_tipoUsuario;
        SesionActiva.TipoUsuarioLogin = m_tipoUsuarioLogin;
        SesionActiva.CodAgenciaLogin = m_codAgenciaLogin;
        SesionActiva.CodCentroRegionalLogin = m_codCentroRegionalLogin;
        SesionActiva.CodUsuario = m_codUsuario;
        SesionActiva.CodAgencia = m_codAgencia;
        SesionActiva.CodCentroRegional = m_codCentroRegional;
        SesionActiva.CodCliente = m_codCliente;
        SesionActiva.CodDepartamento = m_codDepartamento;
        SesionActiva.ClaveUsuario = m_claveUsuario;
        SesionActiva.ClaveCliente = m_claveCliente;
        SesionActiva.ClaveDepartamento = m_claveDepartamento;
        SesionActiva.BaseDatosActiva = m_baseDatos;
        SesionActiva.ServidorBaseDatos = m_servidor;
        SesionActiva.UsaCodigoCorto = m_codigoCorto;
        SesionActiva.CargaPreferenciasAuto = m_cargaAuto;
        setDirectorioAplicacion(QString());
    }
    SessionValues(const SessionValues&) = delete;
    SessionValues& operator=(const SessionValues&) = delete;

    testsupport::TempDir dir;

private:
    quint8 m_tipoLogin = SesionActiva.TipoLogin;
    QString m_tipoUsuario = SesionActiva.TipoUsuario, m_tipoUsuarioLogin = SesionActiva.TipoUsuarioLogin, m_codAgenciaLogin = SesionActiva.CodAgenciaLogin,
            m_codCentroRegionalLogin = SesionActiva.CodCentroRegionalLogin, m_codUsuario = SesionActiva.CodUsuario, m_codAgencia = SesionActiva.CodAgencia,
            m_codCentroRegional = SesionActiva.CodCentroRegional, m_codCliente = SesionActiva.CodCliente, m_codDepartamento = SesionActiva.CodDepartamento,
            m_claveUsuario = SesionActiva.ClaveUsuario, m_claveCliente = SesionActiva.ClaveCliente, m_claveDepartamento = SesionActiva.ClaveDepartamento,
            m_baseDatos = SesionActiva.BaseDatosActiva, m_servidor = SesionActiva.ServidorBaseDatos;
    bool m_codigoCorto = SesionActiva.UsaCodigoCorto;
    bool m_cargaAuto = SesionActiva.CargaPreferenciasAuto;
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
