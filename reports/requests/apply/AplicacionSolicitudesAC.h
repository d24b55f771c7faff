#pragma once

#include "reports/requests/PaginasSolicitudesAC.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class IMantenimientosService;

namespace dataset {
class MemTable;
}

// "Aplicar" of the customer-service requests report, apart from the window: the checks of the
// marked requests, the three lists of each kind and the calls, the shipments changed (or
// cancelled) first and the requests resolved and finished after, so that no request is finished
// while its shipment stayed unchanged.
namespace solicitudes {

inline constexpr auto TextoConfirmaAplicar = u"¿Está seguro de que desea aplicar los cambios?";
inline constexpr auto VarResolModifAnul = u"ResolModifAnul";
inline constexpr auto TextoSinResolucion = u"Debe indicar una resolución en variables generales antes de aplicar los cambios";
inline constexpr auto TextoModificacionesFinalizadas =
    u"Debe desmarcar las solicitudes de modificaciones ya finalizadas antes de aplicar los cambios";
inline constexpr auto TextoModificacionNoLeida = u"Debe marcar la solicitud de modificación como leída antes de aplicar los cambios";
inline constexpr auto TextoAnulacionesFinalizadas = u"Debe desmarcar las solicitudes de anulaciones ya finalizadas antes de aplicar los cambios";
inline constexpr auto TextoAnulacionNoLeida = u"Debe marcar la solicitud de anulación como leída antes de aplicar los cambios";
inline constexpr auto TextoNadaMarcado = u"No hay ningún registro marcado";
// The requests on the charge or origin branch are carried out elsewhere; they stay marked.
inline constexpr auto TextoNoAplicables =
    u"Las solicitudes de modificación de la agencia de cargo o de la agencia de origen no se pueden aplicar desde aquí y siguen marcadas:";
// A change or a finish the server did not make; those requests stay open.
inline constexpr auto TextoNoAplicadas = u"No se han podido aplicar las siguientes solicitudes, que siguen sin finalizar:";

// The general variable "ResolModifAnul" of the general variables' table: the resolution type
// recorded on every applied request; empty without it.
QString LeeResolModifAnul(const dataset::MemTable& variablesGenerales);

// The checks over every marked row of the table (marking field CB_MARCAR), whatever the grid shows.
bool HayModificacionesFinalizadas(const dataset::MemTable& tabla);
// Every marked change request read or under management, or on the charge or origin branch.
bool ModificacionesLeidas(const dataset::MemTable& tabla);
bool HayAnulacionesFinalizadas(const dataset::MemTable& tabla);
bool AnulacionesLeidas(const dataset::MemTable& tabla);
// The message of the first check that fails, in their order; empty when both pass.
QString CompruebaMarcadas(TipoSolicitudAC tipo, const dataset::MemTable& tabla);

struct SolicitudAC {
    QString cargo, ori, albaran;
    int id = 0;
    // "000001/000001/0000000001 (solicitud 1)"
    QString Texto() const;
};

enum class FinAplicacion {
    NadaMarcado,
    NoConfirmada,
    SinResolucion,
    NoComprobada,
    // Every request sent was applied (requests on the two branch fields may remain).
    Aplicada,
    // The server refused or did not answer some: they stay open, listed, and the list is fetched again.
    Fallida,
};

struct ResultadoAplicacion {
    FinAplicacion fin = FinAplicacion::NadaMarcado;
    QList<SolicitudAC> abiertas;
    QList<SolicitudAC> noAplicables;
    // The message of the failed call, empty when none failed.
    QString error;
};

// The boxes the command shows: "Confirmación" (Yes, No) and "Información".
struct DialogosAplicacion {
    std::function<bool(const QString&)> confirma;
    std::function<void(const QString&)> informa;
};

// The command on the table of that kind: the marked rows checked, the question, the resolution,
// then the shipments changed or cancelled (a failure ends there, nothing finished), the
// resolutions recorded and the requests finished; each answer written into its row without
// change log, the applied rows unmarked, those left open and those on the two branch fields kept
// marked and told. The current row comes back where it still exists.
ResultadoAplicacion AplicaSolicitudes(TipoSolicitudAC tipo, dataset::MemTable& tabla, const dataset::MemTable& variablesGenerales,
                                      IMantenimientosService& servicio, const DialogosAplicacion& dialogos);

} // namespace solicitudes
