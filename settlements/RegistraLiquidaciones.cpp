#include "settlements/RegistraLiquidaciones.h"

#include "framework/forms/FormulariosLista.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentana.h"
#include "framework/forms/RegistroVentanas.h"
#include "settlements/charges/TfCargos.h"
#include "settlements/charges/TfInfCargos.h"
#include "settlements/collections/TfInfAux.h"
#include "settlements/couriers/invoicing/form/TfFactRep.h"
#include "settlements/couriers/extras/TfManConsMotivosLiqRepExtras.h"
#include "settlements/couriers/prints/TfLiqRep.h"
#include "settlements/collections/maintenance/AperturaAuxiliares.h"
#include "settlements/collections/maintenance/TfAuxiliares.h"
#include "settlements/collections/payment/TfImprTalones.h"
#include "settlements/reports/agencies/TfInfAgencias.h"
#include "settlements/reports/messages/TfInfMensajes.h"
#include "settlements/reports/settlement/TfInformesLiq.h"

using namespace Qt::Literals::StringLiterals;

namespace {

AperturaAuxiliares& aperturaAuxiliares()
{
    static AperturaAuxiliares apertura;
    return apertura;
}

} // namespace

core::Registrations RegistraLiquidaciones()
{
    core::Registrations r;
    r += RegistroVentanas::global().registra(u"TfCargos"_s, RegistroVentana<TfCargos>()
                                                               .propiedad(props::ModoCargos, &TfCargos::setModo)
                                                               .propiedad(props::Modal, &TfCargos::setModalCargos)
                                                               .propiedad(props::Envio, &TfCargos::setEnvio)
                                                               .propiedad(props::Recogida, &TfCargos::setRecogida)
                                                               .propiedad(props::TablaRecogida, &TfCargos::setTablaRecogida)
                                                               .propiedad(props::PartesSeguro, &TfCargos::setPartesSeguro)
                                                               .propiedad(props::Garantias, &TfCargos::setGarantias)
                                                               .propiedad(props::CodCargo, &TfCargos::setCodCargo)
                                                               .propiedad(props::AgeCarga, &TfCargos::setAgeCarga)
                                                               .propiedad(props::AgeSop, &TfCargos::setAgeSop));
    r += RegistroVentanas::global().registra(QString::fromUtf16(TfInfCargos::Clase),
                                             RegistroVentana<TfInfCargos>().propiedad(props::Modal, &TfInfCargos::setModal));
    // The collections report: one class, the main window's four instances given by "Modo".
    r += RegistroVentanas::global().registra(QString::fromUtf16(TfInfAux::Clase),
                                             RegistroVentana<TfInfAux>().propiedad(props::ModoInfAux, &TfInfAux::setModo));
    // The collections of one shipment: registered, it enables the openings of every other window.
    r += RegistroVentanas::global().registra(QString::fromUtf16(TfAuxiliares::Clase),
                                             RegistroVentana<TfAuxiliares>().propiedad(props::Modal, &TfAuxiliares::setModalAux));
    r += core::registerOne<AbridorAuxiliares*>(&aperturaAuxiliares());
    r += RegistroVentanas::global().registra(QString::fromUtf16(TfImprTalones::Clase), RegistroVentana<TfImprTalones>()
                                                                                         .propiedad(props::Modal, &TfImprTalones::setModal)
                                                                                         .propiedad(props::Beneficiario, &TfImprTalones::setBeneficiario)
                                                                                         .propiedad(props::Agencia, &TfImprTalones::setAgencia)
                                                                                         .propiedad(props::Importe, &TfImprTalones::setImporte)
                                                                                         .propiedad(props::Action, &TfImprTalones::setAction));
    r += RegistroVentanas::global().registra(QString::fromUtf16(TfInfMensajes::Clase), RegistroVentana<TfInfMensajes>());
    r += RegistroVentanas::global().registra(QString::fromUtf16(TfFactRep::Clase), RegistroVentana<TfFactRep>());
    r += RegistroVentanas::global().registra(QString::fromUtf16(TfInfAgencias::Clase), RegistroVentana<TfInfAgencias>());
    r += RegistroVentanas::global().registra(QString::fromUtf16(TfInformesLiq::Clase),
                                             RegistroVentana<TfInformesLiq>().propiedad(props::Action, &TfInformesLiq::setAction));
    r += RegistroVentanas::global().registra(QString::fromUtf16(TfLiqRep::Clase), RegistroVentana<TfLiqRep>());
    // The reasons of a courier's extra charge, picked from the extras' dialog.
    r += RegistraFormularioLista(QString::fromUtf16(TfManConsMotivosLiqRepExtras::Clase), [] {
        return std::unique_ptr<ListFormInterface>(TfFormBase::Nuevo<TfManConsMotivosLiqRepExtras>());
    });
    return r;
}
