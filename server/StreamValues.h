#pragma once

#include "platform/dataset/MemTable.h"

#include <QtCore/QString>

namespace server {

// A value of a row of a table a client streamed: null where the stream has no such field.
inline core::Variant streamValue(const dataset::MemTable& t, int row, const QString& field)
{
    const int f = t.fieldIndex(field);
    return f < 0 ? core::Variant::null() : t.valueAt(row, f);
}

// The same value as a text, trimmed.
inline QString streamText(const dataset::MemTable& t, int row, const QString& field)
{
    return streamValue(t, row, field).toString().trimmed();
}

// A text as the database keeps it: null when empty.
inline core::Variant textOrNull(const QString& v)
{
    return v.isEmpty() ? core::Variant::null() : core::Variant(v);
}

} // namespace server
