#pragma once

#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/core/Registry.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class QAction;

// One run of a main-window action as its opening sees it.
struct EjecucionAccion {
    QString accion;
    QAction* qaction = nullptr;
    // The instance the action's window lives in (its class name unless the table names another).
    QString instancia;
    // The common opening of the action's window as the action table gives it (class, instance,
    // kind, menu identity, listed properties): prepara runs after the listed properties, ajusta may
    // change the opening. The modal result; 0 for a modeless window.
    std::function<int(const std::function<void(VentanaAbierta&)>& prepara, const std::function<void(RegistroVentanas::Apertura&)>& ajusta)>
        abre;
};

// What a main-window action does where the common opening is not all, registered under the
// action's name in core::Registry<AperturaAccion> by the folder that supplies it; the action table
// marks those actions.
struct AperturaAccion {
    std::function<void(EjecucionAccion&)> ejecuta;
    // Whether the action can run now; when empty, whether its window class is registered.
    std::function<bool()> disponible;
    // The properties it sets on its window beyond the listed ones (Propiedad names), which the
    // window's registration must bind.
    QStringList propiedades;
};
