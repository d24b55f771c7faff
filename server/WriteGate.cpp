#include "server/WriteGate.h"

#include "server/Access.h"
#include "server/DateRange.h"
#include "server/ChequeTriggers.h"
#include "server/NoteTriggers.h"
#include "server/RepMensajesTriggers.h"
#include "server/SqliteConnection.h"
#include "server/SqliteStatement.h"
#include "server/TableCatalog.h"
#include "server/TableRights.h"
#include "server/WindowRights.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QSet>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace server {

namespace {

// Amounts above this are no amount of any column (the real server keeps them as decimals).
constexpr double amountLimit = 1e15;

// A value of a row as it was before a change, its text or bytes in the record's own buffer.
struct OldValue {
    int type = SQLITE_NULL;
    qint64 integer = 0;
    double real = 0;
    qsizetype at = 0;
    int bytes = 0;
};

bool sameValue(const OldValue& a, const char* held, sqlite3_value* b)
{
    if (a.type != sqlite3_value_type(b))
        return false;
    switch (a.type) {
    case SQLITE_NULL:
        return true;
    case SQLITE_INTEGER:
        return a.integer == sqlite3_value_int64(b);
    case SQLITE_FLOAT:
        return a.real == sqlite3_value_double(b);
    default: {
        const void* y = sqlite3_value_blob(b);
        return a.bytes == sqlite3_value_bytes(b) && (a.bytes == 0 || std::memcmp(held + a.at, y, size_t(a.bytes)) == 0);
    }
    }
}

// Binds the value as it was; text and bytes are the record's, which outlives the statement's run.
void bindOld(sqlite3_stmt* statement, int index, const OldValue& v, const char* held)
{
    switch (v.type) {
    case SQLITE_INTEGER: sqlite3_bind_int64(statement, index, v.integer); break;
    case SQLITE_FLOAT: sqlite3_bind_double(statement, index, v.real); break;
    case SQLITE_TEXT: sqlite3_bind_text(statement, index, v.bytes ? held + v.at : "", v.bytes, SQLITE_STATIC); break;
    case SQLITE_BLOB:
        if (v.bytes)
            sqlite3_bind_blob(statement, index, held + v.at, v.bytes, SQLITE_STATIC);
        else
            sqlite3_bind_zeroblob(statement, index, 0);
        break;
    default: sqlite3_bind_null(statement, index); break;
    }
}

// Every word of an SQL text, upper case: its names, quoted or not, and whatever else it spells
// (more than its names does no harm). A column the text names is among them.
QSet<QString> wordsOf(const QString& sql)
{
    QSet<QString> words;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        if (!(sql[i].isLetterOrNumber() || sql[i] == u'_' || sql[i] == u'$')) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'_' || sql[i] == u'$'))
            ++i;
        words.insert(sql.mid(start, i - start).toUpper());
    }
    return words;
}

const char* verb(TableRights::Right right)
{
    switch (right) {
    case TableRights::Insert: return "insert into";
    case TableRights::Update: return "update";
    case TableRights::Delete: return "delete from";
    case TableRights::Read: break;
    }
    return "read";
}

// The UTF-16 units of a UTF-8 text, as QString counts them: one a character, two past U+FFFF.
qsizetype utf16Length(const char* text, int bytes)
{
    qsizetype units = 0;
    for (int i = 0; i < bytes; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        units += (byte & 0xC0) != 0x80 ? (byte >= 0xF0 ? 2 : 1) : 0;
    }
    return units;
}

// Why the value cannot be stored in the column (a count or an amount when nonNegative); empty
// when it can.
QString outOfBounds(const ColumnDef& column, sqlite3_value* value, bool nonNegative)
{
    using dataset::FieldType;
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_TEXT && column.type != FieldType::Blob) {
        const char* text = static_cast<const char*>(sqlite3_value_blob(value));
        const int bytes = sqlite3_value_bytes(value);
        if (bytes > 0 && std::memchr(text, 0, size_t(bytes)))
            return QStringLiteral("holds a NUL character");
        if ((column.type == FieldType::String || column.type == FieldType::Memo) && column.size > 0 && bytes > column.size
            && utf16Length(text, bytes) > column.size)
            return QStringLiteral("is longer than its %1 characters").arg(column.size);
    }
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
        return QString();
    const double number = sqlite3_value_double(value);
    if (column.type == FieldType::Integer
        && (type == SQLITE_INTEGER ? (sqlite3_value_int64(value) < INT32_MIN || sqlite3_value_int64(value) > INT32_MAX)
                                   : !(number >= INT32_MIN && number <= INT32_MAX)))
        return QStringLiteral("is out of the range of a 32-bit integer");
    if (column.type == FieldType::Float && !(std::abs(number) < amountLimit))
        return QStringLiteral("is out of the range of an amount");
    if (column.type == FieldType::DateTime && !inDateRange(number))
        return QStringLiteral("is no date of the years 1 to 9999");
    if (nonNegative && number < 0)
        return QStringLiteral("is below 0");
    return QString();
}

} // namespace

