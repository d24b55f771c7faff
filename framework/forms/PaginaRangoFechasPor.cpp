/*
 * Puts a group of date choices above the two boxes of the date-range page. The base is built with
 * its boxes deferred, so the constructor fills row 0 first and then calls ColocaCajas for rows 1
 * and 2.
 */
#include "framework/forms/PaginaRangoFechasPor.h"

#include "platform/widgets/DateEdit.h"
#include "platform/widgets/RadioGroup.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;

PaginaRangoFechasPor::PaginaRangoFechasPor(const QStringList& fechas, QWidget* padre)
    : PaginaRangoFechas(u"tsRangoFechas"_s, u"Rango de fechas"_s, Disposicion{.fila = 1, .columnas = 2, .textoDesde = u"&Desde"_s, .diferida = true},
                        padre)
{
    rgBusqFecha = new widgets::RadioGroup(u" Buscar por fecha de "_s, this);
    rgBusqFecha->setObjectName(u"rgBusqFecha"_s);
    for (const QString& fecha : fechas)
        rgBusqFecha->addItem(fecha);
    rgBusqFecha->setColumns(int(fechas.size()));
    rgBusqFecha->setItemIndex(0);
    Rejilla().addWidget(rgBusqFecha, 0, 0, 1, 3);
    ColocaCajas();
    Rejilla().setColumnStretch(2, 1);
    // Row 5 takes the spare height, which keeps the controls together at the top.
    Rejilla().setRowStretch(5, 1);
}

int PaginaRangoFechasPor::FechaElegida() const
{
    return rgBusqFecha->itemIndex();
}

// Reads the editor's text, not its date, so text not yet accepted comes out as it stands.
QString PaginaRangoFechasPor::TextoDesde() const
{
    return cdeDesde->lineEdit()->text();
}

QString PaginaRangoFechasPor::TextoHasta() const
{
    return cdeHasta->lineEdit()->text();
}
