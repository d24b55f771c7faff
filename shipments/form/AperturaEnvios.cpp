#include "shipments/form/AperturaEnvios.h"

#include "framework/base/appGlobales.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/RasgosModoAperturaEnvios.h"
#include "framework/forms/WindowRegistry.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/PaginaGarantias.h"
#include "shipments/form/PaginaIntervencionesAC.h"
#include "shipments/form/PaginaPartesCobertura.h"
#include "shipments/form/PaginaSolicitudAC.h"
#include "shipments/form/PaginaImputaciones.h"
#include "shipments/form/TfEnvios.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString claseEnvios = u"TfEnvios"_s;

TfEnvios* formularioEnvios()
{
    return qobject_cast<TfEnvios*>(WindowRegistry::global().instance(claseEnvios));
}

} // namespace

QWidget* AperturaEnvios::FormularioEnvios() const
{
    return formularioEnvios();
}

void AperturaEnvios::cierraAbierto()
{
    if (TfEnvios* actual = formularioEnvios(); actual && actual->isVisible()) {
        actual->setCancelaConfirmado(true);
        QWidget* pagina = actual->pcGeneral->currentWidget();
        if (pagina == actual->Pestana(u"tsEnvio"_s))
            actual->Comandos().pulsa(u"tbtnCancelarEnvio"_s);
        else if (pagina == actual->Pestana(u"tsSeguimiento"_s))
            actual->Comandos().pulsa(u"tbtnCancelarSeguimiento"_s);
        else if (pagina == actual->Pestana(u"tsPOD"_s))
            actual->Comandos().pulsa(u"tbtnCancelarPOD"_s);
        actual->close();
        // The closed form frees itself: let its deletion run before a new one is made.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (TfEnvios* oculto = formularioEnvios())
        delete oculto;
}

int AperturaEnvios::AbreEnvioRecogida(TModoApertura Modo, const QString& CodRecogida, const TStructRecAEnvio& Recogida,
                                      bool EstadoRealizadoRec, const QString& NomMenu, const QString& CaptionMenu)
{
    cierraAbierto();
    WindowRegistry::Opening apertura;
    apertura.windowClass = claseEnvios;
    apertura.kind = OpeningKind::Modal;
    apertura.action = AccionPrincipal(u"acEnvios"_s);
    apertura.copyMenuIdentity = false;
    apertura.prepare = [&](TfFormBase& form) {
        auto& envios = static_cast<TfEnvios&>(form);
        envios.CierraTablasEnvio(true);
        envios.ActualizaIconosAvisos();
        envios.setNomMenu(NomMenu);
        envios.setCaptionMenu(CaptionMenu);
        envios.setModoApertura(Modo);
        envios.setCodRecogida(CodRecogida);
        envios.setRecogida(Recogida);
        envios.setEstadoRealizadoRec(EstadoRealizadoRec);
        if (QWidget* pestana = envios.Pestana(u"tsEnvio"_s))
            envios.pcGeneral->setCurrentWidget(pestana);
    };
    return WindowRegistry::global().open(apertura);
}

void AperturaEnvios::AbreEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura Modo,
                               const QString& Pestana)
{
    abre(AgeCargo, AgeOri, Albaran, Modo, Pestana);
}

TEnvioGuardado AperturaEnvios::AbreEnvioAsociado(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran,
                                                 TModoApertura Modo)
{
    return abre(AgeCargo, AgeOri, Albaran, Modo, u"tsEnvio"_s);
}

