/*
 * Puts a combo with the kind of date above the common range, and gives the filter its value and
 * the report its texts. The combo's index is the key: the order of its items, Lee and TextoFecha
 * must change together.
 */
#include "distribution/reports/PaginaFechasEstMov.h"

#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DateEdit.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

PaginaFechasEstMov::PaginaFechasEstMov(QWidget* padre)
    : PaginaRangoFechas(u"tsFechas"_s, u"&Fechas"_s, Disposicion{.fila = 1, .diferida = true}, padre)
{
    QGridLayout& rejilla = Rejilla();
    cbFecha = new widgets::ComboBox(this);
    cbFecha->setObjectName(u"cbFecha"_s);
    cbFecha->setListOnly(true);
    cbFecha->addItems({u"Tránsito"_s, u"Entrega"_s, u"Estado"_s});
    cbFecha->setCurrentIndex(0);
    rejilla.addWidget(new QLabel(u"Buscar por fecha de"_s, this), 0, 0);
    rejilla.addWidget(cbFecha, 0, 1);
    // The base was built with diferida and fila 1, so its date boxes are placed here, below the
    // combo in row 0.
    ColocaCajas();
    rejilla.setColumnStretch(2, 1);
    rejilla.setRowStretch(3, 1);
}

void PaginaFechasEstMov::Lee(FiltroInfEstMovilidad& filtro) const
{
    PaginaRangoFechas::Lee(filtro);
    using Fecha = FiltroInfEstMovilidad::Fecha;
    // Index 1 is Entrega and 2 is Estado; anything else, including the -1 of no selection, counts
    // as Transito. TextoFecha falls back the same way.
    filtro.fecha = cbFecha->currentIndex() == 1 ? Fecha::Entrega : cbFecha->currentIndex() == 2 ? Fecha::Estado : Fecha::Transito;
}

QString PaginaFechasEstMov::TextoFecha() const
{
    switch (cbFecha->currentIndex()) {
    case 1: return u"Fecha entrega"_s;
    case 2: return u"Fecha estado"_s;
    default: return u"Fecha tránsito"_s;
    }
}

QString PaginaFechasEstMov::TextoDesde() const
{
    // The text as shown in the box, not a date formatted again.
    return cdeDesde->lineEdit()->text();
}

QString PaginaFechasEstMov::TextoHasta() const
{
    return cdeHasta->lineEdit()->text();
}

} // namespace distribucion
