#pragma once

#include "framework/base/AppCom.h"
#include "framework/base/appGlobales.h"
#include "framework/base/gorbSistema.h"
#include "service/RegistraClasesServicio.h"
#include "tests/support/TempDir.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>

namespace sessiontest {

// Puts back the session values the session tests change, on a temporary working folder.
class SessionValues {
public:
    SessionValues() { setDirectorioAplicacion(dir.path()); }
    ~SessionValues()
    {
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

// Runs the action once a modal window of that class is shown (a dialog's exec() is running).
template <class Window>
void whenShown(std::function<void(Window&)> action)
{
    QTimer::singleShot(0, [action] {
        Window* window = nullptr;
        const bool shown = QTest::qWaitFor(
            [&window] {
                window = qobject_cast<Window*>(QApplication::activeModalWidget());
                return window && window->isVisible();
            },
            5000);
        if (!shown) {
            ADD_FAILURE() << "the window was not shown";
            return;
        }
        action(*window);
    });
}

} // namespace sessiontest
