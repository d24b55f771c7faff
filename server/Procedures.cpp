/*
 * Turns tab-separated text into procedure declarations and carries out calls of them on the SQLite
 * database. parse() fills the declarations and then indexes each, which gives it a number, the
 * binder, under which statement plans, text bounds and checked names are kept between calls; with
 * binder 0 none of these is kept. run() converts and checks the sent inputs, opens a savepoint
 * unless the declaration just reads, answers a resent call from its kept answer, then validates,
 * runs the statements, has the write gate check the changes and commits. A CallRunner holds the
 * inputs and outputs of that one call, and a refusal or a conflict leaves run() without reaching
 * the last commit.
 */
#include "server/Procedures.h"

#include "platform/core/Exception.h"
#include "server/DataLines.h"
#include "server/Access.h"
#include "server/Database.h"
#include "server/ResentCalls.h"
#include "server/ServerError.h"
#include "server/SqliteStatement.h"
#include "server/TableRights.h"
#include "server/UpperName.h"
#include "server/WriteGate.h"

#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QVarLengthArray>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

namespace server {

namespace {

// The output that receives a check's non-zero code when the check's first column matched no output
// by its own name.
const QString errorOutput = QStringLiteral("iCodErrorOut");

// The match is exact, case included: "String" gives no kind, and the readers of the declarations
// turn that into a format error.
std::optional<dataset::FieldType> kindFromName(const QString& name)
{
    using dataset::FieldType;
    static const QHash<QString, FieldType> kinds = {
        {QStringLiteral("string"), FieldType::String},   {QStringLiteral("integer"), FieldType::Integer},
        {QStringLiteral("largeint"), FieldType::LargeInt}, {QStringLiteral("float"), FieldType::Float},
        {QStringLiteral("boolean"), FieldType::Boolean}, {QStringLiteral("datetime"), FieldType::DateTime},
        {QStringLiteral("memo"), FieldType::Memo},
    };
    const auto it = kinds.constFind(name);
    return it == kinds.cend() ? std::nullopt : std::optional(*it);
}

// Strict on width: an Int64 sent for an "integer" parameter is not of its kind, so a strict call
// refuses it while any other call converts it. Null and unassigned fit every kind, and bytes fit
// none.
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
    case VariantKind::String: return kind == FieldType::String || kind == FieldType::Memo;
    case VariantKind::Bytes: return false;
    }
    return false;
}

// Unassigned and null both leave as null, so the later steps meet one form of "no value". Other
// values of a different kind go through a temporary dataset field, which applies that kind's own
// conversion rules.
core::Variant converted(const Procedures::Parameter& parameter, const core::Variant& value)
{
    if (value.isEmpty())
        return core::Variant::null();
    // A value of its parameter's kind converts to itself.
    if (sameKind(parameter.kind, value.kind()))
        return value;
    return dataset::Field(parameter.name, parameter.kind).convert(value);
}

// A linear search that ignores case and needs no index, so parse() can use it while the lists are
// still growing. It returns the first match, or -1.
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
        // A kind is looked up just when three cells or more are there, so a missing kind also
        // means that cells[1] may not exist. The test below relies on that order: it looks at
        // !kind before it reads cells[1].
        const std::optional<dataset::FieldType> kind = cells.size() >= 3 ? kindFromName(cells[2]) : std::nullopt;
        if ((cells[0] != u"in" && cells[0] != u"out") || !kind || cells[1].isEmpty())
            throw entry.bad(QStringLiteral("expected: in|out NAME KIND ..."));
        QList<Procedures::Parameter>& list = cells[0] == u"in" ? declaration.inputs : declaration.outputs;
        // The list may already hold parameters of earlier in, out or params lines of the same
        // procedure, so a name must be unique across all of them, whatever its case.
        if (indexOf(list, cells[1]) >= 0)
            throw entry.bad(QStringLiteral("parameter %1 declared twice").arg(cells[1]));
        // The fifth cell is the parameter's source, such as "tbEnvAvisos.COLUMN", from which the
        // longest text of an input is later taken. A shorter line gives an empty source, and the
        // general bound then applies.
        list.append({cells[1], *kind, cells.value(4)});
    }
}

