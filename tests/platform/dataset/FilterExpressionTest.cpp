/*
 * Checks the filter language of the in-memory table: which rows an expression selects, where a
 * malformed one is reported, and which forms are refused as unsupported. Most tests fill the same
 * four-row table, set a filter on it and compare the codes of the rows still visible. Others
 * compile an expression directly against the table's fields, which needs no rows. The last test
 * builds filters from a grid's conditions and holds them against the equivalent text expressions.
 * Expected results depend on the exact cell values, so a change to the shared rows affects several
 * tests at once.
 */
#include "platform/dataset/FilterExpression.h"

#include "platform/core/Exception.h"
#include "platform/dataset/DatasetError.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/TableValues.h"

#include <gtest/gtest.h>

#include <functional>

using dataset::FilterError;
using dataset::FilterExpression;
using dataset::MemTable;

namespace {

using testsupport::text;

core::Variant date(int y, int m, int d, int h = 0, int min = 0)
{
    // The result of fromParts is dereferenced unchecked, so callers must pass parts that form a
    // real date and time.
    return *core::DateTime::fromParts(y, m, d, h, min);
}

// Four rows with every kind of value, null and unassigned cells among them.
void fill(MemTable& t)
{
    // V_COD comes first because a later test reads it as field 0. LV_DES is a lookup column that
    // is never given a value, so it is NULL in each row.
    t.setFields(dataset::FieldDefParser::parse(QStringLiteral(
        "V_COD t10 K; V_NOM t60; I_NUM i; L_BIG li; F_PESO r; D_FECHA dt; B_ACTIVO b; M_OBS m; V_CLI t5; LV_DES t20 L")));
    t.open();
    struct Row {
        core::Variant cod, nom, num, big, peso, fecha, activo, obs, cli;
    };
    // The rows differ in ways the cases rely on: Pérez and perez differ in accent and case, c3 has
    // a lower-case code, and V_CLI holds a NULL in A1 but a single blank in c3. B_ACTIVO of D4 is
    // unassigned, not null, and must still answer IS NULL.
    const Row rows[] = {
        {text("A1"), text("O'Brien"), 5, qint64(5000000000LL), 2.5, date(2024, 1, 15), true, text("x"), core::Variant::null()},
        {text("B2"), text("Pérez"), 10, qint64(1), 0.0, date(2024, 2, 1, 10, 30), false, core::Variant::null(), text("C1")},
        {text("c3"), text("perez"), -1, qint64(-7), 7.25, core::Variant::null(), true, text(""), text(" ")},
        {text("D4"), text(""), 0, core::Variant::null(), core::Variant::null(), date(2023, 12, 31), core::Variant(), text("100%"), text("C2")},
    };
    for (const Row& r : rows) {
        t.append();
        t.setValue("V_COD", r.cod);
        t.setValue("V_NOM", r.nom);
        t.setValue("I_NUM", r.num);
        t.setValue("L_BIG", r.big);
        t.setValue("F_PESO", r.peso);
        t.setValue("D_FECHA", r.fecha);
        t.setValue("B_ACTIVO", r.activo);
        t.setValue("M_OBS", r.obs);
        t.setValue("V_CLI", r.cli);
        t.post();
    }
}

// Lists the codes of the visible rows in table order by walking the cursor from the first row. It
// leaves the cursor at the end, so a caller that needs a current row must locate it again.
std::string shown(MemTable& t)
{
    QStringList codes;
    t.first();
    while (!t.eof()) {
        codes.append(t.value("V_COD").toString());
        t.next();
    }
    return codes.join(u',').toStdString();
}

} // namespace

