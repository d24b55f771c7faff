#pragma once

#include "data/QueryFragment.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>

// The filter of the standing pickups' courier pre-assignment as its pages leave it.
struct FiltroInfAsigRepRecFijas {
    // " Asignada a repartidor ": "Sí", "No" or "Todos".
    ThreeWay asignada = ThreeWay::All;
    // The couriers' "Todos" box and the codes checked, in item order ("Sí" only).
    bool todosRepartidores = true;
    QStringList repartidores;
    // Monday to Sunday.
    std::array<bool, 7> dias{true, true, true, true, true, true, true};
};

// The condition text of TablaPreasignaRepRecogidas: the standing pickups of no origin branch or of
// the session's, the courier choice and the weekdays; with no courier or no day checked, its
// message and no valid text.
QueryFragment ConsultaInfAsigRepRecFijas(const FiltroInfAsigRepRecFijas& filtro, const QString& agencia);
