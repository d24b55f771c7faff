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

// What one code gives (UTF-8 texts).
struct ErrorAnswer {
    ErrorOutcome outcome;
    const char* text;     // the text or pattern; for Ref the words that name the other table
    const char* argument; // what fills a pattern's %s, in words; null for the code
    const char* table;    // Ref: the named table whose text it shows; null where words alone name it
    // Ref to a named table: the value that is that table's code (of a table of two codes, the code
    // that goes with this code as the option); null for this code itself.
    const char* input;
};

// One listed code of a table.
struct ErrorEntry {
    int code;
    ErrorAnswer answer;
};

// One option of a table of two codes (option, code): its listed codes and its rule for the others.
struct ErrorOption {
    int option;
    const char* step; // the step the option names, in words; null when none
    ErrorAnswer other;
    std::span<const ErrorEntry> entries;
};

// The texts of one output of one method or stored procedure, or one named table: the listed codes
// (or options), the rule for every other code (or option) and, for integer codes, the success
// text of every unlisted code of 0 or less.
struct ErrorTable {
    const char* service; // "" for a stored procedure's table and a named one
    const char* method;  // the method, the stored procedure or the named table
    const char* output;  // an out-parameter, "Result", "array[].field", "-" for no output; "" when named
    ErrorCode::Kind kind;
    const char* title; // null when the table fixes no caption
    ErrorAnswer other; // Text and Format: its %s is the code
    const char* successAtOrBelowZero;
    const char* sharedTable; // the named table whose codes it lists besides its own; null for none
    std::span<const ErrorEntry> entries;
    std::span<const ErrorOption> options; // a table of two codes: its options, and no entries
};

// Every table of the contract's error texts (generated from service/errortexts.tsv): the methods'
// outputs, the stored procedures' outputs, and the named tables that the client's text routines
// (TextoError…) look up.
std::span<const ErrorTable> errorTables();
std::span<const ErrorTable> procedureErrorTables();
std::span<const ErrorTable> namedErrorTables();

// What a caller shows for a code that a method returned in one of its outputs: the table's text
// for the code, translated through the message catalogue when asked for.
//   const auto t = contract::ErrorText::of("MantenimientosService", "GrabaEnvGarantia", "intCodErrorOut",
//                                          intCodErrorOut);
//   showMessage(t.text(), t.title());
// A reference to a named table resolves to it:
//   contract::ErrorText::of("MantenimientosService", "CambiaEstadoImp", "arrEnviosNoImp[].intOpcionError",
//                           e.intOpcionError).resolvedText(e.intError);
class ErrorText {
public:
    // The answer of the table of that output for the code; none when no table of the output takes
    // codes of that kind.
    static std::optional<ErrorText> find(QAnyStringView service, QAnyStringView method, QAnyStringView output, ErrorCode code);
    // As find; a missing table is a core::Exception.
    static ErrorText of(QAnyStringView service, QAnyStringView method, QAnyStringView output, ErrorCode code);
    // The same for an output of a stored procedure.
    static std::optional<ErrorText> findProcedure(QAnyStringView procedure, QAnyStringView output, int code);
    static ErrorText ofProcedure(QAnyStringView procedure, QAnyStringView output, int code);
    // The answer of a named table of one code, or of two (option, code); none when the table has
    // no such name or takes the other number of codes.
    static std::optional<ErrorText> findNamed(QAnyStringView table, int code);
    static std::optional<ErrorText> findNamed(QAnyStringView table, int option, int code);
    // As findNamed; a missing table is a core::Exception.
    static ErrorText named(QAnyStringView table, int code);
    static ErrorText named(QAnyStringView table, int option, int code);

    ErrorOutcome outcome() const { return m_answer.outcome; }
    ErrorCode code() const { return m_code; }
    // The option of a lookup in a table of two codes.
    std::optional<int> option() const { return m_option; }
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
    // The named table a Ref outcome shows; empty where words alone name it.
    QString referencedTable() const;
    // The value that a Ref outcome's named table takes as its code (with a table of two codes,
    // the code that goes with this code as the option); empty when it takes this code.
    QString referenceInput() const;
    // The answer of the named table a Ref outcome shows, for input, the value referenceInput()
    // names (not read when it names none); none for another outcome or a reference in words.
    std::optional<ErrorText> referenced(int input = 0) const;
    // What a caller shows: text(), or for a Ref outcome the text of the table it names, followed
    // through every further reference (each reference that names a value takes input).
    QString resolvedText(int input = 0) const;
    // The translated caption of the message box; empty when the table fixes none.
    QString title() const;

private:
    ErrorText(const ErrorTable& table, ErrorCode code, std::optional<int> option, const ErrorAnswer& answer);
    static ErrorText answerOf(const ErrorTable& table, ErrorCode code);

    const ErrorTable* m_table;
    ErrorCode m_code;
    std::optional<int> m_option;
    ErrorAnswer m_answer;
};

} // namespace contract
