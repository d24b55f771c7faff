#include "server/Database.h"

#include "server/Access.h"
#include "server/DateRange.h"
#include "server/DecimalFunctions.h"
#include "server/RequestSlot.h"
#include "server/RowStamps.h"
#include "server/ServerError.h"
#include "server/SqliteStatement.h"
#include "server/WriteGate.h"

#include <cstdio>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QXmlStreamReader>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>

namespace server {

namespace {

std::atomic<quint64> g_serials{0};

void sessionValue(sqlite3_context* context, int count, sqlite3_value** values)
{
    if (count != 1 || sqlite3_value_type(values[0]) != SQLITE_TEXT) {
        sqlite3_result_error(context, "velda_session takes the name of a value", -1);
        return;
    }
    // Called for each use in a statement's run: the names are short, and mostly ASCII, so they
    // pass through a buffer on the stack rather than new strings each call.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    const int bytes = sqlite3_value_bytes(values[0]);
    char16_t units[32];
    QString wide;
    QStringView name;
    if (bytes <= int(std::size(units)) && std::all_of(text, text + bytes, [](char c) { return quint8(c) < 0x80; })) {
        std::copy(text, text + bytes, units);
        name = QStringView(units, bytes);
    } else {
        wide = QString::fromUtf8(text, bytes);
        name = wide;
    }
    const QString value = Access::value(name);
    // The few values a thread's sessions have are kept in UTF-8 for the thread's life, never
    // changed, so that SQLite holds the result where it is rather than copying it: a value read
    // once a run (deterministic) stays in its register until the run ends.
    thread_local QHash<QString, QByteArray> kept;
    constexpr qsizetype keptValues = 1024;
    auto it = kept.constFind(value);
    if (it == kept.cend() && kept.size() < keptValues)
        it = kept.insert(value, value.toUtf8());
    if (it != kept.cend()) {
        sqlite3_result_text(context, it->constData(), int(it->size()), SQLITE_STATIC);
        return;
    }
    const QByteArray utf8 = value.toUtf8();
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// velda_is_date(VALUE): 1 for a number of days within the dates the server takes
// (server/DateRange.h), 0 for any other value, null for null.
void isDate(sqlite3_context* context, int, sqlite3_value** values)
{
    const int type = sqlite3_value_type(values[0]);
    if (type == SQLITE_NULL)
        sqlite3_result_null(context);
    else
        sqlite3_result_int(context, (type == SQLITE_INTEGER || type == SQLITE_FLOAT) && inDateRange(sqlite3_value_double(values[0])));
}

void addSessionFunction(SqliteConnection& connection)
{
    // Deterministic: within one run of a statement the session does not change, so SQLite reads it
    // once a run; a kept statement, reset, reads it again on its next run.
    if (sqlite3_create_function(connection.handle(), "velda_session", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                &sessionValue, nullptr, nullptr) != SQLITE_OK)
        connection.fail(QStringLiteral("velda_session"));
    if (sqlite3_create_function(connection.handle(), "velda_is_date", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &isDate, nullptr,
                                nullptr) != SQLITE_OK)
        connection.fail(QStringLiteral("velda_is_date"));
}

} // namespace

// What the server's functions look up on their connection, each by a statement kept for its
// calls: a branch's regional centre (FN_CR, FN_TRANSITO) and a shipment's delivery days
// (FN_DIAS_ENTREGA).
struct FunctionLookups {
    explicit FunctionLookups(sqlite3* db) : db(db) {}
    FunctionLookups(const FunctionLookups&) = delete;
    FunctionLookups& operator=(const FunctionLookups&) = delete;
    ~FunctionLookups()
    {
        sqlite3_finalize(statement);
        sqlite3_finalize(daysStatement);
    }

    // False when the statement failed; the centre is empty for an unknown branch.
    bool centre(sqlite3_value* branch, QByteArray& out)
    {
        out.clear();
        if (!statement && sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
            return false;
        sqlite3_reset(statement);
        sqlite3_bind_value(statement, 1, branch);
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW && sqlite3_column_type(statement, 0) == SQLITE_TEXT)
            out = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), sqlite3_column_bytes(statement, 0));
        sqlite3_reset(statement);
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    }

    // The whole days from the shipment's transit day to its delivery day, none while it is not
    // delivered or not found; false when the statement failed.
    bool days(sqlite3_value* charge, sqlite3_value* origin, sqlite3_value* note, std::optional<qint64>& out)
    {
        out.reset();
        if (!daysStatement && sqlite3_prepare_v2(db, daysSql, -1, &daysStatement, nullptr) != SQLITE_OK)
            return false;
        sqlite3_reset(daysStatement);
        sqlite3_bind_value(daysStatement, 1, charge);
        sqlite3_bind_value(daysStatement, 2, origin);
        sqlite3_bind_value(daysStatement, 3, note);
        const int rc = sqlite3_step(daysStatement);
        if (rc == SQLITE_ROW && sqlite3_column_type(daysStatement, 0) != SQLITE_NULL)
            out = sqlite3_column_int64(daysStatement, 0);
        sqlite3_reset(daysStatement);
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    }

    static constexpr const char* sql = "SELECT V_COD_CR FROM AGENCIAS WHERE V_COD = ?1";
    static constexpr const char* daysSql = "SELECT CAST(D_FEC_ENTR AS INTEGER) - CAST(D_FECHA AS INTEGER) FROM ENVIOS"
                                           " WHERE V_COD_AGE_CARGO = ?1 AND V_COD_AGE_ORI = ?2 AND V_ALBARAN = ?3";
    sqlite3* db;
    sqlite3_stmt* statement = nullptr;
    sqlite3_stmt* daysStatement = nullptr;
};

