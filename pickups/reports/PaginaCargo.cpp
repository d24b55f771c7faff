/*
 * Narrows the report by charge agency and by customer: the inherited list supplies the agencies
 * and a customer range sits beside it. Lee copies both choices into the filter, and the static
 * AnadeClientes later builds its condition from the stored range alone, without touching the
 * widgets.
 */
#include "pickups/reports/PaginaCargo.h"

#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

PaginaCargo::PaginaCargo(ContextoPagina<ModeloInfRecogidas> contexto, std::function<void(PaginaListaRecogidas&)> carga, QWidget* padre)
    : PaginaListaRecogidas({{u"tsCargo"_s, u"&Cargo"_s, u"chlbAgeCar"_s, u"chbTodasAgeCar"_s, u"Todas"_s}, &FiltroInfRecogidas::ageCargo},
                           contexto, std::move(carga), padre)
{
    auto* columna = new QVBoxLayout;
    m_clientes = NuevoRango(this, *columna, u" Filtro de clientes "_s, u"chbCli"_s, u"Cli"_s, 5);
    columna->addStretch(1);
    Fila().addLayout(columna);
}

void PaginaCargo::Lee(FiltroInfRecogidas& filtro) const
{
    // This override hides the base version, so the agency list is read only through this call.
    PaginaListaRecogidas::Lee(filtro);
    filtro.clientes = m_clientes.Valor();
}

void PaginaCargo::AnadeClientes(QueryFragment& consulta, const RangoRecogidas& clientes)
{
    if (!clientes.todos)
        consulta.addCodeRange(u"R.V_COD_CLI"_s, clientes.desde, clientes.hasta, clientes.lista,
                              u"Debe rellenar al menos un campo en el filtro de clientes"_s);
}

} // namespace recogidas
