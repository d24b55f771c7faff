#pragma once

#include "framework/forms/ReglasAyudasTeclado.h"

#include <QtCore/QList>

// The key help of the pickup form: its rules, in order, over the shared rule engine. The page
// control of the pickup's data is named "pnRecogidaDatosDer" by its rule.
class AyudasTecladoRecogidas {
public:
    using Seleccion = ReglasAyudasTeclado::Seleccion;
    using Regla = ReglasAyudasTeclado::Regla;

    static const QList<Regla>& Reglas();
};
