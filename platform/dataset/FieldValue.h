#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace dataset {

// One field of a row copied out of a table, or to be written into one.
struct FieldValue {
    QString fieldName;
    core::Variant value;

    bool operator==(const FieldValue& other) const = default;
};

using FieldValues = QList<FieldValue>;

} // namespace dataset
