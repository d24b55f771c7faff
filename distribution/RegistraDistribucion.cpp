/*
 * Makes the distribution windows available by name, so that other code can open them without
 * including their classes. Ordinary windows go to the global RegistroVentanas with a
 * RegistroVentana descriptor, while the three list forms go through RegistraFormularioLista with a
 * factory. Some descriptors also bind property keys to setters, which lets an opener pass values
 * without knowing the window's type. Everything the calls return is gathered into one
 * core::Registrations for the caller.
 */
#include "distribution/RegistraDistribucion.h"

#include "distribution/assignment/TfCambiaEstadoRep.h"
#include "distribution/assignment/TfCambiaRepEnvAsig.h"
#include "distribution/closing/TfComIncRepDiaSig.h"
#include "distribution/monitor/TfConfVarGenInterEntr.h"
#include "shipments/routines/TfEnvTrazBulSinLec.h"
#include "distribution/assignment/TfEnvTrazabilidadRep.h"
#include "distribution/prints/TfHojaMaestDist.h"
#include "distribution/prints/TfHojasRutasRep.h"
#include "distribution/prints/TfImprAlbEntBackup.h"
#include "distribution/prints/TfImprAlbaranEntrSMD.h"
#include "distribution/prints/TfImprAlbaranesEnt.h"
#include "distribution/prints/TfImprCartasPago.h"
#include "distribution/prints/TfImprEtiquetas.h"
#include "distribution/prints/TfImprPuntosLect.h"
#include "distribution/assignment/TfInfAsigRep.h"
#include "distribution/assignment/TfInfAsigRepRecFijas.h"
#include "distribution/closing/TfInfCierreReparto.h"
#include "distribution/reports/TfInfConsDatosRutas.h"
#include "distribution/monitor/TfInfControlRep.h"
#include "distribution/closing/TfInfDevolucionServicios.h"
#include "distribution/reports/TfInfEnviosDistribucion.h"
#include "distribution/reports/TfInfEstMovilidad.h"
#include "distribution/reports/TfInfLecturasPorAgencia.h"
#include "distribution/closing/TfInfRecepEnvRep.h"
#include "distribution/reports/TfInfTrazSacas.h"
#include "distribution/prints/TfManConsGrupoPuntoLect.h"
#include "distribution/routes/TfManConsGruposRutaDis.h"
#include "distribution/routes/TfManConsRutasDistribucion.h"
#include "distribution/routes/TfManGruposRutaDis.h"
#include "distribution/routes/TfManRampas.h"
#include "distribution/routes/TfManRutasDiarias.h"
#include "distribution/routes/TfManRutasDistribucion.h"
#include "distribution/prints/TfPendienteRep.h"
#include "distribution/assignment/TfPreasignaRep.h"
#include "distribution/closing/TfReintroduccionMercancia.h"
#include "distribution/prints/TfResumAsigRep.h"
#include "distribution/monitor/TfMapaRepartidor.h"
#include "distribution/assignment/TfPreasignaRep.h"
#include "distribution/closing/TfReintroduccionMercancia.h"
#include "distribution/monitor/TfRepIngresos.h"
#include "distribution/monitor/TfSeguimientoRepartidor.h"
#include "distribution/assignment/TfTrazControlSup.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentana.h"
#include "framework/forms/RegistroVentanas.h"

using namespace Qt::Literals::StringLiterals;

