#pragma once

#include "distribution/reports/ModeloInfTrazSacas.h"
#include "framework/forms/PaginaRangoFechas.h"

namespace widgets {
class TimeEdit;
}

namespace distribucion {

// "Fechas" of the sacks report: "Desde" with "de", "Hasta" with "a" ("a" starts at 23:59).
class PaginaFechasSacas : public PaginaRangoFechas {
    Q_OBJECT

public:
    explicit PaginaFechasSacas(ContextoPagina<ModeloInfTrazSacas> contexto, QWidget* padre = nullptr);

    void Lee(FiltroInfTrazSacas& filtro) const;

    widgets::TimeEdit* teDe = nullptr;
    widgets::TimeEdit* teA = nullptr;

private:
    ContextoPagina<ModeloInfTrazSacas> m_contexto;
};

} // namespace distribucion