// Runs each expression over the same unchanged rows. A comparison with a NULL cell selects
// nothing, even with <>: V_CLI <> 'C1' gives c3 and D4 but not A1, whose V_CLI is NULL. IS NULL
// and isnull() are the ways to reach such cells.
TEST(FilterExpressionTest, GrammarCaseTable)
{
    MemTable t;
    fill(t);
    struct Case {
        const char* expression;
        const char* rows;
    };
    // Literals are read by the type of the field they meet: '10' is a number beside I_NUM, and
    // '01/02/2024 10:30' is 1 February, day first, beside D_FECHA. Blanks count, so isnull(V_CLI,
    // '') = '' finds A1 but not c3, which holds one blank. Between two fields, I_NUM < F_PESO
    // keeps c3 (-1 < 7.25), drops A1 (5 against 2.5) and B2 (10 against 0), and drops D4 because
    // its F_PESO is NULL. Keywords and field names ignore case, while texts do not unless the
    // option is set.
    const Case cases[] = {
        {"", "A1,B2,c3,D4"},
        {"V_COD = 'A1'", "A1"},
        {"V_COD <> 'A1'", "B2,c3,D4"},
        {"I_NUM < 5", "c3,D4"},
        {"I_NUM <= 5", "A1,c3,D4"},
        {"I_NUM > 5", "B2"},
        {"I_NUM >= 5", "A1,B2"},
        {"5 < I_NUM", "B2"},
        {"I_NUM = -1", "c3"},
        {"I_NUM = '10'", "B2"},
        {"F_PESO > 2", "A1,c3"},
        {"F_PESO = 7.25", "c3"},
        {"F_PESO < 1e1", "A1,B2,c3"},
        {"I_NUM > 4.5", "A1,B2"},
        {"L_BIG > 4000000000", "A1"},
        {"V_NOM = 'O''Brien'", "A1"},
        {"V_NOM = ''", "D4"},
        {"V_NOM LIKE 'P%'", "B2"},
        {"V_NOM like '%rez'", "B2,c3"},
        {"V_NOM LIKE '_erez'", "c3"},
        {"V_NOM LIKE '%'", "A1,B2,c3,D4"},
        {"M_OBS LIKE '100%'", "D4"},
        {"I_NUM LIKE '1%'", "B2"},
        {"V_COD IN ('A1', 'c3', 'zz')", "A1,c3"},
        {"I_NUM in (0, 10)", "B2,D4"},
        {"V_CLI IS NULL", "A1"},
        {"V_CLI is not null", "B2,c3,D4"},
        {"B_ACTIVO IS NULL", "D4"},
        {"L_BIG IS NULL", "D4"},
        {"isnull(V_CLI, '') = ''", "A1"},
        {"ISNULL(F_PESO, 0) = 0", "B2,D4"},
        {"isnull(V_CLI, 'none') = 'none'", "A1"},
        {"not(V_COD = 'A1')", "B2,c3,D4"},
        {"NOT V_COD = 'A1' AND NOT V_COD = 'B2'", "c3,D4"},
        {"not (V_NOM like 'P%')", "A1,c3,D4"},
        {"V_COD = 'A1' or V_COD = 'B2' and I_NUM = 5", "A1"},
        {"(V_COD = 'A1' or V_COD = 'B2') and I_NUM = 5", "A1"},
        {"(V_COD = 'A1' OR V_COD = 'B2') And (I_NUM = 10)", "B2"},
        {"v_cod = 'A1' oR V_Cod = 'c3'", "A1,c3"},
        {"B_ACTIVO = True", "A1,c3"},
        {"B_ACTIVO = false", "B2"},
        {"B_ACTIVO = 'True'", "A1,c3"},
        {"B_ACTIVO = 'False'", "B2"},
        {"B_ACTIVO = '1'", "A1,c3"},
        {"B_ACTIVO = '0'", "B2"},
        {"B_ACTIVO <> 0", "A1,c3"},
        {"B_ACTIVO = 1", "A1,c3"},
        {"D_FECHA = '15/01/2024'", "A1"},
        {"D_FECHA >= '01/01/2024'", "A1,B2"},
        {"D_FECHA < '2024-01-01'", "D4"},
        {"D_FECHA = '01/02/2024 10:30'", "B2"},
        {"D_FECHA > '2024-01-31 23:59:59'", "B2"},
        {"V_CLI = ' '", "c3"},
        {"(V_CLI = 'C1' or V_CLI = ' ')", "B2,c3"},
        {"V_NOM = 'perez'", "c3"},
        {"V_COD < 'B'", "A1"},
        {"V_COD = V_COD", "A1,B2,c3,D4"},
        {"I_NUM < F_PESO", "c3"},
        {"V_CLI <> 'C1'", "c3,D4"},
        {"LV_DES IS NULL", "A1,B2,c3,D4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        // While filtering is off, setFilter() keeps the text without compiling it, and
        // setFiltered(true) then compiles it. Each case thus starts with no trace of the filter
        // before it.
        t.setFiltered(false);
        t.setFilter(QString::fromUtf8(c.expression));
        t.setFiltered(true);
        EXPECT_EQ(shown(t), c.rows);
    }
}

// Texts held one byte a character (Latin-1) and texts beyond Latin-1 answer comparisons, LIKE and
// locate as their characters do, also against each other.
TEST(FilterExpressionTest, LatinOneAndWiderTextsCompareByTheirCharacters)
{
    // ÿ is U+00FF, the last Latin-1 character, and U+0100 is the first one beyond it, so the two
    // sit on either side of the border. The index of a value is also its I_ID, which is how
    // results are reported.
    const QStringList values = {QStringLiteral("ñandú"), QStringLiteral("ÑANDÚ"), QStringLiteral("ñandú €"), QStringLiteral("abc"),
                                QStringLiteral("ABC"), QStringLiteral(""), QStringLiteral("zeta Ω"), QStringLiteral("ÿ"),
                                QStringLiteral("\u0100"), QStringLiteral("año"), QStringLiteral("ano")};
    MemTable t;
    t.setFields(dataset::FieldDefParser::parse(QStringLiteral("I_ID i; V_T t20")));
    t.open();
    for (int i = 0; i < values.size(); ++i) {
        t.append();
        t.setValue("I_ID", i);
        t.setValue("V_T", values[i]);
        t.post();
    }
    struct Case {
        const char* expression;
        // Gives the answer plain QString operations reach for the same condition, so the expected
        // rows are computed and need no hand-kept list when values are added.
        std::function<bool(const QString&)> expected;
        bool caseInsensitive = false;
    };
    const Case cases[] = {
        {"V_T = 'ñandú'", [](const QString& v) { return v == QStringLiteral("ñandú"); }},
        {"V_T = 'ñandú €'", [](const QString& v) { return v == QStringLiteral("ñandú €"); }},
        {"V_T <> 'abc'", [](const QString& v) { return v != QStringLiteral("abc"); }},
        {"V_T < 'ñ'", [](const QString& v) { return v < QStringLiteral("ñ"); }},
        {"V_T >= 'ñandú'", [](const QString& v) { return v >= QStringLiteral("ñandú"); }},
        {"V_T > 'zeta'", [](const QString& v) { return v > QStringLiteral("zeta"); }},
        {"V_T < 'Ω'", [](const QString& v) { return v < QStringLiteral("Ω"); }},
        {"V_T like 'ñ%'", [](const QString& v) { return v.startsWith(QStringLiteral("ñ")); }},
        {"V_T like '_ANDÚ'", [](const QString& v) { return v.size() == 5 && v.mid(1) == QStringLiteral("ANDÚ"); }},
        {"V_T like '%€'", [](const QString& v) { return v.endsWith(QStringLiteral("€")); }},
        {"V_T in ('año', 'zeta Ω', 'Ā')",
         [](const QString& v) { return v == QStringLiteral("año") || v == QStringLiteral("zeta Ω") || v == QStringLiteral("\u0100"); }},
        {"V_T = 'ÑANDÚ'", [](const QString& v) { return v.compare(QStringLiteral("ÑANDÚ"), Qt::CaseInsensitive) == 0; }, true},
        {"V_T like 'ñ%'", [](const QString& v) { return v.startsWith(QStringLiteral("ñ"), Qt::CaseInsensitive); }, true},
        {"V_T < 'AÑO'", [](const QString& v) { return v.compare(QStringLiteral("AÑO"), Qt::CaseInsensitive) < 0; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        QStringList expected;
        for (int i = 0; i < values.size(); ++i)
            if (c.expected(values[i]))
                expected.append(QString::number(i));
        t.setFiltered(false);
        t.setFilterCaseInsensitive(c.caseInsensitive);
        t.setFilter(QString::fromUtf8(c.expression));
        t.setFiltered(true);
        QStringList got;
        for (t.first(); !t.eof(); t.next())
            got.append(t.value("I_ID").toString());
        EXPECT_EQ(got, expected);
    }
    // The last case leaves its filter on, and the lookups below need to reach each row.
    t.setFiltered(false);
    for (int i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(values[i].toStdString());
        // The values are all different when case counts, so an exact search must land on row i
        // itself.
        ASSERT_TRUE(t.locate(QStringLiteral("V_T"), values[i]));
        EXPECT_EQ(t.value("I_ID"), core::Variant(i));
        // Ignoring case, another row may come first: the search for ABC can stop at abc. Only the
        // text found is checked, not its row. For ÿ the upper-case form Ÿ lies beyond Latin-1, so
        // the key is wider than the stored text.
        ASSERT_TRUE(t.locate(QStringLiteral("V_T"), values[i].toUpper(), MemTable::LocateOption::CaseInsensitive));
        EXPECT_EQ(t.value("V_T").toString().compare(values[i], Qt::CaseInsensitive), 0);
        // Prefixes are shared, as ñandú and ñandú € both begin with ña, so any row with that start
        // is a right answer. The empty value gives an empty prefix, which each text begins with.
        ASSERT_TRUE(t.locate(QStringLiteral("V_T"), values[i].left(2), MemTable::LocateOption::PartialKey));
        EXPECT_TRUE(t.value("V_T").toString().startsWith(values[i].left(2)));
    }
}

TEST(FilterExpressionTest, CaseInsensitiveOption)
{
    MemTable t;
    fill(t);
    t.setFilterCaseInsensitive(true);
    // Ignoring case does not ignore accents: PEREZ finds perez in c3 but not Pérez in B2. The
    // second term also finds c3, which still appears once.
    t.setFilter(QStringLiteral("V_NOM = 'PEREZ' or V_COD like 'C%'"));
    t.setFiltered(true);
    EXPECT_EQ(shown(t), "c3");
    // With filtering on, a new text takes effect at once, without another setFiltered(true).
    t.setFilter(QString::fromUtf8("V_NOM like 'pér%'"));
    EXPECT_EQ(shown(t), "B2");
}

// Compiles against the fields alone, so literals that do not suit their field's type fail here,
// before a row is looked at.
TEST(FilterExpressionTest, MalformedExpressionsNameThePosition)
{
    MemTable t;
    fill(t);
    struct Case {
        const char* expression;
        int position;
        const char* words;
    };
    // Positions count from 1. An expression that stops too early is reported one past its last
    // character: "V_COD = " has 8 characters and gives 9. A bad quoted literal is reported at its
    // opening quote, so '31/02/2024' gives 11, and a doubled = at the second sign, where a value
    // was due.
    const Case cases[] = {
        {"V_COD = ", 9, "end of the expression"},
        {"V_COD = 'A1", 9, "unterminated"},
        {"(V_COD = 'A1'", 14, "')'"},
        {"V_COD = 'A1')", 13, "unbalanced"},
        {"V_NADA = 1", 1, "unknown field V_NADA"},
        {"V_COD 'A1'", 7, "expected a comparison"},
        {"V_COD = 'A1' and", 17, "end of the expression"},
        {"V_COD == 'A1'", 8, "expected a value"},
        {"I_NUM = 'abc'", 9, "not a number"},
        {"D_FECHA = '31/02/2024'", 11, "not a date"},
        {"B_ACTIVO = 'maybe'", 12, "not a flag"},
        {"V_COD = NULL", 9, "IS NULL"},
        {"V_COD IS 'x'", 10, "NULL after IS"},
        {"V_COD IN 'x'", 10, "'(' after IN"},
        {"V_COD IN ('x' 'y')", 15, "',' or ')'"},
        {"V_COD LIKE V_NOM", 12, "quoted pattern"},
        {"isnull(V_CLI '')", 14, "','"},
        {"V_COD = 1x", 9, "malformed number"},
        {"V_COD # 1", 7, "unexpected character"},
        {"and V_COD = 1", 1, "found AND"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        try {
            FilterExpression::compile(QString::fromUtf8(c.expression), t.fields());
            ADD_FAILURE() << "no error";
        } catch (const FilterError& e) {
            EXPECT_EQ(e.position(), c.position) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.words))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("position %1").arg(c.position)));
            // A malformed text must not pass for an unsupported form, since callers can tell the
            // two apart by this flag.
            EXPECT_FALSE(e.isUnsupported());
        }
    }
}

