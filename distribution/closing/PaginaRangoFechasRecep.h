#pragma once

#include "distribution/closing/ModeloInfRecepEnvRep.h"
#include "framework/forms/PaginaFormulario.h"

class QComboBox;
class QRadioButton;

namespace widgets {
class DateEdit;
}

// "Rango de fechas" of the reception window: the range, the date searched by and "Recibido".
class PaginaRangoFechasRecep : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaRangoFechasRecep(ContextoInfRecepEnvRep contexto, QWidget* padre = nullptr);

    // Empty dates become today.
    void PasoMostrar();
    void Lee(FiltroInfRecepEnvRep& filtro) const;

    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
    QRadioButton* rbEntrega = nullptr;
    QRadioButton* rbAsignacion = nullptr;
    QComboBox* cbbRecibido = nullptr;

private:
    ContextoInfRecepEnvRep m_contexto;
};
