#pragma once

#include "distribution/reports/ModeloInfEnviosDistribucion.h"
#include "framework/forms/ListaConTodos.h"
#include "framework/forms/PaginaFormulario.h"

class QCheckBox;

namespace widgets {
class CheckList;
}

namespace distribucion {

// "&Estado" of the distribution report: the last state under its "Todos" box, and the states a
// shipment has or has not passed through ("Haya pasado por" and "No haya pasado por" exclude each
// other; their list is enabled while one of them is ticked).
class PaginaEstadoDis : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaEstadoDis(ContextoPagina<ModeloInfEnviosDistribucion> contexto, QWidget* padre = nullptr);

    // Fills both lists with the active states of shipments, the last-state list ticked as its box.
    void Carga();
    void Lee(FiltroInfEnviosDistribucion& filtro) const;
    void HabilitaBotones() override;

    QCheckBox* chbTodosEstados = nullptr;
    widgets::CheckList* chlbEstados = nullptr;
    QCheckBox* chbHayaPasado = nullptr;
    QCheckBox* chbNoHayaPasado = nullptr;
    widgets::CheckList* chlbEstadosPaso = nullptr;

private:
    ListaConTodos Ultimo() const { return {nullptr, chbTodosEstados, chlbEstados}; }

    ContextoPagina<ModeloInfEnviosDistribucion> m_contexto;
};

} // namespace distribucion
