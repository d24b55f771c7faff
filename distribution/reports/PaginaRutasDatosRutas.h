#pragma once

#include "distribution/reports/ModeloInfConsDatosRutas.h"
#include "framework/forms/PaginaListaConTodos.h"

namespace widgets {
class RadioGroup;
}

namespace distribucion {

// "&Rutas" of the route data report: the routes (chlbCodRutas) under their "Todas" box (chbTodas),
// the doubled vehicles and the side of the session's platform.
class PaginaRutasDatosRutas : public PaginaListaConTodos<> {
    Q_OBJECT

public:
    explicit PaginaRutasDatosRutas(ContextoPagina<ModeloInfConsDatosRutas> contexto, QWidget* padre = nullptr);

    // Fills the list from tbConsRutas, every route marked as "Todas" is.
    void Carga();
    void Lee(FiltroInfConsDatosRutas& filtro) const;

    widgets::RadioGroup* rgDoblaje = nullptr;
    widgets::RadioGroup* rgPlataformas = nullptr;

private:
    ContextoPagina<ModeloInfConsDatosRutas> m_contexto;
};

} // namespace distribucion
