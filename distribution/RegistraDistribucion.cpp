#include "distribution/RegistraDistribucion.h"

#include "distribution/TfComIncRepDiaSig.h"
#include "distribution/TfImprEtiquetas.h"
#include "distribution/TfInfCierreReparto.h"
#include "distribution/TfInfDevolucionServicios.h"
#include "distribution/TfReintroduccionMercancia.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentana.h"
#include "framework/forms/WindowRegistry.h"

using namespace Qt::Literals::StringLiterals;

core::Registrations RegistraDistribucion()
{
    core::Registrations r;
    r += WindowRegistry::global().registerWindow(u"TfImprEtiquetas"_s, RegistroVentana<TfImprEtiquetas>()
                                                                           .propiedad(props::ImprimeA4, &TfImprEtiquetas::setImprimeA4)
                                                                           .propiedad(props::ImprimeDevolucion, &TfImprEtiquetas::setImprimeDevolucion)
                                                                           .propiedad(props::Transito, &TfImprEtiquetas::setTransito)
                                                                           .propiedad(props::TotalBultos, &TfImprEtiquetas::setTotalBultos)
                                                                           .orden(props::Acepta, [](TfImprEtiquetas& f) { f.bAcepta->click(); }));
    r += WindowRegistry::global().registerWindow(
        u"TfInfCierreReparto"_s,
        RegistroVentana<TfInfCierreReparto>().conservada().propiedad(props::MontaJSONFiltros, &TfInfCierreReparto::setMontaJSONFiltros));
    r += WindowRegistry::global().registerWindow(
        u"TfReintroduccionMercancia"_s,
        RegistroVentana<TfReintroduccionMercancia>().conservada().propiedad(props::MontaJSONFiltros, &TfReintroduccionMercancia::setMontaJSONFiltros));
    r += WindowRegistry::global().registerWindow(
        u"TfInfDevolucionServicios"_s,
        RegistroVentana<TfInfDevolucionServicios>().propiedad(props::MontaJSONFiltros, &TfInfDevolucionServicios::setMontaJSONFiltros));
    r += WindowRegistry::global().registerWindow(u"TfComIncRepDiaSig"_s, RegistroVentana<TfComIncRepDiaSig>());
    return r;
}
