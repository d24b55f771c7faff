/*
 * Deletes a list of cancelled shipments together with their rows in the related stored tables. The
 * whole list is copied, noted and checked before the first delete, so a bad key stops the call
 * with nothing removed. The deletes then run in steps of 64 keys, and within each step table by
 * table with the shipments' own table last.
 */
#include "server/shipments/BorradoEnviosAnul.h"

#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/SqliteStatement.h"
#include "server/TableCatalog.h"
#include "service/EnviosAnulStructArray.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace server {

namespace {

const QString kEnviosAnulados = QStringLiteral("CONS_ENVIO_ANUL");
const QStringList kClaveEnvio = {QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN")};

struct ClaveAnulado {
    QString cargo, origen, albaran;
};

// The stored tables of the cancelled shipments' twins that hold the shipment's key, the cancelled
// shipments' own last, so that no twin outlives its shipment.
QStringList tablasAnuladas(const TableCatalog& catalogo)
{
    QStringList tablas;
    for (const TableDef& def : catalogo.tables()) {
        // Tables with a source are passed over, and so is the shipments' own table, which is added
        // at the end.
        if (!def.source.isEmpty() || def.name == kEnviosAnulados || !def.name.startsWith(QStringLiteral("CONS_"))
            || !def.name.endsWith(QStringLiteral("_ANUL")))
            continue;
        // A name that fits is not enough: the DELETE names all three key columns, so a table
        // lacking one would make the statement invalid.
        if (std::all_of(kClaveEnvio.begin(), kClaveEnvio.end(), [&def](const QString& c) { return def.columnIndex(c) >= 0; }))
            tablas.append(def.name);
    }
    // Sorting gives a fixed order that does not depend on the catalogue's; the shipments' table is
    // appended afterwards so that it stays last.
    tablas.sort();
    tablas.append(kEnviosAnulados);
    return tablas;
}

} // namespace

void BorradoEnviosAnul::BorraEnviosAnul(const std::optional<EnviosAnulStructArray>& arrEnviosAnul)
{
    const Session session = m_context.currentSession();
    const TableDef& anulados = m_context.db.catalog().table(kEnviosAnulados);
    QList<ClaveAnulado> claves;
    QStringList codigos;
    // A missing list acts like an empty one: the call is noted and deletes nothing.
    if (arrEnviosAnul) {
        for (int i = 0; i < arrEnviosAnul->Count(); ++i) {
            const EnviosAnulStruct* e = arrEnviosAnul->ItemAt(i);
            if (!e)
                throw ServerError(QStringLiteral("A cancelled shipment of the list is empty"));
            claves.append({e->strCodAgeCargo, e->strCodAgeOri, e->strAlbaran});
            codigos.append(e->strCodAgeCargo + e->strCodAgeOri + e->strAlbaran);
        }
    }
    m_context.log.addDetail(session.clientId, codigos.join(u','));
    // No more than the report lists.
    const int tope = m_context.db.catalog().table(QStringLiteral("INF_ENVIOS_ANUL")).cap;
    // A cap of zero means no limit.
    if (tope > 0 && claves.size() > tope)
        throw ServerError(QStringLiteral("At most %1 cancelled shipments are deleted in one call, not %2").arg(tope).arg(claves.size()));
    for (const ClaveAnulado& c : claves) {
        const QString valores[] = {c.cargo, c.origen, c.albaran};
        for (int i = 0; i < 3; ++i) {
            // The limit comes from the column's definition, so it follows a change of the
            // catalogue.
            const int size = anulados.columns[anulados.columnIndex(kClaveEnvio[i])].size;
            if (valores[i].isEmpty() || valores[i].size() > size)
                throw ServerError(QStringLiteral("A key of %1.%2 is empty or longer than its %3 characters").arg(kEnviosAnulados, kClaveEnvio[i]).arg(size));
        }
    }
    // One statement per table, built once. Only the table name is put into the text; the key
    // values are bound.
    QStringList borrados;
    for (const QString& tabla : tablasAnuladas(m_context.db.catalog()))
        borrados.append(QStringLiteral("DELETE FROM %1 WHERE V_COD_AGE_CARGO = ?1 AND V_COD_AGE_ORI = ?2 AND V_ALBARAN = ?3")
                            .arg(TableCatalog::quoted(m_context.db.catalog().table(tabla).name)));
    // Deleted in bounded steps, so that the other sessions' writes take their turns between them;
    // the write gate checks each step's rows before it commits.
    Database::Steps pasos(m_context.db);
    // 100 keys take two steps, positions 0 to 63 and 64 to 99.
    constexpr qsizetype porPaso = 64;
    for (qsizetype inicio = 0; inicio < claves.size(); inicio += porPaso) {
        pasos.next();
        for (const QString& sql : borrados) {
            // Prepared once per table and step, then run again for each key of the step with new
            // bindings.
            const Database::WriteStatement borra = m_context.db.prepareWrite(sql);
            for (qsizetype i = inicio; i < std::min(claves.size(), inicio + porPaso); ++i) {
                borra.statement->bind(1, claves[i].cargo);
                borra.statement->bind(2, claves[i].origen);
                borra.statement->bind(3, claves[i].albaran);
                borra.statement->execute();
            }
        }
    }
    pasos.commit();
}

} // namespace server
