#pragma once

#include "distribution/reports/FiltroInfEstMovilidad.h"
#include "framework/forms/PaginaRangoFechas.h"

namespace widgets {
class ComboBox;
}

namespace distribucion {

// "&Fechas" of the mobility statistics: the kind of date ("Tránsito", "Entrega", "Estado") and the
// range.
class PaginaFechasEstMov : public PaginaRangoFechas {
    Q_OBJECT

public:
    explicit PaginaFechasEstMov(QWidget* padre = nullptr);

    void Lee(FiltroInfEstMovilidad& filtro) const;
    // "Fecha tránsito", "Fecha entrega" or "Fecha estado".
    QString TextoFecha() const;
    QString TextoDesde() const;
    QString TextoHasta() const;

    widgets::ComboBox* cbFecha = nullptr;
};

} // namespace distribucion