// "NAME=VALUE ..." of an answer: integers or true/false.
Procedures::Answer readAnswer(const QString& text, const std::function<core::FormatError(const QString&)>& bad)
{
    Procedures::Answer answer;
    for (const QString& item : text.split(u' ', Qt::SkipEmptyParts)) {
        // Without a "=" the position is -1 and the whole item becomes the value, so "7" alone
        // would read as a number; the eq <= 0 test refuses it, as it does "=7". "A=3 B=false"
        // gives A the 64-bit integer 3 and B the boolean false, which answerWith() later converts
        // to the kinds of the outputs.
        const qsizetype eq = item.indexOf(u'=');
        bool ok = false;
        const QString value = item.mid(eq + 1);
        const qint64 number = value.toLongLong(&ok);
        if (eq <= 0 || (!ok && value != u"true" && value != u"false"))
            throw bad(QStringLiteral("expected: NAME=VALUE ..., VALUE an integer, true or false"));
        answer.append({item.left(eq), ok ? core::Variant(number) : core::Variant(value == u"true")});
    }
    if (answer.isEmpty())
        throw bad(QStringLiteral("expected: NAME=VALUE ..."));
    return answer;
}

} // namespace

// Reads line by line with one piece of state, the procedure the lines belong to. Because set and
// resent lines look their input up at once, the in or params line that declares it has to come
// before them.
Procedures Procedures::parse(const QString& text, const QString& sourceName, const ParamsReader& paramsReader)
{
    Procedures procedures;
    Declaration* current = nullptr;
    for (const DataLine& entry : dataLines(text, sourceName, Continuations::Joined)) {
        const QString& line = entry.text;
        const auto bad = [&entry](const QString& why) { return entry.bad(why); };
        // The first tab ends the item's name. A line without one, such as "strict", is all item
        // with an empty rest; later tabs stay in the rest, so SQL text may hold them.
        const qsizetype tab = line.indexOf(u'\t');
        const QString item = line.left(tab);
        const QString rest = tab < 0 ? QString() : line.mid(tab + 1);
        if (item == u"procedure") {
            if (rest.isEmpty() || rest.contains(u'\t'))
                throw bad(QStringLiteral("expected: procedure NAME"));
            // The subscript creates an empty declaration, and a name already filled in tells a
            // second one. The key is upper-cased, so two names that differ in case alone collide.
            // Inserting may move the container's entries, which is harmless here because current
            // is pointed at the new entry straight after.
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
            // Parameters declared in the file itself carry no source, so their texts are held to
            // the general bound of their kind.
            list.append({cells[0], *kind, QString()});
        } else if (item == u"check" || item == u"refuse") {
            QString& validation = item == u"check" ? current->check : current->refuse;
            if (rest.isEmpty() || !validation.isEmpty())
                throw bad(QStringLiteral("one %1 of SQL text").arg(item));
            validation = rest;
        } else if (item == u"params") {
            // The name is a bare file name: a slash would reach into another directory of the
            // resources, and a tab would mean a second cell.
            if (rest.isEmpty() || rest.contains(u'/') || rest.contains(u'\t'))
                throw bad(QStringLiteral("expected: params FILE"));
            readParams(*current, paramsReader ? paramsReader(rest) : standardParams(rest), rest);
        } else if (item == u"strict") {
            current->strict = true;
        } else if (item == u"set") {
            const qsizetype split = rest.indexOf(u'\t');
            if (split <= 0 || indexOf(current->inputs, rest.left(split)) < 0)
                throw bad(QStringLiteral("expected: set INPUT SQL"));
            current->sets.append({rest.left(split), rest.mid(split + 1)});
        } else if (item == u"grants") {
            const QStringList cells = rest.split(u'\t');
            int rights = 0;
            // Each letter adds its right and any other letter adds the marker 0x100, so one test
            // after the loop finds it: "iu" gives insert and update, while "ix" carries the marker
            // and is refused. No letters at all leave 0, which is refused too.
            for (const QChar c : cells.value(1))
                rights |= c == u'i' ? TableRights::Insert : c == u'u' ? TableRights::Update : c == u'd' ? TableRights::Delete : 0x100;
            if (cells.size() != 2 || cells[0].isEmpty() || rights == 0 || (rights & 0x100))
                throw bad(QStringLiteral("expected: grants TABLE RIGHTS (letters of i, u, d)"));
            // Rights add up, so an "i" line and a "u" line for the same table grant both. The
            // table's name is kept upper-cased.
            current->grants[cells[0].toUpper()] |= rights;
        } else if (item == u"denied" || item == u"conflict" || item == u"bounds") {
            // The three answers serve different failures in run(): denied when the gate refuses
            // for want of a right, bounds for its other refusals, conflict when a statement breaks
            // a constraint. readAnswer() rejects an empty answer, so a non-empty one here means
            // the line was already given.
            Answer& answer = item == u"denied" ? current->denied : item == u"conflict" ? current->conflict : current->bounds;
            if (!answer.isEmpty())
                throw bad(QStringLiteral("one %1 line").arg(item));
            answer = readAnswer(rest, bad);
        } else if (item == u"resent") {
            const qsizetype split = rest.indexOf(u'\t');
            if (split <= 0 || indexOf(current->inputs, rest.left(split)) < 0 || !current->resent.isEmpty())
                throw bad(QStringLiteral("expected: one resent INPUT OUT=VALUE ..."));
            current->resent = rest.left(split);
            // Two forms. "new" keeps calls whose key input is blank, that is, new rows without a
            // key yet; otherwise the rest is the answer given when a used key comes back with
            // different inputs.
            if (rest.mid(split + 1) == u"new")
                current->resentNew = true;
            else
                current->resentOther = readAnswer(rest.mid(split + 1), bad);
        } else if (item == u"sql" || item == u"read" || item == u"repeat") {
            if (rest.isEmpty())
                throw bad(QStringLiteral("expected: %1 TEXT").arg(item));
            // The two flags tell the three items apart: read runs the text as the caller, repeat
            // runs it until a pass changes no row, and sql has neither flag and runs once.
            current->statements.append({rest, item == u"read", item == u"repeat"});
        } else {
            throw bad(QStringLiteral("unknown item \"%1\"").arg(item));
        }
    }
    // Done after the last line, because the indexes hold positions in the finished lists and the
    // read-only mark depends on all the statements.
    for (Declaration& declaration : procedures.m_procedures)
        declaration.index();
    return procedures;
}

