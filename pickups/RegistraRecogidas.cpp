#include "pickups/RegistraRecogidas.h"

#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentana.h"
#include "framework/forms/WindowRegistry.h"
#include "pickups/form/AperturaRecogidas.h"
#include "pickups/form/TfRecogidas.h"

using namespace Qt::Literals::StringLiterals;

core::Registrations RegistraRecogidas()
{
    core::Registrations r;
    r += WindowRegistry::global().registerWindow(
        u"TfRecogidas"_s, RegistroVentana<TfRecogidas>().propiedad(props::ModoAperturaRecogidas, &TfRecogidas::setModoApertura));
    r += core::registerOne<AbridorRecogidas*>(&AperturaDeRecogidas());
    return r;
}
