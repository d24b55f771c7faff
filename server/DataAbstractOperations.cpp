/*
 * Carries the data operations of the table services from the remoting types to the context's
 * tables, procedures and database. Fetches and deltas first have their table names translated by
 * the catalog for the calling service, then go to context.tables. Procedure calls and SQL batches
 * take the current session first, because the log's detail is kept under its client. A procedure
 * then runs under the window rights of its name, while an SQL batch needs an administrator and
 * runs within a fixed write scope.
 */
#include "server/DataAbstractOperations.h"

#include "platform/dataset/TableStream.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "platform/remoting/VariantArray.h"
#include "server/DateRange.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "service/LoginCodes.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace server::DataAbstractOperations {

Parameters parameters(const remoting::StringArray* names, const remoting::VariantArray* values)
{
    // A missing list counts as empty: two missing lists give no parameters, while names without
    // their values are a mismatch.
    const int count = names ? names->Count() : 0;
    const int valueCount = values ? values->Count() : 0;
    if (valueCount != count)
        throw ServerError(QStringLiteral("%1 parameter names and %2 values").arg(count).arg(valueCount));
    Parameters list;
    for (int i = 0; i < count; ++i)
        list.append({names->ItemAt(i), values->ItemAt(i)});
    return list;
}

Parameters parameters(const remoting::DataParameterArray* list)
{
    Parameters pairs;
    for (int i = 0; list && i < list->Count(); ++i) {
        // Null entries are skipped, so the result can be shorter than the list; a missing list
        // gives an empty one.
        if (const remoting::DataParameter* p = list->ItemAt(i))
            pairs.append({p->Name, p->Value});
    }
    return pairs;
}

QString procedureCallText(const QString& name, const remoting::DataParameterArray* inputs)
{
    Parameters list;
    for (int i = 0; inputs && i < inputs->Count(); ++i)
        if (const remoting::DataParameter* p = inputs->ItemAt(i))
            list.append({p->Name, p->Value});
    return callText(name, list);
}

// For a procedure P with inputs A of value 5 and B null, the text is "P;A=Kind:5;B=Kind", where
// Kind is each value's kind name.
QString callText(const QString& name, const Parameters& inputs)
{
    QStringList items{name};
    for (const auto& [nombre, valor] : inputs) {
        QString item = nombre + u'=' + core::kindName(valor.kind());
        // A date outside the program's has no text: its days stand for it.
        if (valor.kind() == core::VariantKind::DateTime && !inDateRange(valor.toDateTime().days()))
            item += u':' + QString::number(valor.toDateTime().days());
        else if (!valor.isEmpty())
            item += u':' + valor.toString();
        items.append(item);
    }
    QString text = items.join(u';');
    // Tabs and line ends inside values become blanks, so that a call stays on one line.
    text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
    return text;
}

void serveTable(const ServerContext& context, QLatin1StringView service, FetchRequest& request)
{
    if (service.isEmpty())
        return;
    // The client's name must go to streamName before the stored one overwrites it, since the
    // stream answers under the name asked for. When both are equal, streamName is left alone.
    if (QString stored = context.db.catalog().servedTable(service, request.table); stored != request.table) {
        request.streamName = request.table;
        request.table = std::move(stored);
    }
}

std::optional<QByteArray> getData(ServerContext& context, const std::optional<remoting::StringArray>& tableNames,
                                  const std::optional<remoting::TableRequestInfoArray>& requests, QLatin1StringView service)
{
    if (!tableNames || tableNames->Count() == 0)
        throw ServerError(QStringLiteral("GetData without table names"));
    // The requests are gathered first and fetched together at the end, so an error in a later
    // table stops the call before the first is read.
    QList<FetchRequest> fetches;
    for (int i = 0; i < tableNames->Count(); ++i) {
        FetchRequest fetch;
        fetch.table = tableNames->ItemAt(i);
        const QString failing = context.faults.streamErrorTable();
        if (!failing.isEmpty() && fetch.table.compare(failing, Qt::CaseInsensitive) == 0)
            throw ServerError(QStringLiteral("Stream read error"));
        // Requests pair with table names by position. A shorter list or a null entry leaves that
        // table without parameters, filter or limit.
        if (const remoting::TableRequestInfo* info = requests && i < requests->Count() ? requests->ItemAt(i) : nullptr) {
            fetch.params = parameters(info->Parameters.peek());
            fetch.fragment = info->UserFilter;
            // A MaxRecords of 0 or below leaves the request's own default limit.
            if (info->MaxRecords > 0)
                fetch.limit = info->MaxRecords;
        }
        // Which change events a session gets is the server's choice: here every event after the
        // version it has seen, whoever caused it.
        if (fetch.table.compare(QLatin1StringView("EVENTOS"), Qt::CaseInsensitive) == 0)
            fetch.params.removeIf([](const auto& p) { return p.first.compare(QLatin1StringView("RV_VERSION"), Qt::CaseInsensitive) != 0; });
        // Comes last because the comparisons above are made with the name the client sent.
        serveTable(context, service, fetch);
        fetches.append(fetch);
    }
    return context.tables.fetchStream(fetches);
}

