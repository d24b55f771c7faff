/*
 * Fetches the day's delivery notes once to learn which branches have any, then once more per
 * branch to write that branch's file. The branch codes pass through a set and a sort, so each is
 * handled once and in a fixed order.
 */
#include "server/DeliveryNotesBackup.h"

#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "server/ServerContext.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <algorithm>

namespace server {

QStringList writeDeliveryNotesBackups(ServerContext& context, const QString& folder, const QDate& day)
{
    static const QRegularExpression plainCode(QStringLiteral("^[A-Za-z0-9]+$"));
    FetchRequest due;
    due.table = QStringLiteral("CONS_ALB_ENT");
    // Both ends of the range take the same day: 5 March 2026 gives between '20260305' and
    // '20260305'.
    due.fragment = QStringLiteral(" (E.D_FEC_ENTR between '%1' and '%1')").arg(day.toString(QStringLiteral("yyyyMMdd")));
    const std::unique_ptr<dataset::MemTable> notes = context.tables.fetch(due);
    QSet<QString> branches;
    const int branchField = notes->fieldIndex(QStringLiteral("V_COD_AGE_DES"));
    for (int i = 0; i < notes->recordCount(); ++i)
        branches.insert(notes->valueAt(i, branchField).toString());
    QStringList sorted(branches.cbegin(), branches.cend());
    std::sort(sorted.begin(), sorted.end());
    QStringList written;
    for (const QString& branch : sorted) {
        // The code becomes a file name below, so an empty one, or one with a slash or a dot, is
        // passed over.
        if (!plainCode.match(branch).hasMatch())
            continue;
        // The copy keeps the table and the day's condition; only the branch is added.
        FetchRequest request = due;
        request.params = {{QStringLiteral("V_COD_AGE_DES"), core::Variant(branch)}};
        const std::unique_ptr<dataset::MemTable> rows = context.tables.fetch(request);
        rows->setLogicalName(QStringLiteral("CONS_GENERA_ALBARAN_ENTR_BACKUP"));
        const QString file = QDir(folder).filePath(branch + QStringLiteral(".dmt"));
        dataset::TableStream::saveFile(*rows, file);
        written.append(file);
    }
    return written;
}

} // namespace server
