#pragma once

#include "framework/forms/NavegacionDestinos.h"
#include "platform/core/Variant.h"
#include "shipments/form/PresentacionEnvio.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <array>
#include <functional>

class CamposEnvio;
class QPushButton;
class EnvioMostrado;
template <class Modelo>
struct ContextoPagina;

namespace envios {
class PaginaDocumentos;
class PaginaEnvio;
} // namespace envios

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
    // The pages and the part it works on: the shipment page (its destination panel, the extra
    // destination's controls), the documents page and the field rules.
    struct Controles {
        envios::PaginaEnvio& envio;
        envios::PaginaDocumentos& documentos;
        CamposEnvio& campos;
    };
    // What it asks of the form: the pickup the series comes from, whether the pickup goes to the
    // done state, and the code of the shipment saved last (22 characters), which it sets too.
    struct Contexto {
        std::function<QString()> codRecogida;
        std::function<bool()> estadoRealizadoRec;
        std::function<QString()> codEnvio;
        std::function<void(const QString&)> setCodEnvio;
    };

    SerieDestinos(ContextoPagina<EnvioMostrado>& pagina, PresentacionEnvio presentacion, Controles controles, Contexto propio);

    // Makes the navigation buttons and the destination counter in the destination panel and
    // registers their commands (once, after the form's create step).
    void Conecta();

    // The navigation buttons once made, in order: first, previous, next, last, new destination.
    const std::array<QPushButton*, 5>& Botones() const { return m_botones; }

    // A series starts: the form was filled from the pickup, whose kilometres are authorised or not,
    // and tbEnvDestinos holds its extra destinations.
    void Inicia(bool kmsAutorizados);
    // The main destination's shipment is saved: the first destination left is the first row.
    bool PrincipalGenerado() const { return m_principalGenerado; }
    // A shipment of the series was skipped by "Cancelar".
    bool EnvioSerieOmitido() const { return m_envioSerieOmitido; }
    // Only the last destination remains.
    bool EsUltimoDestino() const { return m_esUltimoDestino; }

    // After PA_GRABA_ENVIO accepted the shown shipment (salidas are its outputs).
    void TrasGrabarEnvio(const remoting::DataParameterArray& salidas);
    // The step of the save commands after a save: the last shipment leaves multi-destination mode
    // and ends the modal form with OK; any other restores the kept values and shows the first
    // remaining destination.
    void PasoSerie();
    // "Cancelar" in the series: skips the shown shipment; the last one ends the modal form with
    // Cancel.
    void CancelaEnvio();

    // The navigation among the destinations: the main one (destination 1, the shipment row's own
    // fields) and the rows of tbEnvDestinos, each left in edit.
    void NuevoDestino() { m_navegacion.NuevoDestino(); }
    void PrimerDestino() { m_navegacion.PrimerDestino(); }
    void DestinoSiguiente() { m_navegacion.DestinoSiguiente(); }
    void DestinoAnterior() { m_navegacion.DestinoAnterior(); }
    void UltimoDestino() { m_navegacion.UltimoDestino(); }
    // The destinations: the main one and the extra ones of the series, also those saved or
    // skipped since it started.
    int NumDestinos() const { return m_numDestinos; }
    // "n/NumDestinos" in lbEnvDestinos: 1 for the main destination, NumDestinos for a row being
    // appended, else the row's creation number plus one (deleted rows leave their numbers unused).
    void ActualizaContadorDestinos() { m_navegacion.ActualizaContadorDestinos(); }
    // The navigation buttons show in the pickup-destination opening modes while tbEnvDestinos has
    // rows.
    void MuestraNavegacion();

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
    void enfocaNombre();
    void grabaDestinoNuevo(const remoting::DataParameterArray& salidas);
    void copiaDestinoARecogida(const remoting::DataParameterArray& salidas);
    void asignaDestino();
    void asignaRecogida();
    void recuerdaKms() const;

    ContextoPagina<EnvioMostrado>& m_pagina;
    PresentacionEnvio m_presentacion;
    Controles m_controles;
    Contexto m_propio;
    std::array<QPushButton*, 5> m_botones{};
    bool m_principalGenerado = false;
    bool m_envioSerieOmitido = false;
    bool m_esUltimoDestino = false;
    bool m_kmsAutorizados = false;
    int m_numDestinos = 1;
    Plantilla m_plantilla;
    NavegacionDestinos m_navegacion;
};

// "PA_ASIGNA_ENVIO_RECOGIDA" for the shipment and the pickup; a refusal says that the shipment is
// saved but not linked. True when linked.
bool AsignaEnvioRecogida(const QString& codEnvio, const QString& codRecogida, bool estRealizado, bool addEstRecGenEnv);
