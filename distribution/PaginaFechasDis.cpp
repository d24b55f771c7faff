/*
 * Builds a filter page with a from and a to date and a choice of which date they apply to, and
 * copies its state into the shared filter. PasoMostrar supplies defaults, and Lee reads the
 * editors when the filter is needed without checking the range.
 */
#include "distribution/PaginaFechasDis.h"

#include "platform/widgets/DateEdit.h"

#include <QtCore/QDate>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

using namespace Qt::Literals::StringLiterals;

PaginaFechasDis::PaginaFechasDis(ContextoInfEnviosDistribucion contexto, QWidget* padre)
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
    rbServicio = new QRadioButton(u"Servicio"_s, grupo);
    rbServicio->setObjectName(u"rbServicio"_s);
    // One option is checked from the start, so the pair has a choice before the user touches it.
    rbServicio->setChecked(true);
    rbAltaUltEstado = new QRadioButton(u"Alta últ. estado"_s, grupo);
    rbAltaUltEstado->setObjectName(u"rbAltaUltEstado"_s);
    opciones->addWidget(rbServicio);
    opciones->addWidget(rbAltaUltEstado);
    rejilla->addWidget(grupo, 2, 0, 1, 2);
    rejilla->setRowStretch(3, 1);
    rejilla->setColumnStretch(2, 1);
}

void PaginaFechasDis::PasoMostrar()
{
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    // Only an empty editor receives today's date; a date already entered survives showing the page
    // again.
    for (widgets::DateEdit* fecha : {cdeDesde, cdeHasta})
        if (!fecha->date())
            fecha->setDate(hoy);
}

void PaginaFechasDis::Lee(FiltroInfEnviosDistribucion& filtro) const
{
    // Commits text still being typed, so that the dates read below include it.
    cdeDesde->acceptText();
    cdeHasta->acceptText();
    // An empty editor gives nullopt, leaving that end of the range unset.
    const auto dia = [](const widgets::DateEdit& e) { return e.date() ? std::optional<QDate>(e.date()->date()) : std::nullopt; };
    filtro.desde = dia(*cdeDesde);
    filtro.hasta = dia(*cdeHasta);
    // These point to the page's own editors and are valid only while the page exists.
    filtro.focoDesde = cdeDesde;
    filtro.focoHasta = cdeHasta;
    filtro.tipoFecha = rbAltaUltEstado->isChecked() ? FechaInfEnviosDis::AltaUltEstado : FechaInfEnviosDis::Servicio;
}
