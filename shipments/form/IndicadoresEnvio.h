#pragma once

#include <QtCore/QHash>

class CabeceraEnvio;
class CamposEnvio;
class DireccionesFormulario;
class EnvioMostrado;
class PistasPanel;
class QLabel;
class QString;
class QWidget;

namespace envios {
class PaginaEnvio;
class PaginaEstados;
} // namespace envios

// The small indicators around the shown shipment: association kind, second addresses, the status
// labels and colours of the key, last state, transit kind, the return buttons of customer logins,
// the linked-pickup button, the country, return and customs-payment check boxes, the destination's
// channelling kilometres and the agency hints over the header's panels.
class IndicadoresEnvio {
public:
    // campos gives the agency hints; direcciones, the street map the kilometres need.
    IndicadoresEnvio(const EnvioMostrado& envio, envios::PaginaEnvio& pagina, const envios::PaginaEstados& estados,
                     DireccionesFormulario& direcciones, const CamposEnvio& campos, CabeceraEnvio& cabecera);

    // Puts the hint filters on the shipment tab and its panels (once, in the create step).
    void InstalaPistas();

    void MuestraTipoAsociado();
    void MuestraSegundasDir();
    void HabilitaPais();
    void HabilitaRetorno();
    void HabilitaPagosAduana();
    void CalculaKmsDestino();
    void MuestraPendienteValidar();
    void MuestraModificacionDestinatario();
    void MuestraCambioFechaCliente();
    void MuestraGenEtiqDev();
    void MuestraGenRecogida();
    void HabilitaRecogidaAsociada();
    void MuestraTipoTransito();
    void MuestraEstadoActual();

    // The filters of tsEnvio, pnEnvioDestinoPos, pnEnvioDestinoPosDestinos, pnEnvioFecha,
    // pnEnvioOrigenPos and pnEnvioDatosPos; null before InstalaPistas.
    PistasPanel* Pistas(const QWidget* panel) const;

private:
    bool cargado() const;
    // The three key edits' text colour; the window-text colour without one.
    void colorClave(const char* color);
    // The status label hidden; it, when a shipment is loaded with the flag set (the key turned blue
    // unless cancelled).
    QLabel* etiquetaCambio(QLabel* etiqueta, const QString& marca);
    static void muestra(QLabel& etiqueta, const char* color);
    // The customer's return flag read from the session agency's customers, for customer logins.
    bool clienteDevolucion(const char* campo);

    const EnvioMostrado& m_envio;
    envios::PaginaEnvio& m_pagina;
    const envios::PaginaEstados& m_estados;
    DireccionesFormulario& m_direcciones;
    const CamposEnvio& m_campos;
    CabeceraEnvio& m_cabecera;
    QHash<const QWidget*, PistasPanel*> m_pistas;
};
