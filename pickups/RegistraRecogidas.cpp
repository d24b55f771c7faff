/*
 * Ties the class names of the pickup windows to their form types, so that other code can open a
 * window by name without knowing its class. An entry can also list opening properties, each bound
 * to a setter or a small lambda that carries the opener's value into the form; some entries take
 * none. The results are gathered in one core::Registrations and returned to the caller.
 * ActuacionesRecogida shows the opening side: it asks for "TfRecogidasAct" and assigns the
 * properties that are declared here for that name.
 */
#include "pickups/RegistraRecogidas.h"

#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentana.h"
#include "framework/forms/RegistroVentanas.h"
#include "pickups/form/AperturaRecogidas.h"
#include "pickups/form/PaginaIntervenciones.h"
#include "pickups/form/TfCambiaFechaRec.h"
#include "pickups/form/TfRecogidasIntervenciones.h"
#include "pickups/form/TfRecogidasResoluciones.h"
#include "pickups/form/TfRecMarcaActuInciError.h"
#include "pickups/form/TfRecogidas.h"
#include "pickups/form/TfRecogidasInc.h"
#include "pickups/windows/TfEdNuevaDireccionOrigen.h"
#include "pickups/standing/EdicionRecFija.h"
#include "pickups/standing/TfRecFijas.h"
#include "pickups/windows/TfEdSegDir.h"
#include "pickups/windows/TfHorarioModificado.h"
#include "pickups/windows/TfManRecDocDig.h"
#include "pickups/windows/TfRecogidasAct.h"
#include "pickups/windows/TfRecogidasActMasiva.h"
#include "pickups/windows/TfRecogidasModifDest.h"
#include "pickups/windows/TfVerSegDir.h"
#include "pickups/imports/RegistraImpEventosRecogida.h"
#include "pickups/imports/TfImpRecogidasAut.h"
#include "pickups/reports/TfConsRecogidas.h"
#include "pickups/reports/TfImprEtiquetasAsociadas.h"
#include "pickups/reports/TfImprHojasRecogidas.h"
#include "pickups/reports/TfInfRecCli.h"
#include "pickups/reports/TfInfRecRealizadas.h"
#include "pickups/reports/TfInfRecogidas.h"
#include "pickups/reports/TfRepCierreRecogidas.h"
#include "pickups/routines/BusquedaRecogidas.h"
#include "platform/widgets/DataSource.h"

#include <QtWidgets/QToolBar>

using namespace Qt::Literals::StringLiterals;

