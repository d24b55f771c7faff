#pragma once

#include "framework/forms/ReglasAyudasTeclado.h"

#include <QtCore/QList>

// The key help of the standing pickups form: its rules, in order, over the shared rule engine.
class AyudasTecladoRecFijas {
public:
    using Seleccion = ReglasAyudasTeclado::Seleccion;
    using Regla = ReglasAyudasTeclado::Regla;

    static const QList<Regla>& Reglas();
};
