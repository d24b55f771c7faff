#pragma once

#include "distribution/reports/ModeloInfConsDatosRutas.h"
#include "framework/forms/PaginaRangoFechas.h"

namespace distribucion {

// "Rango de fechas" of the route data report: the days of the vehicles, "&Desde" its mnemonic.
class PaginaFechasDatosRutas : public PaginaRangoFechas {
    Q_OBJECT

public:
    explicit PaginaFechasDatosRutas(ContextoPagina<ModeloInfConsDatosRutas> contexto, QWidget* padre = nullptr);

    // Both dates become today.
    void PasoMostrar();

private:
    ContextoPagina<ModeloInfConsDatosRutas> m_contexto;
};

} // namespace distribucion
