#pragma once

#include "platform/core/Translator.h"

#include <QtCore/QList>

// The help texts of the help icons, by help number (the Tag of the icon).
struct AyudaIcono {
    int numero;
    core::ResString titulo;
    core::ResString texto;
};

const QList<AyudaIcono>& AyudasIconos();
// The entry of a help number; none for numbers without help.
const AyudaIcono* BuscaAyudaIcono(int numero);
