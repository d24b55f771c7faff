#pragma once

#include "platform/core/Exception.h"

namespace dataset {

// A table operation that the table's state, schema or data does not allow.
class DatasetError : public core::Exception {
public:
    using core::Exception::Exception;
    QString className() const override { return QStringLiteral("DatasetError"); }
};

// A filter expression that does not follow the grammar of FilterExpression or names an unknown
// field. position is the 1-based character where the problem starts.
class FilterError : public DatasetError {
public:
    FilterError(const QString& message, int position, bool unsupported = false);

    int position() const { return m_position; }
    // NOT LIKE, NOT IN or BETWEEN: valid forms that the table does not evaluate.
    bool isUnsupported() const { return m_unsupported; }
    QString className() const override { return QStringLiteral("FilterError"); }

private:
    int m_position;
    bool m_unsupported;
};

} // namespace dataset
