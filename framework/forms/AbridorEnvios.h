#pragma once

#include "framework/forms/TModoApertura.h"
#include "platform/core/Registry.h"

#include <QtCore/QString>

class QWidget;

// How the shipment form is opened from other folders: the shipments folder registers its
// implementation as the one AbridorEnvios* (core::Registry); without one the openings do nothing.
class AbridorEnvios {
public:
    virtual ~AbridorEnvios() = default;

    // Opens the shipment form at the shipment of the three key texts (any may be empty) on the
    // tab sheet of that name, in that mode.
    virtual void AbreEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura Modo,
                           const QString& Pestana) = 0;
    // The shipment form, when it exists.
    virtual QWidget* FormularioEnvios() const = 0;
};

void AbreEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura Modo, const QString& Pestana);
