#pragma once

#include "data/RutasAgencias.h"

#include <QtCore/QString>

// The courier assignment of a shipment, its origin branch and its destination route (the
// container and route queries between branches are data/RutasAgencias.h's). Each runs one server
// call on the UI thread; server failures reach the caller.

// The outcome of an assignment: a failure is a non-zero OpcionError, whose table
// (TextoErrorOperacion) names the step that failed.
struct TResultadoAsignacion {
    int OpcionError = 0;
    int CodError = 0;
    int CodInfo = 0;
};

// "PA_ASIGNA_REP_ENVIO": the courier for the shipment, given by the session's user for the
// session's branch. The reading point and the two date texts (the session's short date format)
// are sent only when not blank; a date text that is no date is a core::ConversionError.
TResultadoAsignacion AsignaRepartidorEnvio(const QString& ageCargo, const QString& ageOri, const QString& albaran, const QString& bulto,
                                           const QString& codRep, bool asigRepManual, const QString& codPto,
                                           const QString& fecHoraAsigRep, const QString& fecEntr);
// The box a failed assignment shows: "Envío: %s.\nError: %s" with the shipment code and the text.
void MuestraErrorAsignacion(const QString& codigoEnvio, const TResultadoAsignacion& resultado);

// The origin branch of the shipment (tbConsAgeOriEnvio); empty when there is none.
QString ObtieneAgenciaOrigenEnvio(const QString& ageCargo, const QString& albaran);

struct TRutaDestino {
    QString NomAgeDes;
    QString CodRutaDis;
    QString DesRutaDis;
    QString Zona;
    bool operator==(const TRutaDestino&) const = default;
};
// "PA_CONSULTA_RUTA_DESTINO": the destination of a shipment by charge branch and delivery note.
TRutaDestino ConsultaRutaDestino(const QString& ageCargo, const QString& albaran);
