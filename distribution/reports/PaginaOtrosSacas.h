#pragma once

#include "distribution/reports/ModeloInfTrazSacas.h"
#include "framework/forms/PaginaFormulario.h"

class QComboBox;

namespace distribucion {

// "&Otros" of the sacks report: "Sacas leidas" and "Leida otras agencias".
class PaginaOtrosSacas : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaOtrosSacas(ContextoPagina<ModeloInfTrazSacas> contexto, QWidget* padre = nullptr);

    void Lee(FiltroInfTrazSacas& filtro) const;

    QComboBox* cbbSacasLeidas = nullptr;
    QComboBox* cbbLeidaOtrasAgencias = nullptr;

private:
    ContextoPagina<ModeloInfTrazSacas> m_contexto;
};

} // namespace distribucion
