#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace remoting {
class DataParameterArray;
}

// What the branch's scanning windows of returned goods show for one answer of the server: the
// delivery closing ("PA_CIERRE_REPARTO"), the reintroduction ("PA_REINTRODUCE_REPARTO") and the
// service return (GeneraDevolucionServicio). Pure: the windows apply it to their scan panel.

// The outputs shared by "PA_CIERRE_REPARTO" and "PA_REINTRODUCE_REPARTO".
struct TResultadoCierre {
    int CodError = 0;
    bool Cerrado = false;
    bool Estacionar = false;
    bool ImprimeEtiqueta = false;
    QString CodRuta;
    QString DesRuta;
    QString FechaEstacionar;

    static TResultadoCierre DeSalida(const remoting::DataParameterArray& salida);
};

// The outputs of GeneraDevolucionServicio that the returns window reads.
struct TResultadoDevolucion {
    int CodError = 0;
    int CodErrorEnv = 0;
    int CodErrorTraz = 0;
    QString AgeCargo;
    QString AgeOri;
    QString Albaran;
    bool Estacionar = false;
    QString FechaEstacionar;
};

// The scan panel after one answer.
struct TPanelLectura {
    enum class Color { Fondo, Rojo, Verde };
    enum class Sonido { Ninguno, Ok, Error };

    QString EnvioLeido;
    QString Tipo; // lbTipoCierre, lbReintroduccion or lbDevolucion
    QString Mensaje;
    QString MensajeError;
    Color Fondo = Color::Fondo;
    Sonido Suena = Sonido::Ninguno;
    QString Caja;            // a message shown in a box titled "Error" (error icon)
    QString CajaInformacion; // a message shown in a box titled "Información"
    bool MuestraImprimir = false;
    bool Recuerda = false;     // the shipment to print is remembered
    bool ImprimeYa = false;    // its labels print at once
    bool Refresca = false;     // the filter is applied again
    bool QuitaFila = false;    // the scanned shipment leaves the listed rows

    bool operator==(const TPanelLectura&) const = default;
};

// The texts of the codes.
QString TextoErrorCierreReparto(int codigo, const QString& bulto);
QString TextoErrorReintroduccion(int codigo);
QString TextoErrorMarcaRepCerrado(int codigo);
QString TextoErrorDevolucionServicio(int codigo, int codigoTraza);

// A parcel closed (codigoLeido: the label as scanned; bulto: its three-digit parcel number).
TPanelLectura PanelCierre(const TResultadoCierre& r, const QString& codigoLeido, const QString& bulto);
// A parcel reintroduced into delivery.
TPanelLectura PanelReintroduccion(const TResultadoCierre& r, const QString& codigoLeido);
// A return asked for the scanned shipment (ageCargo, albaran: the label's).
TPanelLectura PanelDevolucion(const TResultadoDevolucion& r, const QString& ageCargo, const QString& albaran);

// The question before marking a courier closed: its summary, two line breaks and the question.
QString PreguntaRepartidorCerrado(double reembolso, int acuses, int retornos);
// The local filter of the printed pending shipments: the couriers' codes, each quoted, and the
// session's destination branch unless the user is an administrator (type "3").
QString FiltroInformeCierre(const QStringList& repartidores, const QString& tipoUsuario, const QString& codAgencia);
