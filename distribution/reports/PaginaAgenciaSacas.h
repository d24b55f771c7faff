#pragma once

#include "distribution/reports/ModeloInfTrazSacas.h"
#include "framework/forms/PaginaFormulario.h"

class QCheckBox;

namespace widgets {
class CheckList;
}

namespace distribucion {

// "&Agencia" of the sacks report: the branches under their "Todas" box, which is ticked again when
// the last unmarked branch is marked.
class PaginaAgenciaSacas : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaAgenciaSacas(ContextoPagina<ModeloInfTrazSacas> contexto, QWidget* padre = nullptr);

    // Fills the list from tbConsAgencias, every branch marked as "Todas" is.
    void Carga();
    void Lee(FiltroInfTrazSacas& filtro) const;

    QCheckBox* chbTodas = nullptr;
    widgets::CheckList* chlbAgeCar = nullptr;

private:
    ContextoPagina<ModeloInfTrazSacas> m_contexto;
};

} // namespace distribucion
