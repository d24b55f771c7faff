#include "pickups/reports/PaginaFechasCons.h"

#include "data/QueryFragment.h"
#include "platform/widgets/DateEdit.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace consrecogidas {

PaginaFechasCons::PaginaFechasCons(ContextoConsRecogidas contexto, QWidget* padre)
    : PaginaFormulario(u"pnFechas"_s, u" Rango de fechas "_s, padre), m_contexto(contexto)
{
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    auto* fechas = new QGroupBox(Caption(), this);
    fechas->setObjectName(u"gbFechas"_s);
    columna->addWidget(fechas);
    auto* lf = new QGridLayout(fechas);
    m_desde = new widgets::DateEdit(fechas);
    m_desde->setObjectName(u"cdeDesde"_s);
    m_hasta = new widgets::DateEdit(fechas);
    m_hasta->setObjectName(u"cdeHasta"_s);
    lf->addWidget(new QLabel(u"Desde"_s, fechas), 0, 0);
    lf->addWidget(m_desde, 0, 1);
    lf->addWidget(new QLabel(u"Hasta"_s, fechas), 1, 0);
    lf->addWidget(m_hasta, 1, 1);
    auto* buscar = new QGroupBox(u" Buscar por: "_s, fechas);
    buscar->setObjectName(u"rgBusqFecha"_s);
    auto* lb = new QVBoxLayout(buscar);
    m_recogida = new QRadioButton(u"Fecha de recogida"_s, buscar);
    m_recogida->setObjectName(u"rbFechaRecogida"_s);
    m_recogida->setChecked(true);
    m_solicitud = new QRadioButton(u"Fecha de solicitud"_s, buscar);
    m_solicitud->setObjectName(u"rbFechaSolicitud"_s);
    lb->addWidget(m_recogida);
    lb->addWidget(m_solicitud);
    lf->addWidget(buscar, 2, 0, 1, 2);
    for (widgets::DateEdit* d : {m_desde, m_hasta})
        connect(d, &widgets::DateEdit::changed, this, &PaginaFechasCons::Escribe);
    connect(m_solicitud, &QRadioButton::toggled, this, &PaginaFechasCons::Escribe);
    Escribe();
}

void PaginaFechasCons::Muestra()
{
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    for (widgets::DateEdit* fecha : {m_desde, m_hasta}) {
        if (!fecha->date())
            fecha->setDate(hoy);
    }
    Escribe();
}

void PaginaFechasCons::Escribe()
{
    m_contexto.modelo.Escribe([this](FiltroConsRecogidas& f) {
        f.tipoFecha = m_solicitud->isChecked() ? FechaConsRecogidas::Solicitud : FechaConsRecogidas::Recogida;
        f.desde = m_desde->date() ? std::optional<QDate>(m_desde->date()->date()) : std::nullopt;
        f.hasta = m_hasta->date() ? std::optional<QDate>(m_hasta->date()->date()) : std::nullopt;
        f.focoDesde = m_desde->focusTarget();
        f.focoHasta = m_hasta->focusTarget();
    });
}

void PaginaFechasCons::AnadeFechas(QueryFragment& consulta, const FiltroConsRecogidas& f)
{
    if (!f.desde || !f.hasta)
        consulta.fail(u"Debe indicar un rango de fechas"_s, u"Información"_s, !f.desde ? f.focoDesde : f.focoHasta);
    else if (f.tipoFecha == FechaConsRecogidas::Recogida)
        consulta.addDateRange(u"R.D_FEC_REC"_s, *f.desde, *f.hasta, DateRange::Dates);
    else
        consulta.addDateRange(u"R.D_FEC_HORA_ALTA"_s, *f.desde, *f.hasta, DateRange::DayTimes);
}

} // namespace consrecogidas