namespace {

void branchCentre(sqlite3_context* context, int count, sqlite3_value** values)
{
    auto* centres = static_cast<FunctionLookups*>(sqlite3_user_data(context));
    QByteArray centre;
    if (count != 1 || !centres->centre(values[0], centre)) {
        sqlite3_result_error(context, "FN_CR cannot read the branches", -1);
        return;
    }
    if (sqlite3_value_type(values[0]) == SQLITE_NULL)
        sqlite3_result_null(context);
    else
        sqlite3_result_text(context, centre.constData(), int(centre.size()), SQLITE_TRANSIENT);
}

void transitKind(sqlite3_context* context, int count, sqlite3_value** values)
{
    auto* centres = static_cast<FunctionLookups*>(sqlite3_user_data(context));
    QByteArray origin, destination;
    if (count != 3 || !centres->centre(values[1], origin) || !centres->centre(values[2], destination)) {
        sqlite3_result_error(context, "FN_TRANSITO cannot read the branches", -1);
        return;
    }
    const auto text = [](sqlite3_value* v) {
        return QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    };
    const char* kind = origin != destination ? "I" : text(values[0]) != text(values[1]) ? "R" : "P";
    sqlite3_result_text(context, kind, 1, SQLITE_STATIC);
}

void deliveryDays(sqlite3_context* context, int count, sqlite3_value** values)
{
    auto* lookups = static_cast<FunctionLookups*>(sqlite3_user_data(context));
    std::optional<qint64> days;
    if (count != 3 || !lookups->days(values[0], values[1], values[2], days)) {
        sqlite3_result_error(context, "FN_DIAS_ENTREGA cannot read the shipments", -1);
        return;
    }
    if (days)
        sqlite3_result_int64(context, *days);
    else
        sqlite3_result_null(context);
}

// Now, as the server stores a date-time: days since 1899-12-30 00:00, the fraction the time of day.
void currentDateTime(sqlite3_context* context, int, sqlite3_value**)
{
    const QDateTime now = QDateTime::currentDateTime();
    const double day = double(QDate(1899, 12, 30).daysTo(now.date()));
    sqlite3_result_double(context, day + double(now.time().msecsSinceStartOfDay()) / 86400000.0);
}

// The day of a date-time, its time of day dropped; null stays null.
void dayOfDateTime(sqlite3_context* context, int, sqlite3_value** values)
{
    if (sqlite3_value_type(values[0]) == SQLITE_NULL)
        sqlite3_result_null(context);
    else
        sqlite3_result_double(context, std::floor(sqlite3_value_double(values[0])));
}

// QuoteName(text, quote) of the real server: the text between the quote character (its closing
// one for a bracket), each closing one inside doubled; null for a null text or a quote of another
// length than one character.
void quoteName(sqlite3_context* context, int count, sqlite3_value** values)
{
    if (sqlite3_value_type(values[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto text = [](sqlite3_value* v) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    };
    const QString quote = count > 1 ? text(values[1]) : QStringLiteral("[");
    if (quote.size() != 1 || (count > 1 && sqlite3_value_type(values[1]) == SQLITE_NULL)) {
        sqlite3_result_null(context);
        return;
    }
    const QChar open = quote[0];
    const QChar close = open == u'[' ? u']' : open == u'(' ? u')' : open == u'{' ? u'}' : open;
    QString out = QString(open) + text(values[0]).replace(close, QString(2, close)) + close;
    const QByteArray utf8 = out.toUtf8();
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// The codes of a selection list "<Root> <Item Valor = 'code'/> … </Root>"; an item without Valor
// is coded by its shipment's key, vCodAgeCargo, vCodAgeOri and vAlbaran joined, and keeps its
// attributes (a payment's items: the number printed on the cheque of each). An empty text is an
// empty list, a text that is no such list none. The last list read is kept, for the rows of one
// statement ask about the same list.
struct SelectionList {
    QSet<QString> codes;
    QHash<QString, QHash<QString, QString>> attributes;
};

const std::optional<SelectionList>& selectionItems(sqlite3_value* value)
{
    thread_local QString last;
    thread_local std::optional<SelectionList> items = SelectionList();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)));
    if (text == last)
        return items;
    last = text;
    items = SelectionList();
    if (text.trimmed().isEmpty())
        return items;
    QXmlStreamReader reader(text);
    int depth = 0;
    bool root = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const QXmlStreamAttributes attributes = reader.attributes();
            if (depth == 1) {
                root = reader.name() == u"Root";
            } else if (depth == 2 && reader.name() == u"Item" && attributes.hasAttribute(QLatin1StringView("Valor"))) {
                items->codes.insert(attributes.value(QLatin1StringView("Valor")).toString());
            } else if (depth == 2 && reader.name() == u"Item" && attributes.hasAttribute(QLatin1StringView("vCodAgeCargo"))
                       && attributes.hasAttribute(QLatin1StringView("vCodAgeOri")) && attributes.hasAttribute(QLatin1StringView("vAlbaran"))) {
                const QString code = attributes.value(QLatin1StringView("vCodAgeCargo")).toString()
                                     + attributes.value(QLatin1StringView("vCodAgeOri")).toString()
                                     + attributes.value(QLatin1StringView("vAlbaran")).toString();
                items->codes.insert(code);
                QHash<QString, QString>& kept = items->attributes[code];
                for (const QXmlStreamAttribute& a : attributes)
                    kept.insert(a.name().toString(), a.value().toString());
            } else {
                root = false;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    if (reader.hasError() || !root)
        items.reset();
    return items;
}

// velda_xml_count(LIST): the count of codes of a selection list, null when it is none.
void selectionCount(sqlite3_context* context, int, sqlite3_value** values)
{
    if (const auto& items = selectionItems(values[0]))
        sqlite3_result_int64(context, items->codes.size());
    else
        sqlite3_result_null(context);
}

using KeptSelection = std::optional<SelectionList>;

// The list of the statement's first argument, read once for all its rows (SQLite keeps it beside
// the argument while it stays the same), not compared with the last list at every row.
const KeptSelection& keptSelection(sqlite3_context* context, sqlite3_value** values)
{
    const KeptSelection* items = static_cast<const KeptSelection*>(sqlite3_get_auxdata(context, 0));
    if (!items) {
        sqlite3_set_auxdata(context, 0, new KeptSelection(selectionItems(values[0])),
                            [](void* kept) { delete static_cast<KeptSelection*>(kept); });
        items = static_cast<const KeptSelection*>(sqlite3_get_auxdata(context, 0));
        if (!items)
            items = &selectionItems(values[0]);
    }
    return *items;
}

QString textOf(sqlite3_value* value)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)));
}

