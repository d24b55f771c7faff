#pragma once

#include "pickups/reports/PaginaFiltroRecogidas.h"

namespace recogidas {

// "&Departamentos" (tsDepartamentos): the group " Filtro de departamentos " (chbCliDep,
// edCliDepDesde, edCliDepHasta, edCliDepLista).
class PaginaDepartamentos : public PaginaFiltroRecogidas {
    Q_OBJECT

public:
    explicit PaginaDepartamentos(ContextoPagina<ModeloInfRecogidas> contexto, QWidget* padre = nullptr);

    void Lee(FiltroInfRecogidas& filtro) const override;
    const Rango& Departamentos() const { return m_departamentos; }

    static void AnadeDepartamentos(QueryFragment& consulta, const RangoRecogidas& departamentos);

private:
    Rango m_departamentos;
};

} // namespace recogidas
