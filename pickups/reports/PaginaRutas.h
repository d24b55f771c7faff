#pragma once

#include "framework/forms/ListaConTodos.h"
#include "pickups/reports/PaginaFiltroRecogidas.h"

namespace recogidas {

// "Rutas Distribución" (tsRutasDistribucion): " Grupos de rutas de distribución "
// (chlbGruposRutaDistribucion) and " Rutas de distribución " (chlbRutasDistribucion) of the
// session's agency, each under its box "Todos".
class PaginaRutas : public PaginaFiltroRecogidas {
    Q_OBJECT

public:
    explicit PaginaRutas(ContextoPagina<ModeloInfRecogidas> contexto, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void Lee(FiltroInfRecogidas& filtro) const override;

    widgets::CheckList& Grupos() const { return *m_grupos.lista; }
    widgets::CheckList& Rutas() const { return *m_rutas.lista; }

    // The route groups, then the routes, each "RUDI.column in (…)"; no group ticked skips the routes.
    static void AnadeRutas(QueryFragment& consulta, const FiltroInfRecogidas& filtro);

private:
    ListaConTodos m_grupos;
    ListaConTodos m_rutas;
};

} // namespace recogidas
