#include "framework/forms/RangoFechas.h"

#include "platform/core/DateTime.h"
#include "platform/widgets/DateEdit.h"

#include <QtCore/QDate>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

using namespace Qt::Literals::StringLiterals;

RangoFechas CreaRangoFechas(QWidget* padre, const QString& titulo, Qt::Orientation orientacion)
{
    RangoFechas out;
    out.grupo = new QGroupBox(titulo, padre);
    out.grupo->setObjectName(u"gbFechas"_s);
    out.rejilla = new QGridLayout(out.grupo);
    out.desde = new widgets::DateEdit(out.grupo);
    out.desde->setObjectName(u"cdeDesde"_s);
    out.hasta = new widgets::DateEdit(out.grupo);
    out.hasta->setObjectName(u"cdeHasta"_s);
    auto* desde = new QLabel(u"Desde"_s, out.grupo);
    desde->setBuddy(out.desde);
    auto* hasta = new QLabel(u"Hasta"_s, out.grupo);
    hasta->setBuddy(out.hasta);
    const bool fila = orientacion == Qt::Horizontal;
    out.rejilla->addWidget(desde, 0, 0);
    out.rejilla->addWidget(out.desde, 0, 1);
    out.rejilla->addWidget(hasta, fila ? 0 : 1, fila ? 2 : 0);
    out.rejilla->addWidget(out.hasta, fila ? 0 : 1, fila ? 3 : 1);
    return out;
}

void RangoFechasHoy(widgets::DateEdit& desde, widgets::DateEdit& hasta)
{
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    for (widgets::DateEdit* fecha : {&desde, &hasta}) {
        if (!fecha->date())
            fecha->setDate(hoy);
    }
}