struct WriteGate::Record {
    const TableDef* def = nullptr;
    int op = 0;
    qint64 oldRowid = 0;
    qint64 newRowid = 0;
    std::vector<OldValue> old; // the row before the change; none for an insertion
    QByteArray held; // the texts and bytes of old
    bool checked = false;
};

// The columns of a stored table as SQLite keeps them, and the statements that judge its rows.
struct WriteGate::TableState {
    const TableDef* def = nullptr;
    QList<const ColumnDef*> columns; // in SQLite's order; null for a column the catalogue lacks
    QList<bool> nonNegative; // of columns: a count or an amount
    QStringList names;
    sqlite3_stmt* oldRow = nullptr; // the condition on the row bound as values
    sqlite3_stmt* newRow = nullptr; // the condition and the values of the stored row by rowid
    sqlite3_stmt* deletedRow = nullptr; // as oldRow, for a row deleted
    // The columns (of names) whose old values oldRow and deletedRow bind, ?1 on, in order.
    QList<int> oldColumns;
    QList<int> deletedColumns;
    sqlite3_stmt* newRows = nullptr; // as newRow for the rows of rowids ?1 to ?2, each with its rowid last
    // As newRow and newRows for a row inserted, where the kind inserts other rows than it writes.
    sqlite3_stmt* insertedRow = nullptr;
    sqlite3_stmt* insertedRows = nullptr;
    // The rows the kind may update in some columns only: the condition on the old row (bound as
    // oldRow) and on the stored row by rowid, and the columns (of names).
    struct Partial {
        sqlite3_stmt* oldRow = nullptr;
        QList<int> oldColumns;
        sqlite3_stmt* newRow = nullptr;
        QSet<int> columns;
    };
    std::vector<Partial> partials;
    QSet<int> fixed; // the columns (of names) the kind's updates never change

    TableState() = default;
    TableState(const TableState&) = delete;
    TableState& operator=(const TableState&) = delete;
    ~TableState()
    {
        sqlite3_finalize(oldRow);
        sqlite3_finalize(newRow);
        sqlite3_finalize(deletedRow);
        sqlite3_finalize(newRows);
        sqlite3_finalize(insertedRow);
        sqlite3_finalize(insertedRows);
        for (const Partial& p : partials) {
            sqlite3_finalize(p.oldRow);
            sqlite3_finalize(p.newRow);
        }
    }
};

namespace {

// The condition's value on the row as it was, bound from the record's values.
bool holdsOld(sqlite3_stmt* s, const QList<int>& bound, const std::vector<OldValue>& old, const char* held)
{
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    for (qsizetype p = 0; p < bound.size(); ++p)
        if (size_t(bound[p]) < old.size())
            bindOld(s, int(p) + 1, old[size_t(bound[p])], held);
    const bool holds = sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int(s, 0) != 0;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s); // they point into the record
    return holds;
}

} // namespace

WriteGate::WriteGate(SqliteConnection& writer, const TableCatalog& catalog, const TableRights& rights)
    : m_writer(writer), m_catalog(catalog), m_rights(rights)
{
    sqlite3* db = writer.handle();
    sqlite3_preupdate_hook(db, &WriteGate::preUpdate, this);
    sqlite3_commit_hook(db, &WriteGate::beforeCommit, this);
    sqlite3_rollback_hook(db, &WriteGate::afterRollback, this);
    const TableDef* mensajes = catalog.find(QStringLiteral("REP_MENSAJES_ENVIADOS"));
    if (mensajes && mensajes->source.isEmpty() && mensajes->columnIndex(QStringLiteral("V_COD_USU_LEIDO")) >= 0
        && catalog.find(QStringLiteral("REPARTIDORES")))
        for (const QString& trigger : repMensajesTriggers())
            writer.exec(trigger);
    const TableDef* aux = catalog.find(QStringLiteral("ENV_AUX"));
    if (aux && aux->source.isEmpty() && aux->columnIndex(QStringLiteral("V_NUM_DOC")) >= 0)
        for (const QString& trigger : chequeTriggers())
            writer.exec(trigger);
    const TableDef* envios = catalog.find(QStringLiteral("ENVIOS"));
    if (!envios || envios->columnIndex(QStringLiteral("V_COD_AGE_CARGO")) < 0 || envios->columnIndex(QStringLiteral("V_ALBARAN")) < 0)
        return;
    for (const QString& trigger : noteTriggers())
        writer.exec(trigger);
}

