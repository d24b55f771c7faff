/*
 * Marks a list of shipments as validated. Valida checks the size of the list and the length of
 * each code, then reads every shipment as the session sees it and collects those not yet marked,
 * and finally updates these in groups, each with a version of its own. A list too long, a code of
 * the wrong length or an unseen shipment throws before the first write, and shipments already
 * validated are not written again.
 */
#include "server/shipments/ValidaEnvios.h"

#include "platform/remoting/StringArray.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/SqliteStatement.h"
#include "server/TableCatalog.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <algorithm>
#include <array>
#include <memory>

namespace server {

namespace validaenvios {

// Charge branch, origin branch and delivery note.
constexpr std::array<int, 3> kTramos{6, 6, 10};
// The sum of kTramos, 6 + 6 + 10. Both must change together, because the codes are cut by kTramos
// and only this total is checked.
constexpr qsizetype kLargoCodigo = 22;

} // namespace validaenvios

void ValidaEnvios::Valida(const std::optional<remoting::StringArray>& arrEnvios)
{
    using namespace validaenvios;
    const Session session = m_context.currentSession();
    QStringList lista;
    // An absent array gives an empty list, which passes the checks, reads no shipment and updates
    // none.
    for (int i = 0; arrEnvios && i < arrEnvios->Count(); ++i)
        lista.append(arrEnvios->ItemAt(i));
    m_context.log.addDetail(session.clientId, lista.join(u','));
    // A cap of 0 or less sets no limit.
    const int tope = m_context.db.catalog().table(QStringLiteral("INF_VAL_ENV")).cap;
    if (tope > 0 && lista.size() > tope)
        throw ServerError(QStringLiteral("At most %1 shipments are validated in one call, not %2").arg(tope).arg(lista.size()));
    for (const QString& codigo : lista)
        if (codigo.size() != kLargoCodigo)
            throw ServerError(QStringLiteral("A shipment's code has %1 characters, not %2").arg(kLargoCodigo).arg(codigo.size()));

    const TableDef& def = m_context.db.catalog().table(QStringLiteral("ENVIOS"));
    const QString clave = QStringLiteral("%1 = ?1 AND %2 = ?2 AND %3 = ?3")
                              .arg(TableCatalog::quoted(QStringLiteral("V_COD_AGE_CARGO")), TableCatalog::quoted(QStringLiteral("V_COD_AGE_ORI")),
                                   TableCatalog::quoted(QStringLiteral("V_ALBARAN")));
    const QString validado = TableCatalog::quoted(QStringLiteral("B_VALIDADO"));
    // Cuts a code into the three key parameters, which are numbered from 1. Of its 22 characters,
    // ?1 gets positions 0 to 5, ?2 gets 6 to 11 and ?3 gets 12 to 21.
    const auto enlaza = [](SqliteStatement& st, const QString& codigo) {
        int desde = 0;
        for (int i = 0; i < int(kTramos.size()); ++i) {
            st.bind(i + 1, codigo.mid(desde, kTramos[i]));
            desde += kTramos[i];
        }
    };

    // Every shipment is read as the session reads it before anything is written, so that one it
    // does not see validates none.
    QStringList pendientes;
    QSet<QString> vistos;
    constexpr qsizetype lecturasPorConsulta = 4096; // each read has its budget
    for (qsizetype inicio = 0; inicio < lista.size(); inicio += lecturasPorConsulta) {
        const std::unique_ptr<SqliteStatement> lee =
            m_context.db.prepareRead(QStringLiteral("SELECT coalesce(%1, 0) FROM \"%2\" WHERE %3").arg(validado, def.name, clave));
        for (qsizetype i = inicio; i < std::min(lista.size(), inicio + lecturasPorConsulta); ++i) {
            const QString& codigo = lista[i];
            enlaza(*lee, codigo);
            if (!lee->step())
                throw ServerError(QStringLiteral("The shipment %1 is none the session sees").arg(codigo));
            // A null B_VALIDADO is read as 0 and so counts as pending. vistos keeps a code
            // repeated in the list from being updated twice.
            if (lee->value(0).toInt64() == 0 && !vistos.contains(codigo)) {
                vistos.insert(codigo);
                pendientes.append(codigo);
            }
            // SQLite needs a statement reset before its parameters can be bound again for the next
            // code.
            lee->reset();
        }
    }

    // Bounded steps, so that the other sessions' writes take their turns between them; the write
    // gate checks each step's rows before it commits.
    const QString marca = QStringLiteral("UPDATE \"%1\" SET %2 = 1, %3 = ?4 WHERE %4")
                              .arg(def.name, validado, TableCatalog::quoted(def.versionColumn), clave);
    Database::Steps pasos(m_context.db);
    constexpr qsizetype porVersion = 64;
    for (qsizetype inicio = 0; inicio < pendientes.size(); inicio += porVersion) {
        pasos.next();
        // All rows of a step share one version, bound to ?4. With 130 pending shipments there are
        // three steps, of 64, 64 and 2 rows.
        const qint64 version = m_context.db.nextVersion();
        const Database::WriteStatement valida = m_context.db.prepareWrite(marca);
        for (qsizetype i = inicio; i < std::min(pendientes.size(), inicio + porVersion); ++i) {
            enlaza(*valida.statement, pendientes[i]);
            valida.statement->bind(4, version);
            valida.statement->execute();
        }
    }
    pasos.commit();
}

} // namespace server
