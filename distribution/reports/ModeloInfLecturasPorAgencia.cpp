/*
 * Asks the service for the readings by branch and loads the stream it returns into the table. The
 * visibility is renewed at each Consulta, so it follows the session.
 */
#include "distribution/reports/ModeloInfLecturasPorAgencia.h"

#include "data/AppComCanales.h"
#include "data/FiltrosVisibilidad.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "platform/dataset/MemTable.h"
#include "service/IConsultasService.h"

ModeloInfLecturasPorAgencia::ModeloInfLecturasPorAgencia(dataset::MemTable& tabla, QObject* padre) : QObject(padre), m_tabla(tabla) {}

QueryFragment ModeloInfLecturasPorAgencia::Consulta()
{
    m_filtro.visibilidad = FiltroVisibilidadEnvios(QString());
    return ConsultaInfLecturasPorAgencia(m_filtro);
}

void ModeloInfLecturasPorAgencia::Aplica(const QueryFragment& consulta)
{
    std::optional<QByteArray> flujo;
    fClientDataModule->CreaServicioConsultas(false, CanalPrincipal());
    fClientDataModule->ServicioConsultas()->EstLecturasPorAgencia(consulta.text(), flujo);
    m_tabla.close();
    // When the call leaves no stream, an empty byte array is loaded in its place, so the optional
    // is never read without a value.
    CargaTablaDeStream(m_tabla, flujo.value_or(QByteArray()));
    m_tabla.first();
}
