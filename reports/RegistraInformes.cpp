/*
 * Fills the global window registry with the report windows, each under a class name that openers
 * can ask for. An entry is a RegistroVentana for the window's type, and where the window takes
 * opening values, propiedad pairs a props key with the member function that receives the value.
 * The result of each registration is added to one Registrations object, which goes back to the
 * caller. A new report needs its header above and one more statement in the function.
 */
#include "reports/RegistraInformes.h"

#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentana.h"
#include "framework/forms/RegistroVentanas.h"
#include "reports/incidents/TfEnvMarcaActuInciError.h"
#include "reports/incidents/communication/TfInfComunicacionIncPenLleg.h"
#include "reports/incidents/communication/TfInfComunicacionPenEmision.h"
#include "reports/incidents/TfEnviosInc.h"
#include "reports/incidents/holidays/TfInfDiasFiesta.h"
#include "reports/incidents/pickups/TfInfInciRecogidas.h"
#include "reports/incidents/report/TfInfIncidencias.h"
#include "reports/incidents/statistics/TfInfIncidenciasPorAgencia.h"
#include "reports/requests/TfInfSolicitudesAC.h"
#include "reports/shipments/TfInfEnviosEstados.h"
#include "reports/shipments/customers/TfInfEnvCli.h"
#include "reports/shipments/TfInfEnviosGeneral.h"
#include "reports/shipments/cancelled/TfInfEnviosAnul.h"
#include "reports/shipments/digitisation/TfHojaDigRec.h"
#include "reports/statistics/quantities/TfEstCuadrCant.h"
#include "reports/statistics/deliverydays/TfEstCuadrDiasEntr.h"
#include "reports/statistics/deliverydays/TfInfEstDiasEntrega.h"
#include "reports/statistics/shipments/TfInfEstEnvios.h"
#include "reports/statistics/agencies/TfInfEnviosPorAgencia.h"
#include "reports/statistics/production/TfInfProduccion.h"
#include "reports/traceability/couriers/TfHojasRutasRepTrazRep.h"
#include "reports/traceability/couriers/TfInfFaltasTrazRep.h"
#include "reports/traceability/readings/TfInfTrazabilidad.h"
#include "reports/traceability/finalclient/TfInfTrazEnvCli.h"
#include "reports/traceability/missing/TfInfFaltas.h"
#include "reports/traceability/surplus/TfInfSobras.h"

using namespace Qt::Literals::StringLiterals;

