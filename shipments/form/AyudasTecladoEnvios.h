#pragma once

#include "framework/forms/ReglasAyudasTeclado.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

class QObject;
class TfFormBase;

// The key help of the shipment form: its rules, in order, over the shared rule engine.
class AyudasTecladoEnvios {
public:
    using Seleccion = ReglasAyudasTeclado::Seleccion;
    using Regla = ReglasAyudasTeclado::Regla;

    static const QList<Regla>& Reglas();

    // Applies every rule, in order, to the form's key-help table.
    // alias: components that the form names otherwise, by the rules' name.
    static void Aplica(TfFormBase& form, const QHash<QString, QObject*>& alias = {});
};
