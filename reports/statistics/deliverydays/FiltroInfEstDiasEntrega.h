#pragma once

#include "reports/statistics/deliverydays/FiltroDiasEntrega.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The filter of "Estadística de días de entrega" (TfInfEstDiasEntrega) as its tabs leave it, and
// the "AddSQL" texts of INF_EST_DIAS_ENTREGA (the select list from the grouped column on) and of
// INF_EST_DIAS_ENTREGA_DET (from its where clause on) built from it, E the shipment.
namespace informes {

// " Agrupar por: ", in the order of its items.
enum class AgrupacionDiasEntrega { AgenciaCargo, AgenciaOrigen, AgenciaDestino, Envio };

struct FiltroInfEstDiasEntrega : FiltroDiasEntrega {
    AgrupacionDiasEntrega agrupacion = AgrupacionDiasEntrega::AgenciaCargo;
};

// The shipments' column a grouping groups by: "V_COD_AGE_CARGO", "V_COD_AGE_ORI", "V_COD_AGE_DES"
// or "V_COD_ENV".
QString ColumnaAgrupacionDiasEntrega(AgrupacionDiasEntrega agrupacion);
// "Fecha tránsito" or "Fecha entrega", as the prints show the range.
QString TituloFechaDiasEntrega(FechaDiasEntrega fecha);

// Both texts of a valid filter; none, with the messages of the checks that failed in order, else.
struct ConsultaDiasEntrega {
    QString maestro;
    QString detalle;
    QList<FilterMessage> mensajes;
    bool valida() const { return mensajes.isEmpty(); }
};

// An agency grouping checks the dates first and stops there when one is missing; then the dates
// (for "Envío"), the service types, the charge, origin and destination branches and the customers
// are checked together, and only when all passed the kinds of shipment. Dates go as 'yyyymmdd'.
ConsultaDiasEntrega ConsultaInfEstDiasEntrega(const FiltroInfEstDiasEntrega& filtro);

} // namespace informes
