#pragma once

#include "pickups/reports/PaginaListaRecogidas.h"

namespace recogidas {

// "&Cargo" (tsCargo): the charge agencies and the group " Filtro de clientes " (chbCli,
// edCliDesde, edCliHasta, edCliLista).
class PaginaCargo : public PaginaListaRecogidas {
    Q_OBJECT

public:
    PaginaCargo(ContextoPagina<ModeloInfRecogidas> contexto, std::function<void(PaginaListaRecogidas&)> carga, QWidget* padre = nullptr);

    void Lee(FiltroInfRecogidas& filtro) const override;
    const Rango& Clientes() const { return m_clientes; }

    // The customer step: " and R.V_COD_CLI >= …", "<= …", " in (…)" for what is typed, unless "Todos".
    static void AnadeClientes(QueryFragment& consulta, const RangoRecogidas& clientes);

private:
    Rango m_clientes;
};

} // namespace recogidas
