#pragma once

#include "platform/core/Variant.h"
#include "platform/dataset/Delta.h"
#include "server/WriteGate.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace dataset {
class MemTable;
}

namespace server {

class Database;
class SqliteStatement;
struct TableDef;

// What one table fetch asks for. A parameter whose name is a column of the table keeps the rows
// whose column equals its value (null matching null), one of the row-version column (or named
// "RV_VERSION", whatever the table's version column) the rows of a higher version; the others do
// not bear on the server's query. The fragment is the client's query text ("where ...", "and ...", "order by ...") after
// the table's rows; it runs on the read-only connection.
struct FetchRequest {
    QString table;
    QList<std::pair<QString, core::Variant>> params;
    QString fragment;
    qint64 limit = -1; // rows at most; -1 all
    std::optional<qint64> changedAfter; // only rows of a higher row version
    QString streamName; // the table's name in a table stream; the table's own when empty
};

// The table operations of the server over the catalogue's tables: fetches into memory tables
// and table streams, the application of a client's delta with per-row results, and the changes
// since a row version.
class TableAccess {
public:
    explicit TableAccess(Database& db);

    // The rows as a memory table named by the table's logical name (catalogue spelling).
    std::unique_ptr<dataset::MemTable> fetch(const FetchRequest& request);
    // The rows whose column holds the value (at most limit; -1 all), the cursor on the first.
    std::unique_ptr<dataset::MemTable> fetchWhere(const QString& table, const QString& column, const core::Variant& value,
                                                  qint64 limit = -1);
    // Every requested table in one table stream; a name requested again is sent once.
    QByteArray fetchStream(const QList<FetchRequest>& requests);

    // One result per change, in order: resolved with the values the server set (U_GUID, row
    // version, assigned counters), or failed with the server's message; a failed change leaves
    // nothing behind. A field that the table lacks fails the whole delta. The table's rights apply
    // from the thread's Access: a change they refuse fails with their message and nothing of the
    // delta is applied (the other changes fail too).
    // With EachAlone a change the rights refuse fails alone, as one out of its column does, and
    // the others are applied (the offline upload's rows); the changes take one row version. They
    // go in batches under one savepoint and one gate check; a batch where one fails is rolled back
    // and replayed one change per savepoint, so the results are those of one at a time.
    // A service method's grants add rights on its own rows (WriteGate::Grants), which must still be
    // rows the session may see.
    // A client's own rows (its UpdateData) never set the server's columns of its kind of session
    // (the "keeps" lines of the rights); a service method's rows are the server's.
    enum class Refusal { TakesTheDelta, EachAlone };
    enum class Sender { Server, Client };
    QList<dataset::ChangeResult> apply(const dataset::Delta& delta, Refusal refusal = Refusal::TakesTheDelta,
                                       const WriteGate::Grants& grants = {}, Sender sender = Sender::Server);

    // The rows deleted after a row version, as the table "SIS_SINC_BORRADOS_<name>" of U_GUID and
    // the row version.
    std::unique_ptr<dataset::MemTable> deletedAfter(const QString& table, qint64 version);

    // The longest fragment a fetch takes, in characters: well above the client's longest, the
    // print rows of 60,000 pickups' codes (some 1.6 million); a longer one fails the fetch before
    // anything of it is read.
    static constexpr qsizetype maxFragmentChars = 4'000'000;

private:
    // ServerError for a fragment longer than maxFragmentChars.
    static void checkFragment(const FetchRequest& request);
    // The bound query of a fetch: the table's columns in order.
    std::unique_ptr<SqliteStatement> prepareFetch(const TableDef& def, const FetchRequest& request);
    // The text of a fetch whose parameters compare the columns given, in order, and what its
    // values after theirs are: the row version asked for, a page's rows, the query's parameters
    // by name and the limit when there is one. A fragment that is the query's own row source
    // binds none of them (but the limit) and its text is not kept: it follows the schema.
    struct FetchText {
        QString sql;
        bool paged = false;
        QStringList queryParams;
        // The fetch's parameters that the fragment's named parameters take, in their numbers' order.
        QStringList fragmentParams;
        bool rowSource = false;
        bool keep = true;
        // The values of a shape's literals, bound after the row version asked for.
        QList<core::Variant> shapeValues;
    };
    // The table's own query for a fragment of one of its shapes (TableDef::Shape), its values
    // appended and numbered from bound on; none for a fragment of no shape. rows: the fetched
    // rows of the stored table.
    std::optional<QString> shapeAnswer(const TableDef& def, const QString& fragment, const QString& rows, int& bound,
                                       QList<core::Variant>& values);
    std::shared_ptr<const FetchText> fetchText(const TableDef& def, const FetchRequest& request, const QList<int>& compared, bool limited);
    // What the changes of one delta share, found once: the table's fields, the rights the session
    // has on it, the table's insert compiled once.
    struct DeltaPlan;
    // An insert's row: its values, the server's (GUID, counters, stamps, version) in the result,
    // through the plan's insert statement.
    void insertRow(DeltaPlan& plan, const dataset::DeltaChange& change, qint64 sharedVersion, dataset::ChangeResult& result);
    // sharedVersion: the row version of the change, else 0 for a version of its own. alone: under
    // a savepoint and a gate check of its own, else of the caller's batch.
    dataset::ChangeResult applyChange(DeltaPlan& plan, const dataset::DeltaChange& change, qint64 sharedVersion, bool& refused,
                                      const WriteGate::Grants& grants, bool alone = true);
    // The changes [first, end) of a delta whose changes fail alone, under one savepoint and one
    // gate check, their results appended; false, with nothing applied or appended, when one fails.
    bool applyBatch(DeltaPlan& plan, const dataset::Delta& delta, qsizetype first, qsizetype end, qint64 sharedVersion,
                    const WriteGate::Grants& grants, QList<dataset::ChangeResult>& results);
    // The changes of such a batch.
    static constexpr qsizetype eachAloneBatch = 256;

    Database& m_db;
    // The fetches' texts by the shape of their request, the session's kind and user and the
    // reader's schema; all dropped past keptTexts. A longer fragment's text is not kept.
    std::mutex m_textsMutex;
    QHash<QString, std::shared_ptr<const FetchText>> m_texts;
    // Each shape's pattern compiled once, with the kind of each name ('t' text, 'd' day, 'p' part).
    struct ShapeExpression {
        QRegularExpression expression;
        QHash<QString, QChar> named;
    };
    QHash<const void*, std::shared_ptr<const ShapeExpression>> m_shapes;
    static constexpr qsizetype keptTexts = 512;
    static constexpr qsizetype keptFragmentChars = 4096;
};

} // namespace server
