#pragma once

#include "framework/forms/PaginaFormulario.h"
#include "pickups/reports/PaginaValRec.h"

class QComboBox;
class QLabel;
class RejillaCondiciones;

namespace recogidas {

// "Campos personalizados" (tsCamposPers): "Campo pers. 5" (lbCampo5, cbbCampo5: "Todos", "Sí",
// "No") and the conditions over custom fields 1 to 4 (grdFiltroDatos), whose navigator's buttons
// are the page's commands; "Borrar registro" only with a row to delete.
class PaginaCamposValRec : public PaginaFormulario, public PaginaValRec {
    Q_OBJECT

public:
    explicit PaginaCamposValRec(ContextoPagina<ModeloInfRecCli> contexto, QWidget* padre = nullptr);

    PaginaFormulario& Hoja() override { return *this; }
    void Crea(ComandosFormulario& comandos) override;
    void HabilitaBotones() override;
    QStringList BotonesReglas() const override;
    void Escribe() const override;
    // The custom fields' names: the label of field 5 and the choices of "Campo".
    void PasoMostrar() override;

    QLabel& lbCampo5() const { return *m_lbCampo5; }
    QComboBox& cbbCampo5() const { return *m_cbbCampo5; }
    RejillaCondiciones& grdFiltroDatos() const { return *m_condiciones; }

    // The counted rows as one group over R.V_CAMPO_1 to R.V_CAMPO_4.
    static void AnadeCondiciones(QueryFragment& consulta, const FiltroInfRecCli& filtro);
    // "Sí": R.B_CAMPO_5 = 1; "No": = 0; "Todos": nothing.
    static void AnadeCampo5(QueryFragment& consulta, const FiltroInfRecCli& filtro);

private:
    QLabel* m_lbCampo5 = nullptr;
    QComboBox* m_cbbCampo5 = nullptr;
    RejillaCondiciones* m_condiciones = nullptr;
};

} // namespace recogidas
