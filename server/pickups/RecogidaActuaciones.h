#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <QtCore/QString>

namespace server {

struct ServerContext;

// The actions on a pickup's incidents: one action (with its incident, second address, schedule and
// corrected origin), one action on every listed pickup, and an action marked read. Every row goes
// through the write gate under the session's rights; the acting user and its branch are the session's.
class RecogidaActuaciones {
public:
    explicit RecogidaActuaciones(ServerContext& context) : m_context(context) {}

    // An action on a pickup's incident (RecogidaActuaciones.cpp), and the incident first when
    // asked (its type from CONS_VAR_GEN_TIPO_ACTU_TIPO_INCI), with the second address, the new
    // schedule of a type with B_REQ_HORA_REC (the first change keeps the old one in the _ORI
    // columns) and the corrected origin. The role is the session's: the charge branch and an
    // administrator use any type, the destination branch "A" or "O", the origin branch "A" or "D".
    // Codes: 1 no such incident, 2 an unknown, inactive or shipment-only type, 3 a recipient branch
    // unknown, inactive or none of the pickup's four, 4 a pickup the session cannot see or a type
    // its role may not use, 5 no incident type for the action, 6 the action not written (the new
    // incident is), 7 remarks required, 8 no pickup window, 10 a window ending before it starts,
    // 13 an agreed date not after today. Noted as the call's inputs (callText).
    void GrabaActuacionRecogida(const QString& strCodRec, const core::Variant& vIdIncidencia, bool boAddInci, const QString& strCodAge,
                                const QString& strCodTipoActu, const QString& strDesTipoActu, const QString& strObs, bool boIncluirEmail,
                                bool boGenActSinInci, bool boAddSegDir, const core::Variant& vDirSegDir, const core::Variant& vTipoViaSegDir,
                                const core::Variant& vNumSegDir, const core::Variant& vPisoSegDir, const core::Variant& vCPSegDir,
                                core::DateTime sdHoraRecIni, core::DateTime sdHoraRecFin, core::DateTime sdHoraRecIniTarde,
                                core::DateTime sdHoraRecFinTarde, bool boNuevaDireccionOrigen, const QString& strCPOri,
                                const QString& strPobOri, const QString& strDirOri, const QString& strTipoViaOri, const QString& strNumOri,
                                const QString& strPisoOri, const QString& strNomOri, const QString& strTelefonoOri,
                                core::DateTime dtFecHoraConcert, int& intCodErrorOut, core::Variant& vIdOut, core::Variant& vCodTipoActuOut,
                                core::Variant& vDesTipoActuOut, core::Variant& vCodAgeActOut, core::Variant& vNomAgeActOut,
                                core::Variant& vFecHoraAltaOut, core::Variant& vIdIncOut, core::Variant& vCodTipoIncOut,
                                core::Variant& vDesTipoIncOut, bool& boActualizaPODOut, int& iCodErrorPODOut, int& iCodErrorEstPODOut,
                                int& intCodErrorSegDirOut, core::Variant& vIdSegDirOut, core::Variant& vHoraRecIniOut,
                                core::Variant& vHoraRecFinOut, core::Variant& vHoraRecIniTardeOut, core::Variant& vHoraRecFinTardeOut,
                                bool& boModHorarioOut, bool& boModHorarioOriOut);
    // The action read by the session's user: 1 when it is not there or may not be changed.
    // Noted as "pickup;incident;id".
    void LeeActuacionRecogida(const QString& strCodRec, int intIdIncidencia, int intId, int& intCodErrorOut,
                              core::Variant& vFecHoraLeidaOut);
    // One action of the type on the latest incident of each pickup of the XML list ("Recogidas",
    // one "Recogida" with its V_COD each), each pickup in its own transaction: affected are the
    // pickups the session sees, with an incident, whose role may use the type (active, requiring
    // nothing or a date); the others are not. The agreed date is the next working day with
    // boDiaSiguiente, else the given one, none for the zero date-time. A list that is not
    // well-formed XML fails with a ServerError. Noted as "pickups;type;remarks;next day".
    void GrabaActuacionRecogidaMasiva(const QString& xmlRecogidas, const QString& strCodTipoActu, const QString& strDesTipoActu,
                                      const QString& strObs, core::DateTime dtFecHoraConcertada, bool boDiaSiguiente, int& iRecNoAfectados,
                                      int& iRecAfectados);

private:
    ServerContext& m_context;
};

} // namespace server
