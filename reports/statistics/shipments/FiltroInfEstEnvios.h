#pragma once

#include "reports/statistics/deliverydays/FiltroDiasEntrega.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>

// The filter of "Estadística de envíos" (TfInfEstEnvios) as its tabs leave it, and the "AddSQL"
// texts of EST_ENVIOS (the select list from the grouped column on) and of EST_ENVIOS_DET (from its
// where clause on) built from it, E the shipment.
namespace informes {

// " Agrupar por: ", in the order of its items.
enum class AgrupacionEstEnvios { AgenciasCargo, AgenciasOrigen, AgenciasDestino };

// "Haya pasado por" or "No haya pasado por" checked, or neither.
enum class PasoEstEnvios { Ninguno, HayaPasado, NoHayaPasado };

// The three-way combos: those of "Otr&as" (the shipment's own columns), then those of "Otras
// &tablas" (rows of other tables about the shipment).
enum class ComboEstEnvios {
    Sabado,
    Reembolso,
    PorteDeb,
    Acuse,
    TecleDes,
    GestOri,
    GestDes,
    Retorno,
    Anticipo,
    Valor,
    CobCte,
    Cargos,
    POD,
    Seguimto,
    Grave,
    Trazabilidad,
    TrazabilidadRep,
    Liq,
    Rec,
};
inline constexpr int kCombosEstEnvios = int(ComboEstEnvios::Rec) + 1;
inline constexpr int kCombosOtrasEstEnvios = int(ComboEstEnvios::CobCte) + 1;

struct FiltroInfEstEnvios : FiltroDiasEntrega {
    AgrupacionEstEnvios agrupacion = AgrupacionEstEnvios::AgenciasCargo;
    SeleccionConTodos estadoUlt;
    PasoEstEnvios paso = PasoEstEnvios::Ninguno;
    // The checked items of the passed-states list, in item order.
    QStringList estadosPaso;
    SeleccionConTodos incidencias;
    bool resueltas = true;
    bool sinResolver = true;
    std::array<ThreeWay, kCombosEstEnvios> combos{};

    ThreeWay combo(ComboEstEnvios c) const { return combos[size_t(c)]; }
    ThreeWay& combo(ComboEstEnvios c) { return combos[size_t(c)]; }
};

// The shipments' column a grouping groups by: "V_COD_AGE_CARGO", "V_COD_AGE_ORI" or "V_COD_AGE_DES".
QString ColumnaAgrupacionEstEnvios(AgrupacionEstEnvios agrupacion);
// "Fecha tránsito" or "Fecha entrega", as the prints show the range.
QString TituloFechaEstEnvios(FechaDiasEntrega fecha);

// Both texts of a valid filter; none, with the messages of the checks that failed in order, else.
struct ConsultaEstEnvios {
    QString maestro;
    QString detalle;
    QList<FilterMessage> mensajes;
    bool valida() const { return mensajes.isEmpty(); }
};

// The dates first, stopping there when one is missing; then the states and incidents, the other
// tables, the branches, service types, the shipment's own three-way choices and the customers, all
// checked together; only when every one passed, the kinds of shipment. Dates go as 'yyyymmdd'.
ConsultaEstEnvios ConsultaInfEstEnvios(const FiltroInfEstEnvios& filtro);

} // namespace informes
