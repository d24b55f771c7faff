#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QString>

#include <ostream>

// Readable failure messages for the project's text and value types.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace core {
inline void PrintTo(const Variant& value, std::ostream* os)
{
    *os << kindName(value.kind()).toStdString();
    if (!value.isEmpty() && value.kind() != VariantKind::Bytes)
        *os << ' ' << '"' << value.toString().toStdString() << '"';
}
} // namespace core
