#include "framework/forms/AbridorEnvios.h"

void AbreEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura Modo, const QString& Pestana)
{
    if (AbridorEnvios* abridor = core::registered<AbridorEnvios*>())
        abridor->AbreEnvio(AgeCargo, AgeOri, Albaran, Modo, Pestana);
}
