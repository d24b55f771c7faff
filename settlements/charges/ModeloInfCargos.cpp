/*
 * Holds the charges report's state and runs its query: the pages write the filter, Consulta turns
 * it into text, the caller checks that text, Aplica fetches the rows and EligeFila keeps the
 * chosen codes.
 */
#include "settlements/charges/ModeloInfCargos.h"

#include "base/appGlobales.h"
#include "data/FiltrosVisibilidad.h"
#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;

namespace liquidaciones {

ModeloInfCargos::ModeloInfCargos(dataset::MemTable& tabla, QObject* padre) : QObject(padre), m_tabla(tabla) {}

UsuarioInfCargos ModeloInfCargos::Usuario()
{
    return {SesionActiva.TipoUsuario == u"1", SesionActiva.CodAgencia};
}

ConsultaCargos ModeloInfCargos::Consulta() const
{
    return ConsultaInfCargos(m_filtro, Usuario(), FiltroVisibilidadCargos(u"C"_s, int(m_filtro.tipo)));
}

bool ModeloInfCargos::Aplica(const ConsultaCargos& consulta, const QString& desde, const QString& hasta)
{
    m_desde = desde;
    m_hasta = hasta;
    m_fecha = m_filtro.tipoFecha == FechaInfCargos::Cargo ? u"Fecha cargo"_s : u"Fec. últ. estado"_s;
    // Closed first, so that open runs with the new text.
    m_tabla.close();
    m_tabla.setParam(u"AddSQL"_s, consulta.text());
    m_tabla.open();
    return AvisaMaxRegistros(m_tabla);
}

void ModeloInfCargos::EligeFila()
{
    // Without a current row the three codes are emptied, so the choice of an earlier search does
    // not linger.
    const bool fila = m_tabla.isActive() && !m_tabla.isEmpty();
    m_codCargo = fila ? m_tabla.value(u"V_COD"_s).toString() : QString();
    m_ageCarga = fila ? m_tabla.value(u"V_COD_AGE_CARGA"_s).toString() : QString();
    m_ageSop = fila ? m_tabla.value(u"V_COD_AGE_SOP"_s).toString() : QString();
}

} // namespace liquidaciones
