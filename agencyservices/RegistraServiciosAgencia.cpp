/*
 * Enters the start-quadrant dialog in the global window registry under its class name and returns
 * the registration to the caller.
 */
#include "agencyservices/RegistraServiciosAgencia.h"

#include "agencyservices/TfSelecCuadranteA4.h"
#include "framework/forms/RegistroVentana.h"
#include "framework/forms/RegistroVentanas.h"

using namespace Qt::Literals::StringLiterals;

core::Registrations RegistraServiciosAgencia()
{
    core::Registrations r;
    r += RegistroVentanas::global().registra(u"TfSelecCuadranteA4"_s, RegistroVentana<TfSelecCuadranteA4>());
    return r;
}