// The class-name strings are a contract with the openers. "TfRecogidasAct", for instance, must
// equal ActuacionesRecogida::Dialogo exactly, and a window cannot be opened by name before its
// entry has been made. Properties have two ends as well: a new one needs a propiedad here and an
// asigna in the opener, with value types that agree. For props::DataSource, ActuacionesRecogida
// passes a MemTable pointer and the lambda of that entry receives one.
core::Registrations RegistraRecogidas()
{
    // Collects what every registration below hands back. A new entry must be added with += too, or
    // its result would not reach the caller with the rest.
    core::Registrations r;
    // ModoAperturaRecogidas reaches the form through setModoApertura, so the opener chooses the
    // mode without touching the TfRecogidas type.
    r += RegistroVentanas::global().registra(
        u"TfRecogidas"_s, RegistroVentana<TfRecogidas>().propiedad(props::ModoAperturaRecogidas, &TfRecogidas::setModoApertura));
    // This entry is of another kind: it publishes a pointer to an opener object under its
    // interface type instead of a form under a name. Just the address is registered, so the object
    // behind AperturaDeRecogidas must live as long as the registration is in use.
    r += core::registerOne<AbridorRecogidas*>(&AperturaDeRecogidas());
    // The standing pickups form, one instance per mode (the main window's two actions).
    r += RegistroVentanas::global().registra(
        u"TfRecFijas"_s, RegistroVentana<TfRecFijas>()
                             .propiedad(props::ModoAperturaRecFijas, &TfRecFijas::setModoApertura)
                             .propiedad(props::CodRecFija, &TfRecFijas::MuestraRecFija)
                             .orden(props::CancelaRecFija, [](TfRecFijas& f) {
                                 // Cancelling from outside presses the form's own Cancelar
                                 // command, so it takes the same route as a user's click and no
                                 // second cancel path has to be kept in step. The button name is a
                                 // UTF-16 constant, hence the conversion to QString.
                                 f.Comandos().pulsa(QString::fromUtf16(EdicionRecFija::Cancelar));
                             }));
    // The address dialogs of the pickup actions, and the second addresses of a pickup or shipment.
    r += RegistroVentanas::global().registra(u"TfEdNuevaDireccionOrigen"_s, RegistroVentana<TfEdNuevaDireccionOrigen>());
    // No opening properties are declared, so an opener that goes by name has none to assign.
    // TfRecogidasAct does not depend on this entry for ownership: it keeps a TfEdSegDir in a
    // unique_ptr member of its own.
    r += RegistroVentanas::global().registra(u"TfEdSegDir"_s, RegistroVentana<TfEdSegDir>());
    // Unlike the editing dialog above, this viewer takes one opening value, Procedencia, which
    // goes straight to setProcedencia.
    r += RegistroVentanas::global().registra(
        u"TfVerSegDir"_s, RegistroVentana<TfVerSegDir>().propiedad(props::Procedencia, &TfVerSegDir::setProcedencia));
    // The action dialog of the pickup form's incidents.
    r += RegistroVentanas::global().registra(
        u"TfRecogidasAct"_s,
        RegistroVentana<TfRecogidasAct>()
            .propiedad(props::DataSource, [](TfRecogidasAct& f, dataset::MemTable* t) { f.dsDADataSource()->setTable(t); })
            .propiedad(props::Modo, &TfRecogidasAct::setModo)
            .propiedad(props::GenerarActuacionSinIncidencia, &TfRecogidasAct::setGenerarActuacionSinIncidencia)
            .propiedad(props::CambioRegistroVisible, [](TfRecogidasAct& f, const bool& visible) { f.barCambioRegistro()->setVisible(visible); })
            .propiedad(props::TablaRecogida, &TfRecogidasAct::setTablaRecogida)
            .propiedad(props::TablaIncidencias, &TfRecogidasAct::setTablaIncidencias));
    // The mass action of the pickups report on its filtered pickups.
    r += RegistroVentanas::global().registra(
        u"TfRecogidasActMasiva"_s,
        RegistroVentana<TfRecogidasActMasiva>()
            .propiedad(props::DataSource, [](TfRecogidasActMasiva& f, dataset::MemTable* t) { f.dsDADataSource()->setTable(t); })
            .propiedad(props::Modo, &TfRecogidasActMasiva::setModo)
            .propiedad(props::XMLRecogidas, &TfRecogidasActMasiva::setXMLRecogidas)
            .propiedad(props::NumeroRecogidas, &TfRecogidasActMasiva::setNumeroRecogidas)
            .propiedad(props::CambioRegistroVisible,
                       [](TfRecogidasActMasiva& f, const bool& visible) { f.barCambioRegistro()->setVisible(visible); }));
    // The pickups report, and the modal pickup search of the charges window.
    r += RegistroVentanas::global().registra(u"TfInfRecogidas"_s, RegistroVentana<TfInfRecogidas>()
                                                                         .propiedad(props::Modal, &TfInfRecogidas::setModal)
                                                                         .propiedad(props::InformeRecogidas, &TfInfRecogidas::setInforme)
                                                                         .propiedad(props::BusquedaTralvo, &TfInfRecogidas::setBusquedaTralvo));
    // The digitised documents of a pickup, opened by the pickup form.
    r += RegistroVentanas::global().registra(u"TfManRecDocDig"_s, RegistroVentana<TfManRecDocDig>());
    // The viewers of a pickup's original schedule and of its origin's changes.
    r += RegistroVentanas::global().registra(u"TfHorarioModificado"_s, RegistroVentana<TfHorarioModificado>());
    // Like the schedule viewer before it, this window declares no properties, so neither a table
    // nor a mode can be handed to it through its entry.
    r += RegistroVentanas::global().registra(u"TfRecogidasModifDest"_s, RegistroVentana<TfRecogidasModifDest>());
    // The date change of a pickup, for the windows that store it.
    r += RegistroVentanas::global().registra(u"TfCambiaFechaRec"_s,
                                                 RegistroVentana<TfCambiaFechaRec>()
                                                     .propiedad(TfCambiaFechaRec::CodRecApertura, &TfCambiaFechaRec::setCodRec)
                                                     .propiedad(TfCambiaFechaRec::CodAgeOriApertura, &TfCambiaFechaRec::setCodAgeOri)
                                                     .propiedad(TfCambiaFechaRec::GrabaDatosServidorApertura,
                                                                &TfCambiaFechaRec::setGrabaDatosServidor));
    // The dialogs of a pickup's customer-service requests and their resolutions.
    r += RegistroVentanas::global().registra(u"TfRecogidasIntervenciones"_s,
                                                 RegistroVentana<TfRecogidasIntervenciones>()
                                                     .propiedad(props::DataSource, &TfRecogidasIntervenciones::setDataSource)
                                                     .propiedad(props::TablaTiposGestion, &TfRecogidasIntervenciones::setTablaTiposGestion)
                                                     .propiedad(props::TablaRecogidas, &TfRecogidasIntervenciones::setTablaRecogidas)
                                                     .propiedad(props::Modo, &TfRecogidasIntervenciones::setModo));
    // Follows the pattern of the requests dialog above, with one difference in the tables: it
    // receives the interventions through TablaIntervenciones where the other receives the
    // management types. Both bind DataSource to a setDataSource of the form, whereas
    // TfRecogidasAct needs a lambda that puts the table into its dsDADataSource. The property key
    // is the same in either case, so openers need not know which form does what.
    r += RegistroVentanas::global().registra(
        u"TfRecogidasResoluciones"_s, RegistroVentana<TfRecogidasResoluciones>()
                                          .propiedad(props::DataSource, &TfRecogidasResoluciones::setDataSource)
                                          .propiedad(props::TablaIntervenciones, &TfRecogidasResoluciones::setTablaIntervenciones)
                                          .propiedad(props::TablaRecogidas, &TfRecogidasResoluciones::setTablaRecogidas)
                                          .propiedad(props::Modo, &TfRecogidasResoluciones::setModo));
    // The incident dialog of the pickup form and the list of incidents whose actions were not marked solved.
    r += RegistroVentanas::global().registra(u"TfRecogidasInc"_s, RegistroVentana<TfRecogidasInc>()
                                                                        .propiedad(props::DataSource, &TfRecogidasInc::setDataSource)
                                                                        .propiedad(props::TablaActu, &TfRecogidasInc::setTablaActu)
                                                                        .propiedad(props::TablaRecogida, &TfRecogidasInc::setTablaRecogida)
                                                                        .propiedad(props::TablaPod, &TfRecogidasInc::setTablaPod)
                                                                        .propiedad(props::Modo, &TfRecogidasInc::setModo)
                                                                        .propiedad(props::ResIncAbiertas, &TfRecogidasInc::setResIncAbiertas));
    // The list to show arrives as a single property, ArrRecInciOutRej; the entry offers no mode
    // and no data source.
    r += RegistroVentanas::global().registra(u"TfRecMarcaActuInciError"_s,
                                                 RegistroVentana<TfRecMarcaActuInciError>().propiedad(
                                                     props::ArrRecInciOutRej, &TfRecMarcaActuInciError::setArrInciOutRej));
    // The imports of pickup tracking, incidents and states.
    r += RegistraImpEventosRecogida();
    // The automatic import of pickups from a folder or an FTP server.
    r += RegistroVentanas::global().registra(u"TfImpRecogidasAut"_s, RegistroVentana<TfImpRecogidasAut>()
                                                                            .propiedad(props::ModeloImp, &TfImpRecogidasAut::setModeloImp)
                                                                            .propiedad(props::NomOpcion, &TfImpRecogidasAut::setNomOpcion)
                                                                            .propiedad(props::Plant, &TfImpRecogidasAut::setPlant)
                                                                            .propiedad(props::PlantAge, &TfImpRecogidasAut::setPlantAge)
                                                                            .propiedad(props::Eq, &TfImpRecogidasAut::setEq)
                                                                            .propiedad(props::ConfLocal, &TfImpRecogidasAut::setConfLocal));
    // The done pickups, the manual closing, the pickup sheets and the labels of pickups' shipments.
    r += RegistroVentanas::global().registra(
        u"TfInfRecRealizadas"_s,
        RegistroVentana<TfInfRecRealizadas>().conservada().propiedad(props::MontaJSONFiltros, &TfInfRecRealizadas::setMontaJSONFiltros));
    // This entry and the two after it register plain forms without properties. Unlike the
    // done-pickups report just above, they are not marked conservada either.
    r += RegistroVentanas::global().registra(u"TfRepCierreRecogidas"_s, RegistroVentana<TfRepCierreRecogidas>());
    r += RegistroVentanas::global().registra(u"TfImprHojasRecogidas"_s, RegistroVentana<TfImprHojasRecogidas>());
    // An opener that had to pass the shipments or pickups to label as a property would first need
    // a propiedad on this entry.
    r += RegistroVentanas::global().registra(u"TfImprEtiquetasAsociadas"_s, RegistroVentana<TfImprEtiquetasAsociadas>());
    // The pickup form's search and the validation window.
    r += RegistroVentanas::global().registra(busquedarecogidas::Clase.toString(), RegistroVentana<TfConsRecogidas>().propiedad(busquedarecogidas::BusquedaTralvo, &TfConsRecogidas::setBusquedaTralvo));
    // The key is a literal here, whereas the search window above takes its key and its property
    // name from the constants in busquedarecogidas, which its openers can use too.
    r += RegistroVentanas::global().registra(u"TfInfRecCli"_s, RegistroVentana<TfInfRecCli>());
    // Hands the whole set over by value, including the entries made by RegistraImpEventosRecogida,
    // so the caller holds the folder's registrations as one unit.
    return r;
}
