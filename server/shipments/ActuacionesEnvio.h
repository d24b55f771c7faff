#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <QtCore/QString>

namespace server {

struct ServerContext;

// The actions on a shipment's incidents: one action (with its incident and second address) and
// one action on every listed shipment.
class ActuacionesEnvio {
public:
    explicit ActuacionesEnvio(ServerContext& context) : m_context(context) {}

    // One action of the type on the latest incident of each shipment of the XML list ("Envios",
    // one "Envio" with V_COD_AGE_CARGO, V_COD_AGE_ORI and V_ALBARAN each), in one transaction:
    // affected are the shipments the session sees, with an incident, when it may insert actions
    // and the type is a known one (CONS_TIPO_ACTU); the others are not. The agreed date is the
    // given one, the next day with boDiaSiguiente, none for the zero date-time; the creator is the
    // session's. A list that is not well-formed XML fails with a ServerError. Noted as
    // "shipments;type;remarks;next day".
    void GrabaActuacionEnvioMasiva(const QString& xmlEnvios, const QString& strCodTipoActu, const QString& strDesTipoActu,
                                   const QString& strObs, core::DateTime dtFecHoraConcertada, bool boDiaSiguiente,
                                   int& iEnvNoAfectados, int& iEnvAfectados);
    // An action on an incident of a shipment the session may change, and the incident first when
    // asked (its type from CONS_VAR_GEN_TIPO_ACTU_TIPO_INCI). Codes: 1 no such incident, 2 an
    // unknown or inactive type, 3 an unknown or inactive recipient branch, 4 no incident type for
    // the action, 5 the action not written (the new incident is), 6 a shipment the session may not
    // change, 8 remarks required, 11 an unresolved incident while asking for a new one, 13 a
    // concerted date not after today. Noted as the call's inputs (callText).
    void GrabaActuacionEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                             const core::Variant& vIdIncidencia, bool boAddInci, const QString& strCodAge,
                             const QString& strCodTipoActu, const QString& strDesTipoActu, const QString& strObs, bool boIncluirEmail,
                             bool boGenActSinInci, bool boAddSegDir, const core::Variant& vDirSegDir,
                             const core::Variant& vTipoViaSegDir, const core::Variant& vNumSegDir, const core::Variant& vPisoSegDir,
                             const core::Variant& vCPSegDir, bool boNuevaDireccionDestino, bool boNuevoHorarioConcertado,
                             const QString& strCPDes, const QString& strPobDes, const QString& strDirDes, const QString& strTipoViaDes,
                             const QString& strNumDes, const QString& strPisoDes, const QString& strNomDes,
                             const QString& strTelefonoDes, const QString& strPersonaContactoDes, const core::Variant& vHoraIni,
                             const core::Variant& vHoraFin, core::DateTime dtFecHoraConcert, int& intCodErrorOut,
                             core::Variant& vIdOut, core::Variant& vCodTipoActuOut, core::Variant& vDesTipoActuOut,
                             core::Variant& vCodAgeActOut, core::Variant& vNomAgeActOut, core::Variant& vFecHoraAltaOut,
                             core::Variant& vIdIncOut, core::Variant& vCodTipoIncOut, core::Variant& vDesTipoIncOut,
                             bool& boResueltaOut, int& intCodErrorSegDirOut, core::Variant& vIdSegDirOut);

private:
    ServerContext& m_context;
};

} // namespace server
