#pragma once

#include "distribution/reports/ModeloInfConsDatosRutas.h"
#include "framework/forms/PaginaFormulario.h"

namespace widgets {
class DateEdit;
}

// "Rango de fechas" of the route data report: the days of the vehicles.
class PaginaFechasDatosRutas : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaFechasDatosRutas(ContextoInfConsDatosRutas contexto, QWidget* padre = nullptr);

    // Both dates become today.
    void PasoMostrar();
    void Lee(FiltroInfConsDatosRutas& filtro) const;

    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;

private:
    ContextoInfConsDatosRutas m_contexto;
};
