#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace dataset {
class MemTable;
}

namespace server {

struct ServerContext;

// The actions on a pickup's incidents: one action (with its incident, second address, schedule and
// corrected origin), one action on every listed pickup, and an action marked read. Every row goes
// through the write gate under the session's rights; the acting user and its branch are the session's.
class RecogidaActuaciones {
public:
    explicit RecogidaActuaciones(ServerContext& context) : m_context(context) {}

    // An action on a pickup's incident, and the incident first when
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
    // 11 a pickup in a final state other than done, 14 a done one and a type not allowed on it,
    // 7 remarks the type requires; 0 otherwise.
    int compruebaEstadoYObservaciones(const QString& strCodRec, const dataset::MemTable& tipo, const QString& strObs);
    // The checks of a pickup window (from, to, afternoon from, afternoon to) of a type that
    // requires one: 8 no window, 10 one ending before it starts, 9 an hour outside the pickups'
    // range; 0 otherwise.
    int compruebaHorario(const QList<core::Variant>& horario) const;
    // The incident the action goes on: the given one or the pickup's latest (a retry) in
    // incidencia, or the type of a new one in tipoIncidencia. 1 none, 5 no incident type for the
    // action, 12 a rescue the customer allows no more; 0 otherwise.
    int incidenciaActuacion(const core::Variant& vIdIncidencia, bool boAddInci, bool boGenActSinInci,
                            const QString& strCodTipoActu, bool pideFecha, const dataset::MemTable& recogida,
                            dataset::MemTable& previas, dataset::MemTable& hechas, int& incidencia, QString& tipoIncidencia);
    // A new incident of the type with the next id, created as alta says; 5 when the session may not insert one.
    int grabaIncidenciaNueva(const QString& strCodRec, dataset::MemTable& previas, const QString& tipoIncidencia,
                             const QList<core::Variant>& alta, int& incidencia, core::Variant& vDesTipoIncOut);
    // The pickup's new window; the first change keeps its own in the _ORI columns. True for that first change.
    bool cambiaHorario(const QString& tabla, const dataset::MemTable& recogida, const QList<core::Variant>& horario);
    // The pickup's corrected origin (postcode, town, address, street type, number, floor, phone,
    // name), the old one kept in the _ORIGINAL columns.
    void cambiaOrigen(const QString& tabla, const dataset::MemTable& recogida, const QStringList& origen);
    // A new last second address of the pickup (address, street type, number, floor, postcode);
    // 1 when it is not written.
    int grabaSegundaDireccion(const QString& strCodRec, const QList<core::Variant>& direccion, const core::Variant& ahora,
                              core::Variant& vIdSegDirOut);

    ServerContext& m_context;
};

} // namespace server