// velda_xml_has(LIST, CODE): 1 when the selection list holds the code, 0 when not, null when it is
// no list.
void selectionHas(sqlite3_context* context, int, sqlite3_value** values)
{
    const KeptSelection& items = keptSelection(context, values);
    if (!items)
        sqlite3_result_null(context);
    else
        sqlite3_result_int(context, sqlite3_value_type(values[1]) != SQLITE_NULL && items->codes.contains(textOf(values[1])));
}

// velda_xml_value(LIST, CODE, NAME): the attribute NAME of the list's item of that shipment key,
// null when the item or the attribute is missing or the text is no list.
void selectionValue(sqlite3_context* context, int, sqlite3_value** values)
{
    const KeptSelection& items = keptSelection(context, values);
    if (!items || sqlite3_value_type(values[1]) == SQLITE_NULL || sqlite3_value_type(values[2]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto item = items->attributes.constFind(textOf(values[1]));
    if (item == items->attributes.constEnd()) {
        sqlite3_result_null(context);
        return;
    }
    const auto attribute = item->constFind(textOf(values[2]));
    if (attribute == item->constEnd()) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray utf8 = attribute->toUtf8();
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void addServerFunctions(SqliteConnection& connection, FunctionLookups& centres)
{
    sqlite3* db = connection.handle();
    if (sqlite3_create_function(db, "FN_CR", 1, SQLITE_UTF8, &centres, &branchCentre, nullptr, nullptr) != SQLITE_OK
        || sqlite3_create_function(db, "FN_TRANSITO", 3, SQLITE_UTF8, &centres, &transitKind, nullptr, nullptr) != SQLITE_OK
        || sqlite3_create_function(db, "FN_DIAS_ENTREGA", 3, SQLITE_UTF8, &centres, &deliveryDays, nullptr, nullptr) != SQLITE_OK
        || sqlite3_create_function(db, "velda_xml_count", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &selectionCount, nullptr, nullptr)
               != SQLITE_OK
        || sqlite3_create_function(db, "velda_xml_has", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &selectionHas, nullptr, nullptr)
        || sqlite3_create_function(db, "velda_xml_value", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &selectionValue, nullptr, nullptr)
               != SQLITE_OK
        || sqlite3_create_function(db, "QUOTENAME", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &quoteName, nullptr, nullptr) != SQLITE_OK
        || sqlite3_create_function(db, "QUOTENAME", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &quoteName, nullptr, nullptr) != SQLITE_OK
        || sqlite3_create_function(db, "GETDATE", 0, SQLITE_UTF8, nullptr, &currentDateTime, nullptr, nullptr) != SQLITE_OK
        || sqlite3_create_function(db, "FN_D_FECHA", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &dayOfDateTime, nullptr, nullptr)
               != SQLITE_OK
        || !addDecimalFunctions(db))
        connection.fail(QStringLiteral("FN_CR"));
}

} // namespace

Database::Database(const QString& path, TableCatalog catalog, TableRights rights)
    : m_catalog(std::move(catalog)), m_rights(std::move(rights)), m_serial(++g_serials)
{
    m_rights.check(m_catalog);
    sqlite3_soft_heap_limit64(softHeapBytes);
    m_file = path;
    if (m_file.isEmpty()) {
        m_tempDir = std::make_unique<QTemporaryDir>();
        if (!m_tempDir->isValid())
            throw ServerError(QStringLiteral("Cannot make a temporary folder for the database"));
        m_file = m_tempDir->filePath(QStringLiteral("velda-server.db"));
    }
    {
        SqliteConnection setup(m_file, SqliteConnection::Mode::ReadWrite);
        setup.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        // Reads take a text's stored bytes as UTF-8 as they are.
        if (SqliteStatement encoding(setup, QStringLiteral("PRAGMA encoding")); !encoding.step() || encoding.utf8(0) != "UTF-8")
            throw ServerError(QStringLiteral("The database \"%1\" is not in UTF-8").arg(m_file));
        setup.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS srv_meta (name TEXT PRIMARY KEY, value);"
            "INSERT OR IGNORE INTO srv_meta (name, value) VALUES ('version', 0);"
            "CREATE TABLE IF NOT EXISTS srv_logins (id TEXT PRIMARY KEY, kind TEXT NOT NULL, cod_age TEXT NOT NULL,"
            " cod_cli TEXT NOT NULL, cod TEXT NOT NULL, nom TEXT, salt BLOB, pass_hash BLOB, tipo TEXT, activo INTEGER,"
            " permiso INTEGER, caducado INTEGER, verifica INTEGER, email TEXT, cod_verif TEXT, multidel INTEGER,"
            " UNIQUE (kind, cod_age, cod_cli, cod));"
            "CREATE TABLE IF NOT EXISTS srv_perfiles (login_id TEXT NOT NULL, menu TEXT, tipo TEXT);"
            "CREATE TABLE IF NOT EXISTS srv_perfiles_av (login_id TEXT NOT NULL, nom TEXT, valor TEXT);"
            "CREATE TABLE IF NOT EXISTS srv_borrados (tabla TEXT NOT NULL, guid TEXT, version INTEGER NOT NULL);"
            "CREATE TABLE IF NOT EXISTS srv_progreso (id_sesion TEXT NOT NULL, id_proceso INTEGER NOT NULL, id_mensaje INTEGER,"
            " progreso INTEGER, usuario TEXT, cliente TEXT, departamento TEXT, PRIMARY KEY (id_sesion, id_proceso));"
            "CREATE TABLE IF NOT EXISTS srv_recogidas_reservadas (login TEXT NOT NULL, reservado TEXT NOT NULL, cod TEXT NOT NULL,"
            " huella BLOB, PRIMARY KEY (login, reservado));"
            "CREATE TABLE IF NOT EXISTS srv_llamadas_repetidas (login TEXT NOT NULL, via TEXT NOT NULL, clave TEXT NOT NULL,"
            " huella BLOB NOT NULL, respuesta BLOB, PRIMARY KEY (login, via, clave));"
            // Each value a counter handed out, with the login that drew it (server/Contadores.h).
            "CREATE TABLE IF NOT EXISTS srv_contadores_dados (nombre TEXT NOT NULL, valor INTEGER NOT NULL, login TEXT NOT NULL,"
            " PRIMARY KEY (nombre, valor)) WITHOUT ROWID;"
            // The answers of the imports by the key of their file (server/ImportKeys.h).
            "CREATE TABLE IF NOT EXISTS srv_importaciones (login TEXT NOT NULL, clave TEXT NOT NULL, fila INTEGER NOT NULL,"
            " respuesta TEXT NOT NULL, PRIMARY KEY (login, clave, fila));"));
        // A file of before the reserved codes were the login's: they only spare a resent save.
        if (!SqliteStatement(setup, QStringLiteral("SELECT 1 FROM pragma_table_info('srv_recogidas_reservadas') WHERE name = 'login'")).step())
            setup.exec(QStringLiteral(
                "DROP TABLE srv_recogidas_reservadas;"
                "CREATE TABLE srv_recogidas_reservadas (login TEXT NOT NULL, reservado TEXT NOT NULL, cod TEXT NOT NULL,"
                " huella BLOB, PRIMARY KEY (login, reservado));"));
        // A file of before a resent save was told from another by its rows.
        if (!SqliteStatement(setup, QStringLiteral("SELECT 1 FROM pragma_table_info('srv_recogidas_reservadas') WHERE name = 'huella'")).step())
            setup.exec(QStringLiteral("ALTER TABLE srv_recogidas_reservadas ADD COLUMN huella BLOB"));
        // Whether a code is free is read from an index however many pickups were saved.
        setup.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS srv_recogidas_reservadas_cod ON srv_recogidas_reservadas (cod);"));
        // One transaction: a statement each would wait for the disk several hundred times.
        setup.exec(QStringLiteral("BEGIN"));
        m_catalog.createTables(setup);
        WriteGate::createSchema(setup, m_catalog);
        setup.exec(QStringLiteral("COMMIT"));
    }
    for (const TableDef& table : m_catalog.tables()) {
        m_readableTables.insert(table.name.toUpper());
        if (!table.source.isEmpty())
            continue;
        QStringList columns;
        bool passwords = false;
        bool hidden = false;
        for (const ColumnDef& c : table.columns) {
            const bool password = TableRights::isPasswordColumn(c.name);
            passwords = passwords || password;
            const QString flag = m_rights.hiddenUnless(table, c.name);
            hidden = hidden || !flag.isEmpty();
            if (password)
                columns.append(QStringLiteral("NULL AS ") + TableCatalog::quoted(c.name));
            else if (!flag.isEmpty())
                columns.append(QStringLiteral("CASE WHEN velda_session('%1') = '1' THEN r_.%2 ELSE %3 END AS %2")
                                   .arg(flag, TableCatalog::quoted(c.name), TableRights::hiddenValue(c.type)));
            else
                columns.append(QStringLiteral("r_.") + TableCatalog::quoted(c.name));
        }
        if (!passwords && !hidden && !m_rights.restricts(table))
            continue;
        const auto select = [&](int kind) {
            return QStringLiteral("SELECT %1 FROM main.%2 AS r_ WHERE %3")
                .arg(columns.join(u", "), TableCatalog::quoted(table.name), m_rights.rowCondition(table, kind));
        };
        m_views.insert(table.name.toUpper(),
                       QStringLiteral("CREATE TEMP VIEW %1 AS %2").arg(TableCatalog::quoted(table.name), select(TableRights::everyKind)));
        for (int k = 0; k < callerKinds; ++k)
            m_callerRows[size_t(k)].insert(table.name.toUpper(), QStringLiteral("%1 AS NOT MATERIALIZED (%2)")
                                                                     .arg(TableCatalog::quoted(table.name), select(k - 1)));
    }
}

