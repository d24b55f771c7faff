/*
 * Hands pickup calls to the implementation in the registry and skips them when there is none. The
 * two functions that return bool report different things: one the result of a window, the other
 * only whether there was an implementation to call.
 */
#include "framework/forms/AbridorRecogidas.h"

void AbreRecogidas(const QString& CodRecogida, int Modo, const QString& Pestana, int IdRecDestino)
{
    if (AbridorRecogidas* abridor = core::registered<AbridorRecogidas*>())
        abridor->AbreRecogidas(CodRecogida, Modo, Pestana, IdRecDestino);
}

void RefrescaEstadosRecogida()
{
    if (AbridorRecogidas* abridor = core::registered<AbridorRecogidas*>())
        abridor->RefrescaEstados();
}

bool AbreConfLocalRecogidas(const QString& NomMenu, const QString& CaptionMenu)
{
    AbridorRecogidas* abridor = core::registered<AbridorRecogidas*>();
    // False covers both a window not accepted and no implementation.
    return abridor && abridor->AbreConfLocalRecogidas(NomMenu, CaptionMenu);
}

bool AbreRecogidaDevolucion(const QString& NomMenu, const QString& CaptionMenu, const TStructEnvioARec& Envio)
{
    AbridorRecogidas* abridor = core::registered<AbridorRecogidas*>();
    if (abridor)
        abridor->AbreRecogidaDevolucion(NomMenu, CaptionMenu, Envio);
    // Tells that the call was passed on, not that a pickup was saved.
    return abridor != nullptr;
}

void AbreRecFijas(const QString& CodRecFija, TModoAperturaRecFijas Modo)
{
    if (AbridorRecogidas* abridor = core::registered<AbridorRecogidas*>())
        abridor->AbreRecFijas(CodRecFija, Modo);
}
