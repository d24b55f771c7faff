#pragma once

#include "framework/forms/PaginaFormulario.h"
#include "pickups/reports/PaginaValRec.h"

class QRadioButton;

namespace widgets {
class DateEdit;
}

namespace infreccli {

// "Rango de fechas" (tsFechas): "Buscar por fecha de" "Solicitud" (rbSolicitud) or "Recogida"
// (rbRecogida, chosen at creation), "Desde" (cdeDesde) and "Hasta" (cdeHasta), today when empty at
// showing.
class PaginaFechasValRec : public PaginaFormulario, public PaginaValRec {
    Q_OBJECT

public:
    explicit PaginaFechasValRec(ContextoPaginaValRec contexto, QWidget* padre = nullptr);

    PaginaFormulario& Hoja() override { return *this; }
    void Escribe() const override;
    void PasoMostrar() override;
    void CargaAyudas() override;

    QRadioButton& rbSolicitud() const { return *m_solicitud; }
    QRadioButton& rbRecogida() const { return *m_recogida; }
    widgets::DateEdit& cdeDesde() const { return *m_desde; }
    widgets::DateEdit& cdeHasta() const { return *m_hasta; }

    // Both dates required; by pickup date both bounds inclusive, by request date the whole "Hasta" day.
    static void AnadeFechas(QueryFragment& consulta, const FiltroInfRecCli& filtro);

private:
    QRadioButton* m_solicitud = nullptr;
    QRadioButton* m_recogida = nullptr;
    widgets::DateEdit* m_desde = nullptr;
    widgets::DateEdit* m_hasta = nullptr;
};

} // namespace infreccli
