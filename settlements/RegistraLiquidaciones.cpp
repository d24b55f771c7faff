#include "settlements/RegistraLiquidaciones.h"

#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentana.h"
#include "framework/forms/RegistroVentanas.h"
#include "settlements/charges/TfInfCargos.h"

using namespace Qt::Literals::StringLiterals;

core::Registrations RegistraLiquidaciones()
{
    core::Registrations r;
    r += RegistroVentanas::global().registra(QString::fromUtf16(TfInfCargos::Clase),
                                             RegistroVentana<TfInfCargos>().propiedad(props::Modal, &TfInfCargos::setModal));
    return r;
}
