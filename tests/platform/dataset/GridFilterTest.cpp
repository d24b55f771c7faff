/*
 * Checks how conditions picked in a grid are written out as filter text, and whether the table's
 * own filter language accepts that text. The text is the link between the two: the grid filter
 * produces it, the expression compiler judges it, and a table given it selects rows by it.
 */
#include "platform/dataset/GridFilter.h"

#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/FilterExpression.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/TableValues.h"

#include <gtest/gtest.h>

using Condition = dataset::GridFilterCondition;
using Op = dataset::GridFilterCondition::Operator;
using dataset::GridFilter;

namespace {

using testsupport::text;

} // namespace

// Each case holds one condition, so its text is a single pair of parentheses with no joining word.
TEST(GridFilter, ConditionsBecomeTheGridsFilterText)
{
    struct Case {
        Condition condition;
        const char* text;
        bool tableEvaluates;
    };
    // Quotes inside a text are doubled, so D'Arcy becomes 'D''Arcy'. A date at midnight is written
    // without a time, any other with hours, minutes and seconds padded to two digits. Null and
    // unassigned values both become NULL, and such a comparison is among the forms the table does
    // not evaluate.
    const Case cases[] = {
        {{QStringLiteral("V_NOM"), Op::Equal, {text("D'Arcy")}}, "(V_NOM = 'D''Arcy')", true},
        {{QStringLiteral("V_NOM"), Op::Equal, {core::Variant::null()}}, "(V_NOM = NULL)", false},
        {{QStringLiteral("V_NOM"), Op::NotEqual, {core::Variant()}}, "(V_NOM <> NULL)", false},
        {{QStringLiteral("I_NUM"), Op::Less, {-3}}, "(I_NUM < -3)", true},
        {{QStringLiteral("L_BIG"), Op::LessOrEqual, {qint64(9000000000)}}, "(L_BIG <= 9000000000)", true},
        {{QStringLiteral("F_PESO"), Op::Greater, {2.5}}, "(F_PESO > 2.5)", true},
        {{QStringLiteral("D_FECHA"), Op::GreaterOrEqual, {*core::DateTime::fromParts(2024, 2, 29)}}, "(D_FECHA >= '2024-02-29')", true},
        {{QStringLiteral("D_FECHA"), Op::Less, {*core::DateTime::fromParts(2024, 2, 29, 8, 5, 9)}},
         "(D_FECHA < '2024-02-29 08:05:09')", true},
        {{QStringLiteral("B_ACTIVO"), Op::Equal, {true}}, "(B_ACTIVO = True)", true},
        {{QStringLiteral("V_NOM"), Op::Like, {text("%ana_")}}, "(V_NOM LIKE '%ana_')", true},
        {{QStringLiteral("V_NOM"), Op::NotLike, {text("%ana%")}}, "(V_NOM NOT LIKE '%ana%')", false},
        {{QStringLiteral("I_NUM"), Op::Between, {1, 5}}, "(I_NUM BETWEEN 1 AND 5)", false},
        {{QStringLiteral("I_NUM"), Op::NotBetween, {1, 5}}, "(I_NUM NOT BETWEEN 1 AND 5)", false},
        {{QStringLiteral("V_NOM"), Op::InList, {text("a"), text("b'c")}}, "(V_NOM IN ('a', 'b''c'))", true},
        {{QStringLiteral("I_NUM"), Op::NotInList, {1}}, "(I_NUM NOT IN (1))", false},
    };
    // The refusal check needs the fields the cases name, with types that suit their values;
    // otherwise a case could be refused for an unknown field and not for its operator.
    const QList<dataset::Field> fields = dataset::FieldDefParser::parse(
        QStringLiteral("V_NOM t40; I_NUM i; L_BIG li; F_PESO r; D_FECHA dt; B_ACTIVO b"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const GridFilter filter{GridFilter::Join::And, {c.condition}};
        EXPECT_EQ(filter.text().toStdString(), c.text);
        // gridFilterRefusal() returns a message only when the text is refused, so having no value
        // means the table can evaluate it.
        EXPECT_EQ(!dataset::FilterExpression::gridFilterRefusal(filter.text(), fields).has_value(), c.tableEvaluates);
    }
}

TEST(GridFilter, SeveralConditionsJoinAndSelectTheRows)
{
    dataset::MemTable t;
    t.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_NOM t40; I_NUM i")));
    t.open();
    for (const auto& [name, num] : {std::pair{"Ana", 1}, std::pair{"Luis", 2}, std::pair{"Eva", 3}}) {
        t.append();
        t.setValue("V_NOM", text(name));
        t.setValue("I_NUM", num);
        t.post();
    }
    const QList<Condition> conditions{{QStringLiteral("V_NOM"), Op::Like, {text("%a")}},
                                      {QStringLiteral("I_NUM"), Op::Greater, {1}}};
    const GridFilter all{GridFilter::Join::And, conditions};
    const GridFilter any{GridFilter::Join::Or, conditions};
    EXPECT_EQ(all.text(), QStringLiteral("(V_NOM LIKE '%a') AND (I_NUM > 1)"));
    EXPECT_EQ(any.text(), QStringLiteral("(V_NOM LIKE '%a') OR (I_NUM > 1)"));
    // A filter with no conditions gives an empty text, which a table treats as no restriction.
    EXPECT_TRUE(GridFilter{}.isEmpty());
    EXPECT_TRUE(GridFilter{}.text().isEmpty());
    t.setFilter(all.text());
    t.setFiltered(true);
    // Ana and Eva end in a, while Luis and Eva have a number above 1. Only Eva meets both
    // conditions, and recordCount() counts just the rows that pass.
    EXPECT_EQ(t.recordCount(), 1);
    t.setFilter(any.text());
    // With OR each of the three rows meets at least one condition. The new text applies at once
    // because filtering is still on.
    EXPECT_EQ(t.recordCount(), 3);
}
