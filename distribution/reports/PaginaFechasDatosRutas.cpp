/*
 * Provides the date range of the route data report and sets both ends to the current day when
 * PasoMostrar is called.
 */
#include "distribution/reports/PaginaFechasDatosRutas.h"

#include "platform/widgets/DateEdit.h"

#include <QtCore/QDate>
#include <QtWidgets/QGridLayout>

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

PaginaFechasDatosRutas::PaginaFechasDatosRutas(ContextoPagina<ModeloInfConsDatosRutas> contexto, QWidget* padre)
    : PaginaRangoFechas(u"tsRangoFechas"_s, u"Rango de fechas"_s, Disposicion{.textoDesde = u"&Desde"_s}, padre), m_contexto(contexto)
{
    Rejilla().setRowStretch(2, 1);
    Rejilla().setColumnStretch(2, 1);
}

void PaginaFechasDatosRutas::PasoMostrar()
{
    // Read once for both boxes, so the range is a single day even if midnight passes between the
    // two assignments.
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    for (widgets::DateEdit* fecha : {cdeDesde, cdeHasta})
        fecha->setDate(hoy);
}

} // namespace distribucion
