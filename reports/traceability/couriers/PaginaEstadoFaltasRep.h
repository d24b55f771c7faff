#pragma once

#include "framework/forms/PaginaFormulario.h"
#include "reports/traceability/couriers/FiltroInfFaltasTrazRep.h"

class QCheckBox;

namespace widgets {
class CheckList;
}

namespace trazarep {

// "&Estado" of the missing readings report: the states a shipment has or has not passed through
// ("Haya pasado por" and "No haya pasado por" exclude each other; their list is enabled exactly
// while the box last clicked is ticked).
class PaginaEstadoFaltasRep : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaEstadoFaltasRep(QWidget* padre = nullptr);

    // The same items as the last-state list, none ticked.
    void CopiaEstados(const widgets::CheckList& ultimo);
    void Lee(FiltroInfFaltasTrazRep& filtro) const;

    QCheckBox* chbEstadoPasado = nullptr;
    QCheckBox* chbEstadoNoPasado = nullptr;
    widgets::CheckList* chlbEstadoPasado = nullptr;

private:
    void pulsado(QCheckBox* caja, QCheckBox* otra);
};

} // namespace trazarep
