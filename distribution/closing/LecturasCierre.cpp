/*
 * Translates the server's answer to a scan into a TPanelLectura, a plain value that says what to
 * show, sound and print. DeSalida reads the output parameters, the TextoError functions find the
 * text of a code, and the Panel functions choose where that text goes. Closing and reintroduction
 * share panelLeido for parcels that were taken, while returns follow rules of their own. The last
 * two functions build the courier's closing question and the report's filter.
 */
#include "distribution/closing/LecturasCierre.h"

#include "data/EjecutaServidor.h"
#include "data/QueryFragment.h"
#include "service/ErrorText.h"
#include "shipments/routines/TextosErrorEnvio.h"

#include <QtCore/QLocale>

using namespace Qt::Literals::StringLiterals;

namespace {

// Codes of the closing shown in a box, and the one shown as the kind of closing.
bool cajaCierre(int codigo)
{
    return codigo == 2 || codigo == 6 || codigo == 13;
}
constexpr int BultoInexistente = 14;
// The return already exists: shown as a return just made.
constexpr int DevolucionCreada = 7;
constexpr int DevolucionTraza = 6;

// The parked parcel's red panel with its date.
void estacionaPanel(TPanelLectura& p, const TResultadoCierre& r)
{
    p.Fondo = TPanelLectura::Color::Rojo;
    p.Tipo = u"ESTACIONAR"_s;
    p.Mensaje = u"FECHA:"_s + r.FechaEstacionar;
}

// A parcel the closing or the reintroduction took: the code read (and the change of address
// whose labels print again), the parking or, on green, tipo and the route, the warning of a
// parcel read before; the filter is applied again.
TPanelLectura panelLeido(const TResultadoCierre& r, const QString& codigoLeido, const QString& tipo, bool estacionado)
{
    // Fields not set here keep their defaults, so the boxes stay empty and the row stays listed
    // unless the caller changes that.
    TPanelLectura p;
    p.Suena = TPanelLectura::Sonido::Ok;
    p.EnvioLeido = codigoLeido;
    // The label changed with the address, so the shipment is remembered and printing is offered,
    // but ImprimeYa stays false and nothing prints by itself.
    if (r.ImprimeEtiqueta) {
        p.Recuerda = true;
        p.EnvioLeido += u" - Cambio de dirección"_s;
        p.MuestraImprimir = true;
    }
    if (estacionado) {
        estacionaPanel(p, r);
    } else {
        p.Fondo = TPanelLectura::Color::Verde;
        p.Tipo = tipo;
        p.Mensaje = u"RD: "_s + r.CodRuta + u" "_s + r.DesRuta;
    }
    // A repeated reading is still a success: the warning is added to the coloured panel and the Ok
    // sound remains.
    if (r.Cerrado)
        p.MensajeError = u"El bulto ya ha sido leído"_s;
    p.Refresca = true;
    return p;
}

} // namespace

TResultadoCierre TResultadoCierre::DeSalida(const remoting::DataParameterArray& salida)
{
    // The parameters are found by name, so these names must match those of both procedures.
    TResultadoCierre r;
    r.CodError = ValorParametro(salida, u"iCodErrorOut").toInt();
    r.Cerrado = ValorParametro(salida, u"bCerradoOut").toBool();
    r.Estacionar = ValorParametro(salida, u"bEstacionarOut").toBool();
    r.ImprimeEtiqueta = ValorParametro(salida, u"bImprimeEtiquetaOut").toBool();
    r.CodRuta = ValorParametro(salida, u"vCodRutaDisOut").toString();
    r.DesRuta = ValorParametro(salida, u"vDesRutaDisOut").toString();
    r.FechaEstacionar = ValorParametro(salida, u"vEstacionarOut").toString();
    return r;
}

QString TextoErrorCierreReparto(int codigo, const QString& bulto)
{
    // Only the text of code 14 is given the parcel number; the other codes use theirs as it
    // stands.
    const contract::ErrorText texto = contract::ErrorText::ofProcedure("PA_CIERRE_REPARTO", "iCodErrorOut", codigo);
    return codigo == BultoInexistente ? texto.text(bulto) : texto.text();
}

QString TextoErrorReintroduccion(int codigo)
{
    return contract::ErrorText::ofProcedure("PA_REINTRODUCE_REPARTO", "iCodErrorOut", codigo).text();
}

QString TextoErrorMarcaRepCerrado(int codigo)
{
    return contract::ErrorText::ofProcedure("PA_MARCA_REPARTIDOR_CERRADO", "iCodErrorOut", codigo).text();
}

QString TextoErrorDevolucionServicio(int codigo, int codigoTraza)
{
    // Code 6 means that the reading behind the return failed, so its text is completed with that
    // of codigoTraza; for other codes codigoTraza is ignored.
    const contract::ErrorText texto = contract::ErrorText::of("MantenimientosService", "GeneraDevolucionServicio", "intCodErrorOut", codigo);
    return codigo == DevolucionTraza ? texto.text(TextoErrorPuntoLectura(codigoTraza)) : texto.text();
}