TEST(FilterExpressionTest, GridFormsThatTheTableRefuses)
{
    MemTable t;
    fill(t);
    // The whole message is compared, so a change in its wording has to be made here as well.
    const QString message = QString::fromUtf8(
        "La condición del filtro no está implementada. No se pueden usar las funciones NOT LIKE, NOT IN y BETWEEN.");
    EXPECT_EQ(FilterExpression::gridFilterRefusalMessage(), message);
    struct Case {
        const char* expression;
        int position;
    };
    // The position is that of the operator's first word, NOT where there is one. In the last case
    // the first condition is accepted and the error points at character 27, inside the second.
    const Case refused[] = {
        {"(V_NOM NOT LIKE 'P%')", 8},
        {"(V_COD not in ('A1'))", 8},
        {"(I_NUM BETWEEN 1 AND 5)", 8},
        {"(V_COD = 'A1') and (I_NUM Not Between 1 and 2)", 27},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(FilterExpression::gridFilterRefusal(QString::fromUtf8(c.expression), t.fields()), message);
        try {
            FilterExpression::compile(QString::fromUtf8(c.expression), t.fields());
            ADD_FAILURE() << "no error";
        } catch (const FilterError& e) {
            EXPECT_TRUE(e.isUnsupported());
            EXPECT_EQ(e.position(), c.position);
        }
    }
    // NOT LIKE inside quotes is part of a pattern, not an operator. A plain search of the text for
    // the words would refuse this filter wrongly.
    EXPECT_FALSE(FilterExpression::gridFilterRefusal(QStringLiteral("(V_NOM LIKE '%NOT LIKE%') and (V_CLI IS NULL)"), t.fields()));
}

