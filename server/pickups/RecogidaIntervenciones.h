#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QString>

#include <optional>

namespace remoting {
class StringArray;
} // namespace remoting

namespace server {

struct ServerContext;

// The customer-service interventions of a pickup: a request stored, finished or put under
// follow-up. Who may do what (a branch login; the pickup's charge branch or a manager, the
// advanced-profile switch "GestSolicitudAC") is decided from the session; every row is written
// through the table's update, so the write gate checks it against the session's rights and the
// columns' bounds.
class RecogidaIntervenciones {
public:
    explicit RecogidaIntervenciones(ServerContext& context) : m_context(context) {}

    // The interventions of a pickup: a request stored, finished or
    // put under follow-up by a branch user, the pickup's charge branch or a manager ("GestSolicitudAC")
    // as the session says; each answers the row as stored, a refusal is a ServerError.
    void GrabaIntervencionRecogida(const QString& strCodRec, int intId, const QString& strCodTipoMotivo, const QString& strObs,
                                   const QString& strGestionesOtras, const std::optional<remoting::StringArray>& arrRecIntervTipoGestion,
                                   const std::optional<remoting::StringArray>& arrBorrRecIntervTipoGestion, int& intIdOut,
                                   QString& strDesTipoMotivoOut, QString& strEstadoOut, QString& strCodUsuAltaOut,
                                   QString& strNomUsuAltaOut, core::Variant& vFechaHoraAltaOut, core::Variant& vCodTipoMotivoOriginalOut,
                                   core::Variant& vDesTipoMotivoOriginalOut, core::Variant& vCodUsuModifMotivoOut,
                                   core::Variant& vNomUsuModifMotivoOut, core::Variant& vFechaHoraModifMotivoOut);
    void MarcaRealizadaRecIntervencion(const QString& strCodRec, int intId, bool boMarcaRealizada, core::Variant& vFechaHoraPendiente,
                                       core::Variant& vFechaHoraRealizada, QString& strEstado, QString& strCodUsuGestor,
                                       QString& strNomUsuGestor, core::Variant& vCodUsuPendiente, core::Variant& vNomUsuPendiente,
                                       core::Variant& vCodUsuRealizada, core::Variant& vNomUsuRealizada, core::Variant& vCodUsuAlta,
                                       core::Variant& vNomUsuAlta, core::Variant& vFechaHoraAlta, core::Variant& vCodUsuLeida,
                                       core::Variant& vNomUsuLeida, core::Variant& vFechaHoraLeida, core::Variant& vCodUsuSeguimiento,
                                       core::Variant& vNomUsuSeguimiento, core::Variant& vFechaHoraSeguimiento);
    void PonerEnSeguimientoRecIntervencion(const QString& strCodRec, int intId, core::Variant& vFechaHoraSeguimiento, QString& strEstado,
                                           QString& strCodUsuGestor, QString& strNomUsuGestor, QString& strCodUsuSeguimiento,
                                           QString& strNomUsuSeguimiento);

private:
    ServerContext& m_context;
};

} // namespace server
