#pragma once

#include "data/ServiceKind.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class QProgressBar;
class RemoteCommand;

namespace dataset {
class MemTable;
}

// What the client data module asks of the layers above it and of the data modules, beside the
// interfaces AbridorDialogosSesion, ConmutadorVentanas, IndicadorProgreso and
// SincronizacionTablasLocales. Each is registered in core::Registry by the party that offers it;
// none by default.

// The HTTP bar of the shared progress window while that window is shown, else null.
struct BarraProgresoCompartida {
    std::function<QProgressBar*()> barra;
};

// The memory tables of the data module of a service, in component order, as
// RefrescaTablasLocales looks for them; registered under moduleTablesKey(service) by the owner of
// that module.
struct ModuleTables {
    std::function<QList<dataset::MemTable*>()> tables;
};
inline QString moduleTablesKey(ServiceKind service)
{
    return QString::number(int(service));
}

// Rebuilds the postal-code indexes of the lookups data module.
struct PostalCodeIndexes {
    std::function<void()> prepare;
};

// The maintenance data module's remote command, through which the login identifier is asked.
struct ModuleCommand {
    RemoteCommand* command = nullptr;
};

// How the process ends where it must end at once; without one it exits without unwinding.
struct ProcessEnd {
    std::function<void(int code)> end;
};
