/*
 * Changes the report state that others must react to, and records what the last query was. The two
 * setters share one signal, so a listener has to read both values again when it arrives.
 */
#include "pickups/reports/ModeloInfRecogidas.h"

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

void ModeloInfRecogidas::setRecogidas(RecogidasAConsultar recogidas)
{
    // Setting the value already held raises no signal, so a listener that writes it back cannot
    // start a loop.
    if (m_recogidas == recogidas)
        return;
    m_recogidas = recogidas;
    Q_EMIT recogidasCambiado();
}

void ModeloInfRecogidas::setConsultaPorAgencia(bool on)
{
    if (m_porAgencia == on)
        return;
    m_porAgencia = on;
    Q_EMIT recogidasCambiado();
}

void ModeloInfRecogidas::setConsultaEnviada(const QString& consulta, const FiltroInfRecogidas& filtro)
{
    m_consulta = consulta;
    m_desde = filtro.desde ? filtro.desde->toString(u"dd/MM/yyyy"_s) : QString();
    m_hasta = filtro.hasta ? filtro.hasta->toString(u"dd/MM/yyyy"_s) : QString();
    // The bounds above are overwritten on each call, but the label only when the date kind has
    // one; until then it is empty.
    if (const QString titulo = TituloFechaRecogidas(filtro.tipoFecha); !titulo.isEmpty())
        m_fecha = titulo;
}

} // namespace recogidas