WriteGate::~WriteGate()
{
    sqlite3* db = m_writer.handle();
    sqlite3_preupdate_hook(db, nullptr, nullptr);
    sqlite3_commit_hook(db, nullptr, nullptr);
    sqlite3_rollback_hook(db, nullptr, nullptr);
}

void WriteGate::createSchema(SqliteConnection& setup, const TableCatalog& catalog)
{
    const TableDef* envios = catalog.find(QStringLiteral("ENVIOS"));
    if (envios && envios->columnIndex(QStringLiteral("V_COD_AGE_CARGO")) >= 0 && envios->columnIndex(QStringLiteral("V_ALBARAN")) >= 0) {
        // Every note stored stays in use, also once its shipment is gone.
        setup.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS srv_albaranes (cargo TEXT NOT NULL, albaran TEXT NOT NULL, PRIMARY KEY (cargo, albaran)) "
            "WITHOUT ROWID;"
            "INSERT OR IGNORE INTO srv_albaranes (cargo, albaran) SELECT V_COD_AGE_CARGO, V_ALBARAN FROM \"ENVIOS\" "
            "WHERE V_COD_AGE_CARGO IS NOT NULL AND V_ALBARAN IS NOT NULL"));
    }
    const TableDef* aux = catalog.find(QStringLiteral("ENV_AUX"));
    if (aux && aux->columnIndex(QStringLiteral("V_NUM_DOC")) >= 0)
        setup.exec(chequeSchema());
    const TableDef* documentos = catalog.find(QStringLiteral("ENV_DOC"));
    if (documentos && documentos->columnIndex(QStringLiteral("U_GUID_DOC")) >= 0)
        setup.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS srv_env_doc_guid ON \"ENV_DOC\" (U_GUID_DOC)"));
}

void WriteGate::preUpdate(void* self, sqlite3* db, int op, const char* database, const char* table, long long oldRowid,
                          long long newRowid)
{
    auto* gate = static_cast<WriteGate*>(self);
    if (gate->m_unrecorded || Access::who() == Access::Who::Server || !table || qstrcmp(database, "main") != 0)
        return;
    const TableDef* def = gate->tableNamed(table);
    if (!def || !def->source.isEmpty())
        return;
    std::unique_ptr<Record> record;
    if (gate->m_spare.empty()) {
        record = std::make_unique<Record>();
    } else {
        record = std::move(gate->m_spare.back());
        gate->m_spare.pop_back();
        record->old.clear();
        record->held.resize(0);
        record->checked = false;
    }
    record->def = def;
    record->op = op;
    record->oldRowid = oldRowid;
    record->newRowid = newRowid;
    if (op != SQLITE_INSERT) {
        const int count = sqlite3_preupdate_count(db);
        record->old.resize(size_t(count));
        for (int i = 0; i < count; ++i) {
            sqlite3_value* value = nullptr;
            sqlite3_preupdate_old(db, i, &value);
            OldValue& v = record->old[size_t(i)];
            v.type = value ? sqlite3_value_type(value) : SQLITE_NULL;
            if (v.type == SQLITE_INTEGER) {
                v.integer = sqlite3_value_int64(value);
            } else if (v.type == SQLITE_FLOAT) {
                v.real = sqlite3_value_double(value);
            } else if (v.type == SQLITE_TEXT || v.type == SQLITE_BLOB) {
                const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
                v.bytes = sqlite3_value_bytes(value);
                v.at = record->held.size();
                record->held.append(bytes, v.bytes);
            }
        }
    }
    gate->m_records.push_back(std::move(record));
    ++gate->m_unchecked;
}

int WriteGate::beforeCommit(void* self)
{
    // Changes not checked: rolled back.
    return static_cast<const WriteGate*>(self)->m_unchecked != 0 ? 1 : 0;
}

void WriteGate::afterRollback(void* self)
{
    static_cast<WriteGate*>(self)->clear();
}

