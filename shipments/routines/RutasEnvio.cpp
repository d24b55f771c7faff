/*
 * Turns questions about one shipment into server calls. The courier assignment and the destination
 * route fill a named parameter array, run a procedure through EjecutaProcedimiento and read the
 * answer back by output name, while the origin branch comes from a query table of fcdmConsultas.
 * The result of AsignaRepartidorEnvio is what MuestraErrorAsignacion puts into words; showing it
 * is left to the caller. The assignment also takes its branch and user from SesionActiva, so it
 * depends on more than its arguments.
 */
#include "shipments/routines/RutasEnvio.h"

#include "data/EjecutaServidor.h"
#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "base/gorbFormatos.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "shipments/routines/TextosErrorEnvio.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A date text in the session's short date format; none when blank.
core::Variant fechaRuta(const QString& texto)
{
    // Blank means "no date given" and yields an empty Variant, so only a text with something in it
    // can be refused below.
    if (texto.trimmed().isEmpty())
        return {};
    const std::optional<core::DateTime> fecha = readShortDateTime(texto);
    // The throw comes while the parameter array is still being filled, so a bad date stops the
    // assignment before the procedure runs.
    if (!fecha)
        throw core::ConversionError(u"\"%1\" is no valid date"_s.arg(texto));
    return *fecha;
}

QString textoRuta(const remoting::DataParameterArray& salida, QStringView nombre)
{
    return ValorParametro(salida, nombre).toString();
}

} // namespace

TResultadoAsignacion AsignaRepartidorEnvio(const QString& ageCargo, const QString& ageOri, const QString& albaran, const QString& bulto,
                                           const QString& codRep, bool asigRepManual, const QString& codPto,
                                           const QString& fecHoraAsigRep, const QString& fecEntr)
{
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"vAgeCar"_s, ageCargo);
    AnadeParametro(entrada, u"vAgeOri"_s, ageOri);
    AnadeParametro(entrada, u"vAlbaran"_s, albaran);
    AnadeParametro(entrada, u"vBulto"_s, bulto);
    AnadeParametro(entrada, u"vAgeDes"_s, SesionActiva.CodAgencia);
    AnadeParametro(entrada, u"vCodRep"_s, codRep);
    // Only the test trims: a code with blanks around it is sent with them.
    AnadeParametro(entrada, u"vCodPto"_s, codPto.trimmed().isEmpty() ? core::Variant() : core::Variant(codPto));
    AnadeParametro(entrada, u"vCodUsuAlta"_s, SesionActiva.CodUsuario);
    AnadeParametro(entrada, u"vCodRepAlta"_s, core::Variant::null());
    AnadeParametro(entrada, u"vCodAgeAlta"_s, core::Variant::null());
    // These two calls come in the reverse order of the function's last two arguments. Both are
    // QString, so a swap would still compile and exchange the dates.
    AnadeParametro(entrada, u"dFecEntr"_s, fechaRuta(fecEntr));
    AnadeParametro(entrada, u"dFecHoraAsigRep"_s, fechaRuta(fecHoraAsigRep));
    AnadeParametro(entrada, u"bBuscaPorCargoAlbaran"_s, false);
    AnadeParametro(entrada, u"bAsigRepManual"_s, asigRepManual);
    AnadeParametro(entrada, u"iProceso"_s, 0);
    AnadeParametro(entrada, u"bAsigRecAsoc"_s, true);
    const remoting::DataParameterArray salida = EjecutaProcedimiento(u"PA_ASIGNA_REP_ENVIO"_s, entrada);
    // The values fill TResultadoAsignacion by position. All three are int, so reordering its
    // fields would mix them up without a compile error.
    return {ValorParametro(salida, u"iCodOpcionError").toInt(), ValorParametro(salida, u"iCodError").toInt(),
            ValorParametro(salida, u"iCodInfoOut").toInt()};
}

void MuestraErrorAsignacion(const QString& codigoEnvio, const TResultadoAsignacion& resultado)
{
    MuestraMensaje(rsgError, u"Envío: %1.\nError: %2"_s.arg(codigoEnvio, TextoErrorOperacion(resultado.OpcionError, resultado.CodError)),
                   MB_ICONINFORMATION, MB_OK);
}

QString ObtieneAgenciaOrigenEnvio(const QString& ageCargo, const QString& albaran)
{
    Q_ASSERT(fcdmConsultas);
    dataset::MemTable& tabla = fcdmConsultas->tbConsAgeOriEnvio;
    // The table is shared through the data module and may still be open from an earlier shipment;
    // closing it first makes open() query with the new parameters.
    tabla.close();
    tabla.setParam(u"V_COD_AGE_CARGO"_s, ageCargo);
    tabla.setParam(u"V_ALBARAN"_s, albaran);
    tabla.open();
    return tabla.isEmpty() ? QString() : tabla.value(u"V_COD_AGE_ORI"_s).toString();
}

TRutaDestino ConsultaRutaDestino(const QString& ageCargo, const QString& albaran)
{
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"vCodAgeCargo"_s, ageCargo);
    AnadeParametro(entrada, u"vAlbaran"_s, albaran);
    const remoting::DataParameterArray salida = EjecutaProcedimiento(u"PA_CONSULTA_RUTA_DESTINO"_s, entrada);
    // Positional again: the order must follow the four QString fields of TRutaDestino.
    return {textoRuta(salida, u"vNomAgeDesOut"), textoRuta(salida, u"vCodRutaDisOut"), textoRuta(salida, u"vDesRutaDisOut"),
            textoRuta(salida, u"vZonaOut")};
}
