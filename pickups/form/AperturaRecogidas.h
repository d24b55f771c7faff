#pragma once

#include "framework/forms/AbridorRecogidas.h"

#include <QtCore/QString>

class TfRecogidas;

// The one way to the pickup form from any window (AbreRecogidas): the instance of the mode is
// replaced by a new one (asking first when the pickup or its proof hold changes, and keeping it on
// No), opened on the asked tab, loaded when a code is given and shown as the mode's traits say,
// the main window's action checked. The pickups folder registers it as the AbridorRecogidas*.
class AperturaRecogidas : public AbridorRecogidas {
public:
    void AbreRecogidas(const QString& CodRecogida, int Modo, const QString& Pestana, int IdRecDestino) override;
    void RefrescaEstados() override;
    bool AbreConfLocalRecogidas(const QString& NomMenu, const QString& CaptionMenu) override;
    void AbreRecogidaDevolucion(const QString& NomMenu, const QString& CaptionMenu, const TStructEnvioARec& Envio) override;
    // The standing pickups form of the mode (whose entry under way is cancelled and which is closed
    // first when open) shown non-modally on that standing pickup, with its main-menu entry's rights.
    void AbreRecFijas(const QString& CodRecFija, TModoAperturaRecFijas Modo) override;

    // The pickup on its interventions tab, at that intervention, whose edit button is pressed.
    void AbreRecogidaIntervenciones(const QString& CodRecogida, int IdIntervencion);

    // The live instance of a mode's instance (main, Tralvo or second); null without one.
    static TfRecogidas* Instancia(TModoAperturaRecogidas modo);
    // The registry's instance names of the three instances.
    static QString NombreInstancia(TModoAperturaRecogidas modo);

private:
    // The open instance of the mode cancels what its tab edits and closes; false when the user
    // keeps its changes.
    static bool cierraInstancia(TModoAperturaRecogidas modo);
    // The edit of the pickup or its proof cancelled, its question already answered.
    static void cancelaEdicion(TfRecogidas& form);
};

AperturaRecogidas& AperturaDeRecogidas();
