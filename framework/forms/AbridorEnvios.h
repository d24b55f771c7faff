#pragma once

#include "base/appGlobales.h"
#include "framework/forms/TModoApertura.h"
#include "platform/core/DateTime.h"
#include "platform/core/Registry.h"

#include <QtCore/QString>

class QWidget;

// The shipment a modal opening of the shipment form saved last (Guardado false when it saved none).
struct TEnvioGuardado {
    bool Guardado = false;
    QString CodAgeCargo;
    QString CodAgeOri;
    QString Albaran;
    QString PobOri;
    core::DateTime FechaTransito;
    core::DateTime FechaEntrega;
    QString Estado;
    QString CodAgeDes;
    QString PobDes;
};

// How the shipment form is opened from other folders: the shipments folder registers its
// implementation as the one AbridorEnvios* (core::Registry); without one the openings do nothing.
class AbridorEnvios {
public:
    virtual ~AbridorEnvios() = default;

    // Opens the shipment form at the shipment of the three key texts (any may be empty) on the
    // tab sheet of that name, in that mode.
    virtual void AbreEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura Modo,
                           const QString& Pestana) = 0;
    // The same for an associated service (the modal modes of acknowledgement and return): answers
    // the shipment the form saved before it closed.
    virtual TEnvioGuardado AbreEnvioAsociado(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran,
                                             TModoApertura Modo)
    {
        AbreEnvio(AgeCargo, AgeOri, Albaran, Modo, QStringLiteral("tsEnvio"));
        return {};
    }
    // Opens the shipment form at the shipment on its customer-service requests tab, at the change
    // or cancellation request of that id; the shipment alone without the shipments folder's opener.
    virtual void AbreModificacionEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id)
    {
        (void)Id;
        AbreEnvio(AgeCargo, AgeOri, Albaran, TModoApertura::moaEnvio, QStringLiteral("tsSolicitudAC"));
    }
    virtual void AbreAnulacionEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id)
    {
        (void)Id;
        AbreEnvio(AgeCargo, AgeOri, Albaran, TModoApertura::moaEnvio, QStringLiteral("tsSolicitudAC"));
    }
    // The shipment form, when it exists.
    virtual QWidget* FormularioEnvios() const = 0;
    // Opens the shipment form modal in one of a pickup's modes (moaRec, moaInfRec, moaContRepRec)
    // with the pickup's code and data, whose "Nuevo" prepares the new shipment from them, and the
    // opener's menu identity; a shipment form on screen has its visible tab's edit cancelled and
    // is closed first. Answers the modal result: QDialog::Accepted when a shipment was saved. With
    // SinEsperar the form is shown non-modal and 0 is answered at once.
    virtual int AbreEnvioRecogida(TModoApertura Modo, const QString& CodRecogida, const TStructRecAEnvio& Recogida,
                                  bool EstadoRealizadoRec, const QString& NomMenu, const QString& CaptionMenu, bool SinEsperar)
    {
        (void)Modo;
        (void)CodRecogida;
        (void)Recogida;
        (void)EstadoRealizadoRec;
        (void)NomMenu;
        (void)CaptionMenu;
        (void)SinEsperar;
        return 0;
    }
    // Before an opening that closes the shipment form on screen: false when it holds changes and
    // the user keeps them at the question "Se van a cancelar los cambios realizados. ¿Desea
    // continuar?"; true without a form on screen or without changes.
    virtual bool ConfirmaCierreEnvio() { return true; }
};

void AbreEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura Modo, const QString& Pestana);
void AbreModificacionEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id);
void AbreAnulacionEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id);
// Nothing saved when no shipments folder is registered.
TEnvioGuardado AbreEnvioAsociado(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura Modo);
// 0 when no shipments folder is registered.
int AbreEnvioRecogida(TModoApertura Modo, const QString& CodRecogida, const TStructRecAEnvio& Recogida, bool EstadoRealizadoRec,
                      const QString& NomMenu, const QString& CaptionMenu, bool SinEsperar = false);
// True when no shipments folder is registered.
bool ConfirmaCierreEnvio();
