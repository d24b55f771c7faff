#pragma once

#include "base/appGlobales.h"
#include "shipments/form/MostrarEnvio.h"
#include "shipments/form/PresentacionEnvio.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class AccionesEnvio;
class AvisosRegistro;
class BultosEnvio;
class CabeceraEnvio;
class CamposEnvio;
class CargasEnvio;
class ClaveEnvio;
class ComandosGrabarEnvio;
class DevolucionesEnvio;
class DireccionesFormulario;
class EdicionEnvio;
class GrabacionEnvio;
class ImpresionesEnvio;
class IndicadoresEnvio;
class MantenimientosEnvio;
class OtrosComandosEnvio;
class PreparacionEnvio;
class PreparacionEnvioRecogida;
class SerieDestinos;
class EnvioMostrado;
template <class Modelo>
struct ContextoPagina;

// The shipment form's parts that are not pages, made in the form's order and wired to one another,
// to the header and to the pages: the field rules, the address blocks and the save as the form is
// built; the indicators and the notices (CreaIndicadores), then the command parts (CreaComandos)
// at its create step, the form's own steps in between. What they ask of the form goes through
// Formulario; the pickup a new shipment comes from is theirs. The QObject parts belong to the form.
class PartesEnvio {
public:
    // The form's own steps of the shown shipment.
    class Formulario {
    public:
        virtual void MuestraEnvio(const TClaveEnvio& clave, bool BuscaCargoAlbaran) = 0;
        virtual void CierraTablasEnvio(bool completo) = 0;
        virtual void MuestraImportesEnvio() = 0;
        virtual void ActivaEdicionEnvio(bool edicion) = 0;
        virtual void ConfiguraPestanasEnvio() = 0;
        virtual void ConfiguraFranjaHoraria() = 0;
        virtual void MarcaEnvioAnulado(bool anulado) = 0;
        // The shipment's changes may be dropped (the question asked when there are any).
        virtual bool ConfirmaCancelarEnvio() const = 0;

    protected:
        ~Formulario() = default;
    };

    PartesEnvio(Formulario& formulario, ContextoPagina<EnvioMostrado>& contexto, CabeceraEnvio& cabecera, MostrarEnvio::Paginas paginas,
                const QString& filtroTiposServicio);
    ~PartesEnvio();
    PartesEnvio(const PartesEnvio&) = delete;
    PartesEnvio& operator=(const PartesEnvio&) = delete;

    // After the pages' create step.
    void CreaIndicadores();
    // After the form's grids and tab handler.
    void CreaComandos(CargasEnvio& cargas);

    // The display steps of the shown shipment for the parts that load, edit and save it.
    PresentacionEnvio Presentacion();
    // A step of the header's indicators or the destination's rules, once they exist.
    std::function<void()> Indica(void (IndicadoresEnvio::*paso)());

    // The pickup a new shipment comes from in the pickup modes: its data, its code, whether it goes
    // to the done state, and the code of the shipment saved last.
    TStructRecAEnvio recogida;
    QString codRecogida;
    bool estadoRealizadoRec = false;
    QString codEnvio;

    std::unique_ptr<IndicadoresEnvio> indicadores;
    std::unique_ptr<CamposEnvio> campos;
    std::unique_ptr<GrabacionEnvio> grabacion;
    DireccionesFormulario* direcciones = nullptr;
    AccionesEnvio* acciones = nullptr;
    BultosEnvio* bultos = nullptr;
    std::unique_ptr<DevolucionesEnvio> devoluciones;
    std::unique_ptr<OtrosComandosEnvio> otrosComandos;
    std::unique_ptr<ImpresionesEnvio> impresiones;
    ClaveEnvio* clave = nullptr;
    std::unique_ptr<AvisosRegistro> avisos;
    std::unique_ptr<PreparacionEnvio> preparacion;
    std::unique_ptr<PreparacionEnvioRecogida> preparacionRecogida;
    SerieDestinos* serie = nullptr;
    std::unique_ptr<ComandosGrabarEnvio> comandosGrabar;
    std::unique_ptr<EdicionEnvio> edicion;
    std::unique_ptr<MantenimientosEnvio> mantenimientos;

private:
    Formulario& m_form;
    ContextoPagina<EnvioMostrado>& m_contexto;
    CabeceraEnvio& m_cabecera;
    MostrarEnvio::Paginas m_paginas;
};
