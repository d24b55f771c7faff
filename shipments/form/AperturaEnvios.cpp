/*
 * Opens the shipment form for other windows, making sure that only one exists. The public openers
 * first clear away the previous form, then hand the window registry a prepara step that sets the
 * mode, menu identity, tab and shipment on the new one. The form is reached through the Formulario
 * interface and looked up in the registry on each use, so the opener keeps no state of its own.
 * The record openers build on AbreEnvio: they locate one record in the opened form and press its
 * edit command.
 */
#include "shipments/form/AperturaEnvios.h"

#include "base/appGlobales.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/RasgosModoAperturaEnvios.h"
#include "framework/forms/RegistroVentanas.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/PaginaGarantias.h"
#include "shipments/form/PaginaIntervencionesAC.h"
#include "shipments/form/PaginaPartesCobertura.h"
#include "shipments/form/PaginaSolicitudAC.h"
#include "shipments/form/PaginaImputaciones.h"
#include "framework/forms/TfFormBase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// The key of the form in the window registry. Lookup, creation and opening must all use the same
// one, or cierraAbierto would miss the form that abre made.
const QString claseEnvios = u"TfEnvios"_s;

TfFormBase* ventanaEnvios()
{
    return RegistroVentanas::global().instancia(claseEnvios);
}

AperturaEnvios::Formulario* formularioDe(TfFormBase* ventana)
{
    // Casts across from the window's base to the interface the form implements. It answers null
    // for a null window and for one that does not implement Formulario, so it doubles as the test
    // for both.
    return dynamic_cast<AperturaEnvios::Formulario*>(ventana);
}

AperturaEnvios::Formulario& formularioDe(TfFormBase& ventana)
{
    AperturaEnvios::Formulario* formulario = formularioDe(&ventana);
    // The assertion vanishes in a release build. Callers must already know that the window
    // implements the interface.
    Q_ASSERT(formulario);
    return *formulario;
}

} // namespace

QWidget* AperturaEnvios::FormularioEnvios() const
{
    // Formulario is not a widget, so the window itself is returned once the cast has shown that it
    // is a shipment form.
    return formularioDe(ventanaEnvios()) ? ventanaEnvios() : nullptr;
}

