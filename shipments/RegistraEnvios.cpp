#include "shipments/RegistraEnvios.h"

#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentana.h"
#include "framework/forms/WindowRegistry.h"
#include "platform/widgets/DataSource.h"
#include "shipments/AperturaEnvios.h"
#include "shipments/TfCambiaFechaRepEnv.h"
#include "shipments/TfEnviosResolvInc.h"
#include "shipments/TfEdImgEnviosInc.h"
#include "shipments/TfEnvRepCambioEstado.h"
#include "shipments/TfEnvTrazLeerBultos.h"
#include "shipments/TfEnviosAct.h"
#include "shipments/TfEnvios.h"
#include "shipments/TfGrabaMensaje.h"
#include "shipments/TfInfEnvios.h"
#include "shipments/TfInfSegRetornos.h"

#include <QtWidgets/QToolBar>

using namespace Qt::Literals::StringLiterals;

core::Registrations RegistraEnvios()
{
    core::Registrations r;
    r += WindowRegistry::global().registerWindow(
        u"TfEnvios"_s, RegistroVentana<TfEnvios>()
                           .propiedad(props::ModoApertura, &TfEnvios::setModoApertura)
                           .propiedad(props::CierraTablasEnvio, [](TfEnvios& f, const bool& cierra) { if (cierra) f.CierraTablasEnvio(true); })
                           .orden(props::ActualizaIconosAvisos, &TfEnvios::ActualizaIconosAvisos));
    r += WindowRegistry::global().registerWindow(
        u"TfEdImgEnviosInc"_s,
        RegistroVentana<TfEdImgEnviosInc>()
            .propiedad(props::DataSource, [](TfEdImgEnviosInc& f, dataset::MemTable* t) { f.dsDADataSource()->setTable(t); })
            .propiedad(props::Modo, &TfEdImgEnviosInc::setModo)
            .propiedad(props::ValorGuidRel, &TfEdImgEnviosInc::setValorGuidRel));
    r += WindowRegistry::global().registerWindow(
        u"TfGrabaMensaje"_s, RegistroVentana<TfGrabaMensaje>().propiedad(props::EnviosMensaje, &TfGrabaMensaje::setEnviosMensaje));
    r += WindowRegistry::global().registerWindow(
        u"TfInfEnvios"_s, RegistroVentana<TfInfEnvios>().propiedad(props::ModoAperturaInfEnvios, &TfInfEnvios::setModoApertura));
    r += core::registerOne<AbridorEnvios*>(&Apertura());
    r += WindowRegistry::global().registerWindow(u"TfCambiaFechaRepEnv"_s,
                                                 RegistroVentana<TfCambiaFechaRepEnv>()
                                                     .propiedad(props::ModoAsignacion, &TfCambiaFechaRepEnv::setModoAsignacion)
                                                     .propiedad(props::Modal, &TfCambiaFechaRepEnv::setEsModal));
    r += WindowRegistry::global().registerWindow(u"TfEnvRepCambioEstado"_s, RegistroVentana<TfEnvRepCambioEstado>());
    r += WindowRegistry::global().registerWindow(u"TfEnvTrazLeerBultos"_s, RegistroVentana<TfEnvTrazLeerBultos>());
    r += WindowRegistry::global().registerWindow(u"TfInfSegRetornos"_s, RegistroVentana<TfInfSegRetornos>());
    r += WindowRegistry::global().registerWindow(
        u"TfEnviosAct"_s,
        RegistroVentana<TfEnviosAct>()
            .propiedad(props::DataSource, [](TfEnviosAct& f, dataset::MemTable* t) { f.dsDADataSource()->setTable(t); })
            .propiedad(props::Modo, &TfEnviosAct::setModo)
            .propiedad(props::GenerarActuacionSinIncidencia, &TfEnviosAct::setGenerarActuacionSinIncidencia)
            .propiedad(props::CambioRegistroVisible, [](TfEnviosAct& f, const bool& visible) { f.barCambioRegistro()->setVisible(visible); }));
    r += WindowRegistry::global().registerWindow(u"TfEnviosResolvInc"_s, RegistroVentana<TfEnviosResolvInc>());
    return r;
}
