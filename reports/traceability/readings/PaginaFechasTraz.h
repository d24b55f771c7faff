#pragma once

#include "framework/forms/PaginaRangoFechas.h"
#include "reports/traceability/readings/ModeloInfTrazabilidad.h"

class QComboBox;

namespace widgets {
class TimeEdit;
}

// "Fechas" of the traceability report: the date searched by (cbbFechas), "Desde" with "de",
// "Hasta" with "a"; the times only for the reading dates (HabilitaHoras).
class PaginaFechasTraz : public PaginaRangoFechas {
    Q_OBJECT

public:
    explicit PaginaFechasTraz(ContextoPagina<ModeloInfTrazabilidad> contexto, QWidget* padre = nullptr);

    void HabilitaHoras();
    // The days and times; the editors the date message focuses come back in foco.
    void Lee(trazabilidad::FiltroInfTrazabilidad& filtro, FiltroRangoFechas& foco) const;

    QComboBox* cbbFechas = nullptr;
    widgets::TimeEdit* teDesdeHora = nullptr;
    widgets::TimeEdit* teHastaHora = nullptr;

private:
    ContextoPagina<ModeloInfTrazabilidad> m_contexto;
};
