#pragma once

#include "distribution/reports/FiltroInfLecturasPorAgencia.h"
#include "framework/forms/PaginaFormulario.h"

class QCheckBox;

namespace widgets {
class ComboBox;
class DateEdit;
class TimeEdit;
} // namespace widgets

namespace distribucion {

// "&Filtro" of the readings by branch: the kind of date and the range (the times only for
// "Lectura"), the operation, the reading point's type and subtype (only for "Plataforma", back to
// "Todos" with any other type) and the shipment types.
class PaginaFiltroLecturas : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaFiltroLecturas(QWidget* padre = nullptr);

    // Empty dates become today.
    void PasoMostrar();
    void Lee(FiltroInfLecturasPorAgencia& filtro) const;
    // "Fecha lectura" or "Fecha tránsito", the dates' and, for "Lectura", the times' texts.
    QString TextoFecha() const;
    QString TextoDesde() const;
    QString TextoHasta() const;
    QString TextoDe() const;
    QString TextoA() const;

    widgets::ComboBox* cbFecha = nullptr;
    widgets::DateEdit* cdeDesde = nullptr;
    widgets::TimeEdit* teDe = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
    widgets::TimeEdit* teA = nullptr;
    widgets::ComboBox* cbOperativa = nullptr;
    widgets::ComboBox* cbTipo = nullptr;
    widgets::ComboBox* cbSubtipo = nullptr;
    QCheckBox* chbLocal = nullptr;
    QCheckBox* chbRegional = nullptr;
    QCheckBox* chbNacional = nullptr;

private:
    bool porLectura() const;
    void reglas();
};

} // namespace distribucion
