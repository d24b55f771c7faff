#pragma once

#include "data/ListFormInterface.h"
#include "platform/core/Registry.h"

#include <QtCore/QString>

// The list forms that a folder offers the others by class name ("TfManConsAgencias",
// "TfManClientes", ...): the owning folder registers a factory at start-up, a lookup asks for it
// by name and opens it through SeleccionaRegistro. Without a registration the factory is empty.
struct FormularioLista {
    ListFormFactory fabrica;
};

[[nodiscard]] core::Registration RegistraFormularioLista(const QString& clase, ListFormFactory fabrica);
// The factory of the class; empty when no folder registered it.
ListFormFactory FabricaFormularioLista(const QString& clase);
bool HayFormularioLista(const QString& clase);