TEST(FilterExpressionTest, RefusedFilterLeavesTheTableAsItWas)
{
    MemTable t;
    fill(t);
    t.setFilter(QStringLiteral("I_NUM > 0"));
    t.setFiltered(true);
    // With filtering on, the new text is compiled before anything is replaced, so a failure keeps
    // the old text, the filtered state and the visible rows.
    EXPECT_THROW(t.setFilter(QStringLiteral("(I_NUM BETWEEN 1 AND 5)")), FilterError);
    EXPECT_EQ(t.filter(), QStringLiteral("I_NUM > 0"));
    EXPECT_TRUE(t.isFiltered());
    EXPECT_EQ(shown(t), "A1,B2");

    t.setFiltered(false);
    t.setFilter(QStringLiteral("V_COD = "));
    // With filtering off, the bad text was stored without complaint, and the error comes only now.
    // Filtering stays off and all four rows remain counted.
    EXPECT_THROW(t.setFiltered(true), FilterError);
    EXPECT_FALSE(t.isFiltered());
    EXPECT_EQ(t.recordCount(), 4);
}

// Filtering follows the stored values: posting 0 into I_NUM of A1 takes the row out of view at
// once, with no need to set the filter again.
TEST(FilterExpressionTest, FollowsEditsOfFilteredRows)
{
    MemTable t;
    fill(t);
    t.setFilter(QStringLiteral("I_NUM > 0"));
    t.setFiltered(true);
    ASSERT_TRUE(t.locate("V_COD", text("A1")));
    t.edit();
    t.setValue("I_NUM", 0);
    t.post();
    EXPECT_EQ(shown(t), "B2");
    // c3 has I_NUM -1 and is hidden by I_NUM > 0, so filtering has to go off before the row can be
    // located and edited.
    t.setFiltered(false);
    ASSERT_TRUE(t.locate("V_COD", text("c3")));
    t.edit();
    t.setValue("I_NUM", 3);
    t.post();
    t.setFiltered(true);
    EXPECT_EQ(shown(t), "B2,c3");
}

