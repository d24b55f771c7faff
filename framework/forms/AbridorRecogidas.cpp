#include "framework/forms/AbridorRecogidas.h"

void AbreRecogidas(const QString& CodRecogida, int Modo, const QString& Pestana, bool Flag)
{
    if (AbridorRecogidas* abridor = core::registered<AbridorRecogidas*>())
        abridor->AbreRecogidas(CodRecogida, Modo, Pestana, Flag);
}
