#pragma once

#include "distribution/reports/ModeloInfConsDatosRutas.h"
#include "framework/forms/PaginaFormulario.h"

class QCheckBox;

namespace widgets {
class CheckList;
class RadioGroup;
} // namespace widgets

namespace distribucion {

// "&Rutas" of the route data report: the routes under their "Todas" box, the doubled vehicles and
// the side of the session's platform.
class PaginaRutasDatosRutas : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaRutasDatosRutas(ContextoPagina<ModeloInfConsDatosRutas> contexto, QWidget* padre = nullptr);

    // Fills the list from tbConsRutas, every route marked as "Todas" is.
    void Carga();
    void Lee(FiltroInfConsDatosRutas& filtro) const;

    QCheckBox* chbTodas = nullptr;
    widgets::CheckList* chlbCodRutas = nullptr;
    widgets::RadioGroup* rgDoblaje = nullptr;
    widgets::RadioGroup* rgPlataformas = nullptr;

private:
    ContextoPagina<ModeloInfConsDatosRutas> m_contexto;
};

} // namespace distribucion