core::Registrations RegistraInformes()
{
    core::Registrations r;
    // Bound by reference, so that the entries go into the shared registry itself.
    RegistroVentanas& ventanas = RegistroVentanas::global();
    // The setters are member pointers, so a renamed setter stops the build here. The window name
    // is plain text that the compiler does not compare with the class, so a renamed class needs
    // its literal changed by hand, along with the callers that open it by that name.
    r += ventanas.registra(u"TfEnviosInc"_s, RegistroVentana<TfEnviosInc>()
                                                       .propiedad(props::DataSource, &TfEnviosInc::setDataSource)
                                                       .propiedad(props::TablaActu, &TfEnviosInc::setTablaActu)
                                                       .propiedad(props::Modo, &TfEnviosInc::setModo)
                                                       .propiedad(props::CodAgeCargo, &TfEnviosInc::setCodAgeCargo)
                                                       .propiedad(props::CodAgeOri, &TfEnviosInc::setCodAgeOri)
                                                       .propiedad(props::Albaran, &TfEnviosInc::setAlbaran)
                                                       .propiedad(props::CodAgeDes, &TfEnviosInc::setCodAgeDes)
                                                       .propiedad(props::CodAgeActu, &TfEnviosInc::setCodAgeActu)
                                                       .propiedad(props::CodUltEst, &TfEnviosInc::setCodUltEst)
                                                       .propiedad(props::ResIncAbiertas, &TfEnviosInc::setResIncAbiertas));
    // The class bound here is the one declared under reports/incidents, as the include above
    // decides. Its setter turns the array into grid rows during the call and keeps no reference to
    // it.
    r += ventanas.registra(u"TfEnvMarcaActuInciError"_s, RegistroVentana<TfEnvMarcaActuInciError>().propiedad(
                                                                   props::ArrInciOutRej, &TfEnvMarcaActuInciError::setArrInciOutRej));
    // The name comes from the class's own Clase constant, so the registry and other code that uses
    // the constant cannot drift apart. It is UTF-16 text that has to end in a null character,
    // since fromUtf16 gets no length and reads up to it.
    r += ventanas.registra(QString::fromUtf16(TfInfIncidencias::Clase),
                           RegistroVentana<TfInfIncidencias>().propiedad(props::ModoInfIncidencias, &TfInfIncidencias::setModoApertura));
    // The setter has the same name as in the incident report, but the key is this report's own, so
    // a mode meant for one window is not bound to the other.
    r += ventanas.registra(QString::fromUtf16(TfInfInciRecogidas::Clase),
                           RegistroVentana<TfInfInciRecogidas>().propiedad(props::ModoInfInciRecogidas, &TfInfInciRecogidas::setModoApertura));
    // With no propiedad chained, the entry binds no opening value. A report that starts to need
    // one gets a props key and a setter, in the way of the entries above.
    r += ventanas.registra(u"TfInfEnviosGeneral"_s, RegistroVentana<TfInfEnviosGeneral>());
    r += ventanas.registra(u"TfInfEnviosEstados"_s, RegistroVentana<TfInfEnviosEstados>());
    // The mode key is again particular to this window, although its setter is called just setModo.
    r += ventanas.registra(u"TfInfEnvCli"_s, RegistroVentana<TfInfEnvCli>().propiedad(props::ModoInfEnvCli, &TfInfEnvCli::setModo));
    r += ventanas.registra(u"TfEstCuadrCant"_s, RegistroVentana<TfEstCuadrCant>());
    r += ventanas.registra(u"TfInfEstDiasEntrega"_s, RegistroVentana<TfInfEstDiasEntrega>());
    r += ventanas.registra(u"TfEstCuadrDiasEntr"_s, RegistroVentana<TfEstCuadrDiasEntr>());
    r += ventanas.registra(u"TfInfEstEnvios"_s, RegistroVentana<TfInfEstEnvios>());
    r += ventanas.registra(u"TfInfEnviosPorAgencia"_s, RegistroVentana<TfInfEnviosPorAgencia>());
    r += ventanas.registra(u"TfInfProduccion"_s, RegistroVentana<TfInfProduccion>());
    r += ventanas.registra(u"TfInfComunicacionPenEmision"_s, RegistroVentana<TfInfComunicacionPenEmision>());
    r += ventanas.registra(u"TfInfComunicacionIncPenLleg"_s, RegistroVentana<TfInfComunicacionIncPenLleg>());
    r += ventanas.registra(u"TfInfIncidenciasPorAgencia"_s, RegistroVentana<TfInfIncidenciasPorAgencia>());
    r += ventanas.registra(u"TfHojaDigRec"_s, RegistroVentana<TfHojaDigRec>());
    r += ventanas.registra(u"TfInfDiasFiesta"_s, RegistroVentana<TfInfDiasFiesta>());
    r += ventanas.registra(u"TfHojasRutasRepTrazRep"_s, RegistroVentana<TfHojasRutasRepTrazRep>());
    r += ventanas.registra(u"TfInfFaltasTrazRep"_s, RegistroVentana<TfInfFaltasTrazRep>());
    r += ventanas.registra(QString::fromUtf16(TfInfSolicitudesAC::Clase), RegistroVentana<TfInfSolicitudesAC>());
    r += ventanas.registra(u"TfInfTrazabilidad"_s, RegistroVentana<TfInfTrazabilidad>());
    r += ventanas.registra(u"TfInfTrazEnvCli"_s, RegistroVentana<TfInfTrazEnvCli>());
    r += ventanas.registra(QString::fromUtf16(TfInfSobras::Clase), RegistroVentana<TfInfSobras>());
    r += ventanas.registra(QString::fromUtf16(TfInfFaltas::Clase), RegistroVentana<TfInfFaltas>());
    // A window class of its own with its own Clase, registered apart from TfInfFaltas. No include
    // above bears its name, so it arrives through another of those headers; keep that in mind when
    // trimming them.
    r += ventanas.registra(QString::fromUtf16(TfInfFaltasOri::Clase), RegistroVentana<TfInfFaltasOri>());
    r += ventanas.registra(u"TfInfEnviosAnul"_s, RegistroVentana<TfInfEnviosAnul>());
    // Holds what the registra calls above returned; the function keeps no copy.
    return r;
}
