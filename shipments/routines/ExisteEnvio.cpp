/*
 * Asks the server whether a shipment exists; the text form only cuts the code into its key and
 * calls the other.
 */
#include "shipments/routines/ExisteEnvio.h"

#include "data/EjecutaServidor.h"
#include "platform/remoting/DataParameterArray.h"

using namespace Qt::Literals::StringLiterals;

bool ExisteEnvio(const TClaveEnvio& clave)
{
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"vCodAgeCargo"_s, clave.AgeCargo);
    AnadeParametro(entrada, u"vCodAgeOri"_s, clave.AgeOri);
    AnadeParametro(entrada, u"vAlbaran"_s, clave.Albaran);
    const remoting::DataParameterArray salida = EjecutaProcedimiento(u"PA_EXISTE_ENVIO"_s, entrada);
    return ValorParametro(salida, u"bExiste").toBool();
}

bool ExisteEnvio(const QString& codigo)
{
    if (codigo.isEmpty())
        return false;
    // Characters 0 to 5, 6 to 11 and 12 to 21. The length is not checked: a shorter code gives
    // short or empty parts.
    return ExisteEnvio(TClaveEnvio{codigo.mid(0, 6), codigo.mid(6, 6), codigo.mid(12, 10)});
}
