#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"
#include "framework/forms/ListaConTodos.h"
#include "framework/forms/RejillaCondiciones.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The filter of "Informe de envíos anulados" (TfInfEnviosAnul) as its pages leave it, and the
// fragment ("AddSQL" of INF_ENVIOS_ANUL, the cancelled shipment under E) it gives.
namespace informes {

// " Buscar por fecha de ", in the order of its items.
enum class FechaEnviosAnul { Documentacion, Transito, Entrega };

struct FiltroInfEnviosAnul : FiltroRangoFechas {
    FechaEnviosAnul fecha = FechaEnviosAnul::Transito;
    SeleccionConTodos ageCargo, ageOri, ageDes, tipoServ;
    QList<FilaCondicion> campos;
    ThreeWay campo5 = ThreeWay::All;
    // "Otras &tablas"; "Resuelta" and "Grave" as read while enabled, else All.
    ThreeWay cargos = ThreeWay::All, pod = ThreeWay::All, trazabilidad = ThreeWay::All, trazabilidadRep = ThreeWay::All;
    ThreeWay incidencias = ThreeWay::All, resuelta = ThreeWay::All, seguimiento = ThreeWay::All, grave = ThreeWay::All;
    // FiltroVisibilidadEnvios of the session under E.
    QString visibilidad;
};

// The column and the caption of a date kind ("E.D_FECHA", "Fecha tránsito").
QString ColumnaFechaEnviosAnul(FechaEnviosAnul fecha);
QString TituloFechaEnviosAnul(FechaEnviosAnul fecha);

// The chosen date from the first day up to, not including, the day after the last; the charge,
// origin and destination branches; the service types; the custom fields and the fifth one; the
// related tables; the visibility last. Every check runs and leaves its message.
QueryFragment ConsultaInfEnviosAnul(const FiltroInfEnviosAnul& filtro);

} // namespace informes