void AperturaEnvios::cierraAbierto()
{
    if (TfFormBase* actual = ventanaEnvios(); actual && actual->isVisible() && formularioDe(actual)) {
        Formulario& f = formularioDe(*actual);
        // Set before the cancel command and close(), so that neither asks about unsaved changes. A
        // caller that wants the user asked goes through ConfirmaCierreEnvio first.
        f.setCancelaConfirmado(true);
        // Only the tab in view has its edit cancelled, and only the shipment, tracking and proof
        // tabs have a command for it; from another tab the form goes straight to closing.
        QWidget* pagina = f.Pestanas().currentWidget();
        if (pagina == f.Pestana(u"tsEnvio"_s))
            f.Comandos().pulsa(u"tbtnCancelarEnvio"_s);
        else if (pagina == f.Pestana(u"tsSeguimiento"_s))
            f.Comandos().pulsa(u"tbtnCancelarSeguimiento"_s);
        else if (pagina == f.Pestana(u"tsPOD"_s))
            f.Comandos().pulsa(u"tbtnCancelarPOD"_s);
        actual->close();
        // The closed form frees itself: let its deletion run before a new one is made.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The registry is asked again because the form closed above may be gone by now. What is still
    // there, such as a form prepared without being shown, is deleted at once so that the next
    // opening starts from a new one.
    if (TfFormBase* oculto = ventanaEnvios(); oculto && formularioDe(oculto))
        delete oculto;
}

bool AperturaEnvios::ConfirmaCierreEnvio()
{
    TfFormBase* actual = ventanaEnvios();
    // The tests run from left to right and guard the last one: without a visible shipment form
    // there is nothing to lose, the answer is true and no question appears.
    return !actual || !actual->isVisible() || !formularioDe(actual) || formularioDe(*actual).ConfirmaCancelarEntradas();
}

int AperturaEnvios::AbreEnvioRecogida(TModoApertura Modo, const QString& CodRecogida, const TStructRecAEnvio& Recogida,
                                      bool EstadoRealizadoRec, const QString& NomMenu, const QString& CaptionMenu, bool SinEsperar)
{
    cierraAbierto();
    RegistroVentanas::Apertura apertura;
    apertura.clase = claseEnvios;
    apertura.tipo = SinEsperar ? TipoApertura::NoModal : TipoApertura::Modal;
    apertura.accion = AccionPrincipal(u"acEnvios"_s);
    // prepara sets the menu name and caption itself, from the arguments.
    apertura.copiaIdentidadMenu = false;
    // The lambda holds the arguments by reference, so it is valid only while this call is running.
    // It closes the tables before mode and pickup are set, and picks the tab last, when both are
    // in place.
    apertura.prepara = [&](TfFormBase& form) {
        Formulario& envios = formularioDe(form);
        envios.CierraTablasEnvio(true);
        envios.ActualizaIconosAvisos();
        form.setNomMenu(NomMenu);
        form.setCaptionMenu(CaptionMenu);
        envios.Envio().setModoApertura(Modo);
        envios.setCodRecogida(CodRecogida);
        envios.setRecogida(Recogida);
        envios.setEstadoRealizadoRec(EstadoRealizadoRec);
        if (QWidget* pestana = envios.Pestana(u"tsEnvio"_s))
            envios.Pestanas().setCurrentWidget(pestana);
    };
    return RegistroVentanas::global().abre(apertura);
}

void AperturaEnvios::AbreEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura Modo,
                               const QString& Pestana)
{
    // The saved shipment that abre answers is dropped here; AbreEnvioAsociado is the variant that
    // passes it on.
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
    // Becomes null by itself if the form is destroyed while it is open, which the return at the
    // end relies on.
    QPointer<TfFormBase> abierto;

    const ElementoMenu menu = ElementoMenuPrincipal(SesionActiva.TipoLogin == LoginKind::Branch ? u"bbtnEnviosAge"_s : u"bbtnEnviosCli"_s);
    // Shared by both ways of opening: called directly for a form that stays hidden, and by the
    // registry for one that is shown.
    const auto prepara = [&](TfFormBase& form) {
        Formulario& envios = formularioDe(form);
        abierto = &form;
        envios.CierraTablasEnvio(true);
        envios.ActualizaIconosAvisos();
        if (SesionActiva.TipoLogin == LoginKind::Branch) {
            form.setNomMenu(menu.nombre);
            form.setCaptionMenu(menu.caption);
        } else if (SesionActiva.TipoLogin <= LoginKind::Department) {
            form.setNomMenu(menu.nombre);
            form.setWindowTitle(menu.caption);
        }
        envios.Envio().setModoApertura(Modo);
        QTabWidget& pestanas = envios.Pestanas();
        // The tab is matched by object name. A name that matches none leaves the current tab as it
        // is.
        for (int i = 0; i < pestanas.count(); ++i)
            if (pestanas.widget(i)->objectName() == Pestana) {
                pestanas.setCurrentIndex(i);
                break;
            }
        // A shipment is loaded only for a complete key: with both agencies but an empty delivery
        // note the form opens in its mode without one. The load comes after the mode and the tab
        // are set.
        if (!AgeCargo.isEmpty() && !AgeOri.isEmpty() && !Albaran.isEmpty())
            envios.MuestraEnvio({AgeCargo, AgeOri, Albaran}, false);
    };

    QAction* accion = AccionPrincipal(u"acEnvios"_s);
    using M = RasgosModoAperturaEnvios::Muestra;
    const M muestra = Rasgos(Modo).muestra;
    if (muestra == M::Oculta) {
        // The form is made and prepared but not shown. There is no saved shipment to report yet,
        // so the answer is empty.
        TfFormBase* form = RegistroVentanas::global().asegura(claseEnvios);
        if (!formularioDe(form))
            return {};
        prepara(*form);
        if (accion && !accion->isChecked())
            accion->setChecked(true);
        return {};
    }
    RegistroVentanas::Apertura apertura;
    apertura.clase = claseEnvios;
    apertura.tipo = muestra == M::Modal ? TipoApertura::Modal : TipoApertura::NoModal;
    apertura.accion = accion;
    apertura.copiaIdentidadMenu = false;
    apertura.prepara = prepara;
    // Marked before the opening, because a modal abre returns only when the form has closed.
    if (accion && !accion->isChecked())
        accion->setChecked(true);
    RegistroVentanas::global().abre(apertura);
    // A modal form has closed by now; it is freed only when the event loop runs again.
    return muestra == M::Modal && abierto ? formularioDe(*abierto).Envio().Guardado() : TEnvioGuardado{};
}

