/*
 * Sets LC_NUMERIC alone, so the other locale categories keep their settings.
 */
#include "platform/core/NumericLocale.h"

#include <clocale>

namespace core {

void useCNumericLocale()
{
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace core
