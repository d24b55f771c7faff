#include "server/Procedures.h"

#include "platform/core/Exception.h"
#include "server/DataLines.h"
#include "server/Database.h"
#include "server/ServerError.h"
#include "server/SqliteStatement.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QSet>

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace server {

namespace {

const QString errorOutput = QStringLiteral("iCodErrorOut");

std::optional<dataset::FieldType> kindFromName(const QString& name)
{
    using dataset::FieldType;
    static const QHash<QString, FieldType> kinds = {
        {QStringLiteral("string"), FieldType::String},   {QStringLiteral("integer"), FieldType::Integer},
        {QStringLiteral("largeint"), FieldType::LargeInt}, {QStringLiteral("float"), FieldType::Float},
        {QStringLiteral("boolean"), FieldType::Boolean}, {QStringLiteral("datetime"), FieldType::DateTime},
    };
    const auto it = kinds.constFind(name);
    return it == kinds.cend() ? std::nullopt : std::optional(*it);
}

core::Variant converted(const Procedures::Parameter& parameter, const core::Variant& value)
{
    if (value.isEmpty())
        return core::Variant::null();
    return dataset::Field(parameter.name, parameter.kind).convert(value);
}

// Notes the tables a statement being prepared inserts into; everything is allowed.
int noteInserts(void* names, int action, const char* table, const char*, const char*, const char*)
{
    if (action == SQLITE_INSERT && table)
        static_cast<QSet<QString>*>(names)->insert(QString::fromUtf8(table).toUpper());
    return SQLITE_OK;
}

int indexOf(const QList<Procedures::Parameter>& list, QStringView name)
{
    for (int i = 0; i < list.size(); ++i)
        if (list[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The in and out lines of a parameter file: name and kind, then the client's own columns.
void readParams(Procedures::Declaration& declaration, const QString& text, const QString& sourceName)
{
    for (const DataLine& entry : dataLines(text, sourceName)) {
        const QStringList cells = entry.text.split(u'\t');
        const std::optional<dataset::FieldType> kind = cells.size() >= 3 ? kindFromName(cells[2]) : std::nullopt;
        if ((cells[0] != u"in" && cells[0] != u"out") || !kind || cells[1].isEmpty())
            throw entry.bad(QStringLiteral("expected: in|out NAME KIND ..."));
        QList<Procedures::Parameter>& list = cells[0] == u"in" ? declaration.inputs : declaration.outputs;
        if (indexOf(list, cells[1]) >= 0)
            throw entry.bad(QStringLiteral("parameter %1 declared twice").arg(cells[1]));
        list.append({cells[1], *kind});
    }
}

bool sameKind(dataset::FieldType kind, core::VariantKind sent)
{
    using dataset::FieldType;
    using core::VariantKind;
    switch (sent) {
    case VariantKind::Unassigned:
    case VariantKind::Null: return true;
    case VariantKind::Boolean: return kind == FieldType::Boolean;
    case VariantKind::Integer: return kind == FieldType::Integer;
    case VariantKind::Int64: return kind == FieldType::LargeInt;
    case VariantKind::Double: return kind == FieldType::Float;
    case VariantKind::DateTime: return kind == FieldType::DateTime;
    case VariantKind::String: return kind == FieldType::String;
    case VariantKind::Bytes: return false;
    }
    return false;
}

} // namespace

Procedures Procedures::parse(const QString& text, const QString& sourceName, const ParamsReader& paramsReader)
{
    Procedures procedures;
    Declaration* current = nullptr;
    for (const DataLine& entry : dataLines(text, sourceName)) {
        const QString& line = entry.text;
        const auto bad = [&entry](const QString& why) { return entry.bad(why); };
        const qsizetype tab = line.indexOf(u'\t');
        const QString item = line.left(tab);
        const QString rest = tab < 0 ? QString() : line.mid(tab + 1);
        if (item == u"procedure") {
            if (rest.isEmpty() || rest.contains(u'\t'))
                throw bad(QStringLiteral("expected: procedure NAME"));
            Declaration& declared = procedures.m_procedures[rest.toUpper()];
            if (!declared.name.isEmpty())
                throw bad(QStringLiteral("procedure %1 declared twice").arg(rest));
            declared.name = rest;
            current = &declared;
            continue;
        }
        if (!current)
            throw bad(QStringLiteral("\"%1\" before any procedure").arg(item));
        if (item == u"in" || item == u"out") {
            const QStringList cells = rest.split(u'\t');
            const std::optional<dataset::FieldType> kind = cells.size() == 2 ? kindFromName(cells[1]) : std::nullopt;
            if (!kind || cells[0].isEmpty())
                throw bad(QStringLiteral("expected: %1 NAME KIND").arg(item));
            QList<Parameter>& list = item == u"in" ? current->inputs : current->outputs;
            if (indexOf(list, cells[0]) >= 0)
                throw bad(QStringLiteral("parameter %1 declared twice").arg(cells[0]));
            list.append({cells[0], *kind});
        } else if (item == u"check" || item == u"refuse") {
            QString& validation = item == u"check" ? current->check : current->refuse;
            if (rest.isEmpty() || !validation.isEmpty())
                throw bad(QStringLiteral("one %1 of SQL text").arg(item));
            validation = rest;
        } else if (item == u"params") {
            if (rest.isEmpty() || rest.contains(u'/') || rest.contains(u'\t'))
                throw bad(QStringLiteral("expected: params FILE"));
            readParams(*current, paramsReader ? paramsReader(rest) : standardParams(rest), rest);
        } else if (item == u"strict") {
            current->strict = true;
        } else if (item == u"sql" || item == u"read") {
            if (rest.isEmpty())
                throw bad(QStringLiteral("expected: %1 TEXT").arg(item));
            current->statements.append({rest, item == u"read"});
        } else {
            throw bad(QStringLiteral("unknown item \"%1\"").arg(item));
        }
    }
    return procedures;
}

QString Procedures::standardParams(const QString& file)
{
    QFile params(QStringLiteral(":/server/") + file);
    if (!params.open(QIODevice::ReadOnly))
        throw core::IoError(QStringLiteral("The parameter file %1 is missing").arg(file));
    return QString::fromUtf8(params.readAll());
}

Procedures Procedures::standard()
{
    QFile file(QStringLiteral(":/server/procedures.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        throw core::IoError(QStringLiteral("The procedure declarations are missing"));
    return parse(QString::fromUtf8(file.readAll()), QStringLiteral("procedures.tsv"));
}

bool Procedures::Declaration::readsOnly() const
{
    static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\s"), QRegularExpression::CaseInsensitiveOption);
    return std::all_of(statements.cbegin(), statements.cend(), [](const Statement& s) { return s.read || select.match(s.sql).hasMatch(); });
}

void Procedures::merge(const Procedures& other)
{
    for (auto it = other.m_procedures.cbegin(); it != other.m_procedures.cend(); ++it)
        m_procedures.insert(it.key(), it.value());
}

const Procedures::Declaration* Procedures::find(const QString& name) const
{
    const auto it = m_procedures.constFind(name.toUpper());
    return it == m_procedures.cend() ? nullptr : &*it;
}

remoting::DataParameterArray Procedures::run(const QString& name, const Call& call) const
{
    const Declaration* declaration = find(name);
    if (!declaration)
        throw ServerError(QStringLiteral("Unknown procedure \"%1\"").arg(name.left(128)));
    if (declaration->strict) {
        const QList<Parameter>& declared = declaration->inputs;
        if (call.inputs.Count() != declared.size())
            throw ServerError(QStringLiteral("Procedure \"%1\" takes %2 inputs, not %3").arg(declaration->name).arg(declared.size()).arg(call.inputs.Count()));
        for (int i = 0; i < call.inputs.Count(); ++i) {
            const remoting::DataParameter* p = call.inputs.ItemAt(i);
            if (!p || p->Name != declared[i].name)
                throw ServerError(QStringLiteral("Procedure \"%1\": input %2 is \"%3\", not \"%4\"").arg(declaration->name).arg(i + 1).arg(p ? p->Name.left(128) : QString(), declared[i].name));
            if (!sameKind(declared[i].kind, p->Value.kind()))
                throw ServerError(QStringLiteral("Procedure \"%1\": input \"%2\" is sent as %3").arg(declaration->name, declared[i].name, core::kindName(p->Value.kind())));
        }
    }
    QList<core::Variant> inputs(declaration->inputs.size(), core::Variant::null());
    for (int i = 0; i < call.inputs.Count(); ++i) {
        const remoting::DataParameter* p = call.inputs.ItemAt(i);
        if (!p)
            continue;
        const int k = indexOf(declaration->inputs, p->Name);
        if (k < 0)
            throw ServerError(QStringLiteral("Procedure \"%1\" has no input \"%2\"").arg(declaration->name, p->Name.left(128)));
        inputs[k] = converted(declaration->inputs[k], p->Value);
    }
    QList<core::Variant> outputs(declaration->outputs.size(), core::Variant::null());

    const auto bindInputs = [&](SqliteStatement& statement) {
        for (int i = 1; i <= statement.parameterCount(); ++i) {
            const QString parameter = statement.parameterName(i);
            const int k = parameter.startsWith(u':') ? indexOf(declaration->inputs, QStringView(parameter).mid(1)) : -1;
            if (k < 0)
                throw ServerError(QStringLiteral("Procedure \"%1\": a statement names \"%2\", which is no input").arg(declaration->name, parameter));
            statement.bind(i, inputs[k]);
        }
    };
    const auto prepareRead = [&](const QString& sql) {
        std::unique_ptr<SqliteStatement> statement = call.db.prepareRead(sql);
        bindInputs(*statement);
        return statement;
    };
    // The columns of a row set the outputs of the same names; which of them did.
    const auto takeRow = [&](const SqliteStatement& statement) {
        QList<int> set;
        for (int c = 0; c < statement.columnCount(); ++c) {
            const int k = indexOf(declaration->outputs, statement.columnName(c));
            if (k >= 0) {
                outputs[k] = converted(declaration->outputs[k], statement.value(c));
                set.append(c);
            }
        }
        return set;
    };
    const auto answer = [&] {
        remoting::DataParameterArray out;
        for (int i = 0; i < outputs.size(); ++i) {
            remoting::DataParameter& p = out.AddNew();
            p.Name = declaration->outputs[i].name;
            p.Value = outputs[i];
        }
        return out;
    };

    if (!declaration->refuse.isEmpty()) {
        const std::unique_ptr<SqliteStatement> refuse = prepareRead(declaration->refuse);
        const QString why = refuse->step() ? refuse->value(0).toString() : QString();
        if (!why.isEmpty())
            throw ServerError(QStringLiteral("Procedure \"%1\" refused the call: %2").arg(declaration->name, why));
    }
    if (!declaration->check.isEmpty()) {
        const std::unique_ptr<SqliteStatement> check = prepareRead(declaration->check);
        const qint64 code = check->step() ? check->value(0).toInt64() : 0;
        if (code != 0) {
            // The statements do not run; nothing was written.
            if (!takeRow(*check).contains(0)) {
                const int error = indexOf(declaration->outputs, errorOutput);
                if (error < 0)
                    throw ServerError(QStringLiteral("Procedure \"%1\" refused the call with code %2").arg(declaration->name).arg(code));
                outputs[error] = converted(declaration->outputs[error], code);
            }
            return answer();
        }
    }

    SqliteConnection& writer = call.db.writer();
    std::optional<Database::Savepoint> transaction;
    if (!declaration->readsOnly())
        transaction.emplace(call.db);
    // The rows a statement inserts into the catalogue's tables are stamped before the next one
    // runs, so that a later statement reads their U_GUID; one row version for the whole call.
    qint64 version = 0;
    for (const Statement& step : declaration->statements) {
        std::unique_ptr<SqliteStatement> statement;
        QList<std::pair<const TableDef*, qint64>> inserted;
        if (step.read) {
            statement = prepareRead(step.sql);
        } else {
            QSet<QString> insertedNames;
            {
                sqlite3* handle = writer.handle();
                sqlite3_set_authorizer(handle, &noteInserts, &insertedNames);
                const auto restore = qScopeGuard([handle] { sqlite3_set_authorizer(handle, nullptr, nullptr); });
                statement = std::make_unique<SqliteStatement>(writer, step.sql);
            }
            for (const QString& table : std::as_const(insertedNames)) {
                const TableDef* def = call.db.catalog().find(table);
                if (def && def->source.isEmpty())
                    inserted.append({def, call.db.lastRowId(*def)});
            }
            bindInputs(*statement);
        }
        while (statement->step())
            takeRow(*statement);
        statement.reset();
        for (const auto& [def, rowId] : std::as_const(inserted)) {
            if (version == 0)
                version = call.db.nextVersion();
            call.db.stampRowsAfter(*def, rowId, version);
        }
    }
    if (transaction)
        transaction->commit();
    return answer();
}

} // namespace server