Database::~Database() = default;

Database::Writer::~Writer()
{
    if (connection)
        connection->endTurns();
}

std::unique_ptr<Database::Connections> Database::open()
{
    auto c = std::make_unique<Connections>();
    c->db = this;
    c->writer = openWriter();
    c->reader = std::make_unique<SqliteConnection>(m_file, SqliteConnection::Mode::ReadOnly);
    addSessionFunction(*c->reader);
    c->centres = std::make_unique<FunctionLookups>(c->reader->handle());
    addServerFunctions(*c->reader, *c->centres);
    sqlite3* reader = c->reader->handle();
    sqlite3_limit(reader, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_set_authorizer(reader, &Database::authorize, c.get());
    sqlite3_progress_handler(reader, 1000, &Database::progress, c.get());
    // Compiling its first statements reads the schema, under the budget of a read.
    c->deadline = std::chrono::steady_clock::now() + queryTimeout;
    sqlite3_limit(reader, SQLITE_LIMIT_LENGTH, readValueBytes);
    c->reads = std::make_unique<StatementCache>(*c->reader, keptReadStatements);
    ensureViews(*c, QString::fromLatin1(FunctionLookups::sql));
    c->ownQuery = true;
    c->schemaVersion = std::make_unique<SqliteStatement>(*c->reader, QStringLiteral("PRAGMA main.schema_version"));
    c->schemaReload = std::make_unique<SqliteStatement>(*c->reader, QStringLiteral("SELECT 1 FROM main.sqlite_master LIMIT 0"));
    c->snapshotBegin = std::make_unique<SqliteStatement>(*c->reader, QStringLiteral("BEGIN"));
    c->snapshotEnd = std::make_unique<SqliteStatement>(*c->reader, QStringLiteral("COMMIT"));
    c->ownQuery = false;
    return c;
}

std::unique_ptr<Database::Writer> Database::openWriter()
{
    auto w = std::make_unique<Writer>();
    w->connection = std::make_unique<SqliteConnection>(m_file, SqliteConnection::Mode::ReadWrite);
    w->connection->exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    // The pages a savepoint or a statement may have to roll back are kept in memory, not written
    // to a temporary file once they pass 64 KiB (a batch of a long delta). Set before the gate
    // makes its temporary triggers, which a change of the setting drops.
    w->connection->exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
    addSessionFunction(*w->connection);
    w->gate = std::make_unique<WriteGate>(*w->connection, m_catalog, m_rights);
    // Set once: setting an authorizer expires every statement the connection keeps.
    sqlite3_set_authorizer(w->connection->handle(), &Database::authorizeWriter, w.get());
    w->writes = std::make_unique<StatementCache>(*w->connection, keptWriteStatements);
    w->kept = std::make_unique<StatementCache>(*w->connection, std::numeric_limits<int>::max());
    w->schemaVersion = std::make_unique<SqliteStatement>(*w->connection, QStringLiteral("PRAGMA main.schema_version"));
    w->begin = std::make_unique<SqliteStatement>(*w->connection, QStringLiteral("BEGIN IMMEDIATE"));
    w->commit = std::make_unique<SqliteStatement>(*w->connection, QStringLiteral("COMMIT"));
    w->savepoint = std::make_unique<SqliteStatement>(*w->connection, QStringLiteral("SAVEPOINT velda"));
    w->release = std::make_unique<SqliteStatement>(*w->connection, QStringLiteral("RELEASE velda"));
    return w;
}

Database::Writer& Database::currentWriter()
{
    Connections& c = connections();
    return c.inTurn ? *m_transactions : *c.writer;
}

Database::Writer& Database::enterTurn()
{
    if (!m_transactions) {
        std::unique_ptr<Writer> w = openWriter();
        // The one writer of every transaction keeps a large write's pages in memory rather than
        // spilling them into the log and reading them back before the commit.
        w->connection->exec(QStringLiteral("PRAGMA cache_size=-%1").arg(transactionCacheKib));
        // Its commits copy no log back within the turn: the committing thread does it after.
        sqlite3_wal_hook(w->connection->handle(), &Database::noteLogFrames, this);
        w->db = this;
        w->centres = std::make_unique<FunctionLookups>(w->connection->handle());
        addServerFunctions(*w->connection, *w->centres);
        m_transactions = std::move(w);
    }
    ++m_turnSerial;
    connections().inTurn = true;
    SqliteStatement::beginTurn(*m_transactions->connection);
    return *m_transactions;
}

int Database::noteLogFrames(void* self, sqlite3*, const char*, int frames)
{
    static_cast<Database*>(self)->m_logFrames.store(frames, std::memory_order_relaxed);
    return SQLITE_OK;
}

void Database::checkpointAfterTurn()
{
    if (m_logFrames.load(std::memory_order_relaxed) < m_checkpointFrames || m_checkpointing.exchange(true))
        return;
    const auto done = qScopeGuard([this] { m_checkpointing = false; });
    sqlite3_wal_checkpoint_v2(connections().writer->connection->handle(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void Database::leaveTurn()
{
    // Whatever the request still holds of the writer is ended while the turn is its own.
    SqliteStatement::endTurn(*m_transactions->connection);
    connections().inTurn = false;
}

Database::Connections& Database::connections()
{
    // The request slot's own pair (the thread's, outside a request), found without the lock
    // after the first time.
    thread_local quint64 cachedSerial = 0;
    thread_local int cachedSlot = -1;
    thread_local Connections* cached = nullptr;
    const int slot = requestSlot();
    if (cachedSerial == m_serial && cachedSlot == slot)
        return *cached;
    std::lock_guard lock(m_connectionsMutex);
    std::unique_ptr<Connections>& mine = slot >= 0 ? m_slotConnections[slot] : m_connections[std::this_thread::get_id()];
    if (!mine)
        mine = open();
    cachedSerial = m_serial;
    cachedSlot = slot;
    cached = mine.get();
    return *mine;
}

const QSet<QString>& Database::allowedFunctions()
{
    static const QSet<QString> names = {
        QStringLiteral("abs"),      QStringLiteral("avg"),       QStringLiteral("coalesce"), QStringLiteral("count"),
        QStringLiteral("date"),     QStringLiteral("datetime"),  QStringLiteral("fn_cr"),    QStringLiteral("fn_d_fecha"), QStringLiteral("fn_dias_entrega"), QStringLiteral("fn_transito"), QStringLiteral("getdate"),  QStringLiteral("glob"),     QStringLiteral("group_concat"),
        QStringLiteral("ifnull"),   QStringLiteral("iif"),       QStringLiteral("instr"),    QStringLiteral("julianday"),
        QStringLiteral("length"),   QStringLiteral("like"),      QStringLiteral("lower"),    QStringLiteral("ltrim"),
        QStringLiteral("max"),      QStringLiteral("min"),       QStringLiteral("nullif"),   QStringLiteral("quotename"), QStringLiteral("round"),    QStringLiteral("row_number"),
        QStringLiteral("rtrim"),    QStringLiteral("strftime"),  QStringLiteral("substr"),   QStringLiteral("substring"),
        QStringLiteral("sum"),      QStringLiteral("time"),      QStringLiteral("total"),    QStringLiteral("trim"),
        QStringLiteral("upper"),    QStringLiteral("velda_is_date"), QStringLiteral("velda_session"), QStringLiteral("velda_xml_count"),
        QStringLiteral("velda_xml_has"),  QStringLiteral("velda_xml_value"),
    };
    return names;
}

int Database::authorize(void* self, int action, const char* arg1, const char* arg2, const char* database, const char* view)
{
    const auto* c = static_cast<const Connections*>(self);
    const Database* db = c->db;
    if (c->makingViews)
        return SQLITE_OK;
    switch (action) {
    case SQLITE_PRAGMA:
        return c->ownQuery && qstrcmp(arg1, "schema_version") == 0 && !arg2 ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_SELECT:
        return SQLITE_OK;
    case SQLITE_TRANSACTION:
        return c->ownQuery ? SQLITE_OK : SQLITE_DENY; // a ReadSnapshot's
    case SQLITE_READ: {
        if (!arg1 || !database)
            return SQLITE_DENY;
        if (c->ownQuery && qstrcmp(database, "main") == 0 && (qstrcmp(arg1, "sqlite_master") == 0 || qstrcmp(arg1, "sqlite_schema") == 0))
            return SQLITE_OK;
        const QString table = QString::fromUtf8(arg1).toUpper();
        if (qstrcmp(database, "temp") == 0)
            return db->m_views.contains(table) ? SQLITE_OK : SQLITE_DENY;
        if (qstrcmp(database, "main") != 0 || !db->m_readableTables.contains(table))
            return SQLITE_DENY;
        // A shadowed table is read through its view alone; what a view reads is its own text.
        if (view && db->m_views.contains(QString::fromUtf8(view).toUpper()))
            return SQLITE_OK;
        return db->m_views.contains(table) ? SQLITE_DENY : SQLITE_OK;
    }
    case SQLITE_FUNCTION:
        return arg2 && allowedFunctions().contains(QString::fromUtf8(arg2).toLower()) ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

int Database::authorizeCaller(const Database& db, int action, const char* arg1, const char* arg2, const char* database,
                              const char* view)
{
    switch (action) {
    case SQLITE_SELECT:
        return SQLITE_OK;
    case SQLITE_READ: {
        if (!arg1 || !database || qstrcmp(database, "main") != 0)
            return SQLITE_DENY;
        const QString table = QString::fromUtf8(arg1).toUpper();
        if (!db.m_readableTables.contains(table))
            return SQLITE_DENY;
        // As on the reader: a shadowed table is read within the common table of its rows alone.
        if (view && db.m_views.contains(QString::fromUtf8(view).toUpper()))
            return SQLITE_OK;
        return db.m_views.contains(table) ? SQLITE_DENY : SQLITE_OK;
    }
    case SQLITE_FUNCTION:
        return arg2 && allowedFunctions().contains(QString::fromUtf8(arg2).toLower()) ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

int Database::callerKind()
{
    return TableRights::kindOfAccess() + 1;
}

void Database::forEachName(const QString& sql, const std::function<void(const QString&)>& f)
{
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'') {
            for (++i; i < n; ++i)
                if (sql[i] == u'\'' && !(i + 1 < n && sql[i + 1] == u'\'' && ++i))
                    break;
            ++i;
            continue;
        }
        QString name;
        if (c == u'"' || c == u'[' || c == u'`') {
            const QChar close = c == u'[' ? u']' : c;
            const qsizetype end = sql.indexOf(close, i + 1);
            name = sql.mid(i + 1, (end < 0 ? n : end) - i - 1);
            i = end < 0 ? n : end + 1;
        } else if (c.isLetter() || c == u'_') {
            const qsizetype start = i;
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'_' || sql[i] == u'$'))
                ++i;
            name = sql.mid(start, i - start);
        } else {
            ++i;
            continue;
        }
        f(name.toUpper());
    }
}

void Database::ensureViews(Connections& c, const QString& sql)
{
    // The views a text may read are made on the reader when a text first names them, and with
    // each the views its own text names, so that every name resolves as if all had been made at
    // once: making the three hundred of them per connection cost more than a server's start.
    QStringList missing;
    const auto collect = [&](const QString& name) {
        if (!c.views.contains(name) && m_views.contains(name) && !missing.contains(name))
            missing.append(name);
    };
    forEachName(sql, collect);
    if (missing.isEmpty())
        return;
    for (qsizetype i = 0; i < missing.size(); ++i)
        forEachName(m_views.value(missing[i]), collect);
    c.makingViews = true;
    const auto done = qScopeGuard([&c] { c.makingViews = false; });
    for (const QString& name : std::as_const(missing)) {
        c.reader->exec(m_views.value(name));
        c.views.insert(name);
    }
}

QString Database::callerText(const QString& sql, int kind) const
{
    // Every name in the text outside its literals that is a shadowed table's (more than it reads
    // does no harm: a name it does not read is a common table it does not use; one it reads
    // but this misses is read from main, which the authorizer refuses).
    QStringList tables;
    const QHash<QString, QString>& callerRows = m_callerRows[size_t(kind)];
    forEachName(sql, [&](const QString& name) {
        const auto rows = callerRows.constFind(name);
        if (rows != callerRows.cend() && !tables.contains(*rows))
            tables.append(*rows);
    });
    if (tables.isEmpty())
        return sql;
    // A text of its own common tables takes these first.
    static const QRegularExpression with(QStringLiteral("^\\s*WITH\\s+(RECURSIVE\\s+)?"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch own = with.match(sql);
    if (own.hasMatch())
        return sql.left(own.capturedEnd()) + tables.join(u", ") + u", " + sql.mid(own.capturedEnd());
    return QStringLiteral("WITH ") + tables.join(u", ") + u' ' + sql;
}

std::unique_ptr<SqliteStatement> Database::prepareReadAsCaller(const QString& sql)
{
    Q_ASSERT(connections().inTurn);
    Writer& w = *m_transactions;
    const int kind = callerKind();
    auto& byCharacters = w.callerTextsByCharacters[size_t(kind)];
    const QString* text = nullptr;
    if (const auto kept = byCharacters.constFind(sql.constData()); kept != byCharacters.cend() && kept->first.size() == sql.size())
        text = &kept->second;
    if (!text) {
        QHash<QString, QString>& texts = w.callerTexts[size_t(kind)];
        auto found = texts.constFind(sql);
        if (found == texts.cend())
            found = texts.insert(sql, callerText(sql, kind));
        if (byCharacters.size() >= 4 * keptWriteStatements)
            byCharacters.clear();
        text = &byCharacters.insert(sql.constData(), {sql, *found}).value().second;
    }
    w.caller = true;
    const auto done = qScopeGuard([&w] { w.caller = false; });
    return w.writes->prepare(*text);
}

int Database::authorizeWriter(void* self, int action, const char* arg1, const char* arg2, const char* database, const char* view)
{
    auto* w = static_cast<Writer*>(self);
    switch (action) {
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_VTABLE:
    case SQLITE_ALTER_TABLE:
        w->alteringSchema = true;
        w->schemaTurn = 0;
        break;
    default:
        break;
    }
    if (w->caller)
        return authorizeCaller(*w->db, action, arg1, arg2, database, view);
    if (w->scope)
        return authorizeScope(*w->scope, action, arg1, arg2);
    if (w->noting && action == SQLITE_INSERT && arg1)
        w->noting->insert(QString::fromUtf8(arg1).toUpper());
    return SQLITE_OK;
}

int Database::authorizeScope(const WriteScope& scope, int action, const char* arg1, const char* arg2)
{
    const WriteScope* s = &scope;
    const QString table = arg1 ? QString::fromUtf8(arg1).toUpper() : QString();
    switch (action) {
    case SQLITE_INSERT:
        return s->insertInto.contains(table) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_UPDATE:
        return arg2 && s->updateColumns.value(table).contains(QString::fromUtf8(arg2).toUpper()) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_READ:
        return s->insertInto.contains(table) || s->updateColumns.contains(table) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_SELECT:
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        return arg2 && allowedFunctions().contains(QString::fromUtf8(arg2).toLower()) ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

qint64 Database::execInScope(const QString& sql, const WriteScope& scope)
{
    Savepoint savepoint(*this);
    Writer& w = currentWriter();
    SqliteConnection& connection = *w.connection;
    sqlite3* db = connection.handle();
    QSet<QString> names = scope.insertInto;
    for (auto it = scope.updateColumns.cbegin(); it != scope.updateColumns.cend(); ++it)
        names.insert(it.key());
    // The rows the text inserts are those after each table's last row before it.
    QList<std::pair<const TableDef*, qint64>> tables;
    for (const QString& name : std::as_const(names)) {
        if (const TableDef* def = m_catalog.find(name))
            tables.append({def, lastRowId(*def)});
    }
    qint64 changed = 0;
    {
        w.scope = &scope;
        const auto restore = qScopeGuard([&w] { w.scope = nullptr; });
        const QByteArray text = sql.toUtf8();
        const char* tail = text.constData();
        const char* end = tail + text.size();
        while (tail < end) {
            sqlite3_stmt* statement = nullptr;
            const char* next = nullptr;
            if (sqlite3_prepare_v2(db, tail, int(end - tail), &statement, &next) != SQLITE_OK)
                connection.fail(QStringLiteral("SQLExecuteCommand"));
            tail = next;
            if (!statement)
                continue; // blanks or a comment
            const int rc = sqlite3_step(statement);
            sqlite3_finalize(statement);
            if (rc != SQLITE_DONE && rc != SQLITE_ROW)
                connection.fail(QStringLiteral("SQLExecuteCommand"));
            changed += sqlite3_changes(db);
        }
    }
    if (changed > 0) {
        // The server's own values, whatever the text gave them.
        const qint64 version = nextVersion();
        for (const auto& [def, last] : std::as_const(tables))
            stampRowsAfter(*def, last, version);
    }
    savepoint.commit();
    return changed;
}

qint64 Database::lastRowId(const TableDef& table)
{
    const WriteStatement last = prepareWrite(table.lastRowIdSql);
    last.statement->step();
    return last.statement->value(0).toInt64();
}

void Database::stampRowsAfter(const TableDef& table, qint64 rowId, qint64 version)
{
    const WriteStatement stamp = prepareWrite(table.stampSql);
    // The gate checks the inserted rows as they are once stamped; the stamp is the server's.
    const WriteGate::Unrecorded own(gate());
    stamp.statement->bind(1, version);
    stamp.statement->bind(2, rowId);
    stamp.statement->step();
}

int Database::progress(void* self)
{
    auto* c = static_cast<Connections*>(self);
    if (c->makingViews)
        return 0;
    return ++c->steps > readStepBudget || std::chrono::steady_clock::now() > c->deadline ? 1 : 0;
}

Database::WriteStatement Database::prepareWrite(const QString& sql)
{
    const bool inTurn = connections().inTurn;
    Writer& c = currentWriter();
    // A kept statement compiles again by itself when the schema changed; what it inserts into
    // may change with it (a trigger), so the kept ones go.
    if (!inTurn || c.schemaTurn != m_turnSerial) {
        const qint64 schema = c.schemaVersion->step() ? c.schemaVersion->value(0).toInt64() : -1;
        c.schemaVersion->reset();
        if (schema != c.schema) {
            c.writes->clear();
            c.writeInserts.clear();
            c.schema = schema;
        }
        c.schemaTurn = inTurn ? m_turnSerial : 0;
    }
    QSet<QString> noted;
    bool compiled = false;
    std::unique_ptr<SqliteStatement> statement;
    {
        c.noting = &noted;
        c.alteringSchema = false;
        const auto done = qScopeGuard([&c] { c.noting = nullptr; });
        statement = c.writes->prepare(sql, &compiled);
    }
    const size_t hash = statement->sqlHash();
    if (!compiled) {
        for (auto it = c.writeInserts.constFind(hash); it != c.writeInserts.cend() && it.key() == hash; ++it)
            if (StatementCache::sameText(it->text, sql)) {
                if (it->altersSchema)
                    c.schemaTurn = 0;
                return {std::move(statement), it->inserts};
            }
    }
    if (c.writeInserts.size() >= 4 * keptWriteStatements) {
        // Texts of rows of many shapes: the notes and the statements they belong to go together.
        c.writes->clear();
        c.writeInserts.clear();
    }
    QStringList inserts = noted.values();
    const bool altersSchema = c.alteringSchema;
    for (auto it = c.writeInserts.find(hash); it != c.writeInserts.end() && it.key() == hash; ++it)
        if (StatementCache::sameText(it->text, sql)) {
            *it = {sql, inserts, altersSchema};
            return {std::move(statement), std::move(inserts)};
        }
    c.writeInserts.insert(hash, {sql, inserts, altersSchema});
    return {std::move(statement), std::move(inserts)};
}

Database::KeptWrite Database::keptWrite(const QString& sql)
{
    return KeptWrite(currentWriter().kept->prepare(sql));
}

std::unique_ptr<SqliteStatement> Database::prepareRead(const QString& sql)
{
    Connections& c = connections();
    c.deadline = std::chrono::steady_clock::now() + queryTimeout;
    c.steps = 0;
    // Compiling reads the connection's copy of the schema, which SQLite only loads again when a
    // statement that checks it steps: until then a new statement, like a kept one, would give the
    // columns of the old schema.
    // Within a turn no connection can change the schema, nor within a snapshot the schema it reads.
    if (c.inTurn ? c.readSchemaTurn != m_turnSerial : !c.snapshotSchemaRead) {
        const qint64 schema = runOwnQuery(c, *c.schemaVersion);
        if (schema != c.readSchema) {
            runOwnQuery(c, *c.schemaReload);
            c.reads->clear();
            c.readSchema = schema;
        }
        c.readSchemaTurn = c.inTurn ? m_turnSerial : 0;
        c.snapshotSchemaRead = c.inSnapshot && !c.inTurn;
    }
    // A kept text found the views it names when it was compiled; those stay for the reader's life.
    if (std::unique_ptr<SqliteStatement> kept = c.reads->lendKept(sql))
        return kept;
    ensureViews(c, sql);
    return c.reads->prepare(sql);
}

std::unique_ptr<SqliteStatement> Database::prepareSteppedRead(const QString& sql)
{
    Connections& c = connections();
    c.deadline = std::chrono::steady_clock::now() + queryTimeout;
    c.steps = 0;
    // Stepping checks the schema, and SQLite compiles the statement again on a change.
    if (std::unique_ptr<SqliteStatement> kept = c.reads->lendKept(sql))
        return kept;
    return prepareRead(sql);
}

qint64 Database::runOwnQuery(Connections& c, SqliteStatement& query)
{
    // Compiled again, and so authorized again, when the schema changed since.
    c.ownQuery = true;
    const auto done = qScopeGuard([&] {
        query.reset();
        c.ownQuery = false;
    });
    return query.step() ? query.value(0).toInt64() : -1;
}

Database::ReadSnapshot::ReadSnapshot(Database& db) : m_db(db)
{
    Connections& c = db.connections();
    if (c.inTurn || c.inSnapshot)
        return;
    runOwnQuery(c, *c.snapshotBegin);
    c.inSnapshot = true;
    c.snapshotSchemaRead = false;
    m_open = true;
}

Database::ReadSnapshot::~ReadSnapshot()
{
    if (!m_open)
        return;
    Connections& c = m_db.connections();
    c.inSnapshot = false;
    c.snapshotSchemaRead = false;
    try {
        runOwnQuery(c, *c.snapshotEnd);
    } catch (const std::exception&) {
        // A read transaction has nothing to keep: the next read begins another.
        c.ownQuery = true;
        sqlite3_exec(c.reader->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        c.ownQuery = false;
    }
}

qint64 Database::nextVersion()
{
    const WriteStatement next = prepareWrite(nextVersionSql());
    return next.statement->step() ? next.statement->value(0).toInt64() : 0;
}

qint64 Database::currentVersion()
{
    const WriteStatement query = prepareWrite(QStringLiteral("SELECT value FROM srv_meta WHERE name = 'version'"));
    return query.statement->step() ? query.statement->value(0).toInt64() : 0;
}

bool Database::flag(const QString& name)
{
    SqliteStatement query(writer(), QStringLiteral("SELECT 1 FROM srv_meta WHERE name = ?1"));
    query.bind(1, QString(QStringLiteral("flag:") + name));
    return query.step();
}

void Database::setFlag(const QString& name)
{
    SqliteStatement insert(writer(), QStringLiteral("INSERT OR IGNORE INTO srv_meta (name, value) VALUES (?1, 1)"));
    insert.bind(1, QString(QStringLiteral("flag:") + name));
    insert.step();
}

Database::Savepoint::Savepoint(Database& db)
    : m_owner(db), m_outer(!db.connections().inTurn),
      m_turn(m_outer ? std::unique_lock(db.m_writeTurn) : std::unique_lock<WriteTurn>()),
      m_writer(m_outer ? db.enterTurn() : db.currentWriter()), m_db(*m_writer.connection), m_gate(*m_writer.gate), m_mark(m_gate.mark())
{
    // The outermost takes the write lock at once: a transaction that read first could not take it
    // later while another connection writes.
    auto left = qScopeGuard([this] {
        if (m_outer)
            m_owner.leaveTurn();
    });
    (m_outer ? m_writer.begin : m_writer.savepoint)->execute();
    left.dismiss();
}

Database::Savepoint::~Savepoint()
{
    if (m_done)
        return;
    sqlite3_exec(m_db.handle(), m_outer ? "ROLLBACK" : "ROLLBACK TO velda; RELEASE velda", nullptr, nullptr, nullptr);
    // What the rollback undid may have changed the schema back.
    m_writer.schemaTurn = 0;
    m_gate.rollbackTo(m_mark);
    if (m_outer)
        m_owner.leaveTurn();
}

void Database::Savepoint::commit()
{
    if (m_outer)
        m_gate.check();
    (m_outer ? m_writer.commit : m_writer.release)->execute();
    m_done = true;
    if (m_outer) {
        m_gate.clear();
        m_owner.leaveTurn();
        m_turn.unlock();
        m_owner.checkpointAfterTurn();
    }
}

void Database::WriteTurn::lock()
{
    std::unique_lock lock(m_mutex);
    const quint64 ticket = m_taken++;
    m_free[ticket % queues].wait(lock, [&] { return m_ended == ticket; });
}

void Database::WriteTurn::unlock()
{
    quint64 next = 0;
    {
        const std::lock_guard lock(m_mutex);
        next = ++m_ended;
    }
    m_free[next % queues].notify_all();
}

void Database::Steps::next()
{
    if (m_step && std::chrono::steady_clock::now() - m_since >= stepHold)
        commit();
    if (!m_step) {
        m_step.emplace(m_db);
        m_since = std::chrono::steady_clock::now();
    }
}

void Database::Steps::commit()
{
    if (!m_step)
        return;
    m_step->commit();
    m_step.reset();
}

} // namespace server
