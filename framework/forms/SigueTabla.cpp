#include "framework/forms/SigueTabla.h"

#include "platform/dataset/MemTable.h"

#include <memory>

using dataset::MemTable;

void SigueTabla(QObject* contexto, MemTable& tabla, std::function<void()> regla)
{
    // A state change skipped while frozen, which the row's change at the thaw then stands for.
    auto pendiente = std::make_shared<bool>(false);
    const auto corre = [regla = std::move(regla), pendiente] {
        *pendiente = false;
        regla();
    };
    MemTable* const t = &tabla;
    QObject::connect(t, &MemTable::reset, contexto, corre);
    QObject::connect(t, &MemTable::currentChanged, contexto, corre);
    QObject::connect(t, &MemTable::stateChanged, contexto, [t, corre, pendiente] {
        if (t->controlsDisabled())
            *pendiente = true;
        else
            corre();
    });
    QObject::connect(t, &MemTable::rowChanged, contexto, [corre, pendiente] {
        if (*pendiente)
            corre();
    });
}
