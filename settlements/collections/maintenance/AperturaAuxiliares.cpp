#include "settlements/collections/maintenance/AperturaAuxiliares.h"

#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "settlements/collections/maintenance/AuxiliarMostrado.h"
#include "settlements/collections/maintenance/TfAuxiliares.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>

using namespace Qt::Literals::StringLiterals;

void AperturaAuxiliares::AbreAuxiliares(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, const QString& Tipo,
                                        bool Modal)
{
    const QString clase = QString::fromUtf16(TfAuxiliares::Clase);
    if (TfFormBase* previo = RegistroVentanas::global().instancia(clase)) {
        previo->close();
        // The closed window frees itself: let its deletion run before a new one is made.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const ElementoMenu item = ElementoMenuPrincipal(u"bbtnAuxMantenimiento"_s);
    RegistroVentanas::Apertura apertura;
    apertura.clase = clase;
    apertura.tipo = Modal ? TipoApertura::Modal : TipoApertura::NoModal;
    apertura.accion = AccionPrincipal(u"acAuxMantenimiento"_s);
    apertura.copiaIdentidadMenu = false;
    apertura.prepara = [&](TfFormBase& form) {
        auto& auxiliares = static_cast<TfAuxiliares&>(form);
        form.setNomMenu(item.nombre);
        form.setCaptionMenu(item.caption);
        if (const std::optional<int> tipo = TipoAuxiliar(Tipo))
            auxiliares.setTipo(*tipo);
        auxiliares.setModalAux(Modal);
        auxiliares.CargaAuxiliaresEnvio(AgeCargo, AgeOri, false, auxiliares.Auxiliar().LetraTipo(), Albaran);
    };
    apertura.muestra = [](TfFormBase& form) { return static_cast<TfAuxiliares&>(form).Auxiliar().HayEnvio(); };
    RegistroVentanas::global().abre(apertura);
}
