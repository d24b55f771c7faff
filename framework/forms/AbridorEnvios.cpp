#include "framework/forms/AbridorEnvios.h"

void AbreEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura Modo, const QString& Pestana)
{
    if (AbridorEnvios* abridor = AbridorEnvios::Registrado())
        abridor->AbreEnvio(AgeCargo, AgeOri, Albaran, Modo, Pestana);
}
