#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace dataset {

// One condition of a grid's filter row or filter box on the column bound to a field.
struct GridFilterCondition {
    enum class Operator {
        Equal,
        NotEqual,
        Less,
        LessOrEqual,
        Greater,
        GreaterOrEqual,
        Like,       // the value holds the pattern, % and _ as wildcards
        NotLike,
        Between,    // two values
        NotBetween,
        InList,     // one or more values
        NotInList,
    };

    QString field;
    Operator op = Operator::Equal;
    // An empty cell of the filter row is a null value: "= NULL".
    QList<core::Variant> values;

    bool operator==(const GridFilterCondition& other) const = default;
};

// The filter a grid builds from its filter row or filter box, as the text of a filter expression
// in the grid's own words: each condition in parentheses, joined by AND or OR; texts quoted with
// their quotes doubled, date-times as 'yyyy-mm-dd[ hh:mm:ss]', flags True and False, a missing
// value NULL ("V_COD = NULL"). The text may hold forms that a table does not evaluate (NOT LIKE,
// NOT IN, BETWEEN); turning it into a table's filter is the caller's business.
struct GridFilter {
    enum class Join { And, Or };

    Join join = Join::And;
    QList<GridFilterCondition> conditions;

    bool isEmpty() const { return conditions.isEmpty(); }
    QString text() const;

    bool operator==(const GridFilter& other) const = default;
};

} // namespace dataset