void AperturaEnvios::abreRegistro(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id, const QString& pestana,
                                  Localiza localiza, const QString& editar)
{
    AbreEnvio(AgeCargo, AgeOri, Albaran, TModoApertura::moaEnvio, pestana);
    // AbreEnvio gives back no form, so the registry is asked for it. If none is there, nothing is
    // located or edited.
    if (Formulario* form = formularioDe(ventanaEnvios())) {
        // The record has to be located before the edit command is pressed, so that the edit finds
        // it as the current one.
        localiza(*form, TClaveEnvio{AgeCargo, AgeOri, Albaran}, Id);
        form->Comandos().pulsa(editar);
    }
}

void AperturaEnvios::AbreModificacionEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id)
{
    // Modifications and cancellations live on the same page; the two openers differ only in the
    // locator and the edit command they pass.
    abreRegistro(AgeCargo, AgeOri, Albaran, Id, QString::fromUtf16(envios::PaginaSolicitudAC::Nombre),
                 [](Formulario& f, const TClaveEnvio& c, int id) { return f.SolicitudAC().LocalizaModificacion(c, id); },
                 QString::fromUtf16(envios::PaginaSolicitudAC::EditarModificacion));
}

void AperturaEnvios::AbreAnulacionEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id)
{
    abreRegistro(AgeCargo, AgeOri, Albaran, Id, QString::fromUtf16(envios::PaginaSolicitudAC::Nombre),
                 [](Formulario& f, const TClaveEnvio& c, int id) { return f.SolicitudAC().LocalizaAnulacion(c, id); },
                 QString::fromUtf16(envios::PaginaSolicitudAC::EditarAnulacion));
}

void AperturaEnvios::AbreIntervencionEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id)
{
    abreRegistro(AgeCargo, AgeOri, Albaran, Id, QString::fromUtf16(envios::PaginaIntervencionesAC::Nombre),
                 [](Formulario& f, const TClaveEnvio& c, int id) { return f.IntervencionesAC().LocalizaIntervencion(c, id); },
                 QString::fromUtf16(envios::PaginaIntervencionesAC::Editar));
}

void AperturaEnvios::AbreImputacionEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id)
{
    abreRegistro(
        AgeCargo, AgeOri, Albaran, Id, QString::fromUtf16(envios::PaginaImputaciones::Nombre),
        [](Formulario& form, const TClaveEnvio& clave, int id) { return form.Imputaciones().LocalizaImputacion(clave, id); },
        QString::fromUtf16(envios::PaginaImputaciones::Editar));
}

void AperturaEnvios::AbreParteCoberturaEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id)
{
    abreRegistro(AgeCargo, AgeOri, Albaran, Id, QString::fromUtf16(envios::PaginaPartesCobertura::Nombre),
                 [](Formulario& f, const TClaveEnvio& c, int id) { return f.PartesCobertura().LocalizaParteCobertura(c, id); },
                 QString::fromUtf16(envios::PaginaPartesCobertura::Editar));
}

void AperturaEnvios::AbreGarantiaEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Id)
{
    abreRegistro(AgeCargo, AgeOri, Albaran, Id, QString::fromUtf16(envios::PaginaGarantias::Nombre),
                 [](Formulario& f, const TClaveEnvio& c, int id) { return f.Garantias().LocalizaGarantia(c, id); },
                 QString::fromUtf16(envios::PaginaGarantias::Editar));
}

AperturaEnvios& Apertura()
{
    // Built on the first call and shared by all callers until the program ends. The class has no
    // data members, so sharing it carries nothing over from one opening to the next.
    static AperturaEnvios apertura;
    return apertura;
}
