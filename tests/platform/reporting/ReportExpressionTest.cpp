/*
 * Checks the expression language of report templates, from text to value. Expression::parse()
 * builds a tree or throws an ExpressionError with a position, and evaluate() asks an
 * ExpressionContext for fields, variables, aggregates and functions. TestContext answers with
 * fixed values, so each expected text can be worked out by hand. Further tests cover trees that
 * are too high, memo texts that mix literals with bracketed expressions, and the equality of
 * values.
 */
#include "platform/reporting/ReportExpression.h"

#include "ReportFixtures.h"
#include "platform/reporting/ReportError.h"
#include "platform/reporting/ValueFormat.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

using core::Variant;
using reporting::Expression;
using reporting::ExpressionError;
using reporting::ReportError;

namespace {

// Fields of one row of "ds", variables and a registered rounding.
class TestContext : public reporting::ExpressionContext {
public:
    // Only the data set "frxds" is known and any other throws. An unknown column is no error but
    // null, which is how V_VACIO gets its value.
    Variant field(const QString& dataSet, const QString& name) override
    {
        if (dataSet != QLatin1String("frxds"))
            throw ReportError(QStringLiteral("unknown data set"));
        if (name == QLatin1String("V_NOM"))
            return QStringLiteral("O'Brien");
        if (name == QLatin1String("I_BULTOS"))
            return 3;
        if (name == QLatin1String("F_IMPORTE"))
            return 12.5;
        if (name == QLatin1String("D_FECHA"))
            return core::DateTime::fromParts(2026, 12, 17, 9, 5).value();
        return Variant::null();
    }
    Variant variable(const QString& name) override
    {
        if (name == QLatin1String("Page#"))
            return 2;
        if (name == QLatin1String("Nombre cliente"))
            return QStringLiteral("Ana");
        // An empty Variant marks an unknown variable; evaluating <Nadie> turns it into a
        // ReportError.
        return {};
    }
    // The fixed 99 shows that SUM is handed to the context and not worked out by the expression
    // itself.
    Variant aggregate(const reporting::ExprNode&) override { return 99; }
    // The pointer refers to a member, so it is valid as long as the context. Null means an unknown
    // function and makes Desconocida(1) fail.
    const reporting::ReportFunction* function(const QString& name) override
    {
        return name.compare(QLatin1String("Redondea"), Qt::CaseInsensitive) == 0 ? &m_redondea : nullptr;
    }

private:
    // Rounds by scaling, with 0 decimals when the second argument is missing. Redondea(2.345, 2)
    // scales to about 234.5, rounds to 235 and gives 2.35; 12.5 alone gives 13, as std::round
    // takes halves away from zero.
    reporting::ReportFunction m_redondea = [](const QList<Variant>& args) -> Variant {
        const double f = std::pow(10.0, args.value(1, 0).toInt());
        return std::round(args.at(0).toDouble() * f) / f;
    };
};

QString show(const Variant& v)
{
    return reporting::plainText(v);
}

} // namespace

TEST(ReportExpressionTest, EvaluatesTheTemplateSubset)
{
    // Fixes the decimal point and the thousands comma, which "3.5" and "1,234.50" depend on.
    ScopedLocale c(QLocale::c());
    // Some rules the cases hold: 7 div 2 + 7 mod 2 is 3 + 1 = 4; a null equals '' and adds as 0;
    // IIF leaves the branch not chosen alone, since 1 / 0 would throw; Copy counts from 1, so
    // Copy('ABCDEF', 2, 3) is BCD.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"7 div 2 + 7 mod 2", "4"},
        {"7 / 2", "3.5"},
        {"-frxds.\"I_BULTOS\" + 1", "-2"},
        {"<frxds.\"F_IMPORTE\"> * 2", "25"},
        {"'Sr. ' + <frxds.\"V_NOM\">", "Sr. O'Brien"},
        {"'It''s'", "It's"},
        {"frxds.\"I_BULTOS\" = 3", "True"},
        {"(frxds.\"I_BULTOS\" > 2) and not (frxds.\"F_IMPORTE\" >= 20)", "True"},
        {"frxds.\"V_VACIO\" = ''", "True"},
        {"frxds.\"V_VACIO\" + 1", "1"},
        {"IIF(<Page#> = 2, 'par', 1 / 0)", "par"},
        {"<Nombre cliente>", "Ana"},
        {"Redondea(2.345, 2)", "2.35"},
        {"REDONDEA(<frxds.\"F_IMPORTE\">)", "13"},
        {"SUM(<frxds.\"F_IMPORTE\">, MasterData1)", "99"},
        {"Copy('ABCDEF', 2, 3) + UpperCase('x') + IntToStr(Length(Trim('  ab ')))", "BCDX2"},
        {"FormatFloat('#,##0.00', 1234.5)", "1,234.50"},
        {"FormatDateTime('dd/mm/yyyy hh:nn', <frxds.\"D_FECHA\">)", "17/12/2026 09:05"},
        {"Pos('C', 'ABC')", "3"},
        {"'A' < 'B'", "True"},
    };
    TestContext context;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(show(Expression::parse(QString::fromUtf8(c.text))->evaluate(context)), QString::fromUtf8(c.expected));
    }
}