TEnvioGuardado AperturaEnvios::abre(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura Modo,
                                    const QString& Pestana)
{
    cierraAbierto();
    QPointer<TfEnvios> abierto;

    const ElementoMenu menu = ElementoMenuPrincipal(SesionActiva.TipoLogin == LoginKind::Branch ? u"bbtnEnviosAge"_s : u"bbtnEnviosCli"_s);
    const auto prepara = [&](TfFormBase& form) {
        auto& envios = static_cast<TfEnvios&>(form);
        abierto = &envios;
        envios.CierraTablasEnvio(true);
        envios.ActualizaIconosAvisos();
        if (SesionActiva.TipoLogin == LoginKind::Branch) {
            envios.setNomMenu(menu.nombre);
            envios.setCaptionMenu(menu.caption);
        } else if (SesionActiva.TipoLogin <= LoginKind::Department) {
            envios.setNomMenu(menu.nombre);
            envios.setWindowTitle(menu.caption);
        }
        envios.setModoApertura(Modo);
        for (int i = 0; i < envios.pcGeneral->count(); ++i)
            if (envios.pcGeneral->widget(i)->objectName() == Pestana) {
                envios.pcGeneral->setCurrentIndex(i);
                break;
            }
        if (!AgeCargo.isEmpty() && !AgeOri.isEmpty() && !Albaran.isEmpty())
            envios.MuestraEnvio({AgeCargo, AgeOri, Albaran}, false);
    };

    QAction* accion = AccionPrincipal(u"acEnvios"_s);
    using M = RasgosModoAperturaEnvios::Muestra;
    const M muestra = Rasgos(Modo).muestra;
    if (muestra == M::Oculta) {
        auto* form = qobject_cast<TfEnvios*>(WindowRegistry::global().ensure(claseEnvios));
        if (!form)
            return {};
        prepara(*form);
        if (accion && !accion->isChecked())
            accion->setChecked(true);
        return {};
    }
    WindowRegistry::Opening apertura;
    apertura.windowClass = claseEnvios;
    apertura.kind = muestra == M::Modal ? OpeningKind::Modal : OpeningKind::Modeless;
    apertura.action = accion;
    apertura.copyMenuIdentity = false;
    apertura.prepare = prepara;
    if (accion && !accion->isChecked())
        accion->setChecked(true);
    WindowRegistry::global().open(apertura);
    // A modal form has closed by now; it is freed only when the event loop runs again.
    return muestra == M::Modal && abierto ? abierto->Envio().Guardado() : TEnvioGuardado{};
}

void AperturaEnvios::abreRegistro(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id, const QString& pestana,
                                  Localiza localiza, const QString& editar)
{
    AbreEnvio(AgeCargo, AgeOri, Albaran, TModoApertura::moaEnvio, pestana);
    if (TfEnvios* form = formularioEnvios()) {
        localiza(*form, TClaveEnvio{AgeCargo, AgeOri, Albaran}, Id);
        form->Comandos().pulsa(editar);
    }
}

void AperturaEnvios::AbreModificacionEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id)
{
    abreRegistro(AgeCargo, AgeOri, Albaran, Id, QString::fromUtf16(PaginaSolicitudAC::Nombre),
                 [](TfEnvios& f, const TClaveEnvio& c, int id) { return f.SolicitudAC().LocalizaModificacion(c, id); },
                 QString::fromUtf16(PaginaSolicitudAC::EditarModificacion));
}

void AperturaEnvios::AbreAnulacionEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id)
{
    abreRegistro(AgeCargo, AgeOri, Albaran, Id, QString::fromUtf16(PaginaSolicitudAC::Nombre),
                 [](TfEnvios& f, const TClaveEnvio& c, int id) { return f.SolicitudAC().LocalizaAnulacion(c, id); },
                 QString::fromUtf16(PaginaSolicitudAC::EditarAnulacion));
}

void AperturaEnvios::AbreIntervencionEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id)
{
    abreRegistro(AgeCargo, AgeOri, Albaran, Id, QString::fromUtf16(PaginaIntervencionesAC::Nombre),
                 [](TfEnvios& f, const TClaveEnvio& c, int id) { return f.IntervencionesAC().LocalizaIntervencion(c, id); },
                 QString::fromUtf16(PaginaIntervencionesAC::Editar));
}

void AperturaEnvios::AbreImputacionEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id)
{
    abreRegistro(
        AgeCargo, AgeOri, Albaran, Id, QString::fromUtf16(PaginaImputaciones::Nombre),
        [](TfEnvios& form, const TClaveEnvio& clave, int id) { return form.Imputaciones().LocalizaImputacion(clave, id); },
        QString::fromUtf16(PaginaImputaciones::Editar));
}

void AperturaEnvios::AbreParteCoberturaEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id)
{
    abreRegistro(AgeCargo, AgeOri, Albaran, Id, QString::fromUtf16(PaginaPartesCobertura::Nombre),
                 [](TfEnvios& f, const TClaveEnvio& c, int id) { return f.PartesCobertura().LocalizaParteCobertura(c, id); },
                 QString::fromUtf16(PaginaPartesCobertura::Editar));
}

void AperturaEnvios::AbreGarantiaEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id)
{
    abreRegistro(AgeCargo, AgeOri, Albaran, Id, QString::fromUtf16(PaginaGarantias::Nombre),
                 [](TfEnvios& f, const TClaveEnvio& c, int id) { return f.Garantias().LocalizaGarantia(c, id); },
                 QString::fromUtf16(PaginaGarantias::Editar));
}

AperturaEnvios& Apertura()
{
    static AperturaEnvios apertura;
    return apertura;
}
