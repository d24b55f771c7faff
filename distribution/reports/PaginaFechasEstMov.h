#pragma once

#include "distribution/reports/FiltroInfEstMovilidad.h"
#include "framework/forms/PaginaFormulario.h"

namespace widgets {
class ComboBox;
class DateEdit;
} // namespace widgets

// "&Fechas" of the mobility statistics: the kind of date ("Tránsito", "Entrega", "Estado") and the
// range.
class PaginaFechasEstMov : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaFechasEstMov(QWidget* padre = nullptr);

    // Empty dates become today.
    void PasoMostrar();
    void Lee(FiltroInfEstMovilidad& filtro) const;
    // "Fecha tránsito", "Fecha entrega" or "Fecha estado".
    QString TextoFecha() const;
    QString TextoDesde() const;
    QString TextoHasta() const;

    widgets::ComboBox* cbFecha = nullptr;
    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
};
