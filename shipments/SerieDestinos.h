#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <array>

class QLabel;
class QPushButton;
class TfEnvios;

namespace remoting {
class DataParameterArray;
}

// The series of shipments of a pickup's destinations (the opening modes whose traits say
// destinosRecogida): the pickup's own destination first, then one shipment per row of
// tbEnvDestinos, saved one after the other in the same form. After each accepted PA_GRABA_ENVIO it
// records a destination added in the form on the pickup, links the shipment to the pickup or to its
// destination, mirrors the link into the pickup windows' tables and removes the saved destination
// row; the save commands then restore the values the next shipment starts from and show the first
// remaining destination, and the last one ends the modal form. A link the server refuses is said
// (the shipment stays saved) and the series goes on. Also the navigation among the extra
// destinations. The shipment form owns it; UI thread only.
class SerieDestinos : public QObject {
public:
    explicit SerieDestinos(TfEnvios& form);

    // Makes the navigation buttons and the destination counter in the extra-destination panel and
    // registers their commands (once, after the form's create step).
    void Conecta();

    // A series starts: the form was filled from the pickup, whose kilometres are authorised or not.
    void Inicia(bool kmsAutorizados);
    bool EnvioRecogidaHecho() const { return m_envioRecogidaHecho; }
    bool EnvioSerieOmitido() const { return m_envioSerieOmitido; }
    bool UltimoEnvioSerie() const { return m_ultimoEnvioSerie; }

    // After PA_GRABA_ENVIO accepted the shown shipment (salidas are its outputs).
    void TrasGrabarEnvio(const remoting::DataParameterArray& salidas);
    // The step of the save commands after a save: the last shipment leaves multi-destination mode
    // and ends the modal form with OK; any other restores the kept values and shows the first
    // remaining destination.
    void PasoSerie();
    // "Cancelar" in the series: skips the shown shipment; the last one ends the modal form with
    // Cancel.
    void CancelaEnvio();

    void NuevoDestino();
    void PrimerDestino();
    void DestinoSiguiente();
    void DestinoAnterior();
    void UltimoDestino();
    // "n/count" of the extra destinations in lbEnvDestinos.
    void ActualizaContadorDestinos();
    // The navigation buttons are shown while the destination panel shows the extra destinations.
    void MuestraNavegacion(bool mostrar);

    // The value of a form source of PA_GRABA_REC_DESTINOS's inputs, the shipment's outputs given.
    core::Variant ValorFormulario(QStringView nombre, const remoting::DataParameterArray& salidas) const;

private:
    struct Plantilla {
        static constexpr int variantes = 18;
        std::array<core::Variant, variantes> valores;
        bool pagoDuaImp = false;
        bool pagoImpDes = false;
        bool guardada = false;
    };

    void guardaPlantilla();
    void restauraPlantilla();
    void calculaUltimo();
    void trasMover();
    void postDestino();
    void grabaDestinoNuevo(const remoting::DataParameterArray& salidas);
    void copiaDestinoARecogida(const remoting::DataParameterArray& salidas);
    void asignaDestino();
    void asignaRecogida();
    void recuerdaKms() const;

    TfEnvios& m_form;
    bool m_envioRecogidaHecho = false;
    bool m_envioSerieOmitido = false;
    bool m_ultimoEnvioSerie = false;
    bool m_kmsAutorizados = false;
    Plantilla m_plantilla;
    QLabel* lbEnvDestinos = nullptr;
};

// "PA_ASIGNA_ENVIO_RECOGIDA" for the shipment and the pickup; a refusal says that the shipment is
// saved but not linked. True when linked.
bool AsignaEnvioRecogida(const QString& codEnvio, const QString& codRecogida, bool estRealizado, bool addEstRecGenEnv);
