/*
 * Filters the report by the customer's department, using the shared range group for the widgets.
 * Lee stores the typed range in the filter, and the static AnadeDepartamentos works from that
 * stored value.
 */
#include "pickups/reports/PaginaDepartamentos.h"

#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

PaginaDepartamentos::PaginaDepartamentos(ContextoPagina<ModeloInfRecogidas> contexto, QWidget* padre)
    : PaginaFiltroRecogidas(u"tsDepartamentos"_s, u"&Departamentos"_s, contexto, padre)
{
    auto* columna = new QVBoxLayout(this);
    // The 40 limits "Desde" and "Hasta" only; NuevoRango leaves the list editor without this
    // limit.
    m_departamentos = NuevoRango(this, *columna, u" Filtro de departamentos "_s, u"chbCliDep"_s, u"CliDep"_s, 40);
    columna->addStretch(1);
}

void PaginaDepartamentos::Lee(FiltroInfRecogidas& filtro) const
{
    filtro.departamentos = m_departamentos.Valor();
}

void PaginaDepartamentos::AnadeDepartamentos(QueryFragment& consulta, const RangoRecogidas& departamentos)
{
    if (!departamentos.todos)
        consulta.addCodeRange(u"R.V_COD_CLI_DEP"_s, departamentos.desde, departamentos.hasta, departamentos.lista,
                              u"Debe rellenar al menos un campo en el filtro de departamentos"_s);
}

} // namespace recogidas
