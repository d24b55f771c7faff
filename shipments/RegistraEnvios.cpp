#include "shipments/RegistraEnvios.h"

#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentana.h"
#include "framework/forms/WindowRegistry.h"
#include "platform/widgets/DataSource.h"
#include "shipments/AperturaEnvios.h"
#include "shipments/TfEdImgEnviosInc.h"
#include "shipments/TfEnvios.h"
#include "shipments/TfGrabaMensaje.h"
#include "shipments/TfInfEnvios.h"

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
    return r;
}
