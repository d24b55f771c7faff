#include "distribution/reports/PaginaFechasDatosRutas.h"

#include "platform/widgets/DateEdit.h"

#include <QtCore/QDate>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;

PaginaFechasDatosRutas::PaginaFechasDatosRutas(ContextoInfConsDatosRutas contexto, QWidget* padre)
    : PaginaFormulario(u"tsRangoFechas"_s, u"Rango de fechas"_s, padre), m_contexto(contexto)
{
    auto* rejilla = new QGridLayout(this);
    cdeDesde = new widgets::DateEdit(this);
    cdeDesde->setObjectName(u"cdeDesde"_s);
    cdeHasta = new widgets::DateEdit(this);
    cdeHasta->setObjectName(u"cdeHasta"_s);
    auto* desde = new QLabel(u"&Desde"_s, this);
    desde->setBuddy(cdeDesde->lineEdit());
    rejilla->addWidget(desde, 0, 0);
    rejilla->addWidget(cdeDesde, 0, 1);
    rejilla->addWidget(new QLabel(u"Hasta"_s, this), 1, 0);
    rejilla->addWidget(cdeHasta, 1, 1);
    rejilla->setRowStretch(2, 1);
    rejilla->setColumnStretch(2, 1);
}

void PaginaFechasDatosRutas::PasoMostrar()
{
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    for (widgets::DateEdit* fecha : {cdeDesde, cdeHasta})
        fecha->setDate(hoy);
}

void PaginaFechasDatosRutas::Lee(FiltroInfConsDatosRutas& filtro) const
{
    cdeDesde->acceptText();
    cdeHasta->acceptText();
    const auto dia = [](const widgets::DateEdit& e) { return e.date() ? std::optional<QDate>(e.date()->date()) : std::nullopt; };
    filtro.desde = dia(*cdeDesde);
    filtro.hasta = dia(*cdeHasta);
    filtro.focoDesde = cdeDesde;
    filtro.focoHasta = cdeHasta;
}
