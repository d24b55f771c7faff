#include "pickups/RegistraRecogidas.h"

#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentana.h"
#include "framework/forms/WindowRegistry.h"
#include "pickups/form/AperturaRecogidas.h"
#include "pickups/form/TfRecMarcaActuInciError.h"
#include "pickups/form/TfRecogidas.h"
#include "pickups/form/TfRecogidasInc.h"
#include "pickups/TfEdNuevaDireccionOrigen.h"
#include "pickups/TfEdSegDir.h"
#include "pickups/TfManRecDocDig.h"
#include "pickups/TfVerSegDir.h"

using namespace Qt::Literals::StringLiterals;

core::Registrations RegistraRecogidas()
{
    core::Registrations r;
    r += WindowRegistry::global().registerWindow(
        u"TfRecogidas"_s, RegistroVentana<TfRecogidas>().propiedad(props::ModoAperturaRecogidas, &TfRecogidas::setModoApertura));
    r += core::registerOne<AbridorRecogidas*>(&AperturaDeRecogidas());
    // The address dialogs of the pickup actions, and the second addresses of a pickup or shipment.
    r += WindowRegistry::global().registerWindow(u"TfEdNuevaDireccionOrigen"_s, RegistroVentana<TfEdNuevaDireccionOrigen>());
    r += WindowRegistry::global().registerWindow(u"TfEdSegDir"_s, RegistroVentana<TfEdSegDir>());
    r += WindowRegistry::global().registerWindow(
        u"TfVerSegDir"_s, RegistroVentana<TfVerSegDir>().propiedad(props::Procedencia, &TfVerSegDir::setProcedencia));
    // The digitised documents of a pickup, opened by the pickup form.
    r += WindowRegistry::global().registerWindow(u"TfManRecDocDig"_s, RegistroVentana<TfManRecDocDig>());
    // The incident dialog of the pickup form and the list of incidents whose actions were not marked solved.
    r += WindowRegistry::global().registerWindow(u"TfRecogidasInc"_s, RegistroVentana<TfRecogidasInc>()
                                                                        .propiedad(props::DataSource, &TfRecogidasInc::setDataSource)
                                                                        .propiedad(props::TablaActu, &TfRecogidasInc::setTablaActu)
                                                                        .propiedad(props::TablaRecogida, &TfRecogidasInc::setTablaRecogida)
                                                                        .propiedad(props::TablaPod, &TfRecogidasInc::setTablaPod)
                                                                        .propiedad(props::Modo, &TfRecogidasInc::setModo)
                                                                        .propiedad(props::ResIncAbiertas, &TfRecogidasInc::setResIncAbiertas));
    r += WindowRegistry::global().registerWindow(u"TfRecMarcaActuInciError"_s,
                                                 RegistroVentana<TfRecMarcaActuInciError>().propiedad(
                                                     props::ArrRecInciOutRej, &TfRecMarcaActuInciError::setArrInciOutRej));
    return r;
}