// The label filter and the change of branch build one term per row: chains of any length compile,
// filter and go without deep recursion, while deep nesting is refused before it overflows the stack.
TEST(FilterExpressionTest, LongChainsRunAndDeepNestingIsRefused)
{
    MemTable t;
    fill(t);
    const int terms = 300000;
    QStringList ors, ands;
    ors.reserve(terms);
    ands.reserve(terms);
    for (int i = 0; i < terms; ++i) {
        ors.append(QStringLiteral("(V_COD = 'Z%1')").arg(i));
        // The numbers start at 100 while the largest I_NUM is 10, so each term holds for all rows
        // and none can end the chain early.
        ands.append(QStringLiteral("(I_NUM <> %1)").arg(i + 100));
    }
    // The only term that matches a row comes last, so B2 is found only after the 300000 terms
    // before it have failed.
    ors.append(QStringLiteral("(V_COD = 'B2')"));
    t.setFilter(ors.join(QStringLiteral(" or ")));
    t.setFiltered(true);
    EXPECT_EQ(shown(t), "B2");
    t.setFilter(QStringLiteral("V_COD <> 'A1' and ") + ands.join(QStringLiteral(" and ")));
    EXPECT_EQ(shown(t), "B2,c3,D4");
    t.setFiltered(false);

    const int deep = 30000;
    // Parentheses, NOT and isnull() can each nest within themselves, so the depth limit has to
    // hold for each of the three.
    const QString nested[] = {
        QString(deep, u'(') + QStringLiteral("V_COD = 'A1'") + QString(deep, u')'),
        QStringLiteral("not ").repeated(deep) + QStringLiteral("V_COD = 'A1'"),
        QStringLiteral("isnull(").repeated(deep) + QStringLiteral("V_CLI") + QStringLiteral(", 'x')").repeated(deep)
            + QStringLiteral(" = 'x'"),
    };
    for (const QString& e : nested) {
        SCOPED_TRACE(e.left(20).toStdString());
        try {
            FilterExpression::compile(e, t.fields());
            ADD_FAILURE() << "no error";
        } catch (const FilterError& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("nests deeper than 256 levels"))) << error.message().toStdString();
        }
    }
    // 200 levels are under the limit of 256 and must still compile and select rows as the bare
    // comparison does.
    const QString allowed = QString(200, u'(') + QStringLiteral("V_COD = 'A1'") + QString(200, u')');
    t.setFilter(allowed);
    t.setFiltered(true);
    EXPECT_EQ(shown(t), "A1");
}