TEST(ReportExpressionTest, BadTextsAndFailingEvaluationsAreClearErrors)
{
    // Positions count from 1. A text that stops too early is reported one past its end, so "1 +"
    // with 3 characters gives 4. An unclosed or empty <> points at its opening bracket, and
    // frxds.V_NOM at the V, because a field name has to be quoted.
    const struct {
        const char* text;
        int position;
    } syntax[] = {{"1 +", 4}, {"(1", 3}, {"'abc", 5}, {"frxds.V_NOM", 7}, {"f(1,", 5}, {"<>", 1}, {"1 2", 3}, {"<ds.\"x\"", 1}};
    for (const auto& s : syntax) {
        SCOPED_TRACE(s.text);
        try {
            Expression::parse(QString::fromUtf8(s.text));
            ADD_FAILURE() << "parsed";
        } catch (const ExpressionError& e) {
            EXPECT_EQ(e.position(), s.position) << e.message().toStdString();
        }
    }
    TestContext context;
    // These are well formed and fail for other reasons: division by zero, names the context
    // doesn't know, a missing argument, and text used as a number.
    for (const char* text : {"1 / 0", "Desconocida(1)", "<Nadie>", "Copy('a')", "'x' * 2", "otro.\"V\""}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Expression::parse(QString::fromUtf8(text))->evaluate(context), ReportError);
    }
}

// A template's expression is outside input: any chain or nesting that would recurse past the
// stack is refused when it is read, and whatever is read evaluates.
TEST(ReportExpressionTest, TreesTooHighForTheStackAreRefused)
{
    TestContext context;
    // A chain of moderate length must still work: 1 plus 150 times 1 is 151.
    const QString chain = QStringLiteral("1").append(QStringLiteral(" + 1").repeated(150));
    EXPECT_EQ(show(Expression::parse(chain)->evaluate(context)), QStringLiteral("151"));
    // The first three have no brackets at all, yet each operator adds a level to the tree. The
    // rest nest through parentheses, calls and the prefix operators.
    const QString refused[] = {
        QStringLiteral("1").append(QStringLiteral(" + 1").repeated(100000)),
        QStringLiteral("1").append(QStringLiteral(" and 1").repeated(100000)),
        QStringLiteral("2").append(QStringLiteral(" * 2").repeated(100000)),
        QStringLiteral("(").repeated(30000) + QStringLiteral("1") + QStringLiteral(")").repeated(30000),
        QStringLiteral("Redondea(").repeated(30000) + QStringLiteral("1") + QStringLiteral(", 0)").repeated(30000),
        QStringLiteral("not ").repeated(30000) + QStringLiteral("1"),
        QStringLiteral("- ").repeated(30000) + QStringLiteral("1"),
    };
    for (const QString& text : refused) {
        SCOPED_TRACE(text.left(16).toStdString());
        try {
            // Only parse() is called, so the refusal has to come before anything is evaluated.
            Expression::parse(text);
            ADD_FAILURE() << "parsed";
        } catch (const ExpressionError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("nested too deep"))) << e.message().toStdString();
        }
    }
}

TEST(ReportExpressionTest, MemoTextsSplitIntoLiteralsAndExpressions)
{
    // Brackets inside a quoted string don't end an expression: '[x]' stays within the IIF, and the
    // text splits into 4 segments, with literals at 0 and 2 and expressions at 1 and 3.
    const auto segments = reporting::parseMemoText(QStringLiteral("Total [SUM(<a.\"B\">, M)] de [IIF(1 = 1, '[x]', 'y')]"));
    ASSERT_EQ(segments.size(), 4);
    EXPECT_EQ(segments[0].literal, QStringLiteral("Total "));
    EXPECT_EQ(segments[1].expression->text(), QStringLiteral("SUM(<a.\"B\">, M)"));
    EXPECT_EQ(segments[2].literal, QStringLiteral(" de "));
    EXPECT_EQ(segments[3].expression->text(), QStringLiteral("IIF(1 = 1, '[x]', 'y')"));
    EXPECT_TRUE(reporting::parseMemoText(QString()).isEmpty());
    try {
        reporting::parseMemoText(QStringLiteral("abc [1 +]"));
        ADD_FAILURE() << "parsed";
    } catch (const ExpressionError& e) {
        // Counted in the whole memo text, not in the expression: "1 +" alone fails at 4, and the 5
        // characters up to its opening bracket make that 9.
        EXPECT_EQ(e.position(), 9);
    }
    // Texts are compared as texts, so leading zeros count and a code like 000001 differs from 1.
    // Numbers compare by value across types, and null equals an empty Variant.
    EXPECT_TRUE(reporting::valuesEqual(QStringLiteral("000001"), QStringLiteral("000001")));
    EXPECT_FALSE(reporting::valuesEqual(QStringLiteral("000001"), QStringLiteral("1")));
    EXPECT_TRUE(reporting::valuesEqual(Variant::null(), Variant()));
    EXPECT_TRUE(reporting::valuesEqual(2, 2.0));
}
