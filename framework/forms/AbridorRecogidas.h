#pragma once

#include "platform/core/Registry.h"

#include <QtCore/QString>

// How the pickup form is opened from other folders: the pickups folder registers its
// implementation as the one AbridorRecogidas* (core::Registry); without one the openings do nothing.
class AbridorRecogidas {
public:
    virtual ~AbridorRecogidas() = default;

    // Opens the pickup form at that pickup on the tab sheet of that name; mode 0 is the normal one.
    virtual void AbreRecogidas(const QString& CodRecogida, int Modo, const QString& Pestana, bool Flag) = 0;
};

void AbreRecogidas(const QString& CodRecogida, int Modo, const QString& Pestana, bool Flag);
