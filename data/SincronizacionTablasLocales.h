#pragma once

#include "data/ServiceKind.h"

namespace dataset {
class MemTable;
}

// The local table cache as the refresh of a cached table needs it. The client data module
// implements it and registers itself as the one SincronizacionTablasLocales* (core::Registry) while
// it lives; without one the cached tables are fetched again like any other.
class SincronizacionTablasLocales {
public:
    // SincronizaTablasLocales for this table alone, with progress, without the date rule.
    virtual void SincronizaTablasLocales(dataset::MemTable& tabla, ServiceKind servicio) = 0;
    // Rebuilds the postal-code indexes of the lookups data module (after CONS_POBLA or CONS_CALLES).
    virtual void PreparaIndicesCP() = 0;

protected:
    ~SincronizacionTablasLocales() = default;
};
