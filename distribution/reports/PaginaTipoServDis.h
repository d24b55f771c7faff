#pragma once

#include "distribution/reports/ModeloInfEnviosDistribucion.h"
#include "framework/forms/PaginaListaConTodos.h"

namespace distribucion {

// "Tipo &servicio" of the distribution report: the service types under their "Todos" box.
class PaginaTipoServDis : public PaginaListaConTodos<> {
    Q_OBJECT

public:
    explicit PaginaTipoServDis(ContextoPagina<ModeloInfEnviosDistribucion> contexto, QWidget* padre = nullptr);

    // Fills the list from tbConsTipoServ, every item ticked as the box is.
    void Carga();
    void Lee(FiltroInfEnviosDistribucion& filtro) const;

private:
    ContextoPagina<ModeloInfEnviosDistribucion> m_contexto;
};

} // namespace distribucion
