#pragma once

#include "platform/core/Amount.h"
#include "platform/core/DateTime.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

// The payment of marked collections ("Pago", "Pago al remitente"): the rows paid, their cheques
// by payee, the minimum of a grouped cheque, the split between cheques printed with their payment
// letter and those printed alone, the cheques' numbers and the list the payment procedure reads.
namespace liquidaciones {

inline constexpr auto ProcGrabaPagosEnvAux = u"PA_GRABA_PAGOS_ENV_AUX";

// One marked row to pay.
struct TEnvioAPagar {
    QString ageCargo, ageOri, albaran;
    std::optional<core::DateTime> fecha;
    QString codCli, nomCli, nomCliFiscal, nomOri, nomDes, ref;
    core::Amount importe;
    bool seleccionado = true;
    // The 22 characters of the shipment's key.
    QString Clave() const { return ageCargo + ageOri + albaran; }
};

// One cheque: its payee's key and names, the exact sum of its rows and their count.
struct TImporteAgrupado {
    QString clave, codCli, nomCli, nomCliFiscal, nomOri;
    core::Amount importe;
    int envios = 0;
    // The payee code the cheque tables keep (V_COD_BENE): key, client code, sender's name.
    QString CodBene() const { return clave + codCli + nomOri; }
};

// How the rows make cheques: to the sender (origin agency and sender's name), by client (charge
// agency and client code) or by charge agency.
enum class AgrupacionPago { PorAgencia, PorCliente, AlRemitente };

AgrupacionPago Agrupacion(bool alRemitente, bool agruparCli);

// The payee code of the cheque a row belongs to.
QString CodBeneEnvio(const TEnvioAPagar& envio, AgrupacionPago agrupacion);

// The cheques of the selected rows, in the order their first row comes; each sum rounded to the
// cent after each addition.
QList<TImporteAgrupado> AgrupaImportes(const QList<TEnvioAPagar>& envios, AgrupacionPago agrupacion);

// The letter of a day's weekday: "L" Monday … "D" Sunday.
QString LetraDiaSemana(QDate dia);

enum class RespuestaMinimo { Si, No, Cancelar };

// What the minimum's check leaves: go on, stop, or stop after "No ha elegido ningún envío…".
enum class ResultadoMinimo { Sigue, Para, SinEnvios };

// "¿Desea desmarcar los talones que no superen el importe mínimo de … €? …" with the minimum.
QString PreguntaImporteMinimo(core::Amount minimo);

// The cheques below the minimum, unless today is the issue weekday of grouped cheques: the
// question is asked; Yes unselects their rows (their amounts out of the total) and groups again.
ResultadoMinimo CompruebaImporteMinimo(QList<TEnvioAPagar>& envios, core::Amount& total, QList<TImporteAgrupado>& talones,
                                       AgrupacionPago agrupacion, core::Amount minimo, const QString& diaEmision, QDate hoy,
                                       const std::function<RespuestaMinimo(const QString& pregunta)>& pregunta);

// The cheques of at most limite rows go with their payment letter; the others alone.
struct RepartoTalones {
    QList<TEnvioAPagar> conCartas, sinCartas;
    int talonesConCartas = 0, talonesSinCartas = 0;
};
RepartoTalones ReparteTalones(const QList<TImporteAgrupado>& talones, const QList<TEnvioAPagar>& envios, AgrupacionPago agrupacion,
                              int limite);

// The numbers printed on count cheques from the first number and its check digit: "0000123-5",
// "0000124-6", "0000125-0"; a number that is not an integer stays the same on every cheque.
QStringList NumeraTalones(const QString& numero, const QString& control, int count);

// The first cheque number of a run: at most 7 digits, padded to 7, with a check digit 0 to 6.
struct NumeroTalon {
    bool valido = false;
    QString numero;
    // The message of a refusal and whether it is the number (not the digit) to mend.
    QString mensaje;
    bool fallaNumero = false;
};
NumeroTalon NumeroValido(const QString& numero, const QString& control);

// "Enero" … "Diciembre" for 1 to 12; empty otherwise.
QString NombreMes(int mes);

// "<Root> <Item vCodAgeCargo = "…" … vNumDoc = "…"/> … </Root>" of the selected rows, every
// attribute escaped; numeros by payee code (none for transfers).
QString ListaEnvAux(const QList<TEnvioAPagar>& envios, const std::function<QString(const TEnvioAPagar&)>& numero);

} // namespace liquidaciones
