#include "distribution/reports/PaginaFechasEstMov.h"

#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DateEdit.h"

#include <QtCore/QDate>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;

PaginaFechasEstMov::PaginaFechasEstMov(QWidget* padre) : PaginaFormulario(u"tsFechas"_s, u"&Fechas"_s, padre)
{
    auto* rejilla = new QGridLayout(this);
    cbFecha = new widgets::ComboBox(this);
    cbFecha->setObjectName(u"cbFecha"_s);
    cbFecha->setListOnly(true);
    cbFecha->addItems({u"Tránsito"_s, u"Entrega"_s, u"Estado"_s});
    cbFecha->setCurrentIndex(0);
    cdeDesde = new widgets::DateEdit(this);
    cdeDesde->setObjectName(u"cdeDesde"_s);
    cdeHasta = new widgets::DateEdit(this);
    cdeHasta->setObjectName(u"cdeHasta"_s);
    rejilla->addWidget(new QLabel(u"Buscar por fecha de"_s, this), 0, 0);
    rejilla->addWidget(cbFecha, 0, 1);
    rejilla->addWidget(new QLabel(u"Desde"_s, this), 1, 0);
    rejilla->addWidget(cdeDesde, 1, 1);
    rejilla->addWidget(new QLabel(u"Hasta"_s, this), 2, 0);
    rejilla->addWidget(cdeHasta, 2, 1);
    rejilla->setColumnStretch(2, 1);
    rejilla->setRowStretch(3, 1);
}

void PaginaFechasEstMov::PasoMostrar()
{
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    for (widgets::DateEdit* fecha : {cdeDesde, cdeHasta})
        if (!fecha->date())
            fecha->setDate(hoy);
}

void PaginaFechasEstMov::Lee(FiltroInfEstMovilidad& filtro) const
{
    cdeDesde->acceptText();
    cdeHasta->acceptText();
    const auto dia = [](const widgets::DateEdit& e) { return e.date() ? std::optional<QDate>(e.date()->date()) : std::nullopt; };
    using Fecha = FiltroInfEstMovilidad::Fecha;
    filtro.fecha = cbFecha->currentIndex() == 1 ? Fecha::Entrega : cbFecha->currentIndex() == 2 ? Fecha::Estado : Fecha::Transito;
    filtro.desde = dia(*cdeDesde);
    filtro.hasta = dia(*cdeHasta);
    filtro.focoDesde = cdeDesde;
    filtro.focoHasta = cdeHasta;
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
    return cdeDesde->lineEdit()->text();
}

QString PaginaFechasEstMov::TextoHasta() const
{
    return cdeHasta->lineEdit()->text();
}
