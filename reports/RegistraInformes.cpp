#include "reports/RegistraInformes.h"

#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentana.h"
#include "framework/forms/RegistroVentanas.h"
#include "reports/incidents/TfEnvMarcaActuInciError.h"
#include "reports/incidents/communication/TfInfComunicacionIncPenLleg.h"
#include "reports/incidents/communication/TfInfComunicacionPenEmision.h"
#include "reports/incidents/TfEnviosInc.h"
#include "reports/shipments/TfInfEnviosEstados.h"
#include "reports/shipments/TfInfEnviosGeneral.h"

using namespace Qt::Literals::StringLiterals;

core::Registrations RegistraInformes()
{
    core::Registrations r;
    RegistroVentanas& ventanas = RegistroVentanas::global();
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
    r += ventanas.registra(u"TfEnvMarcaActuInciError"_s, RegistroVentana<TfEnvMarcaActuInciError>().propiedad(
                                                                   props::ArrInciOutRej, &TfEnvMarcaActuInciError::setArrInciOutRej));
    r += ventanas.registra(u"TfInfEnviosGeneral"_s, RegistroVentana<TfInfEnviosGeneral>());
    r += ventanas.registra(u"TfInfEnviosEstados"_s, RegistroVentana<TfInfEnviosEstados>());
    r += ventanas.registra(u"TfInfComunicacionPenEmision"_s, RegistroVentana<TfInfComunicacionPenEmision>());
    r += ventanas.registra(u"TfInfComunicacionIncPenLleg"_s, RegistroVentana<TfInfComunicacionIncPenLleg>());
    return r;
}
