/*
 * Fills the registries that the program opens its windows and dialogs from. RegistraSesion adds
 * this folder's windows to the global window registry and then its three groups of dialogs, and
 * RegistraCliente runs it together with the matching call of the other folders. Each call hands
 * back its registrations, which are added up in one value and returned, so the caller of
 * RegistraCliente receives them all.
 */
#include "session/RegistraSesion.h"

#include "agencyservices/RegistraServiciosAgencia.h"
#include "distribution/RegistraDistribucion.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistraFormularios.h"
#include "framework/forms/RegistroVentana.h"
#include "invoicing/RegistraFacturacion.h"
#include "masterdata/RegistraMaestros.h"
#include "pickups/RegistraRecogidas.h"
#include "reports/RegistraInformes.h"
#include "settlements/RegistraLiquidaciones.h"
#include "session/DialogosLogin.h"
#include "session/DialogosPerfiles.h"
#include "session/DialogosSesion.h"
#include "session/TfAccHistorico.h"
#include "session/TfConfiguracionLocal.h"
#include "session/TfManPerfilesAge.h"
#include "settlements/RegistraLiquidaciones.h"
#include "shipments/RegistraEnvios.h"

using namespace Qt::Literals::StringLiterals;

core::Registrations RegistraSesion()
{
    core::Registrations r;
    RegistroVentanas& ventanas = RegistroVentanas::global();
    // The quoted name is the key in the registry. Each chained propiedad ties a property of the
    // opening to the setter that receives it, so a new opening value needs both the setter and an
    // entry here.
    r += ventanas.registra(u"TfAccHistorico"_s, RegistroVentana<TfAccHistorico>().propiedad(props::TablaSisLiq, &TfAccHistorico::setTablaSisLiq));
    r += ventanas.registra(u"TfConfiguracionLocal"_s, RegistroVentana<TfConfiguracionLocal>());
    r += ventanas.registra(u"TfManPerfilesAge"_s, RegistroVentana<TfManPerfilesAge>()
                                                            .propiedad(props::MenuPrincipal, &TfManPerfilesAge::setMenuPrincipal)
                                                            .propiedad(props::MenuExcepciones, &TfManPerfilesAge::setMenuExcepciones));
    r += RegistraDialogosSesion();
    r += RegistraDialogosPerfiles();
    r += RegistraDialogosLogin();
    return r;
}

core::Registrations RegistraCliente()
{
    core::Registrations r;
    r += RegistraFormularios();
    r += RegistraSesion();
    r += RegistraEnvios();
    r += RegistraRecogidas();
    r += RegistraMaestros();
    r += RegistraInformes();
    r += RegistraDistribucion();
    r += RegistraServiciosAgencia();
    r += RegistraFacturacion();
    r += RegistraLiquidaciones();
    return r;
}
