/*
 * Keeps list-form factories in one global registry under their class names; registering and
 * looking up must use the same name.
 */
#include "framework/forms/FormulariosLista.h"

core::Registration RegistraFormularioLista(const QString& clase, ListFormFactory fabrica)
{
    return core::Registry<FormularioLista>::global().add(clase, FormularioLista{std::move(fabrica)});
}

ListFormFactory FabricaFormularioLista(const QString& clase)
{
    if (const std::optional<FormularioLista> f = core::Registry<FormularioLista>::global().find(clase))
        return f->fabrica;
    return {};
}

bool HayFormularioLista(const QString& clase)
{
    // A class registered with an empty factory counts as absent too.
    return static_cast<bool>(FabricaFormularioLista(clase));
}
