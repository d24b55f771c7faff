#pragma once

#include "distribution/reports/ModeloInfEnviosDistribucion.h"
#include "framework/forms/PaginaRangoFechas.h"

class QRadioButton;

namespace distribucion {

// "Rango de fechas" of the distribution report: the range and the date searched by.
class PaginaFechasDis : public PaginaRangoFechas {
    Q_OBJECT

public:
    explicit PaginaFechasDis(ContextoPagina<ModeloInfEnviosDistribucion> contexto, QWidget* padre = nullptr);

    void Lee(FiltroInfEnviosDistribucion& filtro) const;

    QRadioButton* rbServicio = nullptr;
    QRadioButton* rbAltaUltEstado = nullptr;

private:
    ContextoPagina<ModeloInfEnviosDistribucion> m_contexto;
};

} // namespace distribucion
