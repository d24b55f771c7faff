/*
 * Lets the user choose a kind of date and a range, and turns them into a condition on the matching
 * column. Muestra fills empty editors, Lee copies the choice into the filter, and AnadeFechas
 * works from that filter alone, without the widgets' values. The combo's index is the link between
 * the two sides, as it is cast directly to TipoFechaRecogidas.
 */
#include "pickups/reports/FechasInfRecogidas.h"

#include "platform/widgets/DateEdit.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

FechasInfRecogidas::FechasInfRecogidas(QWidget* padre) : QGroupBox(u"Rango de fechas"_s, padre)
{
    setObjectName(u"gbRangoFechas"_s);
    auto* formulario = new QFormLayout(this);
    m_tipo = new QComboBox(this);
    m_tipo->setObjectName(u"cbbFechas"_s);
    // The captions must stay in the order of the enumerators, or a choice would filter on another
    // column.
    m_tipo->addItems({u"Solicitud"_s, u"Recogida"_s, u"Servicio"_s, u"Último estado"_s});
    m_tipo->setCurrentIndex(int(TipoFechaRecogidas::Recogida));
    m_desde = new widgets::DateEdit(this);
    m_desde->setObjectName(u"cdeDesde"_s);
    m_hasta = new widgets::DateEdit(this);
    m_hasta->setObjectName(u"cdeHasta"_s);
    formulario->addRow(u" Buscar por fecha de "_s, m_tipo);
    formulario->addRow(u"Desde"_s, m_desde);
    formulario->addRow(u"Hasta"_s, m_hasta);
}

void FechasInfRecogidas::Muestra()
{
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    for (widgets::DateEdit* fecha : {m_desde, m_hasta}) {
        // Dates the user has already set are kept.
        if (!fecha->date())
            fecha->setDate(hoy);
    }
}

void FechasInfRecogidas::Lee(FiltroInfRecogidas& filtro) const
{
    filtro.tipoFecha = TipoFechaRecogidas(m_tipo->currentIndex());
    // Drops the time of day; an empty editor becomes nullopt.
    const auto dia = [](const widgets::DateEdit& e) -> std::optional<QDate> {
        if (const std::optional<core::DateTime> d = e.date())
            return d->date();
        return std::nullopt;
    };
    filtro.desde = dia(*m_desde);
    filtro.hasta = dia(*m_hasta);
    // The filter carries bare pointers to the editors, so they are valid only while this box
    // exists.
    filtro.focoDesde = m_desde;
    filtro.focoHasta = m_hasta;
}

void FechasInfRecogidas::AnadeFechas(QueryFragment& consulta, const FiltroInfRecogidas& filtro)
{
    // Both dates are dereferenced below, so nothing may go on without a complete range.
    if (!filtro.RangoCompleto(consulta))
        return;
    switch (filtro.tipoFecha) {
    case TipoFechaRecogidas::Solicitud:
        consulta.addDateRange(u"R.D_FEC_HORA_ALTA"_s, *filtro.desde, *filtro.hasta, DateRange::DayTimes);
        break;
    case TipoFechaRecogidas::Recogida:
        consulta.addDateRange(u"R.D_FEC_REC"_s, *filtro.desde, *filtro.hasta, DateRange::Dates);
        break;
    case TipoFechaRecogidas::Servicio:
        consulta.addDateRange(u"R.D_FEC_SERVICIO"_s, *filtro.desde, *filtro.hasta, DateRange::Dates);
        break;
    case TipoFechaRecogidas::UltimoEstado:
        // Uses the alias EST and not R, so the statement around the fragment must join it.
        consulta.addDateRange(u"EST.D_FEC_HORA_ALTA"_s, *filtro.desde, *filtro.hasta, DateRange::DayTimes);
        break;
    }
}

QString TituloFechaRecogidas(TipoFechaRecogidas tipo)
{
    switch (tipo) {
    case TipoFechaRecogidas::Solicitud: return u"Fecha solicitud"_s;
    case TipoFechaRecogidas::Recogida: return u"Fecha recogida"_s;
    case TipoFechaRecogidas::Servicio: return u"Fecha servicio"_s;
    // The last state has no title of its own and gives an empty string.
    case TipoFechaRecogidas::UltimoEstado: break;
    }
    return {};
}

} // namespace recogidas
