#pragma once

#include "framework/forms/PaginaRangoFechas.h"
#include "pickups/reports/PaginaValRec.h"

class QRadioButton;

namespace recogidas {

// "Rango de fechas" (tsFechas): "Buscar por fecha de" "Solicitud" (rbSolicitud) or "Recogida"
// (rbRecogida, chosen at creation) above the range.
class PaginaFechasValRec : public PaginaRangoFechas, public PaginaValRec {
    Q_OBJECT

public:
    explicit PaginaFechasValRec(ContextoPagina<ModeloInfRecCli> contexto, QWidget* padre = nullptr);

    PaginaFormulario& Hoja() override { return *this; }
    void Escribe() const override;
    void PasoMostrar() override { PaginaRangoFechas::PasoMostrar(); }
    void CargaAyudas() override;

    QRadioButton& rbSolicitud() const { return *m_solicitud; }
    QRadioButton& rbRecogida() const { return *m_recogida; }

    // Both dates required; by pickup date both bounds inclusive, by request date the whole "Hasta" day.
    static void AnadeFechas(QueryFragment& consulta, const FiltroInfRecCli& filtro);

private:
    QRadioButton* m_solicitud = nullptr;
    QRadioButton* m_recogida = nullptr;
};

} // namespace recogidas
