/*
 * Gathers the registrations of two window classes and three other framework services into one
 * object for the caller.
 */
#include "framework/forms/RegistraFormularios.h"

#include "framework/forms/DestinoSinImpresora.h"
#include "framework/forms/RegistroVentana.h"
#include "framework/forms/TfConmutaForm.h"
#include "framework/forms/TfProcesando.h"
#include "framework/forms/TfRepDefecto.h"
#include "framework/forms/TfRepUsuAge.h"

using namespace Qt::Literals::StringLiterals;

core::Registrations RegistraFormularios()
{
    core::Registrations r;
    RegistroVentanas& ventanas = RegistroVentanas::global();
    r += ventanas.registra(u"TfRepDefecto"_s, RegistroVentana<TfRepDefecto>());
    // Openings reach setModoUsuAge only through the property ModoUsuAge, so they need not know the
    // window's class.
    r += ventanas.registra(u"TfRepUsuAge"_s, RegistroVentana<TfRepUsuAge>().propiedad(props::ModoUsuAge, &TfRepUsuAge::setModoUsuAge));
    r += RegistraProcesando();
    r += RegistraConmutaForm();
    r += RegistraDestinoSinImpresora();
    return r;
}
