/*
 * Stores a fragment together with the print texts of the filter it came from, so the printed
 * captions still describe that query after the pages have changed the live settings.
 */
#include "pickups/reports/ModeloInfRecCli.h"

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

void ModeloInfRecCli::setConsultaEnviada(const QString& consulta, const FiltroInfRecCli& filtro)
{
    m_consulta = consulta;
    m_fecha = TituloFechaInfRecCli(filtro.tipoFecha);
    // An unset bound gives an empty text, so no date from the previous filter stays behind.
    m_desde = filtro.desde ? filtro.desde->toString(u"dd/MM/yyyy"_s) : QString();
    m_hasta = filtro.hasta ? filtro.hasta->toString(u"dd/MM/yyyy"_s) : QString();
}

} // namespace recogidas