// Registers the windows one after another and adds each result to r, so a registration made
// without += would be missing from what the caller receives. Each name is used once and equals the
// class name, but it is a plain string: the compiler does not notice when a class is renamed and
// its string is not. A new window needs its header above and its own line here.
core::Registrations RegistraDistribucion()
{
    core::Registrations r;
    // Each property key is bound to a setter through a member pointer, so renaming or removing a
    // setter breaks the build here. The Acepta order differs from the properties: it carries no
    // value and acts on the window by clicking its bAcepta button, so it takes the same path as a
    // user's click. That button therefore has to stay accessible from outside the class.
    r += RegistroVentanas::global().registra(u"TfImprEtiquetas"_s, RegistroVentana<TfImprEtiquetas>()
                                                                           .propiedad(props::ImprimeA4, &TfImprEtiquetas::setImprimeA4)
                                                                           .propiedad(props::ImprimeDevolucion, &TfImprEtiquetas::setImprimeDevolucion)
                                                                           .propiedad(props::Transito, &TfImprEtiquetas::setTransito)
                                                                           .propiedad(props::TotalBultos, &TfImprEtiquetas::setTotalBultos)
                                                                           .orden(props::Acepta, [](TfImprEtiquetas& f) { f.bAcepta->click(); }));
    // The key MontaJSONFiltros is shared by three windows in this function, each binding it to its
    // own setter, so an opener can use one key for whichever of them it opens.
    r += RegistroVentanas::global().registra(
        u"TfInfCierreReparto"_s, RegistroVentana<TfInfCierreReparto>().propiedad(props::MontaJSONFiltros, &TfInfCierreReparto::setMontaJSONFiltros));
    r += RegistroVentanas::global().registra(
        u"TfReintroduccionMercancia"_s,
        RegistroVentana<TfReintroduccionMercancia>().propiedad(props::MontaJSONFiltros, &TfReintroduccionMercancia::setMontaJSONFiltros));
    // A descriptor with nothing chained registers just the name and the class, with no property or
    // order bound. If such a window later has to receive a value from its opener, chain a
    // propiedad call here as the label window does.
    r += RegistroVentanas::global().registra(u"TfPreasignaRep"_s, RegistroVentana<TfPreasignaRep>());
    r += RegistroVentanas::global().registra(u"TfCambiaRepEnvAsig"_s, RegistroVentana<TfCambiaRepEnvAsig>());
    r += RegistroVentanas::global().registra(u"TfCambiaEstadoRep"_s, RegistroVentana<TfCambiaEstadoRep>());
    r += RegistroVentanas::global().registra(u"TfEnvTrazabilidadRep"_s, RegistroVentana<TfEnvTrazabilidadRep>());
    r += RegistroVentanas::global().registra(u"TfInfRecepEnvRep"_s, RegistroVentana<TfInfRecepEnvRep>());
    r += RegistroVentanas::global().registra(u"TfInfAsigRep"_s, RegistroVentana<TfInfAsigRep>());
    r += RegistroVentanas::global().registra(u"TfEnvTrazBulSinLec"_s, RegistroVentana<TfEnvTrazBulSinLec>());
    r += RegistroVentanas::global().registra(u"TfTrazControlSup"_s, RegistroVentana<TfTrazControlSup>());
    r += RegistroVentanas::global().registra(u"TfInfAsigRepRecFijas"_s, RegistroVentana<TfInfAsigRepRecFijas>());
    // Third window taking MontaJSONFiltros; a change to what that key carries affects this one,
    // TfInfCierreReparto and TfReintroduccionMercancia alike.
    r += RegistroVentanas::global().registra(
        u"TfInfDevolucionServicios"_s,
        RegistroVentana<TfInfDevolucionServicios>().propiedad(props::MontaJSONFiltros, &TfInfDevolucionServicios::setMontaJSONFiltros));
    r += RegistroVentanas::global().registra(u"TfComIncRepDiaSig"_s, RegistroVentana<TfComIncRepDiaSig>());
    r += RegistroVentanas::global().registra(u"TfManRutasDiarias"_s, RegistroVentana<TfManRutasDiarias>());
    r += RegistroVentanas::global().registra(u"TfInfEnviosDistribucion"_s, RegistroVentana<TfInfEnviosDistribucion>());
    r += RegistroVentanas::global().registra(u"TfInfTrazSacas"_s, RegistroVentana<TfInfTrazSacas>());
    r += RegistroVentanas::global().registra(u"TfHojasRutasRep"_s, RegistroVentana<TfHojasRutasRep>());
    r += RegistroVentanas::global().registra(u"TfHojaMaestDist"_s, RegistroVentana<TfHojaMaestDist>());
    r += RegistroVentanas::global().registra(u"TfImprCartasPago"_s, RegistroVentana<TfImprCartasPago>());
    r += RegistroVentanas::global().registra(u"TfImprPuntosLect"_s, RegistroVentana<TfImprPuntosLect>());
    // List forms are registered with a factory instead of a descriptor. The lambda creates the
    // form when it is called, not now, and returns it as a unique_ptr to ListFormInterface, so
    // whoever calls the factory owns the form and destroys it through the interface. The class has
    // to derive from ListFormInterface for this to compile.
    r += RegistraFormularioLista(u"TfManConsGrupoPuntoLect"_s,
                                 [] { return std::unique_ptr<ListFormInterface>(TfFormBase::Nuevo<TfManConsGrupoPuntoLect>()); });
    // The maintenance window of the routes uses the ordinary registry; its list,
    // TfManConsRutasDistribucion, is registered further down as a list form. The names differ just
    // by "Cons", so take care which of the two calls a name goes to.
    r += RegistroVentanas::global().registra(u"TfManRutasDistribucion"_s, RegistroVentana<TfManRutasDistribucion>());
    // Same pairing for the route groups: the list form here and the maintenance window
    // TfManGruposRutaDis right after it.
    r += RegistraFormularioLista(u"TfManConsGruposRutaDis"_s,
                                 [] { return std::unique_ptr<ListFormInterface>(TfFormBase::Nuevo<TfManConsGruposRutaDis>()); });
    r += RegistroVentanas::global().registra(u"TfManGruposRutaDis"_s, RegistroVentana<TfManGruposRutaDis>());
    r += RegistraFormularioLista(u"TfManConsRutasDistribucion"_s,
                                 [] { return std::unique_ptr<ListFormInterface>(TfFormBase::Nuevo<TfManConsRutasDistribucion>()); });
    r += RegistroVentanas::global().registra(u"TfManRampas"_s, RegistroVentana<TfManRampas>());
    r += RegistroVentanas::global().registra(u"TfImprAlbaranEntrSMD"_s, RegistroVentana<TfImprAlbaranEntrSMD>());
    r += RegistroVentanas::global().registra(u"TfImprAlbaranesEnt"_s, RegistroVentana<TfImprAlbaranesEnt>());
    r += RegistroVentanas::global().registra(u"TfImprAlbEntBackup"_s, RegistroVentana<TfImprAlbEntBackup>());
    r += RegistroVentanas::global().registra(u"TfInfConsDatosRutas"_s, RegistroVentana<TfInfConsDatosRutas>());
    r += RegistroVentanas::global().registra(u"TfConfVarGenInterEntr"_s, RegistroVentana<TfConfVarGenInterEntr>());
    r += RegistroVentanas::global().registra(u"TfResumAsigRep"_s, RegistroVentana<TfResumAsigRep>());
    r += RegistroVentanas::global().registra(u"TfPendienteRep"_s, RegistroVentana<TfPendienteRep>());
    r += RegistroVentanas::global().registra(u"TfInfControlRep"_s, RegistroVentana<TfInfControlRep>());
    // The key Tabla ends in setTablaEstados, so key and setter do not share a name here; look up
    // the binding, not the setter's name, when following a value from the opener.
    r += RegistroVentanas::global().registra(u"TfMapaRepartidor"_s, RegistroVentana<TfMapaRepartidor>()
                                                                          .propiedad(props::Repartidores, &TfMapaRepartidor::setRepartidores)
                                                                          .propiedad(props::Tabla, &TfMapaRepartidor::setTablaEstados));
    // Courier code, courier name and branch are three separate properties with a setter each, so
    // the window cannot count on one having arrived when another setter runs.
    r += RegistroVentanas::global().registra(u"TfSeguimientoRepartidor"_s,
                                                 RegistroVentana<TfSeguimientoRepartidor>()
                                                     .propiedad(props::CodRepartidor, &TfSeguimientoRepartidor::setCodRepartidor)
                                                     .propiedad(props::NomRepartidor, &TfSeguimientoRepartidor::setNomRepartidor)
                                                     .propiedad(props::Agencia, &TfSeguimientoRepartidor::setAgencia));
    // Repartidores is the same key TfMapaRepartidor uses, bound here to this window's own setter.
    // IdBancoIng ends in setDestinoIdBancoIng, another case where the key and the setter have
    // different names.
    r += RegistroVentanas::global().registra(u"TfRepIngresos"_s, RegistroVentana<TfRepIngresos>()
                                                                       .propiedad(props::Repartidores, &TfRepIngresos::setRepartidores)
                                                                       .propiedad(props::RepReembolsos, &TfRepIngresos::setRepReembolsos)
                                                                       .propiedad(props::IdBancoIng, &TfRepIngresos::setDestinoIdBancoIng));
    r += RegistroVentanas::global().registra(u"TfInfLecturasPorAgencia"_s, RegistroVentana<TfInfLecturasPorAgencia>());
    r += RegistroVentanas::global().registra(u"TfInfEstMovilidad"_s, RegistroVentana<TfInfEstMovilidad>());
    // Returned by value, so the caller holds the whole set as one object.
    return r;
}
