#pragma once

#include "distribution/reports/ModeloInfEnviosDistribucion.h"
#include "framework/forms/PaginaFormulario.h"

class QRadioButton;

namespace widgets {
class DateEdit;
}

// "Rango de fechas" of the distribution report: the range and the date searched by.
class PaginaFechasDis : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaFechasDis(ContextoInfEnviosDistribucion contexto, QWidget* padre = nullptr);

    // Empty dates become today.
    void PasoMostrar();
    void Lee(FiltroInfEnviosDistribucion& filtro) const;

    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
    QRadioButton* rbServicio = nullptr;
    QRadioButton* rbAltaUltEstado = nullptr;

private:
    ContextoInfEnviosDistribucion m_contexto;
};
