#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"
#include "platform/core/DateTime.h"

#include <QtCore/QTime>

// The services report (TfInfServicios) as its filter pages leave it.
struct FiltroInfServicios : FiltroRangoFechas {
    // " Filtrar por horas ": the morning and the afternoon windows.
    QTime mananaDesde{0, 0}, mananaHasta{23, 59};
    QTime tardeDesde{0, 0}, tardeHasta{23, 59};
    // " Visualizar servicios ": 0 "Pendientes", 1 "En curso", 2 "Finalizados", 3 "Todos".
    int servicios = 3;
    // " Visualizar locales ": 0 "Pendientes", 1 "En curso", 2 "Aceptados", 3 "Completados", 4 "Incidencias",
    // 5 "Todos".
    int locales = 5;
};

// The inputs of SincFactuService.ConsInfServicios in their declaration order: the two days, the windows as
// time-of-day values (1900-01-01 and the time) and the indexes of the two choices.
struct PeticionInfServicios {
    core::DateTime fechaDesde, fechaHasta;
    core::DateTime horaManIni, horaManFin, horaTarIni, horaTarFin;
    int filtroVisualizar = 3;
    int filtroVisualizarLocales = 5;

    friend bool operator==(const PeticionInfServicios&, const PeticionInfServicios&) = default;
};

// A time of day as the time-of-day fields hold it: 1900-01-01 plus the hours and minutes.
core::DateTime HoraDelDia(const QTime& hora);

// The call's inputs, or none after the date message ("Debe indicar un rango de fechas", the first empty box
// focused) left in mensajes.
std::optional<PeticionInfServicios> ConsultaInfServicios(const FiltroInfServicios& filtro, QueryFragment& mensajes);
