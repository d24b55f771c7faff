#pragma once

#include "data/TableOperations.h"
#include "framework/base/appGlobales.h"

// Puts back the session values and data-layer lists a test changes.
class SessionGuard {
public:
    SessionGuard() = default;
    ~SessionGuard()
    {
        SesionActiva.TipoLogin = m_tipoLogin;
        SesionActiva.CodUsuario = m_codUsuario;
        SesionActiva.CodAgencia = m_codAgencia;
        SesionActiva.CodCentroRegional = m_codCentroRegional;
        SesionActiva.TipoUsuario = m_tipoUsuario;
        SesionActiva.CodMoneda = m_codMoneda;
        SesionActiva.SimboloMoneda = m_simboloMoneda;
        SesionActiva.SimboloDelante = m_simboloDelante;
        SesionActiva.DecimalesMoneda = m_decimalesMoneda;
        SesionActiva.CodCliente = m_codCliente;
        SesionActiva.CodDepartamento = m_codDepartamento;
        SesionActiva.BaseDatosActiva = m_baseDatosActiva;
        SesionActiva.FormulariosSinEsc = m_formulariosSinEsc;
        TablasLocalesMantenimientos = m_mantenimientos;
        TablasLocalesConsultas = m_consultas;
        TablasLocalesReports = m_reports;
        setLocalTableSync(m_sync);
    }
    SessionGuard(const SessionGuard&) = delete;
    SessionGuard& operator=(const SessionGuard&) = delete;

private:
    quint8 m_tipoLogin = SesionActiva.TipoLogin;
    QString m_codUsuario = SesionActiva.CodUsuario;
    QString m_codAgencia = SesionActiva.CodAgencia;
    QString m_codCentroRegional = SesionActiva.CodCentroRegional;
    QString m_tipoUsuario = SesionActiva.TipoUsuario;
    QString m_codMoneda = SesionActiva.CodMoneda;
    QString m_simboloMoneda = SesionActiva.SimboloMoneda;
    bool m_simboloDelante = SesionActiva.SimboloDelante;
    int m_decimalesMoneda = SesionActiva.DecimalesMoneda;
    QString m_codCliente = SesionActiva.CodCliente;
    QString m_codDepartamento = SesionActiva.CodDepartamento;
    QString m_baseDatosActiva = SesionActiva.BaseDatosActiva;
    QStringList m_formulariosSinEsc = SesionActiva.FormulariosSinEsc;
    QList<dataset::MemTable*> m_mantenimientos = TablasLocalesMantenimientos;
    QList<dataset::MemTable*> m_consultas = TablasLocalesConsultas;
    QList<dataset::MemTable*> m_reports = TablasLocalesReports;
    LocalTableSync* m_sync = localTableSync();
};
