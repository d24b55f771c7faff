/*
 * Guards the couriers' invoicing calls: one function refuses sessions that are not a branch's
 * staff, the other turns two moments into a checked pair of whole days.
 */
#include "server/settlements/EleccionFactRep.h"

#include "server/DateRange.h"
#include "server/ServerError.h"
#include "server/Session.h"

#include <cmath>

namespace server::eleccionfactrep {

void soloPersonal(const Session& session)
{
    if (session.kind != LoginKind::User || session.codAgencia.isEmpty())
        throw ServerError(QStringLiteral("Only a branch's staff invoice its couriers"), noRightText);
}

std::pair<int, int> rango(core::DateTime desde, core::DateTime hasta)
{
    const double d = desde.days();
    const double h = hasta.days();
    // Tested before the conversion to int below, which is undefined for a value that an int can't
    // hold.
    if (!std::isfinite(d) || !std::isfinite(h) || !inDateRange(d) || !inDateRange(h) || d <= 0 || h <= 0)
        throw ServerError(QStringLiteral("A date of the range is outside the days the server takes"), outOfBoundsText);
    const int primero = int(std::floor(d));
    const int ultimo = int(std::floor(h));
    // Both ends count as days: 100 to 465 is 366 days and passes, 100 to 466 is refused.
    if (ultimo < primero || ultimo - primero >= diasMaximos)
        throw ServerError(QStringLiteral("The range ends before it starts or spans more than %1 days").arg(diasMaximos), outOfBoundsText);
    return {primero, ultimo};
}

} // namespace server::eleccionfactrep
