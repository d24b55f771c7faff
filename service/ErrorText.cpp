#include "service/ErrorText.h"

#include "platform/core/Exception.h"
#include "platform/core/Translator.h"

namespace contract {

namespace {

const ErrorTable* findTable(QAnyStringView service, QAnyStringView method, QAnyStringView output, ErrorCode::Kind kind)
{
    for (const ErrorTable& table : errorTables()) {
        if (table.kind == kind && output == QLatin1StringView(table.output) && method == QLatin1StringView(table.method)
            && service == QLatin1StringView(table.service))
            return &table;
    }
    return nullptr;
}

QString fromUtf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

ErrorText::ErrorText(const ErrorTable& table, ErrorCode code, ErrorOutcome outcome, const char* text, const char* argument)
    : m_table(&table), m_code(code), m_outcome(outcome), m_text(text), m_argument(argument)
{
}

std::optional<ErrorText> ErrorText::find(QAnyStringView service, QAnyStringView method, QAnyStringView output, ErrorCode code)
{
    const ErrorTable* table = findTable(service, method, output, code.kind());
    if (!table)
        return std::nullopt;
    for (const ErrorEntry& entry : table->entries) {
        if (entry.code == code.value())
            return ErrorText(*table, code, entry.outcome, entry.text, entry.argument);
    }
    if (table->successAtOrBelowZero && code.value() <= 0)
        return ErrorText(*table, code, ErrorOutcome::Success, table->successAtOrBelowZero, nullptr);
    return ErrorText(*table, code, table->otherOutcome, table->otherText, nullptr);
}

ErrorText ErrorText::of(QAnyStringView service, QAnyStringView method, QAnyStringView output, ErrorCode code)
{
    if (auto text = find(service, method, output, code))
        return *text;
    throw core::Exception(
        QStringLiteral("No error texts for output \"%1\" of %2.%3").arg(output.toString(), service.toString(), method.toString()));
}

QString ErrorText::spanish() const
{
    switch (m_outcome) {
    case ErrorOutcome::Text:
    case ErrorOutcome::Success:
    case ErrorOutcome::Format:
        return fromUtf8(m_text);
    case ErrorOutcome::Empty:
    case ErrorOutcome::None:
    case ErrorOutcome::Ref:
        break;
    }
    return QString();
}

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
    if (m_outcome == ErrorOutcome::Format) {
        // A translation that lost the placeholder still shows its text.
        if (const qsizetype at = translated.indexOf(QLatin1StringView("%s")); at >= 0)
            translated.replace(at, 2, argument);
    }
    return translated;
}

QString ErrorText::argument() const
{
    return m_outcome == ErrorOutcome::Format ? fromUtf8(m_argument) : QString();
}

QString ErrorText::defaultArgument() const
{
    return m_outcome == ErrorOutcome::Format && !m_argument ? QString::number(m_code.value()) : QString();
}

QString ErrorText::reference() const
{
    return m_outcome == ErrorOutcome::Ref ? fromUtf8(m_text) : QString();
}

QString ErrorText::title() const
{
    return m_table->title ? core::Translator::translate(QString::fromUtf8(m_table->title)) : QString();
}

} // namespace contract
