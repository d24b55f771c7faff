#include "distribution/RegistraDistribucion.h"

#include "distribution/TfCambiaEstadoRep.h"
#include "distribution/TfCambiaRepEnvAsig.h"
#include "distribution/TfComIncRepDiaSig.h"
#include "distribution/TfConfVarGenInterEntr.h"
#include "distribution/TfEnvTrazBulSinLec.h"
#include "distribution/TfEnvTrazabilidadRep.h"
#include "distribution/TfHojaMaestDist.h"
#include "distribution/TfHojasRutasRep.h"
#include "distribution/TfImprAlbEntBackup.h"
#include "distribution/TfImprAlbaranEntrSMD.h"
#include "distribution/TfImprAlbaranesEnt.h"
#include "distribution/TfImprCartasPago.h"
#include "distribution/TfImprEtiquetas.h"
#include "distribution/TfImprPuntosLect.h"
#include "distribution/TfInfAsigRep.h"
#include "distribution/TfInfAsigRepRecFijas.h"
#include "distribution/TfInfCierreReparto.h"
#include "distribution/TfInfConsDatosRutas.h"
#include "distribution/TfInfControlRep.h"
#include "distribution/TfInfDevolucionServicios.h"
#include "distribution/TfInfEnviosDistribucion.h"
#include "distribution/TfInfEstMovilidad.h"
#include "distribution/TfInfLecturasPorAgencia.h"
#include "distribution/TfInfRecepEnvRep.h"
#include "distribution/TfInfTrazSacas.h"
#include "distribution/TfManConsGrupoPuntoLect.h"
#include "distribution/TfManConsGruposRutaDis.h"
#include "distribution/TfManConsRutasDistribucion.h"
#include "distribution/TfManGruposRutaDis.h"
#include "distribution/TfManRampas.h"
#include "distribution/TfManRutasDiarias.h"
#include "distribution/TfManRutasDistribucion.h"
#include "distribution/TfPendienteRep.h"
#include "distribution/TfPreasignaRep.h"
#include "distribution/TfReintroduccionMercancia.h"
#include "distribution/TfResumAsigRep.h"
#include "distribution/TfMapaRepartidor.h"
#include "distribution/TfPreasignaRep.h"
#include "distribution/TfReintroduccionMercancia.h"
#include "distribution/TfRepIngresos.h"
#include "distribution/TfSeguimientoRepartidor.h"
#include "distribution/TfTrazControlSup.h"
#include "framework/forms/FormulariosLista.h"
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
        u"TfInfCierreReparto"_s, RegistroVentana<TfInfCierreReparto>().propiedad(props::MontaJSONFiltros, &TfInfCierreReparto::setMontaJSONFiltros));
    r += WindowRegistry::global().registerWindow(
        u"TfReintroduccionMercancia"_s,
        RegistroVentana<TfReintroduccionMercancia>().propiedad(props::MontaJSONFiltros, &TfReintroduccionMercancia::setMontaJSONFiltros));
    r += WindowRegistry::global().registerWindow(u"TfPreasignaRep"_s, RegistroVentana<TfPreasignaRep>());
    r += WindowRegistry::global().registerWindow(u"TfCambiaRepEnvAsig"_s, RegistroVentana<TfCambiaRepEnvAsig>());
    r += WindowRegistry::global().registerWindow(u"TfCambiaEstadoRep"_s, RegistroVentana<TfCambiaEstadoRep>());
    r += WindowRegistry::global().registerWindow(u"TfEnvTrazabilidadRep"_s, RegistroVentana<TfEnvTrazabilidadRep>());
    r += WindowRegistry::global().registerWindow(u"TfInfRecepEnvRep"_s, RegistroVentana<TfInfRecepEnvRep>());
    r += WindowRegistry::global().registerWindow(u"TfInfAsigRep"_s, RegistroVentana<TfInfAsigRep>());
    r += WindowRegistry::global().registerWindow(u"TfEnvTrazBulSinLec"_s, RegistroVentana<TfEnvTrazBulSinLec>());
    r += WindowRegistry::global().registerWindow(u"TfTrazControlSup"_s, RegistroVentana<TfTrazControlSup>());
    r += WindowRegistry::global().registerWindow(u"TfInfAsigRepRecFijas"_s, RegistroVentana<TfInfAsigRepRecFijas>());
    r += WindowRegistry::global().registerWindow(
        u"TfInfDevolucionServicios"_s,
        RegistroVentana<TfInfDevolucionServicios>().propiedad(props::MontaJSONFiltros, &TfInfDevolucionServicios::setMontaJSONFiltros));
    r += WindowRegistry::global().registerWindow(u"TfComIncRepDiaSig"_s, RegistroVentana<TfComIncRepDiaSig>());
    r += WindowRegistry::global().registerWindow(u"TfManRutasDiarias"_s, RegistroVentana<TfManRutasDiarias>());
    r += WindowRegistry::global().registerWindow(u"TfInfEnviosDistribucion"_s, RegistroVentana<TfInfEnviosDistribucion>());
    r += WindowRegistry::global().registerWindow(u"TfInfTrazSacas"_s, RegistroVentana<TfInfTrazSacas>());
    r += WindowRegistry::global().registerWindow(u"TfHojasRutasRep"_s, RegistroVentana<TfHojasRutasRep>());
    r += WindowRegistry::global().registerWindow(u"TfHojaMaestDist"_s, RegistroVentana<TfHojaMaestDist>());
    r += WindowRegistry::global().registerWindow(u"TfImprCartasPago"_s, RegistroVentana<TfImprCartasPago>());
    r += WindowRegistry::global().registerWindow(u"TfImprPuntosLect"_s, RegistroVentana<TfImprPuntosLect>());
    r += RegistraFormularioLista(u"TfManConsGrupoPuntoLect"_s,
                                 [] { return std::unique_ptr<ListFormInterface>(TfFormBase::Nuevo<TfManConsGrupoPuntoLect>()); });
    r += WindowRegistry::global().registerWindow(u"TfManRutasDistribucion"_s, RegistroVentana<TfManRutasDistribucion>());
    r += RegistraFormularioLista(u"TfManConsGruposRutaDis"_s,
                                 [] { return std::unique_ptr<ListFormInterface>(TfFormBase::Nuevo<TfManConsGruposRutaDis>()); });
    r += WindowRegistry::global().registerWindow(u"TfManGruposRutaDis"_s, RegistroVentana<TfManGruposRutaDis>());
    r += RegistraFormularioLista(u"TfManConsRutasDistribucion"_s,
                                 [] { return std::unique_ptr<ListFormInterface>(TfFormBase::Nuevo<TfManConsRutasDistribucion>()); });
    r += WindowRegistry::global().registerWindow(u"TfManRampas"_s, RegistroVentana<TfManRampas>());
    r += WindowRegistry::global().registerWindow(u"TfImprAlbaranEntrSMD"_s, RegistroVentana<TfImprAlbaranEntrSMD>());
    r += WindowRegistry::global().registerWindow(u"TfImprAlbaranesEnt"_s, RegistroVentana<TfImprAlbaranesEnt>());
    r += WindowRegistry::global().registerWindow(u"TfImprAlbEntBackup"_s, RegistroVentana<TfImprAlbEntBackup>());
    r += WindowRegistry::global().registerWindow(u"TfInfConsDatosRutas"_s, RegistroVentana<TfInfConsDatosRutas>());
    r += WindowRegistry::global().registerWindow(u"TfConfVarGenInterEntr"_s, RegistroVentana<TfConfVarGenInterEntr>());
    r += WindowRegistry::global().registerWindow(u"TfResumAsigRep"_s, RegistroVentana<TfResumAsigRep>());
    r += WindowRegistry::global().registerWindow(u"TfPendienteRep"_s, RegistroVentana<TfPendienteRep>());
    r += WindowRegistry::global().registerWindow(u"TfInfControlRep"_s, RegistroVentana<TfInfControlRep>());
    r += WindowRegistry::global().registerWindow(u"TfMapaRepartidor"_s, RegistroVentana<TfMapaRepartidor>()
                                                                          .propiedad(props::Repartidores, &TfMapaRepartidor::setRepartidores)
                                                                          .propiedad(props::Tabla, &TfMapaRepartidor::setTablaEstados));
    r += WindowRegistry::global().registerWindow(u"TfSeguimientoRepartidor"_s,
                                                 RegistroVentana<TfSeguimientoRepartidor>()
                                                     .propiedad(props::CodRepartidor, &TfSeguimientoRepartidor::setCodRepartidor)
                                                     .propiedad(props::NomRepartidor, &TfSeguimientoRepartidor::setNomRepartidor)
                                                     .propiedad(props::Agencia, &TfSeguimientoRepartidor::setAgencia));
    r += WindowRegistry::global().registerWindow(u"TfRepIngresos"_s, RegistroVentana<TfRepIngresos>()
                                                                       .propiedad(props::Repartidores, &TfRepIngresos::setRepartidores)
                                                                       .propiedad(props::RepReembolsos, &TfRepIngresos::setRepReembolsos)
                                                                       .propiedad(props::IdBancoIng, &TfRepIngresos::setDestinoIdBancoIng));
    r += WindowRegistry::global().registerWindow(u"TfInfLecturasPorAgencia"_s, RegistroVentana<TfInfLecturasPorAgencia>());
    r += WindowRegistry::global().registerWindow(u"TfInfEstMovilidad"_s, RegistroVentana<TfInfEstMovilidad>());
    return r;
}
