/*
 * Keeps the last query repeatable. Consulta turns the filter into SQL text, Aplica stores that
 * text and opens the mode's table with it, and Refresca reopens with the stored text even if the
 * filter has changed since. The kind's letter is not stored with the text: both opens read it from
 * the filter.
 */
#include "settlements/collections/ModeloInfAux.h"

#include "base/appGlobales.h"
#include "data/FiltrosVisibilidad.h"
#include "data/TfcdmConsultas.h"
#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;

namespace liquidaciones {

ModeloInfAux::ModeloInfAux(QObject* padre) : QObject(padre) {}

dataset::MemTable& ModeloInfAux::Tabla() const
{
    // moInforme breaks out to the final return, so a value outside the enum gets a table too.
    switch (m_modo) {
    case TModoInfAux::moIngresar: return fcdmConsultas->tbInfAuxIng;
    case TModoInfAux::moValidar: return fcdmConsultas->tbInfAuxVal;
    case TModoInfAux::moPagar: return fcdmConsultas->tbInfAuxPagar;
    case TModoInfAux::moInforme: break;
    }
    return fcdmConsultas->tbInfAux;
}

UsuarioInfAux ModeloInfAux::Usuario()
{
    return {SesionActiva.TipoUsuario == u"1", SesionActiva.CodAgencia};
}

QueryFragment ModeloInfAux::Consulta() const
{
    return ConsultaInfAux(m_filtro, m_modo, Usuario(), FiltroVisibilidadEnvios(u"E"_s));
}

bool ModeloInfAux::Aplica(const QueryFragment& consulta, const QString& desde, const QString& hasta)
{
    m_desde = desde;
    m_hasta = hasta;
    m_fecha = TextoFechaInfAux(m_filtro.tipoFecha, m_fecha);
    m_texto = consulta.text();
    dataset::MemTable& t = Tabla();
    // Parameters are set while the table is closed; open then runs the query with them.
    t.close();
    t.setParam(u"V_IMPORTE"_s, QString(m_filtro.tipo));
    t.setParam(u"AddSQL"_s, m_texto);
    t.open();
    return AvisaMaxRegistros(t);
}

void ModeloInfAux::Refresca()
{
    dataset::MemTable& t = Tabla();
    t.close();
    t.setParam(u"V_IMPORTE"_s, QString(m_filtro.tipo));
    t.setParam(u"AddSQL"_s, m_texto);
    t.open();
}

void ModeloInfAux::Elige(const dataset::MemTable& filas)
{
    m_elegida = {filas.value(u"V_COD_AGE_CARGO"_s).toString(), filas.value(u"V_COD_AGE_ORI"_s).toString(),
                 filas.value(u"V_ALBARAN"_s).toString()};
}

} // namespace liquidaciones
