/*
 * Declares the calls through which a shipment's requests are finished or followed up. Each takes
 * the shipment's three codes and the request's id and fills its output references from one row;
 * nothing is returned, and a refusal arrives as an exception. The object holds only a reference to
 * the context, so it keeps no request between calls and one object can serve several shipments in
 * turn.
 */
#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QString>

namespace server {

// A declaration is enough because the class only holds a reference; code that uses the members of
// the context needs server/ServerContext.h.
struct ServerContext;

// The customer-service requests of a shipment: a modification, cancellation or intervention
// request finished, and an intervention put under follow-up; each answers the row as stored.
class SolicitudesEnvio {
public:
    // Stores the reference and nothing else, so the context has to outlive this object.
    explicit SolicitudesEnvio(ServerContext& context) : m_context(context) {}

    // The request rows of a shipment: "Marcar como finalizada" (state "R", the finishing date and
    // user) and an intervention's follow-up (state "S"); each answers the row as stored. An
    // unknown request, or one already finished, is refused with a ServerError.
    void MarcaRealizadaEnvModificacion(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran, int intId,
                                       bool boMarcaRealizada, core::Variant& vFechaHoraPendiente, core::Variant& vFechaHoraRealizada,
                                       QString& strEstado, QString& strCodUsuGestor, QString& strNomUsuGestor,
                                       core::Variant& vCodUsuPendiente, core::Variant& vNomUsuPendiente, core::Variant& vCodUsuRealizada,
                                       core::Variant& vNomUsuRealizada, core::Variant& vCodUsuAlta, core::Variant& vNomUsuAlta,
                                       core::Variant& vFechaHoraAlta, core::Variant& vCodUsuLeida, core::Variant& vNomUsuLeida,
                                       core::Variant& vFechaHoraLeida);
    // Takes the same parameters in the same order as the modification's method but looks in
    // another table, so an id must be passed to the method of its own kind of request.
    void MarcaRealizadaEnvAnulacion(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran, int intId,
                                    bool boMarcaRealizada, core::Variant& vFechaHoraPendiente, core::Variant& vFechaHoraRealizada,
                                    QString& strEstado, QString& strCodUsuGestor, QString& strNomUsuGestor, core::Variant& vCodUsuPendiente,
                                    core::Variant& vNomUsuPendiente, core::Variant& vCodUsuRealizada, core::Variant& vNomUsuRealizada,
                                    core::Variant& vCodUsuAlta, core::Variant& vNomUsuAlta, core::Variant& vFechaHoraAlta,
                                    core::Variant& vCodUsuLeida, core::Variant& vNomUsuLeida, core::Variant& vFechaHoraLeida);
    // Adds three outputs at the end, the user code, user name and time of the follow-up, read from
    // the same row as the others.
    void MarcaRealizadaEnvIntervencion(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran, int intId,
                                       bool boMarcaRealizada, core::Variant& vFechaHoraPendiente, core::Variant& vFechaHoraRealizada,
                                       QString& strEstado, QString& strCodUsuGestor, QString& strNomUsuGestor,
                                       core::Variant& vCodUsuPendiente, core::Variant& vNomUsuPendiente, core::Variant& vCodUsuRealizada,
                                       core::Variant& vNomUsuRealizada, core::Variant& vCodUsuAlta, core::Variant& vNomUsuAlta,
                                       core::Variant& vFechaHoraAlta, core::Variant& vCodUsuLeida, core::Variant& vNomUsuLeida,
                                       core::Variant& vFechaHoraLeida, core::Variant& vCodUsuSeguimiento,
                                       core::Variant& vNomUsuSeguimiento, core::Variant& vFechaHoraSeguimiento);
    // Starts a follow-up rather than finishing a request, so there is no boMarcaRealizada. The
    // follow-up's user code and name are QString here but core::Variant in
    // MarcaRealizadaEnvIntervencion.
    void PonerEnSeguimientoEnvIntervencion(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                           int intId, core::Variant& vFechaHoraSeguimiento, QString& strEstado,
                                           QString& strCodUsuGestor, QString& strNomUsuGestor, QString& strCodUsuSeguimiento,
                                           QString& strNomUsuSeguimiento);

private:
    // Not owned. As a reference member it also means that objects of this class cannot be assigned
    // to.
    ServerContext& m_context;
};

} // namespace server
