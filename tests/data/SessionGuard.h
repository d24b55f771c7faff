#pragma once

#include "data/TableOperations.h"
#include "framework/base/appGlobales.h"

// Puts back the session values and data-layer lists a test changes.
class SessionGuard {
public:
    SessionGuard() = default;
    ~SessionGuard()
    {
        TipoLogin = m_tipoLogin;
        CodUsuario = m_codUsuario;
        CodAgencia = m_codAgencia;
        CodCentroRegional = m_codCentroRegional;
        TipoUsuario = m_tipoUsuario;
        CodMoneda = m_codMoneda;
        SimboloMoneda = m_simboloMoneda;
        SimboloDelante = m_simboloDelante;
        DecimalesMoneda = m_decimalesMoneda;
        CodCliente = m_codCliente;
        CodDepartamento = m_codDepartamento;
        BaseDatosActiva = m_baseDatosActiva;
        FormulariosSinEsc = m_formulariosSinEsc;
        TablasLocalesMantenimientos = m_mantenimientos;
        TablasLocalesConsultas = m_consultas;
        TablasLocalesReports = m_reports;
    }
    SessionGuard(const SessionGuard&) = delete;
    SessionGuard& operator=(const SessionGuard&) = delete;

private:
    quint8 m_tipoLogin = TipoLogin;
    QString m_codUsuario = CodUsuario;
    QString m_codAgencia = CodAgencia;
    QString m_codCentroRegional = CodCentroRegional;
    QString m_tipoUsuario = TipoUsuario;
    QString m_codMoneda = CodMoneda;
    QString m_simboloMoneda = SimboloMoneda;
    bool m_simboloDelante = SimboloDelante;
    int m_decimalesMoneda = DecimalesMoneda;
    QString m_codCliente = CodCliente;
    QString m_codDepartamento = CodDepartamento;
    QString m_baseDatosActiva = BaseDatosActiva;
    QStringList m_formulariosSinEsc = FormulariosSinEsc;
    QList<dataset::MemTable*> m_mantenimientos = TablasLocalesMantenimientos;
    QList<dataset::MemTable*> m_consultas = TablasLocalesConsultas;
    QList<dataset::MemTable*> m_reports = TablasLocalesReports;
};
