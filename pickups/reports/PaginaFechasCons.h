#pragma once

#include "framework/forms/PaginaRangoFechas.h"
#include "pickups/reports/ModeloConsRecogidas.h"

class QRadioButton;

namespace recogidas {

// " Rango de fechas " of the pickup search: the range and " Buscar por: " (rgBusqFecha: "Fecha de
// recogida", the default, or "Fecha de solicitud"), written into the model as they change and
// before each search.
class PaginaFechasCons : public PaginaRangoFechas {
    Q_OBJECT

public:
    explicit PaginaFechasCons(ContextoPagina<ModeloConsRecogidas> contexto, QWidget* padre = nullptr);

    // Today in an empty editor.
    void Muestra() override;
    // The editors' dates and the kind into the model.
    void Escribe();

    QRadioButton* rbFechaRecogida() const { return m_recogida; }
    QRadioButton* rbFechaSolicitud() const { return m_solicitud; }

    // The date step: both dates required ("Debe indicar un rango de fechas", the empty editor
    // focused), the range on the pickup's date or, up to the day after "Hasta", on its request.
    static void AnadeFechas(QueryFragment& consulta, const FiltroConsRecogidas& filtro);

private:
    ContextoPagina<ModeloConsRecogidas> m_contexto;
    QRadioButton* m_recogida = nullptr;
    QRadioButton* m_solicitud = nullptr;
};

} // namespace recogidas
