/*
 * Cuts a shipment code into two branch codes of 6 characters and a waybill number of 10 before
 * calling the openers, while a pickup code goes whole. The blank test trims, but the code is
 * passed on untrimmed.
 */
#include "settlements/charges/IrACargo.h"

#include "framework/forms/AbridorAuxiliares.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/AbridorRecogidas.h"

using namespace Qt::Literals::StringLiterals;

void IrEnvioCargo(const QString& envio)
{
    if (!envio.trimmed().isEmpty())
        AbreEnvio(envio.mid(0, 6), envio.mid(6, 6), envio.mid(12, 10), TModoApertura::moaCargo, u"tsEnvio"_s);
}

void IrRecogidaCargo(const QString& recogida)
{
    if (!recogida.trimmed().isEmpty())
        AbreRecogidas(recogida, moaRecCargo, u"tsRecogida"_s, 0);
}

void IrAuxiliaresCargo(const QString& envio)
{
    if (!envio.trimmed().isEmpty())
        AbreAuxiliares(envio.mid(0, 6), envio.mid(6, 6), envio.mid(12, 10), u"R"_s, false);
}
