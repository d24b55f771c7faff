#pragma once

#include "framework/forms/PaginaListaConTodos.h"
#include "reports/traceability/readings/ModeloInfTrazabilidad.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// "&Cargo" of the traceability report: the charge branches under "Todas" and " Filtro de clientes "
// ("Todos", or a range "Desde"/"Hasta" enabled while "Todos" is unticked).
class PaginaCargoTraz : public PaginaListaConTodos<> {
    Q_OBJECT

public:
    explicit PaginaCargoTraz(ContextoPagina<ModeloInfTrazabilidad> contexto, QWidget* padre = nullptr);

    void Lee(trazabilidad::FiltroInfTrazabilidad& filtro) const;

    QCheckBox* chbCli = nullptr;
    QLineEdit* edCliDesde = nullptr;
    QLineEdit* edCliHasta = nullptr;

private:
    void chbCliClick();

    ContextoPagina<ModeloInfTrazabilidad> m_contexto;
    QLabel* m_lbDesde = nullptr;
    QLabel* m_lbHasta = nullptr;
};
