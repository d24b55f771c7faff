#pragma once

#include "framework/forms/PaginaFormulario.h"
#include "pickups/reports/ModeloConsRecogidas.h"

class QCheckBox;
class QComboBox;
class QLabel;
class RejillaCondiciones;

namespace recogidas {

// " Filtro avanzado " of the pickup search: the grid of conditions grdFiltroDatos with its
// navigator, "Incluir rango de fechas y filtro de agencias" and the fifth custom field ("Todos",
// "Sí", "No") under its name, written into the model as they change. Its rule: the navigator's
// delete button only while there is a row.
class PaginaAvanzadoCons : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaAvanzadoCons(ContextoPagina<ModeloConsRecogidas> contexto, QWidget* padre = nullptr);

    // The first choices of "Campo" and the navigator's commands.
    void Crea(ComandosFormulario& comandos) override;
    // The ten fixed choices of "Campo" then the customer's four custom-field names (those of an
    // earlier showing replaced), and the fifth field's name as its label.
    void Muestra() override;
    void HabilitaBotones() override;
    QStringList BotonesReglas() const override;
    // The rows, the box and the fifth field into the model.
    void Escribe();

    RejillaCondiciones* grdFiltroDatos() const { return m_condiciones; }
    QCheckBox* chbIncluirFechasAgencias() const { return m_incluir; }
    QLabel* lbCampo5() const { return m_lbCampo5; }
    QComboBox* cbbCampo5() const { return m_cbbCampo5; }

    // Whether the date and agency steps run: with no condition row, or with the box ticked.
    static bool IncluyeFechasAgencias(const FiltroConsRecogidas& filtro);
    // The conditions step: the rows with a value chained by their connectors inside " and (" ")".
    static void AnadeCondiciones(QueryFragment& consulta, const FiltroConsRecogidas& filtro);
    // The fifth field's step: "Sí" " and (R.B_CAMPO_5 = 1)", "No" the same with 0.
    static void AnadeCampo5(QueryFragment& consulta, const FiltroConsRecogidas& filtro);

private:
    ContextoPagina<ModeloConsRecogidas> m_contexto;
    RejillaCondiciones* m_condiciones = nullptr;
    QCheckBox* m_incluir = nullptr;
    QLabel* m_lbCampo5 = nullptr;
    QComboBox* m_cbbCampo5 = nullptr;
};

} // namespace recogidas
