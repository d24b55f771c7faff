/*
 * Finishes a shipment's customer-service requests or puts an intervention under follow-up, and
 * hands the stored row back column by column. The three finishing methods name their table and go
 * through finalizaSolicitud, which calls SolicitudesAC::marcaRealizada and spreads the returned
 * row over the outputs; the intervention one then adds its follow-up columns.
 * PonerEnSeguimientoEnvIntervencion calls SolicitudesAC::poneEnSeguimiento directly. The rules on
 * states and the write itself are left to those two calls, as the methods here check nothing
 * themselves.
 */
#include "server/shipments/SolicitudesEnvio.h"

#include "server/ServerContext.h"
#include "server/requests/SolicitudesAC.h"

namespace server {

namespace {

// Marks the request finished and sets the outputs every finish method shares from the row as
// stored; the row for the outputs of its own.
SolicitudesAC::FilaSolicitud finalizaSolicitud(ServerContext& context, const char* tabla, const QString& cargo, const QString& ori,
                                               const QString& albaran, int id, bool marca, core::Variant& fechaHoraPendiente,
                                               core::Variant& fechaHoraRealizada, QString& estado, QString& codUsuGestor,
                                               QString& nomUsuGestor, core::Variant& codUsuPendiente, core::Variant& nomUsuPendiente,
                                               core::Variant& codUsuRealizada, core::Variant& nomUsuRealizada, core::Variant& codUsuAlta,
                                               core::Variant& nomUsuAlta, core::Variant& fechaHoraAlta, core::Variant& codUsuLeida,
                                               core::Variant& nomUsuLeida, core::Variant& fechaHoraLeida)
{
    // The request is identified by its table, the three shipment codes and its id. The outputs are
    // assigned only after this call returns, so when it throws the caller's variables keep what
    // they had. marca is passed through as received, with no branch on it here.
    const SolicitudesAC::FilaSolicitud f =
        SolicitudesAC::marcaRealizada(context, {QString::fromLatin1(tabla), cargo, ori, albaran, id}, marca);
    fechaHoraPendiente = f.value(QStringLiteral("D_FEC_HORA_PENDIENTE"));
    fechaHoraRealizada = f.value(QStringLiteral("D_FEC_HORA_REALIZADA"));
    // The state and the gestor columns are answered as plain strings and so go through toString.
    // The dates and the other users are handed over as the Variants the row gives, without being
    // turned into text.
    estado = f.value(QStringLiteral("V_ESTADO")).toString();
    codUsuGestor = f.value(QStringLiteral("V_COD_USU_GESTOR")).toString();
    nomUsuGestor = f.value(QStringLiteral("V_NOM_USU_GESTOR")).toString();
    codUsuPendiente = f.value(QStringLiteral("V_COD_USU_PENDIENTE"));
    nomUsuPendiente = f.value(QStringLiteral("V_NOM_USU_PENDIENTE"));
    codUsuRealizada = f.value(QStringLiteral("V_COD_USU_REALIZADA"));
    nomUsuRealizada = f.value(QStringLiteral("V_NOM_USU_REALIZADA"));
    codUsuAlta = f.value(QStringLiteral("V_COD_USU_ALTA"));
    nomUsuAlta = f.value(QStringLiteral("V_NOM_USU_ALTA"));
    fechaHoraAlta = f.value(QStringLiteral("D_FEC_HORA_ALTA"));
    codUsuLeida = f.value(QStringLiteral("V_COD_USU_LEIDA"));
    nomUsuLeida = f.value(QStringLiteral("V_NOM_USU_LEIDA"));
    fechaHoraLeida = f.value(QStringLiteral("D_FEC_HORA_LEIDA"));
    // The whole row is returned because an intervention has columns that the shared outputs do not
    // cover; the other two callers ignore it.
    return f;
}

} // namespace

// The outputs are passed on by position and many neighbours have the same type, so two swapped
// arguments would still compile and put, for instance, the finishing user in the place of the
// reading user. Keep this list, the one in finalizaSolicitud and the declaration in the same
// order.
void SolicitudesEnvio::MarcaRealizadaEnvModificacion(
    const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran, int intId, bool boMarcaRealizada,
    core::Variant& vFechaHoraPendiente, core::Variant& vFechaHoraRealizada, QString& strEstado, QString& strCodUsuGestor,
    QString& strNomUsuGestor, core::Variant& vCodUsuPendiente, core::Variant& vNomUsuPendiente, core::Variant& vCodUsuRealizada,
    core::Variant& vNomUsuRealizada, core::Variant& vCodUsuAlta, core::Variant& vNomUsuAlta, core::Variant& vFechaHoraAlta,
    core::Variant& vCodUsuLeida, core::Variant& vNomUsuLeida, core::Variant& vFechaHoraLeida)
{
    finalizaSolicitud(m_context, "ENV_MODIFICACIONES", strCodAgeCargo, strCodAgeOri, strAlbaran, intId, boMarcaRealizada,
                      vFechaHoraPendiente, vFechaHoraRealizada, strEstado, strCodUsuGestor, strNomUsuGestor, vCodUsuPendiente,
                      vNomUsuPendiente, vCodUsuRealizada, vNomUsuRealizada, vCodUsuAlta, vNomUsuAlta, vFechaHoraAlta, vCodUsuLeida,
                      vNomUsuLeida, vFechaHoraLeida);
}

// Differs from the modification's method in the table alone. An output added to finalizaSolicitud
// has to be added here too, as the call names each one.
void SolicitudesEnvio::MarcaRealizadaEnvAnulacion(
    const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran, int intId, bool boMarcaRealizada,
    core::Variant& vFechaHoraPendiente, core::Variant& vFechaHoraRealizada, QString& strEstado, QString& strCodUsuGestor,
    QString& strNomUsuGestor, core::Variant& vCodUsuPendiente, core::Variant& vNomUsuPendiente, core::Variant& vCodUsuRealizada,
    core::Variant& vNomUsuRealizada, core::Variant& vCodUsuAlta, core::Variant& vNomUsuAlta, core::Variant& vFechaHoraAlta,
    core::Variant& vCodUsuLeida, core::Variant& vNomUsuLeida, core::Variant& vFechaHoraLeida)
{
    finalizaSolicitud(m_context, "ENV_ANULACIONES", strCodAgeCargo, strCodAgeOri, strAlbaran, intId, boMarcaRealizada,
                      vFechaHoraPendiente, vFechaHoraRealizada, strEstado, strCodUsuGestor, strNomUsuGestor, vCodUsuPendiente,
                      vNomUsuPendiente, vCodUsuRealizada, vNomUsuRealizada, vCodUsuAlta, vNomUsuAlta, vFechaHoraAlta, vCodUsuLeida,
                      vNomUsuLeida, vFechaHoraLeida);
}

// Keeps the row that finalizaSolicitud returns, since the three follow-up outputs are not among
// the shared ones. Taking them from that same row avoids a second read and makes them agree with
// the state answered.
void SolicitudesEnvio::MarcaRealizadaEnvIntervencion(
    const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran, int intId, bool boMarcaRealizada,
    core::Variant& vFechaHoraPendiente, core::Variant& vFechaHoraRealizada, QString& strEstado, QString& strCodUsuGestor,
    QString& strNomUsuGestor, core::Variant& vCodUsuPendiente, core::Variant& vNomUsuPendiente, core::Variant& vCodUsuRealizada,
    core::Variant& vNomUsuRealizada, core::Variant& vCodUsuAlta, core::Variant& vNomUsuAlta, core::Variant& vFechaHoraAlta,
    core::Variant& vCodUsuLeida, core::Variant& vNomUsuLeida, core::Variant& vFechaHoraLeida, core::Variant& vCodUsuSeguimiento,
    core::Variant& vNomUsuSeguimiento, core::Variant& vFechaHoraSeguimiento)
{
    const SolicitudesAC::FilaSolicitud fila =
        finalizaSolicitud(m_context, "ENV_INTERVENCIONES", strCodAgeCargo, strCodAgeOri, strAlbaran, intId, boMarcaRealizada,
                          vFechaHoraPendiente, vFechaHoraRealizada, strEstado, strCodUsuGestor, strNomUsuGestor, vCodUsuPendiente,
                          vNomUsuPendiente, vCodUsuRealizada, vNomUsuRealizada, vCodUsuAlta, vNomUsuAlta, vFechaHoraAlta, vCodUsuLeida,
                          vNomUsuLeida, vFechaHoraLeida);
    vCodUsuSeguimiento = fila.value(QStringLiteral("V_COD_USU_SEGUIMIENTO"));
    vNomUsuSeguimiento = fila.value(QStringLiteral("V_NOM_USU_SEGUIMIENTO"));
    vFechaHoraSeguimiento = fila.value(QStringLiteral("D_FEC_HORA_SEGUIMIENTO"));
}

// Answers only what concerns the follow-up: its time and user, the state and the gestor. The
// pending, finishing, creation and reading columns are not among the outputs, although the
// finishing methods return them.
void SolicitudesEnvio::PonerEnSeguimientoEnvIntervencion(const QString& strCodAgeCargo, const QString& strCodAgeOri,
                                                         const QString& strAlbaran, int intId, core::Variant& vFechaHoraSeguimiento,
                                                         QString& strEstado, QString& strCodUsuGestor, QString& strNomUsuGestor,
                                                         QString& strCodUsuSeguimiento, QString& strNomUsuSeguimiento)
{
    // The table is fixed because interventions are the only requests this class puts under
    // follow-up. The key is built in the same order as in finalizaSolicitud, and here too an
    // exception leaves the outputs unassigned.
    const SolicitudesAC::FilaSolicitud fila = SolicitudesAC::poneEnSeguimiento(
        m_context, {QStringLiteral("ENV_INTERVENCIONES"), strCodAgeCargo, strCodAgeOri, strAlbaran, intId});
    vFechaHoraSeguimiento = fila.value(QStringLiteral("D_FEC_HORA_SEGUIMIENTO"));
    strEstado = fila.value(QStringLiteral("V_ESTADO")).toString();
    strCodUsuGestor = fila.value(QStringLiteral("V_COD_USU_GESTOR")).toString();
    strNomUsuGestor = fila.value(QStringLiteral("V_NOM_USU_GESTOR")).toString();
    strCodUsuSeguimiento = fila.value(QStringLiteral("V_COD_USU_SEGUIMIENTO")).toString();
    strNomUsuSeguimiento = fila.value(QStringLiteral("V_NOM_USU_SEGUIMIENTO")).toString();
}

} // namespace server
