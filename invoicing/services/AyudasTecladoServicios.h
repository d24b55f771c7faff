#pragma once

#include "framework/forms/ReglasAyudasTeclado.h"

// The key help of the services form, as ordered rules.
class AyudasTecladoServicios : public ReglasAyudasTeclado {
public:
    static const QList<Regla>& Reglas();
};
