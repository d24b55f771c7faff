#pragma once

#include <QtCore/QString>

// The courier assignment of a shipment, its origin branch, and the container, route and
// distribution-route queries that the labels and the parcel reading need. Each runs one server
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

// "PA_TIPO_CONTENEDOR", "PA_TIPO_RUTA": between two branches; empty when none.
QString ConsultaTipoContenedor(const QString& ageOri, const QString& ageDes);
QString ConsultaTipoRuta(const QString& ageOri, const QString& ageDes);

struct TRutaDistribucion {
    QString CodRutaDist;
    QString DesRutaDist;
    QString CodGrupoRuta;
    QString DesGrupoRuta;
    bool operator==(const TRutaDistribucion&) const = default;
};
// "PA_CONSULTA_RUTA_DISTRIBUCION": the branch's route for a postcode and service type.
TRutaDistribucion ConsultaRutaDistribucion(const QString& codAge, const QString& cp, const QString& codTipoServ);

struct TRutaDestino {
    QString NomAgeDes;
    QString CodRutaDis;
    QString DesRutaDis;
    QString Zona;
    bool operator==(const TRutaDestino&) const = default;
};
// "PA_CONSULTA_RUTA_DESTINO": the destination of a shipment by charge branch and delivery note.
TRutaDestino ConsultaRutaDestino(const QString& ageCargo, const QString& albaran);