void WriteGate::rollbackTo(qsizetype mark)
{
    dropFrom(size_t(std::max<qsizetype>(mark, 0)));
}

void WriteGate::clear()
{
    dropFrom(0);
}

void WriteGate::dropFrom(size_t index)
{
    // Spares past a large transaction's count are let go, with their buffers.
    constexpr size_t keptSpares = 64;
    for (size_t i = index; i < m_records.size(); ++i) {
        if (!m_records[i]->checked)
            --m_unchecked;
        if (m_spare.size() < keptSpares)
            m_spare.push_back(std::move(m_records[i]));
    }
    if (index < m_records.size())
        m_records.resize(index);
}

sqlite3_stmt* WriteGate::prepare(const QByteArray& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(m_writer.handle(), sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        m_writer.fail(QStringLiteral("The write gate"));
    return statement;
}

const TableDef* WriteGate::tableNamed(const char* name)
{
    const QByteArray raw = QByteArray::fromRawData(name, qsizetype(std::strlen(name)));
    if (const auto it = m_tablesByName.constFind(raw); it != m_tablesByName.cend())
        return *it;
    const TableDef* def = m_catalog.find(QString::fromUtf8(raw));
    m_tablesByName.insert(QByteArray(raw.constData(), raw.size()), def);
    return def;
}

WriteGate::TableState* WriteGate::stateOf(const TableDef& table, int kind)
{
    if (const auto it = m_tables.constFind({&table, kind}); it != m_tables.cend())
        return it->get();
    auto state = std::make_shared<TableState>();
    state->def = &table;
    {
        SqliteStatement info(m_writer, QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
        info.bind(1, state->def->name);
        while (info.step()) {
            const QString name = info.value(0).toString();
            const int c = state->def->columnIndex(name);
            state->names.append(name);
            state->columns.append(c < 0 ? nullptr : &state->def->columns[c]);
            state->nonNegative.append(state->def->nonNegative.contains(name.toUpper()));
        }
    }
    // The rows it may write: those it reads, or fewer where the rights say so.
    const QString condition = m_rights.writeCondition(*state->def, kind);
    // The old row as values: those of the columns the condition may name.
    const auto oldRowOf = [&state, this](const QString& condition, QList<int>& bound) {
        const QSet<QString> words = wordsOf(condition);
        QStringList values;
        for (qsizetype i = 0; i < state->names.size(); ++i) {
            if (!words.contains(state->names[i].toUpper()))
                continue;
            bound.append(int(i));
            values.append(QStringLiteral("?%1 AS %2").arg(bound.size()).arg(TableCatalog::quoted(state->names[i])));
        }
        if (values.isEmpty())
            values.append(QStringLiteral("NULL"));
        return prepare(QStringLiteral("SELECT %1 FROM (SELECT %2) AS r_").arg(condition, values.join(u", ")).toUtf8());
    };
    state->oldRow = oldRowOf(condition, state->oldColumns);
    state->deletedRow = oldRowOf(m_rights.deleteCondition(*state->def, kind), state->deletedColumns);
    const auto rowOf = [&state, this](const QString& condition) {
        return prepare(QStringLiteral("SELECT %1, r_.* FROM main.%2 AS r_ WHERE r_.rowid = ?1")
                           .arg(condition, TableCatalog::quoted(state->def->name))
                           .toUtf8());
    };
    const auto rowsOf = [&state, this](const QString& condition) {
        return prepare(QStringLiteral("SELECT %1, r_.*, r_.rowid FROM main.%2 AS r_ WHERE r_.rowid BETWEEN ?1 AND ?2 ORDER BY r_.rowid")
                           .arg(condition, TableCatalog::quoted(state->def->name))
                           .toUtf8());
    };
    state->newRow = rowOf(condition);
    state->newRows = rowsOf(condition);
    if (const QString inserted = m_rights.insertCondition(*state->def, kind); inserted != condition) {
        state->insertedRow = rowOf(inserted);
        state->insertedRows = rowsOf(inserted);
    }
    const auto indexes = [&state](const QSet<QString>& columns) {
        QSet<int> out;
        for (qsizetype i = 0; i < state->names.size(); ++i)
            if (columns.contains(state->names[i].toUpper()))
                out.insert(int(i));
        return out;
    };
    for (const TableRights::PartialWrite& p : m_rights.partialWrites(*state->def, kind)) {
        TableState::Partial partial;
        partial.oldRow = oldRowOf(p.condition, partial.oldColumns);
        partial.newRow = prepare(QStringLiteral("SELECT %1 FROM main.%2 AS r_ WHERE r_.rowid = ?1")
                                     .arg(p.condition, TableCatalog::quoted(state->def->name))
                                     .toUtf8());
        partial.columns = indexes(p.columns);
        state->partials.push_back(std::move(partial));
    }
    state->fixed = indexes(m_rights.fixedColumns(*state->def, kind));
    TableState* out = state.get();
    m_tables.insert({&table, kind}, std::move(state));
    return out;
}

void WriteGate::check(qsizetype from, const Grants& grants)
{
    // Every change recorded was checked: nothing after the mark to judge.
    if (m_unchecked == 0)
        return;
    // Each row changed since the mark, from its first state to its last: changes of one row are one.
    struct Entry {
        const Record* first = nullptr; // the record holding the row as it was, when it existed before
        const TableDef* def = nullptr;
        bool existed = false;
        bool exists = false;
        qint64 rowid = 0;
        bool unchecked = false;
    };
    std::vector<Entry> entries;
    QHash<std::pair<const TableDef*, qint64>, size_t> live;
    for (size_t i = size_t(std::max<qsizetype>(from, 0)); i < m_records.size(); ++i) {
        Record& r = *m_records[i];
        size_t index = 0;
        if (r.op == SQLITE_INSERT) {
            const auto it = live.constFind({r.def, r.newRowid});
            if (it != live.cend()) {
                index = *it;
                entries[index].exists = true;
            } else {
                index = entries.size();
                entries.push_back({nullptr, r.def, false, true, r.newRowid, false});
                live.insert({r.def, r.newRowid}, index);
            }
        } else {
            const auto it = live.constFind({r.def, r.oldRowid});
            if (it != live.cend()) {
                index = *it;
                live.erase(it);
            } else {
                index = entries.size();
                entries.push_back({&r, r.def, true, true, r.oldRowid, false});
            }
            Entry& e = entries[index];
            e.exists = r.op != SQLITE_DELETE;
            e.rowid = r.newRowid;
            if (e.exists)
                live.insert({r.def, r.newRowid}, index);
        }
        entries[index].unchecked = entries[index].unchecked || !r.checked;
        if (!r.checked)
            --m_unchecked;
        r.checked = true;
    }

    // The rights of the session on a table, found once a table.
    const TableDef* rightsOf = nullptr;
    int allowed = 0;
    TableState* stateOfTable = nullptr;
    // Rows written one after another by rowid (a batch's insertions) are read by one run of the
    // range statement, in order, rather than one lookup each.
    TableState* scanning = nullptr;
    sqlite3_stmt* scan = nullptr; // the range statement of scanning
    qint64 scanNext = 0;
    qint64 scanEnd = -1;
    const auto endScan = [&scanning, &scan] {
        if (scanning)
            sqlite3_reset(scan);
        scanning = nullptr;
    };
    const auto scanDone = qScopeGuard(endScan);
    const auto checked = [](const Entry& e) { return e.unchecked && e.exists; };
    bool windowChecked = false;
    const int kind = TableRights::kindOfAccess();
    for (size_t k = 0; k < entries.size(); ++k) {
        const Entry& e = entries[k];
        if (!e.unchecked || (!e.existed && !e.exists))
            continue;
        // A call writes only by the roads the session's profile gives it.
        if (!windowChecked) {
            windowChecked = true;
            if (const WindowRights::Road* road = WindowRights::refusedNow())
                throw WriteRefused(WriteRefused::Kind::Right, QStringLiteral("No right to write by %1 from this profile").arg(road->name));
        }
        const TableRights::Right right = !e.existed ? TableRights::Insert : e.exists ? TableRights::Update : TableRights::Delete;
        const QString& table = e.def->name;
        if (e.def != rightsOf) {
            rightsOf = e.def;
            const int granted = grants.isEmpty() ? 0 : grants.value(table.toUpper());
            allowed = (m_rights.rightsOf(*e.def) | granted) & (TableRights::Insert | TableRights::Update | TableRights::Delete);
            stateOfTable = stateOf(*e.def, kind);
        }
        TableState& state = *stateOfTable;
        // An update outside the rows the kind writes may still change some columns of the row.
        const bool mayPartly = right == TableRights::Update && !state.partials.empty();
        if (!(allowed & right) && !mayPartly)
            throw WriteRefused(WriteRefused::Kind::Right, QStringLiteral("No right to %1 \"%2\"").arg(QLatin1StringView(verb(right)), table));
        bool whole = allowed & right;
        if (e.existed) {
            const bool visible = e.exists ? holdsOld(state.oldRow, state.oldColumns, e.first->old, e.first->held.constData())
                                          : holdsOld(state.deletedRow, state.deletedColumns, e.first->old, e.first->held.constData());
            if (!visible && !mayPartly)
                throw WriteRefused(WriteRefused::Kind::Right, QStringLiteral("No right to change this row of \"%1\"").arg(table));
            whole = whole && visible;
        }
        if (!e.exists)
            continue;
        // A row inserted is judged by the rows the kind inserts, where they differ from those it
        // writes; a run of rows is all of one or the other.
        const bool ownInserts = !e.existed && state.insertedRow;
        sqlite3_stmt* single = ownInserts ? state.insertedRow : state.newRow;
        sqlite3_stmt* range = ownInserts ? state.insertedRows : state.newRows;
        const bool inScan = scanning == &state && scan == range && e.rowid == scanNext && e.rowid <= scanEnd;
        qint64 runEnd = e.rowid;
        if (!inScan) {
            endScan();
            for (size_t j = k + 1; j < entries.size() && checked(entries[j]) && entries[j].def == e.def && entries[j].rowid == runEnd + 1
                                   && (!state.insertedRow || entries[j].existed == e.existed);
                 ++j)
                ++runEnd;
        }
        sqlite3_stmt* s = inScan || runEnd > e.rowid ? range : single;
        if (s == single) {
            sqlite3_reset(s);
            sqlite3_bind_int64(s, 1, e.rowid);
        } else if (!inScan) {
            sqlite3_bind_int64(s, 1, e.rowid);
            sqlite3_bind_int64(s, 2, runEnd);
            scanning = &state;
            scan = range;
            scanEnd = runEnd;
        }
        const int rowidColumn = int(state.names.size()) + 1;
        const auto refuse = [&](WriteRefused::Kind kind, const QString& message) {
            sqlite3_reset(s);
            scanning = nullptr;
            return WriteRefused(kind, message);
        };
        if (sqlite3_step(s) != SQLITE_ROW || (sqlite3_column_int(s, 0) == 0 && !mayPartly)
            || (s == range && sqlite3_column_int64(s, rowidColumn) != e.rowid))
            throw refuse(WriteRefused::Kind::Right, QStringLiteral("No right to write this row of \"%1\"").arg(table));
        whole = whole && sqlite3_column_int(s, 0) != 0;
        scanNext = e.rowid + 1;
        QSet<int> changed;
        for (int c = 0; c < state.names.size(); ++c) {
            sqlite3_value* value = sqlite3_column_value(s, c + 1);
            if (!state.columns[c] || (e.existed && size_t(c) < e.first->old.size() && sameValue(e.first->old[size_t(c)], e.first->held.constData(), value)))
                continue;
            if (e.existed) {
                if (!whole)
                    changed.insert(c);
                if (state.fixed.contains(c))
                    throw refuse(WriteRefused::Kind::Right, QStringLiteral("No right to change %1 of \"%2\"").arg(state.names[c], table));
            }
            const QString why = outOfBounds(*state.columns[c], value, state.nonNegative[c]);
            if (!why.isEmpty())
                throw refuse(WriteRefused::Kind::Bounds, QStringLiteral("The value of %1 in \"%2\" %3").arg(state.names[c], table, why));
        }
        if (!whole) {
            // Some columns of a row the kind does not write: those of a partial right, on a row it
            // gives before and after.
            const bool partly = std::any_of(state.partials.begin(), state.partials.end(), [&](const TableState::Partial& p) {
                if (!p.columns.contains(changed) || !holdsOld(p.oldRow, p.oldColumns, e.first->old, e.first->held.constData()))
                    return false;
                sqlite3_reset(p.newRow);
                sqlite3_bind_int64(p.newRow, 1, e.rowid);
                const bool holds = sqlite3_step(p.newRow) == SQLITE_ROW && sqlite3_column_int(p.newRow, 0) != 0;
                sqlite3_reset(p.newRow);
                return holds;
            });
            if (!partly)
                throw refuse(WriteRefused::Kind::Right, QStringLiteral("No right to write this row of \"%1\"").arg(table));
        }
        if (s == single)
            sqlite3_reset(s);
    }
}

} // namespace server