std::optional<QByteArray> updateData(ServerContext& context, const std::optional<QByteArray>& delta, QLatin1StringView service)
{
    if (!delta)
        throw ServerError(QStringLiteral("UpdateData without a delta"));
    dataset::Delta changes = dataset::TableStream::readDelta(*delta);
    // Without a service the delta's own table name stands.
    if (!service.isEmpty())
        changes.tableName = context.db.catalog().servedTable(service, changes.tableName);
    return dataset::TableStream::writeResults(context.tables.apply(changes, TableAccess::Refusal::TakesTheDelta, {}, TableAccess::Sender::Client));
}

int executeCommandEx(ServerContext& context, const QString& name, const std::optional<remoting::DataParameterArray>& inputs,
                     std::optional<remoting::DataParameterArray>& outputs)
{
    const Session session = context.currentSession();
    // The call's text is written only for a log that keeps it.
    if (context.log.enabled())
        context.log.addDetail(session.clientId, procedureCallText(name, inputs ? &*inputs : nullptr));
    const remoting::DataParameterArray none;
    // A named object, so that these rights last until the function returns and cover the run
    // below; a temporary would end with its own line.
    const WindowRights::Scope road(context.windows.road(name));
    outputs = context.procedures.run(name, Procedures::Call{context.db, inputs ? *inputs : none});
    return 0;
}

namespace {

// The client's batches separate their statements by a blank, as the application server's
// database takes them; SQLite needs a ";". A statement starts at each INSERT or UPDATE keyword
// outside quotes and comments, except the UPDATE of an upsert's DO UPDATE.
QString withSeparators(const QString& sql)
{
    // Copies the text piece by piece and puts a ";" before a keyword that opens a new statement:
    // "UPDATE A SET X=1 UPDATE B SET Y=2" becomes "UPDATE A SET X=1 ;UPDATE B SET Y=2".
    QString out;
    out.reserve(sql.size() + 16);
    // The last word read, in upper case. Quoted text and punctuation clear it, blanks and comments
    // do not, so a DO is still known when a comment stands between it and UPDATE.
    QString previousWord;
    bool inStatement = false; // text of a statement since the last ";"
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Copies from the current position up to end and moves there, so i and the output advance
    // together.
    const auto copyUntil = [&](qsizetype end) {
        out += QStringView(sql).mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            // A quoted text or name; a quote doubled inside stays inside.
            const QChar close = c == u'[' ? u']' : c;
            qsizetype end = i + 1;
            for (; end < n; ++end) {
                if (sql[end] != close)
                    continue;
                // In 'it''s' the first of the two inner quotes is followed by another, so both are
                // passed over and the text ends at the last one. Brackets have no such doubling
                // here.
                if (close != u']' && end + 1 < n && sql[end + 1] == close) {
                    ++end;
                    continue;
                }
                break;
            }
            // An unclosed quote leaves end at n, and the minimum keeps the copy within the text.
            copyUntil(std::min(end + 1, n));
            previousWord.clear();
            inStatement = true;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // A comment leaves inStatement unchanged, so one ahead of the first statement brings
            // no ";" before it. The line end itself is left for the next turn.
            const qsizetype end = sql.indexOf(u'\n', i);
            copyUntil(end < 0 ? n : end);
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            copyUntil(end < 0 ? n : end + 2);
        } else if (c.isLetter() || c == u'_') {
            // The whole identifier is taken, digits and underscores included, so a name such as
            // UPDATE_LOG is not mistaken for the keyword.
            qsizetype end = i + 1;
            while (end < n && (sql[end].isLetterOrNumber() || sql[end] == u'_'))
                ++end;
            const QString word = sql.mid(i, end - i).toUpper();
            const bool starts = word == u"INSERT" || (word == u"UPDATE" && previousWord != u"DO");
            if (starts && inStatement)
                out += u';';
            copyUntil(end);
            previousWord = word;
            inStatement = true;
        } else {
            if (!c.isSpace()) {
                previousWord.clear();
                // A ";" already in the text closes the statement, so the next keyword does not get
                // a second one.
                inStatement = c != u';';
            }
            out += c;
            ++i;
        }
    }
    return out;
}

} // namespace

int sqlExecuteCommand(ServerContext& context, const QString& sql)
{
    const Session session = context.currentSession();
    // Noted before the rights test, so a refused batch is handed to the log too.
    context.log.addDetail(session.clientId, sql);
    if (session.kind != LoginKind::User || session.tipoUsuario != contract::UserType::Admin)
        throw ServerError(QStringLiteral("SQLExecuteCommand: only an administrator may change profiles"));
    // The scope lists what the batch may write: new rows and V_TIPO in the four profile tables,
    // and in USUARIOS three columns of existing rows, with no inserts.
    Database::WriteScope scope;
    for (const char* table : {"ACC_PERFILES_ADM_D", "ACC_PERFILES_AGE_D", "ACC_PERFILES_CR_D", "ACC_PERFILES_D"}) {
        scope.insertInto.insert(QLatin1StringView(table));
        scope.updateColumns.insert(QLatin1StringView(table), {QStringLiteral("V_TIPO")});
    }
    scope.updateColumns.insert(QStringLiteral("USUARIOS"),
                               {QStringLiteral("I_ID_PERF_AGE"), QStringLiteral("I_ID_PERF_ADM"), QStringLiteral("I_ID_PERF_CR")});
    return int(context.db.execInScope(withSeparators(sql), scope));
}

} // namespace server::DataAbstractOperations