TPanelLectura PanelCierre(const TResultadoCierre& r, const QString& codigoLeido, const QString& bulto)
{
    TPanelLectura p;
    // A refusal shows its text in exactly one place: codes 2, 6 and 13 in a box, 14 as the kind of
    // closing and the rest, such as 3, on the error line. It does not set EnvioLeido or Refresca.
    if (r.CodError != 0) {
        p.Suena = TPanelLectura::Sonido::Error;
        const QString texto = TextoErrorCierreReparto(r.CodError, bulto);
        if (cajaCierre(r.CodError))
            p.Caja = texto;
        else if (r.CodError == BultoInexistente)
            p.Tipo = texto;
        else
            p.MensajeError = texto;
        return p;
    }
    return panelLeido(r, codigoLeido, u"REINTRODUCIR A REPARTO"_s, r.Estacionar);
}

TPanelLectura PanelReintroduccion(const TResultadoCierre& r, const QString& codigoLeido)
{
    // Unlike a closing, a refused reintroduction can still show the red parking panel, together
    // with its error text.
    if (r.CodError != 0) {
        TPanelLectura p;
        if (r.Estacionar)
            estacionaPanel(p, r);
        p.Suena = TPanelLectura::Sonido::Error;
        const QString texto = TextoErrorReintroduccion(r.CodError);
        if (r.CodError == 4 || r.CodError == 6)
            p.Caja = texto;
        else
            p.MensajeError = texto;
        return p;
    }
    // Parking is passed as false, so a reintroduced parcel is shown on green with its route even
    // if r.Estacionar is set.
    TPanelLectura p = panelLeido(r, codigoLeido, u"REINTRODUCIDO A REPARTO"_s, false);
    p.QuitaFila = true;
    return p;
}

TPanelLectura PanelDevolucion(const TResultadoDevolucion& r, const QString& ageCargo, const QString& albaran)
{
    TPanelLectura p;
    // All three codes must be 0 for a new return. Code 7 gives the same green panel and prints as
    // well, but leaves Refresca false.
    const bool limpio = r.CodError == 0 && r.CodErrorEnv == 0 && r.CodErrorTraz == 0;
    if (limpio || r.CodError == DevolucionCreada) {
        p.Tipo = u"DEVOLUCIÓN: %1%2"_s.arg(r.AgeCargo, r.Albaran);
        p.Mensaje = u"Envío Original: %1%2"_s.arg(ageCargo, albaran);
        p.Fondo = TPanelLectura::Color::Verde;
        p.MuestraImprimir = true;
        p.Recuerda = true;
        p.ImprimeYa = true;
        p.Refresca = limpio;
        return p;
    }
    // CodError goes before CodErrorEnv, which is looked at only when the return itself reported no
    // error.
    if (r.CodError != 0) {
        // A refused return sounds as every other refusal of the scanning windows.
        p.Suena = TPanelLectura::Sonido::Error;
        p.MensajeError = TextoErrorDevolucionServicio(r.CodError, r.CodErrorTraz);
        if (r.Estacionar) {
            p.Fondo = TPanelLectura::Color::Rojo;
            p.Tipo = u"ESTACIONAR"_s;
            if (!r.FechaEstacionar.isEmpty())
                p.Mensaje = u"FECHA:"_s + r.FechaEstacionar;
        }
        return p;
    }
    if (r.CodErrorEnv != 0) {
        p.Suena = TPanelLectura::Sonido::Error;
        p.CajaInformacion = TextoErrorImportacion(r.CodErrorEnv);
    }
    return p;
}

QString PreguntaRepartidorCerrado(double reembolso, int acuses, int retornos)
{
    // Spanish format without thousands separators and with up to 15 significant digits: 1234.5
    // reads "1234,5" and 20 reads "20".
    QLocale espanol(QLocale::Spanish, QLocale::Spain);
    espanol.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString resumen = u"Resumen del Reparto: \r\n\r\nReembolso: "_s + espanol.toString(reembolso, 'g', 15) + u" €\r\nAcuse: "_s
                            + QString::number(acuses) + u"\r\nRetorno: "_s + QString::number(retornos);
    return resumen + u"\n\n¿Desea marcar el repartidor como cerrado?"_s;
}

QString FiltroInformeCierre(const QStringList& repartidores, const QString& tipoUsuario, const QString& codAgencia)
{
    QStringList citados;
    for (const QString& codigo : repartidores)
        citados << querytext::quoted(codigo);
    // Two couriers give "V_COD_REP in (a,b)", each code already quoted by the loop above.
    QString filtro = u"V_COD_REP in ("_s + citados.join(u',') + u")"_s;
    if (tipoUsuario != u"3")
        filtro += u" and V_COD_AGE_DES = "_s + querytext::quoted(codAgencia);
    return filtro;
}
