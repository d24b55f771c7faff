#pragma once

struct TClaveEnvio;
class CabeceraEnvio;
class CargasEnvio;
class ComandosFormulario;
class EnvioMostrado;
class IndicadoresEnvio;
class QTabWidget;

namespace dataset {
class MemTable;
}

namespace envios {
class PaginaCargos;
class PaginaEnvio;
class PaginaEstados;
class PaginaGarantias;
class PaginaImputaciones;
class PaginaIncidencias;
class PaginaIntervencionesAC;
class PaginaMensajes;
class PaginaOtrosDatos;
class PaginaPOD;
class PaginaPartesCobertura;
class PaginaSeguimiento;
class PaginaSolicitudAC;
class PaginaTrazRep;
class PaginaTrazabilidad;
} // namespace envios

// The shipment form's showing of a shipment: the load of a key into the tables and the displays
// that follow it, the closing of its tables, and the show step's opening by the opening mode.
class MostrarEnvio {
public:
    // The displays and rules of the header and the parts that follow the shipment shown or closed.
    class Pasos {
    public:
        virtual void MarcaEnvioAnulado(bool anulado) = 0;
        virtual void MuestraImportesEnvio() = 0;
        virtual void HabilitaBotonesIncidencias() = 0;
        virtual void ConfiguraFranjaHoraria() = 0;
        // The header's indicators and the destination's rules, none before the form's create step.
        virtual IndicadoresEnvio* IndicadoresHechos() const = 0;

    protected:
        ~Pasos() = default;
    };

    // The pages that follow the shown shipment.
    struct Paginas {
        envios::PaginaEnvio& envio;
        envios::PaginaEstados& estados;
        envios::PaginaCargos& cargos;
        envios::PaginaPOD& pod;
        envios::PaginaIncidencias& incidencias;
        envios::PaginaIntervencionesAC& intervenciones;
        envios::PaginaTrazabilidad& trazabilidad;
        envios::PaginaTrazRep& trazRep;
        envios::PaginaMensajes& mensajes;
        envios::PaginaSolicitudAC& solicitudes;
        envios::PaginaPartesCobertura& partesCobertura;
        envios::PaginaImputaciones& imputaciones;
        envios::PaginaGarantias& garantias;
        envios::PaginaOtrosDatos& otrosDatos;
        envios::PaginaSeguimiento& seguimiento;
    };

    MostrarEnvio(EnvioMostrado& envio, ComandosFormulario& comandos, CabeceraEnvio& cabecera, QTabWidget& pestanas, Paginas paginas,
                 Pasos& pasos);

    // Loads the shipment of the key (the quick proof load while the proof page saves quickly) and
    // shows it; without one its tables are closed.
    void MuestraEnvio(CargasEnvio& cargas, const TClaveEnvio& clave, bool BuscaCargoAlbaran);
    // Closes the tabs' tables; completo closes the shipment's own ones too and empties its displays.
    void CierraTablasEnvio(bool completo);
    // The six tab sheets that follow the shipment shown: cover reports, follow-up, guarantees,
    // documents, messages and other data, in this order.
    void ConfiguraPestanasEnvio();
    // The buttons of the request, intervention, guarantee and cover claim pages.
    void HabilitaBotonesSolicitudes();
    // The next image loads of incidents and imputations fetch again.
    void OlvidaImagenesCargadas();
    // The show step's command or page by the opening mode; tabla is the not-imported records' table
    // of the login.
    void PasoModoApertura(CargasEnvio& cargas, dataset::MemTable& noImportados);

private:
    // An indicator's or destination rule's step, once they exist.
    void indica(void (IndicadoresEnvio::*paso)());
    // A not-imported record that groups with a shipment opens it for editing; else a new shipment.
    void abreRegistroNoImportado(CargasEnvio& cargas, dataset::MemTable& tabla);

    EnvioMostrado& m_envio;
    ComandosFormulario& m_comandos;
    CabeceraEnvio& m_cabecera;
    QTabWidget& m_pestanas;
    Paginas m_paginas;
    Pasos& m_pasos;
};
