/*
 * Passes shipment calls to the implementation held in the registry, looked up afresh on each call,
 * so a change of registration takes effect at the next one. With none registered, the openings
 * without a result do nothing and the others answer a neutral value.
 */
#include "framework/forms/AbridorEnvios.h"

void AbreEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura Modo, const QString& Pestana)
{
    if (AbridorEnvios* abridor = core::registered<AbridorEnvios*>())
        abridor->AbreEnvio(AgeCargo, AgeOri, Albaran, Modo, Pestana);
}

void AbreModificacionEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id)
{
    if (AbridorEnvios* abridor = core::registered<AbridorEnvios*>())
        abridor->AbreModificacionEnvio(AgeCargo, AgeOri, Albaran, Id);
}

void AbreAnulacionEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id)
{
    if (AbridorEnvios* abridor = core::registered<AbridorEnvios*>())
        abridor->AbreAnulacionEnvio(AgeCargo, AgeOri, Albaran, Id);
}

TEnvioGuardado AbreEnvioAsociado(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura Modo)
{
    AbridorEnvios* abridor = core::registered<AbridorEnvios*>();
    // The default-built answer has Guardado false, so callers must test it before reading the
    // other fields.
    return abridor ? abridor->AbreEnvioAsociado(AgeCargo, AgeOri, Albaran, Modo) : TEnvioGuardado{};
}

int AbreEnvioRecogida(TModoApertura Modo, const QString& CodRecogida, const TStructRecAEnvio& Recogida, bool EstadoRealizadoRec,
                      const QString& NomMenu, const QString& CaptionMenu, bool SinEsperar)
{
    AbridorEnvios* abridor = core::registered<AbridorEnvios*>();
    // 0 equals QDialog::Rejected, so an absent opener reads like a form closed without saving.
    return abridor ? abridor->AbreEnvioRecogida(Modo, CodRecogida, Recogida, EstadoRealizadoRec, NomMenu, CaptionMenu, SinEsperar) : 0;
}

bool ConfirmaCierreEnvio()
{
    AbridorEnvios* abridor = core::registered<AbridorEnvios*>();
    // True lets the caller go on: without an opener there is no form to ask about.
    return !abridor || abridor->ConfirmaCierreEnvio();
}
