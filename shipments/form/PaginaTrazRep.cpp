/*
 * Hands PaginaLecturas the control names, the title and the two courier tables of this page, and
 * narrows the detail to the reading in the summary's current row.
 */
#include "shipments/form/PaginaTrazRep.h"

#include "data/QueryFragment.h"
#include "data/TfcdmMantenimientos.h"
#include "platform/dataset/MemTable.h"
#include "shipments/form/EnvioMostrado.h"

using namespace Qt::Literals::StringLiterals;

namespace envios {

PaginaTrazRep::PaginaTrazRep(ContextoPagina<EnvioMostrado>& contexto, QWidget* padre)
    : PaginaLecturas({Nombre, u"T&razabilidad-Repartidor", Barra, Refrescar, Imprimir, Resumen, TituloResumen, u"", Detalle, TituloDetalle,
                      u"", Informe, u"PesTrazRep"},
                     contexto, contexto.modelo.Mantenimientos().tbEnvTrazRepResLec, contexto.modelo.Mantenimientos().tbEnvTrazRepDetBul, padre)
{
}

QString PaginaTrazRep::FiltroDetalle() const
{
    // With the summary closed or empty the filter asks for id -1 instead of reading a row that is
    // not there.
    if (!m_resumen.isActive() || m_resumen.isEmpty())
        return u"I_ID = -1"_s;
    // All three fields must match; the id goes in as a bare number and the codes as quoted text.
    return u"I_ID = "_s + QString::number(m_resumen.value(u"I_ID"_s).toInt64()) + u" AND V_COD_REP = "_s
           + querytext::quoted(m_resumen.value(u"V_COD_REP"_s).toString()) + u" AND V_COD_AGE_REP = "_s
           + querytext::quoted(m_resumen.value(u"V_COD_AGE_REP"_s).toString());
}

} // namespace envios
