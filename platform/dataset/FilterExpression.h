#pragma once

#include "platform/dataset/Field.h"
#include "platform/dataset/GridFilter.h"
#include "platform/dataset/TableStore.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace dataset {

struct FilterOptions {
    bool caseInsensitive = false;
    // The rest apply to a grid's filter (fromGridFilter) only.
    bool softNull = false;    // empty texts, of cells and of values, are null
    bool softCompare = false; // a text value that does not fit its field stays a text and compares as one
    // A null cell passes no condition with a value, the negated ones (<>, NOT LIKE, NOT IN, NOT
    // BETWEEN) included; "= NULL" and "<> NULL" keep their meaning.
    bool ignoreNull = false;
};

// A filter expression compiled once against a table's fields and then evaluated per row.
//
// Grammar (keywords and function names in any letter case):
//
//   expression := term { OR term }
//   term       := factor { AND factor }
//   factor     := NOT factor | "(" expression ")" | predicate
//   predicate  := operand compare operand
//               | operand LIKE string          % any run of characters, _ one character
//               | operand IN "(" literal { "," literal } ")"
//               | operand IS [ NOT ] NULL
//   compare    := "=" | "<>" | "<" | "<=" | ">" | ">="
//   operand    := field | literal | ISNULL "(" operand "," operand ")"
//   literal    := string | number | TRUE | FALSE
//   string     := "'" characters "'"           a quote inside is written twice
//   number     := [ "-" ] digits [ "." digits ] [ ( "e" | "E" ) [ "+" | "-" ] digits ]
//   field      := letters, digits and "_", starting with a letter or "_"
//
// A literal compared with a field takes the field's type: for a flag True, False, 'True',
// 'False', '1', '0' and numbers (non-zero is true); for a date-time a text "dd/mm/yyyy" or
// "yyyy-mm-dd", each optionally followed by "hh:mm" or "hh:mm:ss"; for a number its text.
// Two fields compare by value, numbers as numbers. A comparison with a null value is false
// (and NOT of it true); ISNULL(a, b) is b when a is null. Texts compare by character code, or
// without letter case when the table's filter is case-insensitive (LIKE included).
//
// NOT LIKE, NOT IN and BETWEEN are valid forms that the table does not evaluate: they are
// refused with FilterError::isUnsupported(). "= NULL" is refused: write IS NULL.
//
// A grid's filter (fromGridFilter) is evaluated by the same rules, and also has those forms.
class FilterExpression {
public:
    using Options = FilterOptions;
    // Values of fields that the rows do not hold (lookup fields).
    using VirtualValue = std::function<core::Variant(RowId row, int field)>;

    // Accepts every row.
    FilterExpression() = default;

    // FilterError with the 1-based position of the problem.
    static FilterExpression compile(const QString& text, const QList<Field>& fields, Options options = {});

    // The message shown when a grid's filter cannot become the table's filter; nothing when the
    // expression compiles.
    static std::optional<QString> gridFilterRefusal(const QString& text, const QList<Field>& fields);
    static QString gridFilterRefusalMessage();

    // The conditions of a grid's filter row or filter box, also NOT LIKE, NOT IN, BETWEEN and NOT
    // BETWEEN, with "= NULL" as IS NULL and "<> NULL" as IS NOT NULL. Conditions on fields the list
    // does not hold are dropped; a value that does not fit its field's type is a
    // core::ConversionError, unless it is a text and values compare softly (a text against a
    // number compares as numbers when the text holds one, else as texts). Every field is read
    // through the value source of matches().
    static FilterExpression fromGridFilter(const GridFilter& filter, const QList<Field>& fields, Options options = {});

    // A condition that every row that passes meets: the text field's cell begins with text (prefix)
    // or is text, with or without letter case (the text then folded).
    struct TextCondition {
        int column = -1;
        QString text;
        bool prefix = false;
        bool caseInsensitive = false;
    };
    struct TextConditions {
        std::vector<TextCondition> conditions;
        // The expression says no more than the conditions do.
        bool whole = false;
    };
    // Those of LIKE and "=" on text fields among the terms joined by AND at the top.
    TextConditions textConditions() const;
    // A condition that every row that passes meets: the integer field's cell holds value.
    struct IntCondition {
        int column = -1;
        qint64 value = 0;
    };
    // Those of "=" on integer fields among the terms joined by AND at the top.
    std::vector<IntCondition> intConditions() const;

    bool isEmpty() const { return !m_root; }
    const QString& text() const { return m_text; }
    bool matches(const TableStore& store, RowId row, const VirtualValue* virtualValue = nullptr) const;
    // For an expression of fromGridFilter: row is what the value source takes.
    bool matches(RowId row, const VirtualValue& value) const;

    class Node;

private:
    QString m_text;
    std::shared_ptr<const Node> m_root;
};

// LIKE with % (any run) and _ (one character), without recursion. Under caseInsensitive the
// pattern must be case-folded already.
bool likeMatches(QStringView pattern, TextView text, bool caseInsensitive);

} // namespace dataset
