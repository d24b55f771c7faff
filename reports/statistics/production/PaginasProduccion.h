#pragma once

#include "framework/forms/ListaConTodos.h"
#include "framework/forms/PaginaFormulario.h"
#include "framework/forms/PaginaRangoFechas.h"
#include "reports/statistics/production/FiltroProduccion.h"

// The filter panel of "Estadística de producción"; each part writes its settings into the filter
// (Lee).
namespace informes {

// " Rango de fecha de envío ": "Desde" and "Hasta".
class PaginaFechasProduccion : public PaginaRangoFechas {
    Q_OBJECT

public:
    explicit PaginaFechasProduccion(QWidget* padre = nullptr);
};

// " Agencia cargo ": the charge branches under "Todas".
class PaginaAgenciasProduccion : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaAgenciasProduccion(QWidget* padre = nullptr);
    void Lee(FiltroProduccion& filtro) const;

    ListaConTodos AgenciasCargo;
};

} // namespace informes
