/*
 * Builds the date controls of a filter and reads or fills their values. The two creating functions
 * return structs of plain pointers to widgets owned by the group box, which itself belongs to the
 * given parent. The other two work on date boxes alone, whichever way these were made.
 */
#include "framework/forms/RangoFechas.h"

#include "platform/core/DateTime.h"
#include "platform/widgets/DateEdit.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace {

void creaCajasRangoFechas(RangoFechas& out, QWidget* padre)
{
    out.desde = new widgets::DateEdit(padre);
    out.desde->setObjectName(u"cdeDesde"_s);
    out.hasta = new widgets::DateEdit(padre);
    out.hasta->setObjectName(u"cdeHasta"_s);
}

} // namespace

RangoFechas CreaRangoFechas(QWidget* padre, const QString& titulo, Qt::Orientation orientacion)
{
    RangoFechas out;
    out.grupo = new QGroupBox(titulo, padre);
    out.grupo->setObjectName(u"gbFechas"_s);
    out.rejilla = new QGridLayout(out.grupo);
    creaCajasRangoFechas(out, out.grupo);
    auto* desde = new QLabel(u"Desde"_s, out.grupo);
    desde->setBuddy(out.desde);
    auto* hasta = new QLabel(u"Hasta"_s, out.grupo);
    hasta->setBuddy(out.hasta);
    const bool fila = orientacion == Qt::Horizontal;
    out.rejilla->addWidget(desde, 0, 0);
    out.rejilla->addWidget(out.desde, 0, 1);
    // In one row the second label and box go to columns 2 and 3 of row 0; stacked, they go to
    // columns 0 and 1 of row 1.
    out.rejilla->addWidget(hasta, fila ? 0 : 1, fila ? 2 : 0);
    out.rejilla->addWidget(out.hasta, fila ? 0 : 1, fila ? 3 : 1);
    return out;
}

BuscarPorFecha CreaBuscarPorFecha(QWidget* padre, const QString& nombrePrimera, const QString& textoPrimera, const QString& nombreSegunda,
                                  const QString& textoSegunda)
{
    BuscarPorFecha out;
    out.grupo = new QGroupBox(u" Buscar por fecha de "_s, padre);
    out.grupo->setObjectName(u"rgBuscarFecha"_s);
    auto* opciones = new QHBoxLayout(out.grupo);
    // Both buttons share the group box as parent, which makes Qt treat them as mutually exclusive.
    out.primera = new QRadioButton(textoPrimera, out.grupo);
    out.primera->setObjectName(nombrePrimera);
    out.segunda = new QRadioButton(textoSegunda, out.grupo);
    out.segunda->setObjectName(nombreSegunda);
    opciones->addWidget(out.primera);
    opciones->addWidget(out.segunda);
    return out;
}

void RangoFechasHoy(widgets::DateEdit& desde, widgets::DateEdit& hasta)
{
    // Read once, so that both boxes get the same day even if midnight passes between them.
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    for (widgets::DateEdit* fecha : {&desde, &hasta}) {
        // A date already present is kept, so calling this again changes nothing in filled boxes.
        if (!fecha->date())
            fecha->setDate(hoy);
    }
}

std::optional<QDate> DiaFecha(widgets::DateEdit& fecha)
{
    // Must precede date(), which would otherwise not reflect text still being typed.
    fecha.acceptText();
    return fecha.date() ? std::optional<QDate>(fecha.date()->date()) : std::nullopt;
}
