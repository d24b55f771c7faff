#pragma once

#include <QtCore/QString>
#include <QtCore/QAnyStringView>

#include <optional>
#include <span>

namespace contract {

// What a caller does with one code of a method's output.
enum class ErrorOutcome {
    Text,    // shows text()
    Success, // a success; shows text() unless it is empty
    Empty,   // shows an empty message
    None,    // shows nothing
    Ref,     // shows the text of another table, which reference() names in words
    Format,  // shows text(argument): the pattern with %s replaced
};

// A code as a method returns it: an integer, a boolean, or whether a list or text came back
// empty.
class ErrorCode {
public:
    enum class Kind { Integer, Boolean, List };

    constexpr ErrorCode(int code) : m_kind(Kind::Integer), m_value(code) {}
    constexpr ErrorCode(bool value) : m_kind(Kind::Boolean), m_value(value ? 1 : 0) {}
    ErrorCode(const void*) = delete;
    // A null array counts as empty.
    static constexpr ErrorCode listOutcome(bool isEmpty) { return ErrorCode(Kind::List, isEmpty ? 1 : 0); }

    constexpr Kind kind() const { return m_kind; }
    // The integer; 1 or 0 for true or false, and for empty or not.
    constexpr int value() const { return m_value; }

private:
    constexpr ErrorCode(Kind kind, int value) : m_kind(kind), m_value(value) {}

    Kind m_kind;
    int m_value;
};

// One listed code of a table; text is the text, pattern or reference words (UTF-8), argument what
// fills a pattern's %s.
struct ErrorEntry {
    int code;
    ErrorOutcome outcome;
    const char* text;
    const char* argument;
};

// The texts of one output of one method: the listed codes, the rule for every other code and, for
// integer codes, the success text of every unlisted code of 0 or less.
struct ErrorTable {
    const char* service;
    const char* method;
    const char* output; // an out-parameter, "Result", "array[].field", or "-" for no output
    ErrorCode::Kind kind;
    const char* title; // null when the table fixes no caption
    ErrorOutcome otherOutcome;
    const char* otherText; // for Text, Ref and Format (its %s: the code)
    const char* successAtOrBelowZero;
    std::span<const ErrorEntry> entries;
};

// Every table of the contract's error texts (generated from service/errortexts.tsv).
std::span<const ErrorTable> errorTables();

// What a caller shows for a code that a method returned in one of its outputs: the table's text
// for the code, translated through the message catalogue when asked for.
//   const auto t = contract::ErrorText::of("MantenimientosService", "GrabaEnvGarantia", "intCodErrorOut",
//                                          intCodErrorOut);
//   showMessage(t.text(), t.title());
class ErrorText {
public:
    // The answer of the table of that output for the code; none when no table of the output takes
    // codes of that kind.
    static std::optional<ErrorText> find(QAnyStringView service, QAnyStringView method, QAnyStringView output, ErrorCode code);
    // As find; a missing table is a core::Exception.
    static ErrorText of(QAnyStringView service, QAnyStringView method, QAnyStringView output, ErrorCode code);

    ErrorOutcome outcome() const { return m_outcome; }
    ErrorCode code() const { return m_code; }
    // The text or pattern as the table holds it (Spanish); empty for Empty, None and Ref.
    QString spanish() const;
    // The translated text; a pattern's %s holds defaultArgument().
    QString text() const;
    // The translated pattern with its %s replaced by argument; the text for any other outcome.
    QString text(const QString& argument) const;
    // What fills a pattern's %s in the table's words (an output's name, or another table's text);
    // empty when it is the code.
    QString argument() const;
    // The code in decimal when it fills the pattern, else empty.
    QString defaultArgument() const;
    // The other table whose text a Ref outcome shows, in words.
    QString reference() const;
    // The translated caption of the message box; empty when the table fixes none.
    QString title() const;

private:
    ErrorText(const ErrorTable& table, ErrorCode code, ErrorOutcome outcome, const char* text, const char* argument);

    const ErrorTable* m_table;
    ErrorCode m_code;
    ErrorOutcome m_outcome;
    const char* m_text;
    const char* m_argument;
};

} // namespace contract
