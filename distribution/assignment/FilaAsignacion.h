#pragma once

#include "distribution/assignment/FiltroInfAsigRep.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <optional>

namespace dataset {
class MemTable;
}

// The assignable list of the courier assignment after one assignment, without a fetch: the
// shipment's row takes the courier, the new delivery date and the state of an assigned (or
// registered, without a courier) shipment, the list's filter is applied again, and the cursor
// stays on the row it was on or, when that one left the list, on its neighbour (the previous row
// for the last one, else the next). A shipment not in the list changes nothing but the filter.
void ActualizaFilaAsignacion(dataset::MemTable& tabla, const QString& ageCargo, const QString& ageOri, const QString& albaran,
                             const QString& codRep, const std::optional<QDate>& fecEntr, const EstadosInfAsigRep& estados,
                             const QString& filtro);
