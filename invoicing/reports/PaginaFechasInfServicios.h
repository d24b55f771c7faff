#pragma once

#include "framework/forms/PaginaRangoFechas.h"
#include "invoicing/reports/ModeloInfServicios.h"

namespace facturacion {

// " Buscar por fecha " of the services report: "&Desde" and "&Hasta", today when empty on showing.
class PaginaFechasInfServicios : public PaginaRangoFechas {
    Q_OBJECT

public:
    explicit PaginaFechasInfServicios(ContextoPagina<ModeloInfServicios> contexto, QWidget* padre = nullptr);

private:
    ContextoPagina<ModeloInfServicios> m_contexto;
};

} // namespace facturacion
