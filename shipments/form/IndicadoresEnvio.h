#pragma once

class PistasPanel;
class QLabel;
class QString;
class QWidget;
class TfEnvios;

// The small indicators around the shown shipment: association kind, second addresses, the status
// labels and colours of the key, last state, transit kind, the return buttons of customer logins,
// the linked-pickup button, the country, return and customs-payment check boxes, the destination's
// channelling kilometres and the agency hints over the header's panels.
class IndicadoresEnvio {
public:
    explicit IndicadoresEnvio(TfEnvios& form);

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
    QLabel* etiquetaCambio(const QString& nombre, const QString& marca);
    static void muestra(QLabel& etiqueta, const char* color);
    // The customer's return flag read from the session agency's customers, for customer logins.
    bool clienteDevolucion(const char* campo);

    TfEnvios& m_form;
};
