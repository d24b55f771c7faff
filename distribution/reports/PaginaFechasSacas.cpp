/*
 * Extends a date range page with a time beside each date. The constructor places both time fields
 * in the base's grid, and Lee lets the base fill its part of the filter before adding the times.
 */
#include "distribution/reports/PaginaFechasSacas.h"

#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TimeEdit.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

PaginaFechasSacas::PaginaFechasSacas(ContextoPagina<ModeloInfTrazSacas> contexto, QWidget* padre)
    : PaginaRangoFechas(u"tsFechas"_s, u"Fechas"_s, padre), m_contexto(contexto)
{
    teDe = new widgets::TimeEdit(this);
    teDe->setObjectName(u"teDe"_s);
    teDe->setTime(QTime(0, 0));
    teA = new widgets::TimeEdit(this);
    teA->setObjectName(u"teA"_s);
    teA->setTime(QTime(23, 59));
    // Columns 2 and 3 take the times, row 0 for the start and row 1 for the end.
    QGridLayout& rejilla = Rejilla();
    rejilla.addWidget(new QLabel(u"de"_s, this), 0, 2);
    rejilla.addWidget(teDe, 0, 3);
    rejilla.addWidget(new QLabel(u"a"_s, this), 1, 2);
    rejilla.addWidget(teA, 1, 3);
    rejilla.setRowStretch(2, 1);
    rejilla.setColumnStretch(4, 1);
    // Each day's time follows it in the tab order.
    setTabOrder(cdeDesde, teDe);
    setTabOrder(teDe, cdeHasta);
    setTabOrder(cdeHasta, teA);
}

void PaginaFechasSacas::Lee(FiltroInfTrazSacas& filtro) const
{
    // Qualified because this Lee hides the base's.
    PaginaRangoFechas::Lee(filtro);
    filtro.de = teDe->time();
    filtro.a = teA->time();
}

} // namespace distribucion
