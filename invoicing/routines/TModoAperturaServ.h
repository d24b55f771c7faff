#pragma once

#include "framework/forms/PropiedadVentana.h"

// The opening modes of the services form, in the system's order: the maintenance window shown
// non-modally, a new service and the loaded service edited, both modal.
enum class TModoAperturaServ { moaServicio, moaNuevoServicio, moaEditaServicio };

template <>
struct NombresEnum<TModoAperturaServ> {
    static constexpr std::array<QStringView, 3> nombres{u"moaServicio", u"moaNuevoServicio", u"moaEditaServicio"};
};

namespace props {
// The services form's opening mode (the action's "ModoApertura=moaServicio").
inline constexpr Propiedad<TModoAperturaServ> ModoAperturaServ{u"ModoApertura"};
} // namespace props
