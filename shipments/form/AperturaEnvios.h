#pragma once

#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/TModoApertura.h"
#include "shipments/routines/CodigosEnvio.h"

#include <QtCore/QString>

#include <functional>

class ComandosFormulario;
class EnvioMostrado;
class QTabWidget;
class QWidget;
class TfFormBase;

namespace envios {
class PaginaGarantias;
class PaginaImputaciones;
class PaginaIntervencionesAC;
class PaginaPartesCobertura;
class PaginaSolicitudAC;
} // namespace envios

// The one way to the shipment form from any window: AbreEnvio closes the form when it is on
// screen (cancelling the visible tab's edit first), makes a new one, loads the shipment of a
// complete key on the asked tab and shows it as the opening mode says (non-modal, modal or not
// at all); the six record openers go on to edit one request, intervention, imputation, cover
// report or guarantee of the shipment. The shipments folder registers it as the AbridorEnvios*.
class AperturaEnvios : public AbridorEnvios {
public:
    // What the opener asks of the shipment form it opens; the form implements it.
    class Formulario {
    public:
        virtual EnvioMostrado& Envio() const = 0;
        virtual ComandosFormulario& Comandos() const = 0;
        // The page control and its tab sheets by component name.
        virtual QTabWidget& Pestanas() const = 0;
        virtual QWidget* Pestana(const QString& nombre) const = 0;
        virtual void CierraTablasEnvio(bool completo) = 0;
        virtual void ActualizaIconosAvisos() = 0;
        virtual void MuestraEnvio(const TClaveEnvio& clave, bool BuscaCargoAlbaran) = 0;
        // The form on screen drops its changes without the question.
        virtual void setCancelaConfirmado(bool confirmado) = 0;
        // The question before dropping the changes of the shipment, its proof and its tracking
        // entry; true without changes or when the user goes on.
        virtual bool ConfirmaCancelarEntradas() const = 0;
        // The pickup a pickup mode makes its shipments from.
        virtual void setCodRecogida(const QString& codigo) = 0;
        virtual void setRecogida(const TStructRecAEnvio& recogida) = 0;
        virtual void setEstadoRealizadoRec(bool on) = 0;
        // The pages whose records the record openers edit.
        virtual envios::PaginaSolicitudAC& SolicitudAC() const = 0;
        virtual envios::PaginaIntervencionesAC& IntervencionesAC() const = 0;
        virtual envios::PaginaPartesCobertura& PartesCobertura() const = 0;
        virtual envios::PaginaImputaciones& Imputaciones() const = 0;
        virtual envios::PaginaGarantias& Garantias() const = 0;

    protected:
        ~Formulario() = default;
    };

    void AbreEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura Modo,
                   const QString& Pestana) override;
    TEnvioGuardado AbreEnvioAsociado(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran,
                                     TModoApertura Modo) override;
    QWidget* FormularioEnvios() const override;
    int AbreEnvioRecogida(TModoApertura Modo, const QString& CodRecogida, const TStructRecAEnvio& Recogida, bool EstadoRealizadoRec,
                          const QString& NomMenu, const QString& CaptionMenu, bool SinEsperar) override;
    bool ConfirmaCierreEnvio() override;

    void AbreModificacionEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id) override;
    void AbreAnulacionEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id) override;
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
    using Localiza = std::function<bool(Formulario&, const TClaveEnvio&, int)>;
    void abreRegistro(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id, const QString& pestana,
                      Localiza localiza, const QString& editar);
};

// The one opener of the program.
AperturaEnvios& Apertura();
