#pragma once

#include "distribution/reports/ModeloInfTrazSacas.h"
#include "framework/forms/PaginaFormulario.h"

namespace widgets {
class DateEdit;
class TimeEdit;
} // namespace widgets

// "Fechas" of the sacks report: "Desde" with "de", "Hasta" with "a" ("a" starts at 23:59).
class PaginaFechasSacas : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaFechasSacas(ContextoInfTrazSacas contexto, QWidget* padre = nullptr);

    // Empty dates become today.
    void PasoMostrar();
    void Lee(FiltroInfTrazSacas& filtro) const;

    widgets::DateEdit* cdeDesde = nullptr;
    widgets::TimeEdit* teDe = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
    widgets::TimeEdit* teA = nullptr;

private:
    ContextoInfTrazSacas m_contexto;
};
