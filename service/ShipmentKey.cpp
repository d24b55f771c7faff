/*
 * Cuts the code by position; 14 characters give parts of 6, 6 and 2.
 */
#include "service/ShipmentKey.h"

namespace contract {

ShipmentKey ShipmentKey::fromServiceCode(const QString& code)
{
    return {code.mid(0, 6), code.mid(6, 6), code.mid(12, 10)};
}

} // namespace contract
