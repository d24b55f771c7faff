/*
 * Lets the user pick a date range, the date it applies to and a received yes/no/all choice, and
 * copies the answers into a filter structure. PasoMostrar fills the dates still blank, and Lee
 * reads the controls when the filter is wanted. The widgets themselves hold the answers between
 * those calls, so there is no second copy to keep in step.
 */
#include "distribution/PaginaRangoFechasRecep.h"

#include "platform/widgets/DateEdit.h"

#include <QtCore/QDate>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

using namespace Qt::Literals::StringLiterals;

PaginaRangoFechasRecep::PaginaRangoFechasRecep(ContextoInfRecepEnvRep contexto, QWidget* padre)
    : PaginaFormulario(u"tsRangoFechas"_s, u"Rango de fechas"_s, padre), m_contexto(contexto)
{
    auto* rejilla = new QGridLayout(this);
    cdeDesde = new widgets::DateEdit(this);
    cdeDesde->setObjectName(u"cdeDesde"_s);
    cdeHasta = new widgets::DateEdit(this);
    cdeHasta->setObjectName(u"cdeHasta"_s);
    rejilla->addWidget(new QLabel(u"Desde"_s, this), 0, 0);
    rejilla->addWidget(cdeDesde, 0, 1);
    rejilla->addWidget(new QLabel(u"Hasta"_s, this), 1, 0);
    rejilla->addWidget(cdeHasta, 1, 1);
    auto* grupo = new QGroupBox(u" Buscar por fecha de "_s, this);
    grupo->setObjectName(u"rgBuscarFecha"_s);
    auto* opciones = new QHBoxLayout(grupo);
    rbEntrega = new QRadioButton(u"Entrega"_s, grupo);
    rbEntrega->setObjectName(u"rbEntrega"_s);
    rbAsignacion = new QRadioButton(u"Asignación"_s, grupo);
    rbAsignacion->setObjectName(u"rbAsignacion"_s);
    // The two radio buttons share the group box as parent, so Qt keeps them mutually exclusive;
    // Lee relies on that by testing just rbEntrega.
    rbAsignacion->setChecked(true);
    opciones->addWidget(rbEntrega);
    opciones->addWidget(rbAsignacion);
    rejilla->addWidget(grupo, 2, 0, 1, 2);
    cbbRecibido = new QComboBox(this);
    cbbRecibido->setObjectName(u"cbbRecibido"_s);
    cbbRecibido->addItems({u"Todos"_s, u"Sí"_s, u"No"_s});
    // Index 2 is "No" in the list added above, so reordering the items changes the default.
    cbbRecibido->setCurrentIndex(2);
    rejilla->addWidget(new QLabel(u"Recibido"_s, this), 3, 0);
    rejilla->addWidget(cbbRecibido, 3, 1);
    rejilla->setRowStretch(4, 1);
}

void PaginaRangoFechasRecep::PasoMostrar()
{
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    // A date already entered is kept when the page is shown again; a blank one becomes today.
    for (widgets::DateEdit* fecha : {cdeDesde, cdeHasta})
        if (!fecha->date())
            fecha->setDate(hoy);
}

void PaginaRangoFechasRecep::Lee(FiltroInfRecepEnvRep& filtro) const
{
    // Both editors accept their pending text before date() is read below.
    cdeDesde->acceptText();
    cdeHasta->acceptText();
    // A blank editor gives nullopt, and the time part is dropped.
    const auto dia = [](const widgets::DateEdit& e) { return e.date() ? std::optional<QDate>(e.date()->date()) : std::nullopt; };
    filtro.desde = dia(*cdeDesde);
    filtro.hasta = dia(*cdeHasta);
    // These point at the page's own editors, so they are valid no longer than the page.
    filtro.focoDesde = cdeDesde;
    filtro.focoHasta = cdeHasta;
    filtro.tipoFecha = rbEntrega->isChecked() ? FechaInfRecepEnvRep::Entrega : FechaInfRecepEnvRep::Asignacion;
    // The displayed text decides the value, so the captions in the constructor matter here.
    filtro.recibido = threeWayOf(cbbRecibido->currentText());
}
