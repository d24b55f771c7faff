/*
 * Fills tables and logins from tab-separated text. load reads a file and passes its text to apply,
 * which puts one savepoint around applyLines; that takes the lines in order and sends rows to
 * context.tables, and logins, rights and advanced items to context.logins. The first line that
 * fails ends the run, and the lines after it are not applied.
 */
#include "server/SeedFile.h"

#include "platform/core/Exception.h"
#include "server/DataLines.h"
#include "server/ServerContext.h"

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>

namespace server {

namespace {

struct Item {
    QString kind;
    QString id;
    QList<std::pair<QString, QString>> values;
};

// "today", "today-1", "today+2T09:30:00": a date-time relative to the day the seed is applied,
// so that the demo's day of shipments is always the current one; "today:MM" and "today:yyyy" its
// month and year as texts (a fee's period). Any other value as written.
QString relativeDate(const QString& value)
{
    // Tried first, as the second pattern takes no colon straight after the day. On the last day of
    // March, "today+1:MM" gives "04".
    static const QRegularExpression part(QStringLiteral("^today([+-][0-9]{1,4})?:(MM|yyyy)$"));
    if (const QRegularExpressionMatch p = part.match(value); p.hasMatch())
        return QDate::currentDate().addDays(p.captured(1).toInt()).toString(p.captured(2));
    // Anchored at both ends, so a near miss such as "today+12345", with five digits, is kept as
    // plain text.
    static const QRegularExpression form(QStringLiteral("^today([+-][0-9]{1,4})?(T[0-9]{2}:[0-9]{2}(:[0-9]{2})?)?$"));
    const QRegularExpressionMatch m = form.match(value);
    if (!m.hasMatch())
        return value;
    // Without an offset the capture is empty and toInt gives 0, which is today itself.
    const QDate day = QDate::currentDate().addDays(m.captured(1).toInt());
    const QString time = m.captured(2).isEmpty() ? QStringLiteral("T00:00:00") : m.captured(2);
    // Seconds are added only to a time written without them: "T09:30" becomes "T09:30:00", while
    // the default "T00:00:00" is whole already.
    return day.toString(Qt::ISODate) + time + (m.captured(3).isEmpty() && !m.captured(2).isEmpty() ? QStringLiteral(":00") : QString());
}

bool flag(const QHash<QString, QString>& values, const char* name, bool fallback)
{
    // A missing name and an empty value both take the fallback; of the other texts only "0" is
    // false.
    const QString text = values.value(QLatin1StringView(name));
    return text.isEmpty() ? fallback : text != u"0";
}

} // namespace

void SeedFile::apply(ServerContext& context, const QString& text, const QString& sourceName)
{
    // One transaction for the whole seed, committed also when a line fails, so that the earlier
    // lines stay.
    Database::Savepoint seed(context.db);
    try {
        applyLines(context, text, sourceName);
    } catch (...) {
        seed.commit();
        throw;
    }
    seed.commit();
}

void SeedFile::applyLines(ServerContext& context, const QString& text, const QString& sourceName)
{
    for (const DataLine& entry : dataLines(text, sourceName)) {
        const QString& line = entry.text;
        const auto bad = [&entry](const QString& why) { return entry.bad(why); };
        // Two tabs in a row make an empty item, which is refused below, past the first two fields,
        // for having no "=".
        const QStringList items = line.split(u'\t');
        if (items.size() < 2)
            throw bad(QStringLiteral("expected: KIND NAME FIELD=value..."));
        // The list keeps the order and any repeats for the columns of a row; the hash serves
        // look-ups by name, where the last of a repeated name wins.
        QList<std::pair<QString, QString>> values;
        QHash<QString, QString> byName;
        for (int k = 2; k < items.size(); ++k) {
            // The first "=" divides, so a value may hold more of them: "nom=a=b" is nom with
            // "a=b". A result of -1 is no "=" at all, and 0 an empty name; both are refused.
            const qsizetype eq = items[k].indexOf(u'=');
            if (eq <= 0)
                throw bad(QStringLiteral("\"%1\" is no NAME=value").arg(items[k]));
            values.append({items[k].left(eq), items[k].mid(eq + 1)});
            byName.insert(items[k].left(eq), items[k].mid(eq + 1));
        }

        try {
            if (items[0] == u"row") {
                // A row travels as a delta with a single change. Its fields and newValues are
                // matched by position, so each pass of the loop must append to both.
                dataset::Delta delta;
                delta.tableName = items[1];
                dataset::DeltaChange change;
                change.id = 1;
                for (const auto& [name, value] : values) {
                    // "@file": the bytes of a file among the server's resources (a template).
                    if (value.startsWith(u'@')) {
                        QFile file(QStringLiteral(":/server/") + value.mid(1));
                        // The name is checked for ".." before the file is opened, so that it
                        // cannot lead out of ":/server/".
                        if (value.contains(QStringLiteral("..")) || !file.open(QIODevice::ReadOnly))
                            throw bad(QStringLiteral("no resource \"%1\"").arg(value.mid(1)));
                        delta.fields.append(dataset::Field(name, dataset::FieldType::Blob));
                        change.newValues.append(file.readAll());
                        continue;
                    }
                    delta.fields.append(dataset::Field(name, dataset::FieldType::String));
                    // The column's type is not looked at here: a value of just "today" becomes a
                    // date-time in a text column too.
                    change.newValues.append(relativeDate(value));
                }
                delta.changes.append(change);
                const QList<dataset::ChangeResult> results = context.tables.apply(delta);
                if (results.value(0).status != dataset::ChangeStatus::Resolved) {
                    // A row whose key the table has already (a seed on the demo) updates that row.
                    dataset::DeltaChange& update = delta.changes.first();
                    update.type = dataset::ChangeType::Update;
                    // The row is found by the key the line names, which the update leaves as it
                    // is, so the same values serve as the old ones.
                    update.oldValues = update.newValues;
                    // results still holds the first attempt, so when the update fails too, the
                    // error gives the reason the row was first refused.
                    if (context.tables.apply(delta).value(0).status != dataset::ChangeStatus::Resolved)
                        throw bad(results.value(0).message);
                }
            } else if (items[0] == u"login") {
                LoginRecord login;
                login.id = items[1];
                const QString kind = byName.value(QStringLiteral("kind"));
                if (kind == u"user")
                    login.kind = LoginKind::User;
                else if (kind == u"customer")
                    login.kind = LoginKind::Customer;
                else if (kind == u"department")
                    login.kind = LoginKind::Department;
                else
                    throw bad(QStringLiteral("kind is user, customer or department"));
                login.cod = byName.value(QStringLiteral("cod"));
                // An empty cod is refused like a missing one, while pass only has to be present.
                if (login.cod.isEmpty() || !byName.contains(QStringLiteral("pass")))
                    throw bad(QStringLiteral("a login needs cod= and pass="));
                login.codAge = byName.value(QStringLiteral("age"));
                login.codCli = byName.value(QStringLiteral("cli"));
                login.nom = byName.value(QStringLiteral("nom"));
                login.tipo = byName.value(QStringLiteral("tipo"));
                login.activo = flag(byName, "activo", true);
                login.permiso = flag(byName, "permiso", true);
                login.caducado = flag(byName, "caducado", false);
                login.verifica = flag(byName, "verifica", false);
                login.email = byName.value(QStringLiteral("email"));
                login.codVerificacion = byName.value(QStringLiteral("codverif"));
                login.multiDel = flag(byName, "multidel", false);
                context.logins.add(login, byName.value(QStringLiteral("pass")));
            } else if (items[0] == u"right") {
                context.logins.addRight(items[1], byName.value(QStringLiteral("menu")), byName.value(QStringLiteral("tipo")));
            } else if (items[0] == u"advanced") {
                context.logins.addAdvanced(items[1], byName.value(QStringLiteral("nom")), byName.value(QStringLiteral("valor")));
            } else {
                throw bad(QStringLiteral("unknown item \"%1\"").arg(items[0]));
            }
        } catch (const core::FormatError&) {
            // An error made by bad names its line already; the handler below would wrap it a
            // second time, so this one has to come first.
            throw;
        } catch (const core::Exception& e) {
            // Errors from the tables or logins know nothing of the seed, so they get the line
            // here.
            throw bad(e.message());
        }
    }
}

void SeedFile::load(ServerContext& context, const QString& fileName)
{
    // A file that cannot be opened throws before the database is touched. The content is read
    // whole, as UTF-8.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw core::IoError(QStringLiteral("Cannot read the seed \"%1\"").arg(fileName));
    apply(context, QString::fromUtf8(file.readAll()), fileName);
}

} // namespace server