void Procedures::Declaration::index()
{
    // Shared by the process and counted up from 1, so two indexings never get the same binder,
    // even on different threads. Indexing a declaration again gives it a new number, and whatever
    // was kept under the old one no longer matches.
    static std::atomic<quint64> binders{0};
    m_binder = ++binders;
    m_inputIndex.clear();
    m_outputIndex.clear();
    for (int i = 0; i < inputs.size(); ++i)
        m_inputIndex.insert(inputs[i].name.toUtf8().toUpper(), i);
    for (int i = 0; i < outputs.size(); ++i)
        m_outputIndex.insert(outputs[i].name.toUtf8().toUpper(), i);
    // What every call would otherwise work out again from the same lines.
    m_setInputs.clear();
    for (const auto& set : std::as_const(sets))
        m_setInputs.append(indexOf(inputs, set.first));
    // Kept as a position, or -1 when the procedure has no resent line, so that run() need not look
    // the name up.
    m_resentInput = resent.isEmpty() ? -1 : inputIndex(resent.toUtf8());
    m_readsOnly = statementsReadOnly();
}

int Procedures::Declaration::indexIn(const QHash<QByteArray, int>& index, QByteArrayView name)
{
    // Upper-cased as QByteArray::toUpper does, on the stack: a name is looked up without a copy.
    QVarLengthArray<char, 64> upper(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char c = name[i];
        upper[i] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    }
    // The key borrows the local buffer without copying it, which is enough for a lookup that ends
    // before the buffer does. An unknown name gives -1.
    return index.value(QByteArray::fromRawData(upper.constData(), upper.size()), -1);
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

Procedures Procedures::ofMethods()
{
    QFile file(QStringLiteral(":/server/method-procedures.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        throw core::IoError(QStringLiteral("The method procedures are missing"));
    return parse(QString::fromUtf8(file.readAll()), QStringLiteral("method-procedures.tsv"));
}

// An indexed declaration answers from the mark index() made; one that was never indexed has its
// statements examined on each call.
bool Procedures::Declaration::readsOnly() const
{
    return m_binder != 0 ? m_readsOnly : statementsReadOnly();
}

// Decides whether run() opens a transaction. A plain sql item counts as reading just when it
// starts with SELECT and white space; one that starts with WITH counts as writing, which costs a
// transaction but loses nothing. A declaration without statements reads only, since all_of over an
// empty list is true.
bool Procedures::Declaration::statementsReadOnly() const
{
    return std::all_of(statements.cbegin(), statements.cend(), [](const Statement& s) {
        const QString sql = s.sql.trimmed();
        return s.read || (sql.startsWith(QLatin1StringView("SELECT"), Qt::CaseInsensitive) && sql.size() > 6 && sql[6].isSpace());
    });
}

// A procedure of the other set replaces one of the same name here. The declarations are copied
// with their binders, so the copies share what is kept for them.
void Procedures::merge(const Procedures& other)
{
    for (auto it = other.m_procedures.cbegin(); it != other.m_procedures.cend(); ++it)
        m_procedures.insert(it.key(), it.value());
}

// The pointer leads into this object's own container, so it must not be held across a merge(). An
// unknown name gives a null pointer.
const Procedures::Declaration* Procedures::find(const QString& name) const
{
    return withUpperName(name, [this](const QString& upper) {
        const auto it = m_procedures.constFind(upper);
        return it == m_procedures.cend() ? nullptr : &*it;
    });
}

namespace {

// The client's dataset of a parameter file's source ("tbEnvAvisos") as the logical table it
// fills ("ENV_AVISOS").
QString sourceTable(const QString& dataset)
{
    QString table;
    // The two letters "tb" are skipped, and each later capital starts a new word. Capitals in a
    // row are split as well: "tbREC" would give "R_E_C". A result the catalogue does not know
    // leaves the input its general bound.
    for (qsizetype i = 2; i < dataset.size(); ++i) {
        if (dataset[i].isUpper() && i > 2)
            table += u'_';
        table += dataset[i].toUpper();
    }
    return table;
}

// One call of a declaration: its inputs, its outputs and the statements that read as the caller.
class CallRunner {
public:
    // The declaration and the database are held by reference and must outlive the runner. The
    // inputs come one for each declared input and in that order, since everything below finds them
    // by position; the outputs start null.
    CallRunner(const Procedures::Declaration& declaration, Database& db, QList<core::Variant> inputs)
        : m_declaration(declaration), m_db(db), m_inputs(std::move(inputs)), m_outputs(declaration.outputs.size(), core::Variant::null())
    {
    }

    const Procedures::Declaration& declaration() const { return m_declaration; }
    const QList<core::Variant>& inputs() const { return m_inputs; }
    QList<core::Variant>& outputs() { return m_outputs; }

    // Texts without NUL, no longer than their column (a parameter file's source) or the bound of
    // inputs no column bounds.
    void checkBounds() const
    {
        // run() calls this before the set lines replace any input, so it measures what the caller
        // sent. Length is counted in UTF-16 units, as QString does, and a text exactly as long as
        // its bound passes.
        const std::vector<int>& bounds = inputBounds();
        for (int i = 0; i < m_inputs.size(); ++i) {
            const core::Variant& value = m_inputs[i];
            if (value.kind() != core::VariantKind::String)
                continue;
            const QString text = value.toString();
            const Procedures::Parameter& p = m_declaration.inputs[i];
            const int bound = bounds[size_t(i)];
            if (text.contains(QChar(0)))
                throw ServerError(QStringLiteral("Procedure \"%1\": input \"%2\" holds a NUL character").arg(m_declaration.name, p.name),
                                  outOfBoundsText);
            if (text.size() > bound)
                throw ServerError(QStringLiteral("Procedure \"%1\": input \"%2\" is longer than %3 characters").arg(m_declaration.name, p.name).arg(bound),
                                  outOfBoundsText);
        }
    }

    // Each parameter by the input of its name, found once for a kept statement.
    void bindInputs(SqliteStatement& statement) const
    {
        SqliteStatement::Plan& plan = statement.plan();
        // The plan gives, for each SQL parameter in turn, the position of its input. It is reused
        // while its owner is this declaration's binder. The owner is set to 0 first and to the
        // binder after the last parameter, so that an error halfway leaves no partial plan that a
        // later call would take as complete.
        if (m_declaration.binder() == 0 || plan.owner != m_declaration.binder()) {
            plan.owner = 0;
            plan.sources.clear();
            for (int i = 1; i <= statement.parameterCount(); ++i) {
                const QByteArrayView parameter = statement.parameterNameUtf8(i);
                // A parameter written ":name" is looked up without its colon. Any other form, "?1"
                // for instance, gives -1 and is refused as naming no input.
                const int k = parameter.startsWith(':') ? m_declaration.inputIndex(parameter.sliced(1)) : -1;
                if (k < 0)
                    throw ServerError(QStringLiteral("Procedure \"%1\": a statement names \"%2\", which is no input")
                                          .arg(m_declaration.name, QString::fromUtf8(parameter)));
                plan.sources.push_back(k);
            }
            plan.owner = m_declaration.binder();
        }
        // SQLite counts parameters from 1 and the plan from 0. The values are read at this moment,
        // so a statement bound after a set line gets the value which that line produced.
        for (size_t i = 0; i < plan.sources.size(); ++i)
            statement.bind(int(i) + 1, m_inputs[plan.sources[i]]);
    }

    std::unique_ptr<SqliteStatement> prepareRead(const QString& sql, bool onWriter = false) const
    {
        std::unique_ptr<SqliteStatement> statement = onWriter ? m_db.prepareReadAsCaller(sql) : m_db.prepareRead(sql);
        bindInputs(*statement);
        return statement;
    }

    // The columns of a row set the outputs of the same names; which of them did.
    QList<int> takeRow(const SqliteStatement& statement)
    {
        QList<int> set;
        for (int c = 0; c < statement.columnCount(); ++c) {
            // A column that matches no output is passed over. When a statement gives several rows,
            // run() calls this for each, so the last row's values stand.
            const int k = m_declaration.outputIndex(statement.columnNameUtf8(c));
            if (k >= 0) {
                m_outputs[k] = converted(m_declaration.outputs[k], statement.value(c));
                set.append(c);
            }
        }
        return set;
    }

    // The outputs are the answer's values alone.
    void answerWith(const Procedures::Answer& answer)
    {
        // Clears first, so values that earlier statements put in the outputs do not leak into a
        // refusal. A name in the answer that is no output is ignored.
        m_outputs.fill(core::Variant::null());
        for (const auto& [name, value] : answer) {
            const int k = indexOf(m_declaration.outputs, name);
            if (k >= 0)
                m_outputs[k] = converted(m_declaration.outputs[k], value);
        }
    }

    // The "set" lines, then the refusal and the check, read as the caller: on the transaction
    // writer when asked (within the call's own transaction, before it writes), else on the reader.
    Procedures::Verdict validate(bool onWriter = false)
    {
        // The order of the set lines matters: each query binds the inputs as they are by then, so
        // a second line sees what the first computed. A query without a row makes its input null
        // instead of leaving the sent value.
        for (qsizetype i = 0; i < m_declaration.sets.size(); ++i) {
            const int k = m_declaration.binder() != 0 ? m_declaration.setInput(i) : indexOf(m_declaration.inputs, m_declaration.sets[i].first);
            const std::unique_ptr<SqliteStatement> query = prepareRead(m_declaration.sets[i].second, onWriter);
            m_inputs[k] = query->step() ? converted(m_declaration.inputs[k], query->value(0)) : core::Variant::null();
        }
        Procedures::Verdict verdict;
        if (!m_declaration.refuse.isEmpty()) {
            const std::unique_ptr<SqliteStatement> refuse = prepareRead(m_declaration.refuse, onWriter);
            // No row or an empty text lets the call go on. A text ends the validation here, so the
            // check is not read and the outputs stay as they were.
            verdict.refusal = refuse->step() ? refuse->value(0).toString() : QString();
            if (!verdict.refusal.isEmpty())
                return verdict;
        }
        if (!m_declaration.check.isEmpty()) {
            const std::unique_ptr<SqliteStatement> check = prepareRead(m_declaration.check, onWriter);
            // No row counts as code 0, which is a pass, so the check's query can be written to
            // find just the failing case.
            verdict.code = check->step() ? check->value(0).toInt64() : 0;
            // The columns of the failing row set the outputs of the same names; the error output
            // takes the code when none of them did.
            if (verdict.code != 0 && !takeRow(*check).contains(0)) {
                const int error = indexOf(m_declaration.outputs, errorOutput);
                if (error >= 0)
                    m_outputs[error] = converted(m_declaration.outputs[error], verdict.code);
                else
                    m_codeWithoutOutput = true;
            }
        }
        return verdict;
    }
    // Tells run() that a code was found but no output can carry it; it then throws, since the
    // plain answer would look like a success.
    bool codeWithoutOutput() const { return m_codeWithoutOutput; }

private:
    // The longest text of each input, worked out once per thread for a declaration on a database:
    // the catalogue does not change while the database is open.
    const std::vector<int>& inputBounds() const
    {
        // One map per thread needs no lock. Its key joins the declaration's binder with the
        // database's serial, because the same declaration may meet different column sizes in
        // another database.
        thread_local QHash<std::pair<quint64, quint64>, std::vector<int>> known;
        const std::pair<quint64, quint64> key{m_declaration.binder(), m_db.serial()};
        if (m_declaration.binder() != 0)
            if (const auto it = known.constFind(key); it != known.cend())
                return *it;
        std::vector<int> bounds;
        bounds.reserve(size_t(m_declaration.inputs.size()));
        for (const Procedures::Parameter& p : m_declaration.inputs) {
            int bound = p.kind == dataset::FieldType::Memo ? Procedures::maxMemoText : Procedures::maxInputText;
            const qsizetype dot = p.source.indexOf(u'.');
            // With a source "tbEnvAvisos.X" whose column X has size 10, the bound becomes 10 in
            // place of the general one. An unknown table, an unknown column or a size of 0 keeps
            // the general bound.
            if (p.source.startsWith(u"tb") && dot > 2) {
                const TableDef* table = m_db.catalog().find(sourceTable(p.source.left(dot)));
                const int column = table ? table->columnIndex(p.source.mid(dot + 1)) : -1;
                if (column >= 0 && table->columns[column].size > 0)
                    bound = table->columns[column].size;
            }
            bounds.push_back(bound);
        }
        if (m_declaration.binder() == 0) {
            // Declarations that were never indexed all have binder 0, so keeping their bounds in
            // the map would mix them up. The caller still needs a reference that outlives this
            // method; this one holds until the next such call on the thread.
            thread_local std::vector<int> unkept;
            unkept = std::move(bounds);
            return unkept;
        }
        return *known.insert(key, std::move(bounds));
    }

    const Procedures::Declaration& m_declaration;
    Database& m_db;
    QList<core::Variant> m_inputs;
    QList<core::Variant> m_outputs;
    bool m_codeWithoutOutput = false;
};

} // namespace

// Makes the checks alone, without running any statement. Values are found by the exact declared
// name; a missing one is taken as null and a name that is not declared is ignored.
Procedures::Verdict Procedures::validate(const QString& name, Database& db, const QHash<QString, core::Variant>& values) const
{
    const Declaration* declaration = find(name);
    if (!declaration)
        throw ServerError(QStringLiteral("Unknown procedure \"%1\"").arg(name.left(128)));
    QList<core::Variant> inputs;
    inputs.reserve(declaration->inputs.size());
    for (const Parameter& p : declaration->inputs)
        inputs.append(values.value(p.name, core::Variant::null()));
    return validate(*declaration, db, std::move(inputs));
}

Procedures::Verdict Procedures::validate(const Declaration& declaration, Database& db, QList<core::Variant> inputs) const
{
    Q_ASSERT(inputs.size() == declaration.inputs.size());
    // Only values of another kind change (null and unassigned bind alike), so that a shared list
    // of inputs already of their kinds is not copied.
    for (int i = 0; i < inputs.size(); ++i) {
        // at() reads without detaching, while the subscript below copies a list that is shared.
        // The converted value is finished before its slot is written, because value still refers
        // to the old one.
        const core::Variant& value = inputs.at(i);
        if (!value.isEmpty() && !sameKind(declaration.inputs[i].kind, value.kind())) {
            core::Variant kind = converted(declaration.inputs[i], value);
            inputs[i] = std::move(kind);
        }
    }
    CallRunner runner(declaration, db, std::move(inputs));
    return runner.validate();
}

// A convenience over the full run(), under the same rules: a strict procedure still needs every
// input, in declared order and of its exact kind.
QHash<QString, core::Variant> Procedures::run(const QString& name, Database& db,
                                              const QList<std::pair<QString, core::Variant>>& inputs) const
{
    remoting::DataParameterArray entradas;
    for (const auto& [nombre, valor] : inputs) {
        remoting::DataParameter& p = entradas.AddNew();
        p.Name = nombre;
        p.Value = valor;
    }
    const remoting::DataParameterArray salidas = run(name, Call{db, entradas});
    QHash<QString, core::Variant> out;
    for (int i = 0; i < salidas.Count(); ++i)
        if (const remoting::DataParameter* p = salidas.ItemAt(i))
            out.insert(p->Name, p->Value);
    return out;
}

remoting::DataParameterArray Procedures::run(const QString& name, const Call& call) const
{
    const Declaration* declaration = find(name);
    if (!declaration)
        throw ServerError(QStringLiteral("Unknown procedure \"%1\"").arg(name.left(128)));
    // Strict means the exact count, order, spelling and kind. Other calls may leave inputs out,
    // reorder them or differ in case, and have their values converted.
    if (declaration->strict) {
        const QList<Parameter>& declared = declaration->inputs;
        if (call.inputs.Count() != declared.size())
            throw ServerError(QStringLiteral("Procedure \"%1\" takes %2 inputs, not %3").arg(declaration->name).arg(declared.size()).arg(call.inputs.Count()));
        // The names of the last call that passed on this thread: a name sharing its characters
        // with the one at its place there passes without reading them.
        thread_local QHash<quint64, std::vector<QString>> passed;
        std::vector<QString>* last = declaration->binder() != 0 ? &passed[declaration->binder()] : nullptr;
        if (last)
            last->resize(size_t(declared.size()));
        // The name kept from an earlier call shares its buffer, and Qt copies a shared buffer
        // before changing it. So an equal address and length mean equal text, without comparing
        // characters. Names not seen yet are empty in the list and match nothing. The kind is
        // tested on every call, because the value may differ each time.
        for (int i = 0; i < call.inputs.Count(); ++i) {
            const remoting::DataParameter* p = call.inputs.ItemAt(i);
            if (p && last && !p->Name.isEmpty() && p->Name.size() == (*last)[size_t(i)].size() && p->Name.constData() == (*last)[size_t(i)].constData()
                && sameKind(declared[i].kind, p->Value.kind()))
                continue;
            if (!p || QStringView(p->Name) != QStringView(declared[i].name))
                throw ServerError(QStringLiteral("Procedure \"%1\": input %2 is \"%3\", not \"%4\"").arg(declaration->name).arg(i + 1).arg(p ? p->Name.left(128) : QString(), declared[i].name));
            if (!sameKind(declared[i].kind, p->Value.kind()))
                throw ServerError(QStringLiteral("Procedure \"%1\": input \"%2\" is sent as %3").arg(declaration->name, declared[i].name, core::kindName(p->Value.kind())));
            if (last)
                (*last)[size_t(i)] = p->Name;
        }
    }
    // Everything starts null, so an input that is not sent reaches the SQL as NULL. In a call that
    // is not strict, an input sent twice keeps its last value.
    QList<core::Variant> inputs(declaration->inputs.size(), core::Variant::null());
    for (int i = 0; i < call.inputs.Count(); ++i) {
        const remoting::DataParameter* p = call.inputs.ItemAt(i);
        if (!p)
            continue;
        // A strict call was checked to send every input in order; another mostly sends them so.
        const bool inPlace = declaration->strict || (i < declaration->inputs.size() && p->Name == declaration->inputs[i].name);
        const int k = inPlace ? i : declaration->inputIndex(p->Name.toUtf8());
        if (k < 0)
            throw ServerError(QStringLiteral("Procedure \"%1\" has no input \"%2\"").arg(declaration->name, p->Name.left(128)));
        inputs[k] = converted(declaration->inputs[k], p->Value);
    }
    CallRunner runner(*declaration, call.db, std::move(inputs));
    runner.checkBounds();
    // Gives every declared output in declared order, null where nothing set it, whichever way the
    // call ends.
    const auto answer = [&] {
        remoting::DataParameterArray out;
        for (int i = 0; i < runner.outputs().size(); ++i) {
            remoting::DataParameter& p = out.AddNew();
            p.Name = declaration->outputs[i].name;
            p.Value = runner.outputs()[i];
        }
        return out;
    };

    // The call's own transaction begins before its refusal and check, which then read as the
    // caller on its writer: one step with the writes, on the writer's pages, which stay warm.
    // Within another call's transaction they read on the reader, which does not see its writes.
    const bool own = !declaration->readsOnly() && !call.db.inTransaction();
    std::optional<Database::Savepoint> transaction;
    if (!declaration->readsOnly())
        transaction.emplace(call.db);
    // The same call sent again under its key answers as the first and runs nothing; another call
    // under a used key answers its refusal.
    const Session* session = Access::session();
    const int keyInput = declaration->binder() != 0 ? declaration->resentInput()
                         : declaration->resent.isEmpty()  ? -1
                                                          : declaration->inputIndex(declaration->resent.toUtf8());
    // Without a transaction, a session or a key input nothing is kept or looked up. A key of
    // blanks is trimmed to empty and counts as no key, so such calls do not answer for one
    // another.
    QString key = keyInput >= 0 && transaction && session ? runner.inputs()[keyInput].toString().trimmed() : QString();
    // Here the sense is reversed: a call that names its row is not kept, and one with a blank
    // input goes under the fixed key "new". For new rows A, A, B the second A gets the first one's
    // answer and B runs.
    if (declaration->resentNew)
        key = keyInput >= 0 && transaction && session && key.isEmpty() ? QStringLiteral("new") : QString();
    QByteArray digest;
    if (!key.isEmpty()) {
        ResentCalls::Digest d;
        // The key itself is left out, being what the call is found by. The inputs are taken after
        // conversion and before the set lines run, so the digest depends on what was sent and not
        // on what the database held at the time.
        for (int i = 0; i < runner.inputs().size(); ++i)
            if (i != keyInput)
                d.addValue(runner.inputs()[i]);
        digest = d.result();
        if (const std::optional<ResentCalls::Kept> kept = ResentCalls::find(call.db, session->loginId, declaration->name, key)) {
            if (kept->digest != digest && declaration->resentNew) {
                // Another new row: it runs, and becomes the call a resend is told by.
            } else if (kept->digest != digest) {
                runner.answerWith(declaration->resentOther);
                return answer();
            } else {
                // Kept values are matched to the outputs by position. An answer with fewer values
                // than there are outputs leaves the rest null.
                const QList<core::Variant> first = ResentCalls::values(kept->answer);
                for (int i = 0; i < runner.outputs().size(); ++i)
                    runner.outputs()[i] = converted(declaration->outputs[i], first.value(i, core::Variant::null()));
                return answer();
            }
        }
    }
    const Verdict verdict = runner.validate(own);
    if (!verdict.refusal.isEmpty())
        throw ServerError(QStringLiteral("Procedure \"%1\" refused the call: %2").arg(declaration->name, verdict.refusal), noRightText);
    if (verdict.code != 0) {
        // The statements do not run; nothing was written.
        if (runner.codeWithoutOutput())
            throw ServerError(QStringLiteral("Procedure \"%1\" refused the call with code %2").arg(declaration->name).arg(verdict.code), noRightText);
        return answer();
    }

    // Taken in the transaction: its writer is the server's transaction writer.
    SqliteConnection* writer = &call.db.writer();
    WriteGate& gate = call.db.gate();
    // Remembers where the gate's record stands, so that the check covers the changes of this call
    // and not those made earlier in an enclosing transaction.
    qsizetype mark = gate.mark();
    auto since = std::chrono::steady_clock::now();
    try {
        // The rows a statement inserts into the catalogue's tables are stamped before the next one
        // runs, so that a later statement reads their U_GUID; one row version for the whole call.
        qint64 version = 0;
        // The inner loop runs a statement once, or a repeat statement until a pass changes
        // nothing. One that deletes at most 500 rows at a time takes four passes for 1200: 500,
        // 500, 200 and 0. Such a statement must therefore reach a pass without changes, or the
        // loop does not end.
        for (const Statement& step : declaration->statements) for (;;) {
            std::unique_ptr<SqliteStatement> statement;
            QList<std::pair<const TableDef*, qint64>> inserted;
            if (step.read) {
                statement = runner.prepareRead(step.sql);
            } else {
                Database::WriteStatement prepared = call.db.prepareWrite(step.sql);
                statement = std::move(prepared.statement);
                // The last row id has to be read before the statement runs; the rows above it
                // afterwards are the ones to stamp. Tables whose definition has a source are left
                // out.
                for (const QString& table : std::as_const(prepared.inserts)) {
                    const TableDef* def = call.db.catalog().find(table);
                    if (def && def->source.isEmpty())
                        inserted.append({def, call.db.lastRowId(*def)});
                }
                runner.bindInputs(*statement);
            }
            const qint64 changesBefore = writer->totalChanges();
            // SQLite keeps the primary code in the low byte of the extended one: 2067, a unique
            // constraint, & 0xff is 19, SQLITE_CONSTRAINT. Any other error, or a constraint in a
            // procedure without a conflict line, goes on to the caller.
            try {
                while (statement->step())
                    runner.takeRow(*statement);
            } catch (const ServerError&) {
                // A key or a delivery note in use: the declared answer, nothing written.
                if ((sqlite3_extended_errcode(writer->handle()) & 0xff) != SQLITE_CONSTRAINT || declaration->conflict.isEmpty())
                    throw;
                runner.answerWith(declaration->conflict);
                return answer();
            }
            statement.reset();
            // A statement that changed no row inserted none to stamp.
            const bool changed = writer->totalChanges() != changesBefore;
            if (!changed)
                inserted.clear();
            // The version is drawn at the first insert that really added rows, with 0 meaning not
            // drawn yet, so a call that inserts nothing uses up no version.
            for (const auto& [def, rowId] : std::as_const(inserted)) {
                if (version == 0)
                    version = call.db.nextVersion();
                call.db.stampRowsAfter(*def, rowId, version);
            }
            if (!step.repeat || !changed)
                break;
            // A long list commits its pieces once they have held the turn their time, each checked
            // by the gate first; a call within another's transaction commits with it.
            if (own && std::chrono::steady_clock::now() - since >= Database::stepHold) {
                // The check must come before the commit, since committed rows cannot be taken
                // back; a refusal in a later piece undoes just the work since the last commit. The
                // writer, the mark and the clock are then taken anew for the next transaction.
                gate.check(mark, declaration->grants);
                transaction->commit();
                transaction.emplace(call.db);
                writer = &call.db.writer();
                mark = gate.mark();
                since = std::chrono::steady_clock::now();
            }
        }
        // Noted in the same transaction as the writes, so the kept answer and the rows are stored
        // together or not at all. It comes after the last statement, when the outputs have their
        // final values.
        if (!digest.isEmpty())
            ResentCalls::note(call.db, session->loginId, declaration->name, key, digest, ResentCalls::answer(runner.outputs()));
        // Every row the statements changed, checked as a delta's would be.
        gate.check(mark, declaration->grants);
    } catch (const WriteRefused& e) {
        // A declared answer turns the refusal into an ordinary reply; without one the call fails
        // with the gate's message. Both ways leave before the commit below.
        const Answer& declared = e.kind() == WriteRefused::Kind::Right ? declaration->denied : declaration->bounds;
        if (declared.isEmpty())
            throw ServerError(QStringLiteral("Procedure \"%1\" refused the call: %2").arg(declaration->name, e.message()));
        runner.answerWith(declared);
        return answer();
    }
    // A declaration that just reads opened no transaction and has nothing to commit. Inside
    // another call's transaction this ends the savepoint alone, and the rows become lasting when
    // the outer one commits.
    if (transaction)
        transaction->commit();
    return answer();
}

} // namespace server
