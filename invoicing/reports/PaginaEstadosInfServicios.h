#pragma once

#include "framework/forms/PaginaFormulario.h"
#include "invoicing/reports/ModeloInfServicios.h"

namespace widgets {
class RadioGroup;
}

namespace facturacion {

// " Visualizar servicios " and " Visualizar locales " (in two columns), "Todos" at first.
class PaginaEstadosInfServicios : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaEstadosInfServicios(ContextoPagina<ModeloInfServicios> contexto, QWidget* padre = nullptr);

    void Lee(FiltroInfServicios& filtro) const;

    widgets::RadioGroup* rgVisualizar = nullptr;
    widgets::RadioGroup* rgVisualizarLocales = nullptr;

private:
    ContextoPagina<ModeloInfServicios> m_contexto;
};

} // namespace facturacion
