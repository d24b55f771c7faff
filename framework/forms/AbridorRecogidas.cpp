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
    return abridor && abridor->AbreConfLocalRecogidas(NomMenu, CaptionMenu);
}
