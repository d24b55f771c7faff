#pragma once

#include "framework/forms/AbridorAuxiliares.h"

// The opening of "Mantenimiento de auxiliares" at one shipment for every other window: the open
// window closed, a new one with the main menu's entry, the kind of the letter (another letter
// keeps the window's), loaded, and shown only when the shipment was found, with the main window's
// action checked while it lives. The settlements folder registers it as the AbridorAuxiliares*.
class AperturaAuxiliares : public AbridorAuxiliares {
public:
    void AbreAuxiliares(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, const QString& Tipo, bool Modal) override;
};
