/*
 * Finds what to show for a code in tables of texts and wraps the answer in an ErrorText. A lookup
 * first chooses the table by its names and the kind of code, then the entry within it; the
 * variants that return an optional report a missing table as nullopt, the others throw. The object
 * keeps its table for the title and a copy of the answer, which the accessors read according to
 * its outcome. Translation and the following of references happen only when a caller asks for
 * them.
 */
#include "service/ErrorText.h"

#include "platform/core/Exception.h"
#include "platform/core/Translator.h"

namespace contract {

namespace {

// The first table that matches in all four values wins. The kind is one of them, so a boolean true
// does not find a table of integers, although its value is also 1.
const ErrorTable* findTable(std::span<const ErrorTable> tables, QAnyStringView service, QAnyStringView method,
                            QAnyStringView output, ErrorCode::Kind kind)
{
    for (const ErrorTable& table : tables) {
        if (table.kind == kind && output == QLatin1StringView(table.output) && method == QLatin1StringView(table.method)
            && service == QLatin1StringView(table.service))
            return &table;
    }
    return nullptr;
}

// Named tables are filed with an empty service and output. Having options is what makes a table
// one of two codes, so a table whose form differs from twoCodes counts as not found.
const ErrorTable* findNamedTable(QAnyStringView name, bool twoCodes)
{
    const ErrorTable* table = findTable(namedErrorTables(), u"", name, u"", ErrorCode::Kind::Integer);
    return table && table->options.empty() != twoCodes ? table : nullptr;
}

const ErrorEntry* findEntry(std::span<const ErrorEntry> entries, int code)
{
    for (const ErrorEntry& entry : entries) {
        if (entry.code == code)
            return &entry;
    }
    return nullptr;
}

QString fromUtf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// Being noreturn, it lets the functions that end with it do without a return statement after the
// call.
[[noreturn]] void throwNoTable(const QString& what)
{
    throw core::Exception(QStringLiteral("No error texts for %1").arg(what));
}

} // namespace

// Only the table's address is kept, so the table must outlive the object. The answer is copied,
// which lets answerOf pass one it builds on the spot.
ErrorText::ErrorText(const ErrorTable& table, ErrorCode code, std::optional<int> option, const ErrorAnswer& answer)
    : m_table(&table), m_code(code), m_option(option), m_answer(answer)
{
}

// A listed code goes before the success rule, and that before the table's general answer. In a
// table that lists only -1 and has a success text, -1 gives its own entry, 0 and -2 the success
// text, and 5 the general answer.
ErrorText ErrorText::answerOf(const ErrorTable& table, ErrorCode code)
{
    if (const ErrorEntry* entry = findEntry(table.entries, code.value()))
        return ErrorText(table, code, std::nullopt, entry->answer);
    if (table.successAtOrBelowZero && code.value() <= 0)
        return ErrorText(table, code, std::nullopt, {ErrorOutcome::Success, table.successAtOrBelowZero, nullptr, nullptr, nullptr});
    return ErrorText(table, code, std::nullopt, table.other);
}

std::optional<ErrorText> ErrorText::find(QAnyStringView service, QAnyStringView method, QAnyStringView output, ErrorCode code)
{
    const ErrorTable* table = findTable(errorTables(), service, method, output, code.kind());
    if (!table)
        return std::nullopt;
    return answerOf(*table, code);
}

ErrorText ErrorText::of(QAnyStringView service, QAnyStringView method, QAnyStringView output, ErrorCode code)
{
    if (auto text = find(service, method, output, code))
        return *text;
    throwNoTable(QStringLiteral("output \"%1\" of %2.%3").arg(output.toString(), service.toString(), method.toString()));
}

std::optional<ErrorText> ErrorText::findProcedure(QAnyStringView procedure, QAnyStringView output, int code)
{
    const ErrorTable* table = findTable(procedureErrorTables(), u"", procedure, output, ErrorCode::Kind::Integer);
    if (!table)
        return std::nullopt;
    return answerOf(*table, code);
}

ErrorText ErrorText::ofProcedure(QAnyStringView procedure, QAnyStringView output, int code)
{
    if (auto text = findProcedure(procedure, output, code))
        return *text;
    throwNoTable(QStringLiteral("output \"%1\" of %2").arg(output.toString(), procedure.toString()));
}

std::optional<ErrorText> ErrorText::findNamed(QAnyStringView table, int code)
{
    const ErrorTable* found = findNamedTable(table, false);
    if (!found)
        return std::nullopt;
    return answerOf(*found, code);
}

std::optional<ErrorText> ErrorText::findNamed(QAnyStringView table, int option, int code)
{
    const ErrorTable* found = findNamedTable(table, true);
    if (!found)
        return std::nullopt;
    // An unlisted code of a listed option takes that option's general answer; the table's own is
    // left for options that are not listed.
    for (const ErrorOption& o : found->options) {
        if (o.option != option)
            continue;
        const ErrorEntry* entry = findEntry(o.entries, code);
        return ErrorText(*found, code, option, entry ? entry->answer : o.other);
    }
    return ErrorText(*found, code, option, found->other);
}

ErrorText ErrorText::named(QAnyStringView table, int code)
{
    if (auto text = findNamed(table, code))
        return *text;
    throwNoTable(QStringLiteral("the table %1 of one code").arg(table.toString()));
}

ErrorText ErrorText::named(QAnyStringView table, int option, int code)
{
    if (auto text = findNamed(table, option, code))
        return *text;
    throwNoTable(QStringLiteral("the table %1 of two codes").arg(table.toString()));
}

// For Ref the text field holds the words that name another table, not a message, so it is left to
// reference().
QString ErrorText::spanish() const
{
    switch (m_answer.outcome) {
    case ErrorOutcome::Text:
    case ErrorOutcome::Success:
    case ErrorOutcome::Format:
        return fromUtf8(m_answer.text);
    case ErrorOutcome::Empty:
    case ErrorOutcome::None:
    case ErrorOutcome::Ref:
        break;
    }
    return QString();
}

// A pattern "Error %s" without an argument of its own gives "Error 7" for code 7, before
// translation. Where the table names an argument, the placeholder becomes empty here, and the
// caller has to pass the value to text(argument).
QString ErrorText::text() const
{
    return text(defaultArgument());
}

QString ErrorText::text(const QString& argument) const
{
    const QString spanishText = spanish();
    if (spanishText.isEmpty())
        return QString();
    QString translated = core::Translator::translate(spanishText);
    // The pattern is filled after translation, because the catalogue is asked for the text with
    // its placeholder. Only the first %s is replaced.
    if (m_answer.outcome == ErrorOutcome::Format) {
        // A translation that lost the placeholder still shows its text.
        if (const qsizetype at = translated.indexOf(QLatin1StringView("%s")); at >= 0)
            translated.replace(at, 2, argument);
    }
    return translated;
}

QString ErrorText::argument() const
{
    return m_answer.outcome == ErrorOutcome::Format ? fromUtf8(m_answer.argument) : QString();
}

QString ErrorText::defaultArgument() const
{
    return m_answer.outcome == ErrorOutcome::Format && !m_answer.argument ? QString::number(m_code.value()) : QString();
}

QString ErrorText::reference() const
{
    return m_answer.outcome == ErrorOutcome::Ref ? fromUtf8(m_answer.text) : QString();
}

QString ErrorText::referencedTable() const
{
    return m_answer.outcome == ErrorOutcome::Ref ? fromUtf8(m_answer.table) : QString();
}

QString ErrorText::referenceInput() const
{
    return m_answer.outcome == ErrorOutcome::Ref ? fromUtf8(m_answer.input) : QString();
}

std::optional<ErrorText> ErrorText::referenced(int input) const
{
    if (m_answer.outcome != ErrorOutcome::Ref || !m_answer.table)
        return std::nullopt;
    // With code 3 and input 8, a reference that names an input looks up option 3, code 8 in a
    // table of two codes, or code 8 in a table of one; a reference without an input looks up code
    // 3. A named table that does not exist throws.
    const QLatin1StringView table(m_answer.table);
    // The generator lets a reference take a table of two codes only with a value for the second.
    if (m_answer.input && findNamedTable(table, true))
        return named(table, m_code.value(), input);
    return named(table, m_answer.input ? input : m_code.value());
}

// Each hop is a new lookup with its own code but the same input. A reference in words ends the
// chain with an empty text.
QString ErrorText::resolvedText(int input) const
{
    // The generator refuses references that come back to their table.
    if (const std::optional<ErrorText> target = referenced(input))
        return target->resolvedText(input);
    return text();
}

// The caption belongs to the table of this lookup, even for a Ref; that of the table referred to
// comes from referenced().
QString ErrorText::title() const
{
    return m_table->title ? core::Translator::translate(QString::fromUtf8(m_table->title)) : QString();
}

} // namespace contract
