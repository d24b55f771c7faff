#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"
#include "framework/forms/ListaConTodos.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The filter of "Detalle de envíos por agencia de cargo, origen o destino" (TfInfEnviosPorAgencia)
// as its panel leaves it, and the "AddSQL" text of EST_ENVIOS_POR_AGENCIA built from it: the
// select list from the grouped branch on, the shipments' conditions, the grouping, the group
// condition and the order.
namespace informes {

// " Buscar por fecha de ", " Agencia " and " Mostrar agencias ", in the order of their items.
enum class FechaEnviosPorAgencia { Documentacion, Transito, Entrega };
enum class AgrupaEnviosPorAgencia { Cargo, Origen, Destino };
enum class MostrarEnviosPorAgencia { ConEnvios, SinEnvios, Todas };

struct FiltroEnviosPorAgencia : FiltroRangoFechas {
    FechaEnviosPorAgencia fecha = FechaEnviosPorAgencia::Transito;
    AgrupaEnviosPorAgencia agrupa = AgrupaEnviosPorAgencia::Cargo;
    MostrarEnviosPorAgencia mostrar = MostrarEnviosPorAgencia::Todas;
    SeleccionConTodos agencias;
    bool local = false;
    bool regional = true;
    bool nacional = true;
    // The session's visibility of shipments, without an alias, after every condition.
    QString visibilidad;
};

// "Fecha documentación", "Fecha tránsito" or "Fecha entrega", as the print shows the range.
QString TituloFechaEnviosPorAgencia(FechaEnviosPorAgencia fecha);
// The shipments' column grouped by: V_COD_AGE_CARGO, V_COD_AGE_ORI or V_COD_AGE_DES.
QString ColumnaEnviosPorAgencia(AgrupaEnviosPorAgencia agrupa);

// The text of a valid filter; none, with the messages of the checks that failed in order, else.
struct ConsultaEnviosPorAgencia {
    QString addSql;
    QList<FilterMessage> mensajes;
    bool valida() const { return mensajes.isEmpty(); }
};

// Every check runs, each failing one leaving its message: the dates, the branches, the kinds of
// shipment. The range goes as 'yyyymmdd' days, the last bounded by "<" the day after it.
ConsultaEnviosPorAgencia ConsultaInfEnviosPorAgencia(const FiltroEnviosPorAgencia& filtro);

} // namespace informes
