#pragma once

#include "distribution/closing/ModeloInfRecepEnvRep.h"
#include "framework/forms/PaginaRangoFechas.h"

class QComboBox;
class QRadioButton;

namespace distribucion {

// "Rango de fechas" of the reception window: the range, the date searched by and "Recibido".
class PaginaRangoFechasRecep : public PaginaRangoFechas {
    Q_OBJECT

public:
    explicit PaginaRangoFechasRecep(ContextoPagina<ModeloInfRecepEnvRep> contexto, QWidget* padre = nullptr);

    void Lee(FiltroInfRecepEnvRep& filtro) const;

    QRadioButton* rbEntrega = nullptr;
    QRadioButton* rbAsignacion = nullptr;
    QComboBox* cbbRecibido = nullptr;

private:
    ContextoPagina<ModeloInfRecepEnvRep> m_contexto;
};

} // namespace distribucion
