#pragma once

#include "framework/forms/PaginaFormulario.h"
#include "invoicing/reports/ModeloInfServicios.h"

namespace widgets {
class TimeEdit;
}

namespace facturacion {

// " Filtrar por horas ": the morning ("Mañana" "de" … "a" …) and afternoon ("Tarde") windows, each from 00:00
// to 23:59 at first.
class PaginaHorasInfServicios : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaHorasInfServicios(ContextoPagina<ModeloInfServicios> contexto, QWidget* padre = nullptr);

    void Lee(FiltroInfServicios& filtro) const;

    widgets::TimeEdit* teManIni = nullptr;
    widgets::TimeEdit* teManFin = nullptr;
    widgets::TimeEdit* teTarIni = nullptr;
    widgets::TimeEdit* teTarFin = nullptr;

private:
    ContextoPagina<ModeloInfServicios> m_contexto;
};

} // namespace facturacion
