/*
 * Cancels a list of shipments in two passes. The first asks envioModificable about every entry and
 * throws before a row is written; the second reads each row again, sets B_ANULADO where it is not
 * yet true, and commits after the last entry. Manager rights and list length are checked
 * beforehand by the helper shared with the request methods.
 */
#include "server/requests/AnulacionEnviosAC.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "server/Database.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/requests/AplicacionSolicitudesAC.h"
#include "server/shipments/FilasEnvio.h"
#include "service/EnviosAnulStructArray.h"

namespace server {

void AnulacionEnviosAC::AnulaEnviosAC(const std::optional<EnviosAnulStructArray>& arrEnvAnulaciones)
{
    // An absent list counts as zero entries: the rights check still runs, both loops are skipped
    // and the logged detail is "0;0".
    const int total = arrEnvAnulaciones ? arrEnvAnulaciones->Count() : 0;
    AplicacionSolicitudesAC::exigeGestor(m_context, total);
    if (m_context.faults.takeRefusedShipmentChange())
        throw ServerError(QStringLiteral("The shipments' cancellation is refused by a fault"));
    const QStringList claves{QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN")};
    for (int i = 0; i < total; ++i) {
        const EnviosAnulStruct& e = *arrEnvAnulaciones->ItemAt(i);
        if (!envios::envioModificable(m_context, e.strCodAgeCargo, e.strCodAgeOri, e.strAlbaran, false))
            throw ServerError(QStringLiteral("The shipment %1 %2 %3 may not be cancelled").arg(e.strCodAgeCargo, e.strCodAgeOri, e.strAlbaran),
                              noRightText);
    }
    const TableDef& def = m_context.db.catalog().table(QStringLiteral("ENVIOS"));
    int anulados = 0;
    Database::Steps pasos(m_context.db);
    for (int i = 0; i < total; ++i) {
        const EnviosAnulStruct& e = *arrEnvAnulaciones->ItemAt(i);
        pasos.next();
        const std::unique_ptr<dataset::MemTable> fila = envios::envioModificable(m_context, e.strCodAgeCargo, e.strCodAgeOri, e.strAlbaran, false);
        // The first pass does not guarantee this one, since the row is read anew; a throw here
        // leaves before the commit.
        if (!fila)
            throw ServerError(QStringLiteral("The shipment %1 %2 %3 may not be cancelled").arg(e.strCodAgeCargo, e.strCodAgeOri, e.strAlbaran),
                              noRightText);
        if (fila->value(QStringLiteral("B_ANULADO")).toBool())
            continue;
        envios::aplica(m_context, envios::actualizaFila(def, *fila, claves, {{QStringLiteral("B_ANULADO"), true}}));
        ++anulados;
    }
    pasos.commit();
    // Listed entries first, then rows changed: "5;3" means two of five were already cancelled.
    m_context.log.addDetail(m_context.currentSession().clientId, QStringLiteral("%1;%2").arg(total).arg(anulados));
}

} // namespace server
