#pragma once

#include <QtCore/QDate>
#include <QtCore/QSet>

namespace server {

// The first weekday after the day (Saturday too when it counts as working); the stand-in keeps no
// holiday calendar.
inline QDate SiguienteDiaLaborable(QDate dia, bool sabado = false)
{
    dia = dia.addDays(1);
    while (dia.dayOfWeek() > (sabado ? 6 : 5))
        dia = dia.addDays(1);
    return dia;
}

// The same over a calendar: a holiday is no working day either.
inline QDate SiguienteDiaLaborable(QDate dia, bool sabado, const QSet<QDate>& festivos)
{
    do
        dia = SiguienteDiaLaborable(dia, sabado);
    while (festivos.contains(dia));
    return dia;
}

} // namespace server
