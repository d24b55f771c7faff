#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <QtCore/QString>

#include <optional>

class RecIncidenciasMarcaActuStructArray;

namespace server {

struct ServerContext;

// A pickup's incidents: recording one (with its proof of delivery and its automatic action),
// resolving one (with a state, a new date and its actions read) and marking the actions of
// several solved. Every row goes through the write gate as the session; the acting user is the
// session's.
class RecogidaIncidencias {
public:
    explicit RecogidaIncidencias(ServerContext& context) : m_context(context) {}

    // A pickup's incidents, the acting user the session's. An incident
    // of a pickup the session sees: 1 no such pickup, 13 no type, 2 a type unknown, inactive or
    // not for pickups, 3 no right to add it, 4 a proof name or identity the type requires, 5 its
    // time, 8 its remarks, 9 a type for administrators and platform branches (decided from the
    // session), 11 a pickup in a final state, 12 an agreed date not after now, 10 open incidents
    // that cannot be resolved; 7 the incident stored without its automatic action (the type's
    // action in CONS_VAR_GEN_TIPO_ACTU_TIPO_INCI unknown or inactive). Noted as its 9 inputs.
    void GrabaIncidenciaRecogida(const QString& strCodRec, const QString& strCodTipoInc, const QString& strObs,
                                 const core::Variant& vHoraIncMan, const QString& vNomPOD, const QString& vDNIPOD,
                                 const QString& strCodAgeAct, bool boResIncAbiertas, core::DateTime dtFecHoraConcert,
                                 int& intCodErrorOut, core::Variant& vIdOut, core::Variant& vCodTipoIncOut,
                                 core::Variant& vDesTipoIncOut, core::Variant& vFecHoraAltaOut, bool& boResueltaOut,
                                 core::Variant& vIdActuOut, core::Variant& vCodTipoActuOut, core::Variant& vDesTipoActuOut,
                                 core::Variant& vCodAgeActOut, core::Variant& vNomAgeActOut, int& intCodErrorPODOut,
                                 bool& boActualizaPODOut, int& intCodErrorEstPODOut, core::Variant& vFecHoraResIncAbiertasOut);
    // 1 an incident not there or resolved (or no right), 2 resolved with its actions left unread;
    // the state by "PA_GRABA_ESTADO_RECOGIDA" and the date (2 another origin branch, 3 no date)
    // answer their own codes. Noted as its 8 inputs.
    void ResuelveIncidenciaRecogida(const QString& strCodRec, int intId, bool boAddEstado, const QString& strNuevoEstado,
                                    bool boCambiaFecRec, const core::Variant& vNuevaFecRec, bool boBorraRep, bool boMarcaActLeida,
                                    int& intCodErrorOut, core::Variant& vFecHoraCierreOut, int& intCodErrorEstOut,
                                    int& intCodErrorCamFecRecOut);
    // The incidents refused: 1 no pickup, 2 no incident, 3 every action solved, 4 a session not of
    // the central branch (CodAgeCentral). Noted as the count.
    void MarcaActuacionesSolucionadasRecogida(const std::optional<RecIncidenciasMarcaActuStructArray>& arrRecIncidencias,
                                              std::optional<RecIncidenciasMarcaActuStructArray>& arrRecIncidenciasOut);

private:
    ServerContext& m_context;
};

} // namespace server
