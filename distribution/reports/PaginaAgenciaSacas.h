#pragma once

#include "distribution/reports/ModeloInfTrazSacas.h"
#include "framework/forms/PaginaListaConTodos.h"

namespace distribucion {

// "&Agencia" of the sacks report: the branches (chlbAgeCar) under their "Todas" box (chbTodas),
// which is ticked again when the last unmarked branch is marked.
class PaginaAgenciaSacas : public PaginaListaConTodos<> {
    Q_OBJECT

public:
    explicit PaginaAgenciaSacas(ContextoPagina<ModeloInfTrazSacas> contexto, QWidget* padre = nullptr);

    // Fills the list from tbConsAgencias, every branch marked as "Todas" is.
    void Carga();
    void Lee(FiltroInfTrazSacas& filtro) const;

private:
    ContextoPagina<ModeloInfTrazSacas> m_contexto;
};

} // namespace distribucion
