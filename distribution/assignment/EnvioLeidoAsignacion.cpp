/*
 * Splits the label before anything is queried, so a malformed one costs no server call, then
 * reopens the shared tbConsEnvio with the new key.
 */
#include "distribution/assignment/EnvioLeidoAsignacion.h"

#include "data/TfcdmMantenimientos.h"
#include "platform/dataset/MemTable.h"
#include "shipments/routines/CargasEnvio.h"
#include "shipments/routines/CodigosEnvio.h"

using namespace Qt::Literals::StringLiterals;

QString BuscaEnvioLeido(const QString& etiqueta, EnvioLeidoAsignacion& envio)
{
    envio = {};
    TCodigoBulto codigo;
    if (!DescomponeCodigoBulto(etiqueta, codigo))
        return u"El número de dígitos es incorrecto. Debe indicar 24 dígitos."_s;
    dataset::MemTable& tabla = fcdmMantenimientos->tbConsEnvio;
    tabla.close();
    // The origin branch goes into the key empty and is read back from the row found; several
    // matches count as none.
    CargasEnvio::AsignaClaveEnvio({codigo.AgeCargo, QString(), codigo.Albaran}, tabla, true);
    tabla.open();
    if (tabla.recordCount() != 1)
        return u"El envío no existe"_s;
    tabla.first();
    envio = {codigo.AgeCargo, tabla.value(u"V_COD_AGE_ORI"_s).toString(), codigo.Albaran, codigo.Bulto,
             tabla.value(u"V_CP_DES"_s).toString(), tabla.value(u"I_BUL"_s).toInt()};
    return QString();
}
