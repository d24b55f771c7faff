/*
 * Asks the server for container types, route types and distribution routes by running stored
 * procedures with named text parameters. Each query fills an input array, runs the procedure and
 * reads the named outputs as text through salidaTexto.
 */
#include "data/RutasAgencias.h"

#include "data/EjecutaServidor.h"
#include "platform/remoting/DataParameterArray.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString salidaTexto(const remoting::DataParameterArray& salida, QStringView nombre)
{
    return ValorParametro(salida, nombre).toString();
}

// Both branch-to-branch queries share these input names and differ only in procedure and output
// name. The order of origin and destination matters, as both are plain strings.
QString tipoEntreAgencias(const QString& procedimiento, const QString& salida, const QString& ageOri, const QString& ageDes)
{
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"vCodAgeOri"_s, ageOri);
    AnadeParametro(entrada, u"vCodAgeDes"_s, ageDes);
    return salidaTexto(EjecutaProcedimiento(procedimiento, entrada), salida);
}

} // namespace

QString ConsultaTipoContenedor(const QString& ageOri, const QString& ageDes)
{
    return tipoEntreAgencias(u"PA_TIPO_CONTENEDOR"_s, u"vTipoContenedor"_s, ageOri, ageDes);
}

QString ConsultaTipoRuta(const QString& ageOri, const QString& ageDes)
{
    return tipoEntreAgencias(u"PA_TIPO_RUTA"_s, u"vTipoRuta"_s, ageOri, ageDes);
}

TRutaDistribucion ConsultaRutaDistribucion(const QString& codAge, const QString& cp, const QString& codTipoServ)
{
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"vCodAge"_s, codAge);
    AnadeParametro(entrada, u"vCp"_s, cp);
    AnadeParametro(entrada, u"vCodTipoServ"_s, codTipoServ);
    const remoting::DataParameterArray salida = EjecutaProcedimiento(u"PA_CONSULTA_RUTA_DISTRIBUCION"_s, entrada);
    // The values are matched to the fields of TRutaDistribucion by position, so this order must
    // follow the struct's.
    return {salidaTexto(salida, u"vCodRutaDist"), salidaTexto(salida, u"vDesRutaDist"), salidaTexto(salida, u"vCodGrupoRuta"),
            salidaTexto(salida, u"vDesGrupoRuta")};
}
