#pragma once

#include "platform/core/DateTime.h"

namespace server {

// The days a date the server takes may hold: those the program's dates span (core::DateTime),
// the years 1 to 9999; NaN and infinities none.
inline bool inDateRange(double days)
{
    return core::DateTime(days).date().isValid();
}

} // namespace server
