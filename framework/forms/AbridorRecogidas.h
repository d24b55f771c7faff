#pragma once

#include "base/appGlobales.h"
#include "platform/core/Registry.h"

#include <QtCore/QString>

// The opening modes of the pickup form, numbered as the openers pass them (AbreRecogidas takes
// the number).
enum TModoAperturaRecogidas : int {
    moaRecRecogida,
    moaRecIncidencia,
    moaRecCargo,
    moaRecAddRecogida,
    moaRecRegNoImp,
    moaInfRecNoGen,
    moaBusqRecNoGen,
    moaGenRecDestinos,
    moaRecTralvo,
    moaRecDestinoNoImp,
    moaRecCopia,
    moaValRec,
    moaRecDevAsoc,
};

// The opening modes of the standing pickups form: regular standing pickups (REC_FIJAS) and Tralvo's
// (TRALVO_FIJOS), each with its own instance.
enum TModoAperturaRecFijas : int {
    moaRecFija,
    moaTralvoFijo,
};

// How the pickup form is opened from other folders: the pickups folder registers its
// implementation as the one AbridorRecogidas* (core::Registry); without one the openings do nothing.
class AbridorRecogidas {
public:
    virtual ~AbridorRecogidas() = default;

    // Opens the pickup form at that pickup on the tab sheet of that name, at the pickup destination
    // of that identifier (0 for none); mode 0 is the normal one.
    virtual void AbreRecogidas(const QString& CodRecogida, int Modo, const QString& Pestana, int IdRecDestino) = 0;
    // Reloads the states of the pickup the open pickup form shows.
    virtual void RefrescaEstados() = 0;
    // The local configuration window of pickups shown modally; true when it was accepted.
    virtual bool AbreConfLocalRecogidas(const QString& NomMenu, const QString& CaptionMenu) = 0;
    // The pickup form opened in moaRecDevAsoc with Envio, the shipment's data crossed, for a new
    // return pickup (the form is closed first when it is showing), with the opener's menu identity.
    virtual void AbreRecogidaDevolucion(const QString& NomMenu, const QString& CaptionMenu, const TStructEnvioARec& Envio)
    {
        (void)NomMenu;
        (void)CaptionMenu;
        (void)Envio;
    }
    // Opens the standing pickups form of that mode non-modally on that standing pickup.
    virtual void AbreRecFijas(const QString& CodRecFija, TModoAperturaRecFijas Modo)
    {
        (void)CodRecFija;
        (void)Modo;
    }
};

void AbreRecogidas(const QString& CodRecogida, int Modo, const QString& Pestana, int IdRecDestino);
void RefrescaEstadosRecogida();
// False when no pickups folder is registered.
bool AbreConfLocalRecogidas(const QString& NomMenu, const QString& CaptionMenu);
// False when no pickups folder is registered.
bool AbreRecogidaDevolucion(const QString& NomMenu, const QString& CaptionMenu, const TStructEnvioARec& Envio);
// Does nothing when no pickups folder is registered.
void AbreRecFijas(const QString& CodRecFija, TModoAperturaRecFijas Modo);
