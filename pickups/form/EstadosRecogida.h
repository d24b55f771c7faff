#pragma once

#include "pickups/form/TfDatosCargoAutoTralvo.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

class RecogidaMostrada;

template <class Modelo>
struct ContextoPagina;

namespace recogidas {


// The states the pickup toolbar records: "Marcar como realizada" (the done state, then the offer to
// generate the shipment) and "Asignar repartidor" (a courier of the session's branch and the
// assignment state, through GeneraEstadoRecogida); and what the new state of the states tab shares
// with them: the counts a web-scheduled pickup asks for and the recording of one state. Each
// command first moves the focus to the form's command control and does nothing without a pickup.
class EstadosRecogida {
public:
    static QString SinPermisos() { return QStringLiteral("El usuario no tiene suficientes permisos para realizar esta acción"); }
    static QString PreguntaEnvio() { return QStringLiteral("¿Desea generar el envío?"); }

    // The pickup's number of shipments, weight and parcels; for a web-scheduled pickup (B_REC_PROG_WEB)
    // asked with "Datos del cargo" when pregunta. None when that dialog is cancelled.
    struct DatosEstado {
        TfDatosCargoAutoTralvo::Datos datos;
        bool tralvo = false;
    };
    static std::optional<DatosEstado> Datos(ContextoPagina<RecogidaMostrada>& contexto, bool pregunta);
    // The state recorded for the shown pickup by the session's user (GrabaEstadoRecogida, its
    // refusal shown): the error code, 0 when recorded.
    static int GrabaEstado(const RecogidaMostrada& recogida, const QString& estado, const DatosEstado& datos);

    // Refused, under "Error", for a pickup of another origin branch whatever the user type.
    static void MarcaRealizada(ContextoPagina<RecogidaMostrada>& contexto);
    // Refused, under "Información", for a pickup of another origin branch. The courier's code goes
    // into the pickup row unlogged unless the server recorded nothing, and muestraNombre shows its
    // name; the server's code is shown; the states and assignments are fetched again when shown.
    static void AsignaRepartidor(ContextoPagina<RecogidaMostrada>& contexto, const std::function<void(const QString&)>& muestraNombre);
};

} // namespace recogidas
