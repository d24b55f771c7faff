/*
 * Keeps the search model's date range and date kind in step with the widgets. Edits call Escribe
 * at once, and Muestra calls it again after preparing the editors. AnadeFechas later reads only
 * the filter it is given.
 */
#include "pickups/reports/PaginaFechasCons.h"

#include "data/QueryFragment.h"
#include "platform/widgets/DateEdit.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

PaginaFechasCons::PaginaFechasCons(ContextoPagina<ModeloConsRecogidas> contexto, QWidget* padre)
    : PaginaRangoFechas(u"pnFechas"_s, u" Rango de fechas "_s, Disposicion{.enGrupo = true}, padre), m_contexto(contexto)
{
    auto* buscar = new QGroupBox(u" Buscar por: "_s, &Lienzo());
    buscar->setObjectName(u"rgBusqFecha"_s);
    auto* lb = new QVBoxLayout(buscar);
    m_recogida = new QRadioButton(u"Fecha de recogida"_s, buscar);
    m_recogida->setObjectName(u"rbFechaRecogida"_s);
    m_recogida->setChecked(true);
    m_solicitud = new QRadioButton(u"Fecha de solicitud"_s, buscar);
    m_solicitud->setObjectName(u"rbFechaSolicitud"_s);
    lb->addWidget(m_recogida);
    lb->addWidget(m_solicitud);
    Rejilla().addWidget(buscar, 2, 0, 1, 2);

    for (widgets::DateEdit* d : {cdeDesde, cdeHasta})
        connect(d, &widgets::DateEdit::changed, this, &PaginaFechasCons::Escribe);
    // One connection covers both buttons: they share a parent and are auto-exclusive, so choosing
    // either one toggles this one.
    connect(m_solicitud, &QRadioButton::toggled, this, &PaginaFechasCons::Escribe);
    // The default was set before the signals were connected, so the model needs this first write.
    Escribe();
}

void PaginaFechasCons::Muestra()
{
    // PasoMostrar can fill empty editors, so it precedes Escribe, which then stores the dates on
    // show.
    PasoMostrar();
    Escribe();
}

void PaginaFechasCons::Escribe()
{
    m_contexto.modelo.Escribe([this](FiltroConsRecogidas& f) {
        f.tipoFecha = m_solicitud->isChecked() ? FechaConsRecogidas::Solicitud : FechaConsRecogidas::Recogida;
        LeeMostrado(f);
    });
}

void PaginaFechasCons::AnadeFechas(QueryFragment& consulta, const FiltroConsRecogidas& f)
{
    // An incomplete range ends the step here, before the dates are dereferenced below.
    if (!f.RangoCompleto(consulta))
        return;
    if (f.tipoFecha == FechaConsRecogidas::Recogida)
        consulta.addDateRange(u"R.D_FEC_REC"_s, *f.desde, *f.hasta, DateRange::Dates);
    else
        consulta.addDateRange(u"R.D_FEC_HORA_ALTA"_s, *f.desde, *f.hasta, DateRange::DayTimes);
}

} // namespace recogidas
