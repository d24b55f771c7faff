#include "distribution/RegistraDistribucion.h"

#include "distribution/assignment/TfCambiaEstadoRep.h"
#include "distribution/assignment/TfCambiaRepEnvAsig.h"
#include "distribution/closing/TfComIncRepDiaSig.h"
#include "distribution/monitor/TfConfVarGenInterEntr.h"
#include "distribution/assignment/TfEnvTrazBulSinLec.h"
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
