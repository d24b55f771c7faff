#include "distribution/reports/PaginaFechasSacas.h"

#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TimeEdit.h"

#include <QtCore/QDate>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

using namespace Qt::Literals::StringLiterals;

PaginaFechasSacas::PaginaFechasSacas(ContextoInfTrazSacas contexto, QWidget* padre)
    : PaginaFormulario(u"tsFechas"_s, u"Fechas"_s, padre), m_contexto(contexto)
{
    auto* rejilla = new QGridLayout(this);
    cdeDesde = new widgets::DateEdit(this);
    cdeDesde->setObjectName(u"cdeDesde"_s);
    teDe = new widgets::TimeEdit(this);
    teDe->setObjectName(u"teDe"_s);
    teDe->setTime(QTime(0, 0));
    cdeHasta = new widgets::DateEdit(this);
    cdeHasta->setObjectName(u"cdeHasta"_s);
    teA = new widgets::TimeEdit(this);
    teA->setObjectName(u"teA"_s);
    teA->setTime(QTime(23, 59));
    rejilla->addWidget(new QLabel(u"Desde"_s, this), 0, 0);
    rejilla->addWidget(cdeDesde, 0, 1);
    rejilla->addWidget(new QLabel(u"de"_s, this), 0, 2);
    rejilla->addWidget(teDe, 0, 3);
    rejilla->addWidget(new QLabel(u"Hasta"_s, this), 1, 0);
    rejilla->addWidget(cdeHasta, 1, 1);
    rejilla->addWidget(new QLabel(u"a"_s, this), 1, 2);
    rejilla->addWidget(teA, 1, 3);
    rejilla->setRowStretch(2, 1);
    rejilla->setColumnStretch(4, 1);
}

void PaginaFechasSacas::PasoMostrar()
{
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    for (widgets::DateEdit* fecha : {cdeDesde, cdeHasta})
        if (!fecha->date())
            fecha->setDate(hoy);
}

void PaginaFechasSacas::Lee(FiltroInfTrazSacas& filtro) const
{
    cdeDesde->acceptText();
    cdeHasta->acceptText();
    const auto dia = [](const widgets::DateEdit& e) { return e.date() ? std::optional<QDate>(e.date()->date()) : std::nullopt; };
    filtro.desde = dia(*cdeDesde);
    filtro.hasta = dia(*cdeHasta);
    filtro.de = teDe->time();
    filtro.a = teA->time();
    filtro.focoDesde = cdeDesde;
    filtro.focoHasta = cdeHasta;
}
