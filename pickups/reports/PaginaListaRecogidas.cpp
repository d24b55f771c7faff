/*
 * Joins one check list to one setting of the filter, chosen through a pointer to member, so the
 * same class serves several tabs that differ in their Definicion.
 */
#include "pickups/reports/PaginaListaRecogidas.h"

#include "pickups/reports/ModeloInfRecogidas.h"

namespace recogidas {

PaginaListaRecogidas::PaginaListaRecogidas(const Definicion& definicion, ContextoPagina<ModeloInfRecogidas> contexto,
                                           std::function<void(PaginaListaRecogidas&)> carga, QWidget* padre)
    : PaginaListaConTodos(definicion.nombres, {.fuenteFija = true}, contexto, padre), m_ajuste(definicion.ajuste),
      m_soloCon(definicion.soloCon), m_carga(std::move(carga))
{
    if (m_soloCon)
        connect(&m_contexto.modelo, &ModeloInfRecogidas::recogidasCambiado, this, [this] { HabilitaBotones(); });
}

void PaginaListaRecogidas::HabilitaBotones()
{
    // Without soloCon the tab's state is left alone. With it, the choice of pickups counts only
    // while the model consults by agency; otherwise the tab is enabled.
    if (m_soloCon)
        asignaHabilitadaEnPaginas(!m_contexto.modelo.ConsultaPorAgencia() || m_contexto.modelo.Recogidas() == *m_soloCon);
}

void PaginaListaRecogidas::Crea(ComandosFormulario& comandos)
{
    PaginaListaConTodos::Crea(comandos);
    if (m_carga)
        m_carga(*this);
}

void PaginaListaRecogidas::Lee(FiltroInfRecogidas& filtro) const
{
    filtro.*m_ajuste = Seleccion();
}

} // namespace recogidas
