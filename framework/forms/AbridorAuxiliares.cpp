/*
 * Forwards the opening to the registered implementation, looked up again at every call, and turns
 * a kind letter into its number.
 */
#include "framework/forms/AbridorAuxiliares.h"

void AbreAuxiliares(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, const QString& Tipo, bool Modal)
{
    if (AbridorAuxiliares* abridor = core::registered<AbridorAuxiliares*>())
        abridor->AbreAuxiliares(AgeCargo, AgeOri, Albaran, Tipo, Modal);
}

bool HayAbridorAuxiliares()
{
    return core::registered<AbridorAuxiliares*>() != nullptr;
}

std::optional<int> TipoAuxiliar(const QString& letra)
{
    static const QString letras = QStringLiteral("RPAC");
    // Guards at(0) against an empty text; "RP" gives none too, and so does "r", since indexOf
    // respects case here.
    if (letra.size() != 1)
        return std::nullopt;
    const qsizetype i = letras.indexOf(letra.at(0));
    return i < 0 ? std::nullopt : std::optional<int>(int(i));
}
