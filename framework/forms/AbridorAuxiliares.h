#pragma once

#include "platform/core/Registry.h"

#include <QtCore/QString>

#include <optional>

// How the collections window of a shipment ("Mantenimiento de auxiliares") is opened from other
// folders: the settlements folder registers its implementation as the one AbridorAuxiliares*
// (core::Registry); without one the opening does nothing.
class AbridorAuxiliares {
public:
    virtual ~AbridorAuxiliares() = default;

    // The collections of one kind (TipoAuxiliar) of the shipment of the three key texts, modal or not.
    virtual void AbreAuxiliares(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, const QString& Tipo, bool Modal) = 0;
};

void AbreAuxiliares(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, const QString& Tipo, bool Modal);
// Whether a folder registered the opening (the buttons that open the window stay disabled until then).
bool HayAbridorAuxiliares();

// The window's collection kind of a letter: "R" cash on delivery 0, "P" carriage forward 1, "A" 2,
// "C" 3; none for any other letter (the window keeps its kind).
std::optional<int> TipoAuxiliar(const QString& letra);
