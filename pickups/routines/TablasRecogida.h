#pragma once

#include "framework/forms/AbridorRecogidas.h"

#include <QtCore/QList>

class TfcdmMantenimientos;

namespace dataset {
class MemTable;
}

// The maintenance tables that hold one pickup, each named after its plain table: the plain ones,
// or in moaRecTralvo the Tralvo twins. A table without a twin is null in that mode (destinations,
// courier assignment, tracking, digitised documents); the second addresses are the same table in
// every mode.
struct TablasRecogida {
    dataset::MemTable* tbRecogidas = nullptr;
    dataset::MemTable* tbRecAvisos = nullptr;
    dataset::MemTable* tbRecEstados = nullptr;
    dataset::MemTable* tbCargosRec = nullptr;
    dataset::MemTable* tbRecPod = nullptr;
    dataset::MemTable* tbRecIncidencias = nullptr;
    dataset::MemTable* tbRecIncActuaciones = nullptr;
    dataset::MemTable* tbConsSegDirRec = nullptr;
    dataset::MemTable* tbRecDestinos = nullptr;
    dataset::MemTable* tbMensajesRecogida = nullptr;
    dataset::MemTable* tbRecIntervenciones = nullptr;
    dataset::MemTable* tbRecIntervTipoGestion = nullptr;
    dataset::MemTable* tbRecIntervResoluciones = nullptr;
    dataset::MemTable* tbRecPlanRecogidas = nullptr;
    dataset::MemTable* tbRecRef = nullptr;
    dataset::MemTable* tbRecRepartidor = nullptr;
    dataset::MemTable* tbRecSeguimiento = nullptr;
    dataset::MemTable* tbRecDocDig = nullptr;

    // Every table that is not null, in the order above.
    QList<dataset::MemTable*> Todas() const;
};

// The pickup's tables for the opening mode: the Tralvo twins in moaRecTralvo, else the plain ones.
TablasRecogida TablasRecogidaModo(TfcdmMantenimientos& mantenimientos, TModoAperturaRecogidas modo);
