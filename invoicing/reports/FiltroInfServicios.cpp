/*
 * Turns the filter into the service call's inputs, stopping before any conversion when the date
 * range is incomplete.
 */
#include "invoicing/reports/FiltroInfServicios.h"

core::DateTime HoraDelDia(const QTime& hora)
{
    // Seconds are dropped: 14:30:45 becomes 1900-01-01 14:30:00, and a window ending at 23:59 ends
    // at 23:59:00.
    return core::DateTime::fromQDateTime(QDateTime(QDate(1900, 1, 1), QTime(hora.hour(), hora.minute())));
}

std::optional<PeticionInfServicios> ConsultaInfServicios(const FiltroInfServicios& f, QueryFragment& mensajes)
{
    if (!f.RangoCompleto(mensajes))
        return std::nullopt;
    PeticionInfServicios p;
    p.fechaDesde = core::DateTime::fromDate(*f.desde);
    p.fechaHasta = core::DateTime::fromDate(*f.hasta);
    p.horaManIni = HoraDelDia(f.mananaDesde);
    p.horaManFin = HoraDelDia(f.mananaHasta);
    p.horaTarIni = HoraDelDia(f.tardeDesde);
    p.horaTarFin = HoraDelDia(f.tardeHasta);
    p.filtroVisualizar = f.servicios;
    p.filtroVisualizarLocales = f.locales;
    return p;
}
