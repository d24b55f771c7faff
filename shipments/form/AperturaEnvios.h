#pragma once

#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/TModoApertura.h"
#include "shipments/routines/CodigosEnvio.h"

#include <QtCore/QString>

#include <functional>

class TfEnvios;

// The one way to the shipment form from any window: AbreEnvio closes the form when it is on
// screen (cancelling the visible tab's edit first), makes a new one, loads the shipment of a
// complete key on the asked tab and shows it as the opening mode says (non-modal, modal or not
// at all); the six record openers go on to edit one request, intervention, imputation, cover
// report or guarantee of the shipment. The shipments folder registers it as the AbridorEnvios*.
class AperturaEnvios : public AbridorEnvios {
public:
    void AbreEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura Modo,
                   const QString& Pestana) override;
    TEnvioGuardado AbreEnvioAsociado(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran,
                                     TModoApertura Modo) override;
    QWidget* FormularioEnvios() const override;
    int AbreEnvioRecogida(TModoApertura Modo, const QString& CodRecogida, const TStructRecAEnvio& Recogida, bool EstadoRealizadoRec,
                          const QString& NomMenu, const QString& CaptionMenu) override;

    void AbreModificacionEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id);
    void AbreAnulacionEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id);
    void AbreIntervencionEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id);
    void AbreImputacionEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id);
    void AbreParteCoberturaEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id);
    void AbreGarantiaEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id);

private:
    // The form on screen has its visible tab's edit cancelled and closes; a hidden one is freed.
    static void cierraAbierto();
    // AbreEnvio; a modal form answers the shipment it saved before it closed.
    TEnvioGuardado abre(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura Modo,
                        const QString& Pestana);
    using Localiza = std::function<bool(TfEnvios&, const TClaveEnvio&, int)>;
    void abreRegistro(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id, const QString& pestana,
                      Localiza localiza, const QString& editar);
};

// The one opener of the program.
AperturaEnvios& Apertura();
