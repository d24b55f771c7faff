#pragma once

#include "pickups/reports/PaginaListaRecogidas.h"

namespace recogidas {

// "&Estado del envío" (tsEstadoEnvio): the last state of the shipments generated from the pickup
// (chlbEstadoUltEnv), of its own shipment or of its destinations' shipments.
class PaginaEstadoEnvio : public PaginaListaRecogidas {
    Q_OBJECT

public:
    explicit PaginaEstadoEnvio(ContextoPagina<ModeloInfRecogidas> contexto, QWidget* padre = nullptr);

    static void AnadeEstadoEnvio(QueryFragment& consulta, const FiltroInfRecogidas& filtro);
};

} // namespace recogidas
