#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QString>

namespace server {

struct Session;

// What the couriers' invoicing calls share: the session of a branch's staff and a range of whole
// days the server takes.
namespace eleccionfactrep {

// The longest range one call computes, in days.
inline constexpr int diasMaximos = 366;

// A ServerError unless a branch's staff calls (a customer or a department has no couriers).
void soloPersonal(const Session& session);
// The first and last day of the range, whole days; a ServerError for a date outside the years the
// server takes, an end before the start or a range longer than diasMaximos.
std::pair<int, int> rango(core::DateTime desde, core::DateTime hasta);

} // namespace eleccionfactrep

} // namespace server
