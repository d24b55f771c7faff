/*
 * Completes the page-written filter with the session's branch and user type, then loads the
 * resulting query into the table through the consultation service.
 */
#include "distribution/reports/ModeloInfConsDatosRutas.h"

#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "distribution/routes/RutasDiarias.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "service/LoginCodes.h"

ModeloInfConsDatosRutas::ModeloInfConsDatosRutas(dataset::MemTable& tabla, QObject* padre) : QObject(padre), m_tabla(tabla) {}

QueryFragment ModeloInfConsDatosRutas::Consulta()
{
    m_filtro.agencia = SesionActiva.CodAgencia;
    m_filtro.administrador = SesionActiva.TipoUsuario == contract::UserType::Admin;
    // Needs the two fields set just above. The platform lookup runs only for an administrator; for
    // other users the flag is false whatever their branch.
    m_filtro.plataforma = m_filtro.administrador && rutasdiarias::AgenciaPlataforma(fcdmConsultas->tbConsAgencias, m_filtro.agencia);
    return ConsultaInfConsDatosRutas(m_filtro);
}

void ModeloInfConsDatosRutas::Aplica(const QueryFragment& consulta)
{
    fClientDataModule->TraeMaestroDetalle({TMaestroDetalle{&m_tabla, nullptr, consulta.text()}}, ServiceKind::ConsultasService);
}
