/*
 * Sets or clears one exclusion column on each shipment of a list. The two public methods only
 * choose the column and the window whose right is needed, and marca does the work. It checks the
 * right and the length of the list before the first step, then reads, compares and writes shipment
 * by shipment, and finally logs the counts.
 */
#include "server/traceability/ExclusionesBultos.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "server/Database.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/Session.h"
#include "server/TableCatalog.h"
#include "server/shipments/FilasEnvio.h"
#include "service/EnviosStructArray.h"

#include <memory>

namespace server {

void ExclusionesBultos::ExcluyeSobrasEnvios(const std::optional<EnviosStructArray>& arrSobrasEnv, bool boExcluirSobras)
{
    marca(arrSobrasEnv, QStringLiteral("B_EXCLUIR_SOBRA"), QStringLiteral("bbtnInfSobras"), boExcluirSobras);
}

void ExclusionesBultos::ExcluyeFaltasEnvios(const std::optional<EnviosStructArray>& arrFaltasEnv, bool boExcluirFaltas)
{
    marca(arrFaltasEnv, QStringLiteral("B_EXCLUIR_FALTA"), QStringLiteral("bbtnInfFaltas"), boExcluirFaltas);
}

void ExclusionesBultos::marca(const std::optional<EnviosStructArray>& envios, const QString& columna, const QString& ventana, bool excluir)
{
    const Session session = m_context.currentSession();
    if (session.kind != LoginKind::User || session.menuRights.value(ventana) != u"LE")
        throw ServerError(QStringLiteral("The session's profile does not give %1 the right LE").arg(ventana), noRightText);
    // A null list counts as empty: the loop does not run and "0;0" is logged.
    const qsizetype total = envios ? envios->Count() : 0;
    if (total > MaxEnvios)
        throw ServerError(QStringLiteral("The list holds %1 shipments, more than %2").arg(total).arg(MaxEnvios), outOfBoundsText);
    const TableDef& def = m_context.db.catalog().table(QStringLiteral("ENVIOS"));
    const QStringList claves{QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN")};
    qsizetype grabados = 0;
    Database::Steps pasos(m_context.db);
    for (qsizetype i = 0; i < total; ++i) {
        const EnviosStruct& e = *envios->ItemAt(i);
        // Read within the step that writes it, so that another session's exclusion of the same
        // shipment is seen and nothing is written twice.
        pasos.next();
        const std::unique_ptr<dataset::MemTable> envio = envios::envioModificable(m_context, e.strCodAgeCargo, e.strCodAgeOri, e.strAlbaran, false);
        // A shipment without a row here is skipped like one already in the wanted state, and
        // neither counts as written.
        if (!envio || envio->value(columna).toBool() == excluir)
            continue;
        // A shipment the session sees but may not write stays as it is.
        try {
            // A ServerError leaves this block with the savepoint uncommitted, and the loop goes on
            // with the next shipment; an exception of another type ends the whole call.
            Database::Savepoint uno(m_context.db);
            envios::aplica(m_context, envios::actualizaFila(def, *envio, claves, {{columna, excluir}}));
            uno.commit();
            ++grabados;
        } catch (const ServerError&) {
        }
    }
    pasos.commit();
    // Five shipments, of which one was already in the wanted state and one was refused, are noted
    // as "5;3".
    m_context.log.addDetail(session.clientId, QStringLiteral("%1;%2").arg(total).arg(grabados));
}

} // namespace server
