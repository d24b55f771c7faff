#pragma once

#include "platform/core/Exception.h"

namespace reporting {

// A template that cannot be read: bad XML, a value that does not fit its attribute, an
// expression that does not parse. The message names the element (and its Name when it has one)
// and the line.
class TemplateError : public core::Exception {
public:
    using core::Exception::Exception;
    QString className() const override { return QStringLiteral("TemplateError"); }
};

// A report that cannot be prepared or output: an unknown data set or field, a failing
// expression, a printer or file that cannot be written. The message names the object.
class ReportError : public core::Exception {
public:
    using core::Exception::Exception;
    QString className() const override { return QStringLiteral("ReportError"); }
};

} // namespace reporting

namespace reporting {

// An expression of a template that does not parse; position is 1-based in its text.
class ExpressionError : public core::Exception {
public:
    ExpressionError(const QString& message, int position)
        : core::Exception(message), m_position(position)
    {
    }
    int position() const { return m_position; }
    QString className() const override { return QStringLiteral("ExpressionError"); }

private:
    int m_position;
};

} // namespace reporting
