#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// MantenimientosService.GeneraEstadoRecogida for the pickup form, the pickups report and the
// courier monitor: a state and a courier for a list of pickups, on behalf of the session's user,
// and the texts of its per-pickup codes. UI thread; server failures reach the caller.

// The per-pickup codes of the call.
enum class CodigoEstadoRecogida {
    EstadoYRepartidor = 0,
    Nada = 1,
    SoloRepartidor = 2,
};

// One code per pickup code, in the order sent; nothing is sent for an empty list.
QList<int> GeneraEstadoRecogida(const QStringList& codigos, const QString& estado, const QString& repartidor);

// What a pickup's code shows: 0 "Proceso finalizado", 1 and 2 what was not recorded, any other
// code "Error desconocido" with the code.
QString TextoGeneraEstadoRecogida(int codigo);
// The text shown: 0 and 2 under "Información", the others under "Error".
void MuestraGeneraEstadoRecogida(int codigo);
