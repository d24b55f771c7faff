#pragma once

#include "pickups/reports/FiltroInfRecogidas.h"

#include <QtWidgets/QGroupBox>

class QComboBox;

namespace widgets {
class DateEdit;
}

namespace recogidas {

// The date box of the pickups report ("Rango de fechas"): " Buscar por fecha de " (cbbFechas:
// "Solicitud", "Recogida", "Servicio", "Último estado") and the range cdeDesde, cdeHasta, which
// show today when empty at each showing.
class FechasInfRecogidas : public QGroupBox {
    Q_OBJECT

public:
    explicit FechasInfRecogidas(QWidget* padre = nullptr);

    void Lee(FiltroInfRecogidas& filtro) const;
    // Today in an empty editor.
    void Muestra();

    QComboBox& Tipo() const { return *m_tipo; }
    widgets::DateEdit& Desde() const { return *m_desde; }
    widgets::DateEdit& Hasta() const { return *m_hasta; }

    // The first step: both dates required, the range on the kind's column.
    static void AnadeFechas(QueryFragment& consulta, const FiltroInfRecogidas& filtro);

private:
    QComboBox* m_tipo = nullptr;
    widgets::DateEdit* m_desde = nullptr;
    widgets::DateEdit* m_hasta = nullptr;
};

} // namespace recogidas
