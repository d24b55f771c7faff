#pragma once

#include "framework/forms/PaginaRangoFechas.h"

#include <QtCore/QStringList>

namespace widgets {
class RadioGroup;
}

// "Rango de fechas" of the reports that search by one of several dates: " Buscar por fecha de "
// (rgBusqFecha, its items in a row, the first chosen) above "&Desde" and "Hasta".
class PaginaRangoFechasPor : public PaginaRangoFechas {
    Q_OBJECT

public:
    PaginaRangoFechasPor(const QStringList& fechas, QWidget* padre = nullptr);

    // The chosen item's index.
    int FechaElegida() const;
    // The texts the prints show: the two boxes as typed.
    QString TextoDesde() const;
    QString TextoHasta() const;

    widgets::RadioGroup* rgBusqFecha = nullptr;
};
