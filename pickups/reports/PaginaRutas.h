#pragma once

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

    widgets::CheckList& Grupos() const { return *m_grupos; }
    widgets::CheckList& Rutas() const { return *m_rutas; }

    // The route groups, then the routes, each "RUDI.column in (…)"; no group ticked skips the routes.
    static void AnadeRutas(QueryFragment& consulta, const FiltroInfRecogidas& filtro);

private:
    widgets::CheckList* m_grupos = nullptr;
    widgets::CheckList* m_rutas = nullptr;
};

} // namespace recogidas
