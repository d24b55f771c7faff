#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace reporting {

// A parsed expression of a template: literals, data-set fields (ds."FIELD" or <ds."FIELD">),
// variables (<Page#>, <Fecha>, Line#), the operators + - * / div mod, comparisons, and or xor
// not, and function calls. No statement, assignment or script runs.
struct ExprNode {
    enum class Kind { Literal, Field, Variable, Unary, Binary, Call };
    Kind kind = Kind::Literal;
    core::Variant value;
    QString name;  // data set, variable or function
    QString field; // field of a data set
    QString op;    // lower case: "+", "<=", "and", "not", ...
    std::vector<std::unique_ptr<ExprNode>> args;
    int height = 1; // levels of the tree from this node down
};

using ReportFunction = std::function<core::Variant(const QList<core::Variant>&)>;

// What the evaluation of an expression reads.
class ExpressionContext {
public:
    virtual core::Variant field(const QString& dataSet, const QString& field) = 0;
    virtual core::Variant variable(const QString& name) = 0;
    // SUM, COUNT, AVG, MIN and MAX: their value where the calling band prints.
    virtual core::Variant aggregate(const ExprNode& call) = 0;
    // A function registered with the report; none when the name is not registered.
    virtual const ReportFunction* function(const QString& name) = 0;

protected:
    ~ExpressionContext() = default;
};

class Expression {
public:
    // ExpressionError when the text does not parse.
    static std::shared_ptr<const Expression> parse(const QString& text);

    const QString& text() const { return m_text; }
    const ExprNode& root() const { return *m_root; }
    // Calls and variables anywhere in the tree.
    void visit(const std::function<void(const ExprNode&)>& visitor) const;

    // ReportError (or the function's own exception) when it cannot be evaluated.
    core::Variant evaluate(ExpressionContext& context) const;

private:
    QString m_text;
    std::unique_ptr<ExprNode> m_root;
};

// Evaluates one node of a parsed expression (the argument of an aggregate).
core::Variant evaluateNode(const ExprNode& node, ExpressionContext& context);

bool isAggregateFunction(const QString& name);

// A memo's text cut into literal runs and bracketed expressions ("Total: [SUM(...)] €").
struct TextSegment {
    QString literal;
    std::shared_ptr<const Expression> expression; // none for a literal run
};
// ExpressionError (position within the whole text) for an expression that does not parse or a
// bracket that is not closed.
QList<TextSegment> parseMemoText(const QString& text, QChar open = QLatin1Char('['),
                                 QChar close = QLatin1Char(']'));

// Shared value rules of expressions and group conditions.
bool valuesEqual(const core::Variant& a, const core::Variant& b);
// The truth of a value as conditions read it: Booleans, non-zero numbers, the text "True".
bool isTrue(const core::Variant& value);

} // namespace reporting
