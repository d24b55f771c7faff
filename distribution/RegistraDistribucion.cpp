#include "distribution/RegistraDistribucion.h"

#include "distribution/TfImprEtiquetas.h"
#include "distribution/TfInfAsigRepRecFijas.h"
#include "distribution/TfTrazControlSup.h"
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
    r += WindowRegistry::global().registerWindow(u"TfTrazControlSup"_s, RegistroVentana<TfTrazControlSup>());
    r += WindowRegistry::global().registerWindow(u"TfInfAsigRepRecFijas"_s, RegistroVentana<TfInfAsigRepRecFijas>());
    return r;
}
