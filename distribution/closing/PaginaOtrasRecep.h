#pragma once

#include "distribution/closing/ModeloInfRecepEnvRep.h"
#include "framework/forms/PaginaFormulario.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace distribucion {

// "Otras" of the reception window: the amount and flag choices, which count (and are enabled)
// only while "Con alguna de las siguientes opciones verdadera" is unticked.
class PaginaOtrasRecep : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaOtrasRecep(ContextoPagina<ModeloInfRecepEnvRep> contexto, QWidget* padre = nullptr);

    void Lee(FiltroInfRecepEnvRep& filtro) const;
    void HabilitaBotones() override;

    QCheckBox* chbAlgunaVerdadera = nullptr;
    QComboBox* cbbReembolso = nullptr;
    QComboBox* cbbAnticipo = nullptr;
    QComboBox* cbbPorteDeb = nullptr;
    QComboBox* cbbCobCli = nullptr;
    QComboBox* cbbRetorno = nullptr;
    QComboBox* cbbAcuse = nullptr;

private:
    ContextoPagina<ModeloInfRecepEnvRep> m_contexto;
    QList<QLabel*> m_etiquetas;
};

} // namespace distribucion