// Evaluates each grid filter directly and, where a text expression can say the same, through the
// table as well. Both ways must give the listed rows.
TEST(FilterExpressionTest, AGridFilterSelectsWhatTheSameTableExpressionSelects)
{
    MemTable t;
    fill(t);
    using Op = dataset::GridFilterCondition::Operator;
    using Join = dataset::GridFilter::Join;
    auto condition = [](const char* field, Op op, QList<core::Variant> values) {
        return dataset::GridFilterCondition{QString::fromLatin1(field), op, std::move(values)};
    };
    struct Case {
        const char* name;
        dataset::GridFilter grid;
        // The table expression of the same rows; for the forms a table refuses, the rows themselves.
        const char* expression;
        const char* rows;
        bool caseInsensitive = false;
    };
    // A null value with Equal means IS NULL here, though the text form "= NULL" is refused.
    // BETWEEN includes both ends, so 0 to 5 keeps D4 (0) and A1 (5). NOT LIKE keeps NULL cells,
    // which is why B2 is listed. A condition on an unknown field is dropped, leaving all rows,
    // where the same name in a text expression is an error.
    const Case cases[] = {
        {"a flag", {Join::And, {condition("B_ACTIVO", Op::Equal, {true})}}, "B_ACTIVO = True", "A1,c3"},
        {"a flag as text", {Join::And, {condition("B_ACTIVO", Op::NotEqual, {text("False")})}}, "B_ACTIVO <> False", "A1,c3"},
        {"a flag in a list", {Join::And, {condition("B_ACTIVO", Op::InList, {false})}}, "B_ACTIVO IN (False)", "B2"},
        {"a flag's text", {Join::And, {condition("B_ACTIVO", Op::Like, {text("Tr%")})}}, "B_ACTIVO LIKE 'Tr%'", "A1,c3"},
        {"an empty cell is NULL", {Join::And, {condition("D_FECHA", Op::Equal, {core::Variant::null()})}}, "D_FECHA IS NULL", "c3"},
        {"or", {Join::Or, {condition("I_NUM", Op::Less, {0}), condition("F_PESO", Op::GreaterOrEqual, {7})}},
         "(I_NUM < 0) or (F_PESO >= 7)", "c3"},
        {"without letter case", {Join::And, {condition("V_NOM", Op::Equal, {text("PEREZ")})}}, "V_NOM = 'PEREZ'", "c3", true},
        {"dates", {Join::And, {condition("D_FECHA", Op::Greater, {date(2024, 1, 15)})}}, "D_FECHA > '2024-01-15'", "B2"},
        {"between", {Join::And, {condition("I_NUM", Op::Between, {0, 5})}}, nullptr, "A1,D4"},
        {"not between", {Join::And, {condition("I_NUM", Op::NotBetween, {0, 5})}}, nullptr, "B2,c3"},
        {"not like, nulls in", {Join::And, {condition("M_OBS", Op::NotLike, {text("%x%")})}}, nullptr, "B2,c3,D4"},
        {"not in", {Join::And, {condition("V_COD", Op::NotInList, {text("A1"), text("D4")})}}, nullptr, "B2,c3"},
        {"an unknown field is dropped", {Join::And, {condition("V_NADA", Op::Equal, {1})}}, "", "A1,B2,c3,D4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FilterExpression grid = FilterExpression::fromGridFilter(c.grid, t.fields(), {c.caseInsensitive});
        QStringList rows;
        // p serves as both position and row id. That holds because the rows were appended to a new
        // table, none was deleted, and filtering is off at this point in each case.
        for (int p = 0; p < t.recordCount(); ++p)
            if (grid.matches(p, [&t](dataset::RowId row, int field) { return t.valueAt(row, field); }))
                rows.append(t.valueAt(p, 0).toString());
        EXPECT_EQ(rows.join(u',').toStdString(), c.rows);
        // Only a null pointer skips this part. The empty expression of the last case is still run
        // and must show all rows.
        if (c.expression) {
            t.setFilterCaseInsensitive(c.caseInsensitive);
            t.setFilter(QString::fromUtf8(c.expression));
            t.setFiltered(true);
            EXPECT_EQ(shown(t), c.rows);
            t.setFiltered(false);
        }
    }
    // A value that does not fit its field raises a conversion error, not a FilterError, as there
    // is no expression text to give a position in.
    EXPECT_THROW(FilterExpression::fromGridFilter({Join::And, {condition("I_NUM", Op::Equal, {text("doce")})}}, t.fields()),
                 core::ConversionError);
}
