#include "framework/forms/AbridorRecogidas.h"

void AbreRecogidas(const QString& CodRecogida, int Modo, const QString& Pestana, bool Flag)
{
    if (AbridorRecogidas* abridor = AbridorRecogidas::Registrado())
        abridor->AbreRecogidas(CodRecogida, Modo, Pestana, Flag);
}
