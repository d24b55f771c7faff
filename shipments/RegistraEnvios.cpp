/*
 * Registers the shipment windows under their class names, together with the settings a caller may
 * pass when opening them, and the opener object for the shipment form. Callers can therefore open
 * a window by its text name and set it through the props keys without including its class. The
 * registrations are gathered in one value and handed to the caller. Settings are bound to a setter
 * where the form has one, and to a small lambda where the value must reach an object inside the
 * form or needs a test first.
 */
#include "shipments/RegistraEnvios.h"

#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentana.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/widgets/DataSource.h"
#include "shipments/form/AperturaEnvios.h"
#include "shipments/windows/TfCambiaFechaRepEnv.h"
#include "shipments/form/TfEnviosResolvInc.h"
#include "shipments/form/TfEdImgEnviosInc.h"
#include "shipments/windows/TfEnvRepCambioEstado.h"
#include "shipments/windows/TfEnvTrazLeerBultos.h"
#include "shipments/form/TfEnviosAct.h"
#include "shipments/form/TfEnvios.h"
#include "shipments/windows/TfGrabaMensaje.h"
#include "shipments/windows/TfInfEnvios.h"
#include "shipments/windows/TfInfSegRetornos.h"

#include <QtWidgets/QToolBar>

using namespace Qt::Literals::StringLiterals;

core::Registrations RegistraEnvios()
{
    core::Registrations r;
    // CierraTablasEnvio acts only on true; passing false leaves the tables as they are.
    // ActualizaIconosAvisos is bound as an order, that is, a method to run on the form and not a
    // value to store.
    r += RegistroVentanas::global().registra(
        u"TfEnvios"_s, RegistroVentana<TfEnvios>()
                           .propiedad(props::ModoApertura, &TfEnvios::setModoApertura)
                           .propiedad(props::CierraTablasEnvio, [](TfEnvios& f, const bool& cierra) { if (cierra) f.CierraTablasEnvio(true); })
                           .orden(props::ActualizaIconosAvisos, &TfEnvios::ActualizaIconosAvisos));
    // The table pointer goes straight into the form's own data source, so the window shows the
    // caller's table and that table must outlive its use there.
    r += RegistroVentanas::global().registra(
        u"TfEdImgEnviosInc"_s,
        RegistroVentana<TfEdImgEnviosInc>()
            .propiedad(props::DataSource, [](TfEdImgEnviosInc& f, dataset::MemTable* t) { f.dsDADataSource()->setTable(t); })
            .propiedad(props::Modo, &TfEdImgEnviosInc::setModo)
            .propiedad(props::ValorGuidRel, &TfEdImgEnviosInc::setValorGuidRel));
    r += RegistroVentanas::global().registra(
        u"TfGrabaMensaje"_s, RegistroVentana<TfGrabaMensaje>().propiedad(props::EnviosMensaje, &TfGrabaMensaje::setEnviosMensaje));
    r += RegistroVentanas::global().registra(
        u"TfInfEnvios"_s, RegistroVentana<TfInfEnvios>().propiedad(props::ModoAperturaInfEnvios, &TfInfEnvios::setModoApertura));
    // What is registered is the address of the object Apertura() refers to, so that object must
    // outlive the registration.
    r += core::registerOne<AbridorEnvios*>(&Apertura());
    r += RegistroVentanas::global().registra(u"TfCambiaFechaRepEnv"_s,
                                                 RegistroVentana<TfCambiaFechaRepEnv>()
                                                     .propiedad(props::ModoAsignacion, &TfCambiaFechaRepEnv::setModoAsignacion)
                                                     .propiedad(props::Modal, &TfCambiaFechaRepEnv::setEsModal));
    r += RegistroVentanas::global().registra(u"TfEnvRepCambioEstado"_s, RegistroVentana<TfEnvRepCambioEstado>());
    r += RegistroVentanas::global().registra(u"TfEnvTrazLeerBultos"_s, RegistroVentana<TfEnvTrazLeerBultos>());
    r += RegistroVentanas::global().registra(u"TfInfSegRetornos"_s, RegistroVentana<TfInfSegRetornos>());
    // Takes the caller's table in the same way as TfEdImgEnviosInc. CambioRegistroVisible shows or
    // hides the record-change bar, which lets a caller decide whether the user can move to another
    // row from this window.
    r += RegistroVentanas::global().registra(
        u"TfEnviosAct"_s,
        RegistroVentana<TfEnviosAct>()
            .propiedad(props::DataSource, [](TfEnviosAct& f, dataset::MemTable* t) { f.dsDADataSource()->setTable(t); })
            .propiedad(props::Modo, &TfEnviosAct::setModo)
            .propiedad(props::GenerarActuacionSinIncidencia, &TfEnviosAct::setGenerarActuacionSinIncidencia)
            .propiedad(props::CambioRegistroVisible, [](TfEnviosAct& f, const bool& visible) { f.barCambioRegistro()->setVisible(visible); }));
    r += RegistroVentanas::global().registra(u"TfEnviosResolvInc"_s, RegistroVentana<TfEnviosResolvInc>());
    return r;
}
