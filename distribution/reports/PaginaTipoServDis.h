#pragma once

#include "distribution/reports/ModeloInfEnviosDistribucion.h"
#include "framework/forms/PaginaFormulario.h"

class QCheckBox;

namespace widgets {
class CheckList;
}

namespace distribucion {

// "Tipo &servicio" of the distribution report: the service types under their "Todos" box.
class PaginaTipoServDis : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaTipoServDis(ContextoPagina<ModeloInfEnviosDistribucion> contexto, QWidget* padre = nullptr);

    // Fills the list from tbConsTipoServ, every item ticked as the box is.
    void Carga();
    void Lee(FiltroInfEnviosDistribucion& filtro) const;

    QCheckBox* chbTodosTipoServ = nullptr;
    widgets::CheckList* chlbTipoServ = nullptr;

private:
    ContextoPagina<ModeloInfEnviosDistribucion> m_contexto;
};

} // namespace distribucion
