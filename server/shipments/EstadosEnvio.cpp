/*
 * Records a state of a shipment through the shared grabaEstado and, in the manual entry, goes on
 * to the delivery date once the state has been accepted. Both methods log their arguments first
 * and hand the procedure's codes back through the output references. The date is written as a
 * one-change delta on ENVIOS, and a change refused there is thrown as a ServerError, not answered
 * as a code.
 */
#include "server/shipments/EstadosEnvio.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/TableCatalog.h"
#include "server/shipments/FilasEnvio.h"

#include <tuple>

namespace server {

// Keeps the error code and drops the information code of the pair. An answer of -1 means that the
// procedure gave back no error code.
void EstadosEnvio::AddEstadoEnvBDHist(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                      const QString& strCodTipoEst, int& intCodError)
{
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId,
                            QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran, strCodTipoEst, session.baseDatos}.join(u';'));
    intCodError = envios::grabaEstado(m_context, strCodAgeCargo, strCodAgeOri, strAlbaran, strCodTipoEst, false, true).first;
}

void EstadosEnvio::GrabaEnvEstados(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                   const QString& strCodTipoEst, bool boPantResInci, bool boProcManual, const QString&,
                                   const core::Variant& vNuevaFechaEntr, int& intCodErrorOut, int& intCodInfoOut,
                                   int& intCodErrorFechaOut)
{
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId, QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran, strCodTipoEst,
                                                          vNuevaFechaEntr.isEmpty() ? QString() : vNuevaFechaEntr.toString()}
                                                  .join(u';'));
    std::tie(intCodErrorOut, intCodInfoOut) =
        envios::grabaEstado(m_context, strCodAgeCargo, strCodAgeOri, strAlbaran, strCodTipoEst, boPantResInci, boProcManual);
    intCodErrorFechaOut = 0;
    // A nonzero error code stops the date, -1 included; an information code does not.
    if (intCodErrorOut != 0 || vNuevaFechaEntr.isEmpty())
        return;
    // The state has been recorded by now, so date code 1 says that only the date was refused.
    if (!envios::envioModificable(m_context, strCodAgeCargo, strCodAgeOri, strAlbaran, false)) {
        intCodErrorFechaOut = 1;
        return;
    }
    const TableDef& def = m_context.db.catalog().table(QStringLiteral("ENVIOS"));
    dataset::Delta delta;
    delta.tableName = def.name;
    // The old and new values below have no names of their own: they follow this order, three key
    // columns and then the date.
    delta.fields = envios::camposDelta(def, {QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                                     QStringLiteral("D_FEC_ENTR")});
    dataset::DeltaChange change;
    change.id = 1;
    change.type = dataset::ChangeType::Update;
    change.oldValues = {strCodAgeCargo, strCodAgeOri, strAlbaran, core::Variant::null()};
    change.newValues = {strCodAgeCargo, strCodAgeOri, strAlbaran, core::Variant(vNuevaFechaEntr.toDateTime())};
    delta.changes = {std::move(change)};
    const dataset::ChangeResult result = m_context.tables.apply(delta).value(0);
    if (result.status != dataset::ChangeStatus::Resolved)
        throw ServerError(result.message);
}

} // namespace server
