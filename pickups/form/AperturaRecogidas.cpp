/*
 * Opens, replaces and closes the windows of pickups and standing pickups, all through
 * RegistroVentanas. It keeps no pointers of its own: a window is looked up by its instance name
 * whenever it is needed, because closing one deletes it. An opening first deals with the window
 * already there, then fills in an Apertura and hands it to abre with a prepara callback that sets
 * up the form. For pickups the mode's traits choose the instance name, the menu action and the way
 * of showing. A refusal by the user to drop changes ends the opening before anything new is made.
 */
#include "pickups/form/AperturaRecogidas.h"

#include "base/appGlobales.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RasgosModoAperturaRecogidas.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/RegistroVentanas.h"
#include "pickups/form/PaginaEstados.h"
#include "pickups/form/PaginaIntervenciones.h"
#include "pickups/form/PaginaPOD.h"
#include "pickups/form/PaginaRecogida.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QAction>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;
using namespace recogidas;

namespace {

// Serves both as the registered class and as the instance name of the main window, so the two must
// stay equal.
const QString claseRecogidas = u"TfRecogidas"_s;
const QString claseRecFijas = u"TfRecFijas"_s;

} // namespace

AperturaRecogidas& AperturaDeRecogidas()
{
    // Built on the first call and kept until the program ends, so the reference handed out may be
    // held.
    static AperturaRecogidas apertura;
    return apertura;
}

QString AperturaRecogidas::NombreInstancia(TModoAperturaRecogidas modo)
{
    using I = RasgosModoAperturaRecogidas::Instancia;
    // Principal leaves the switch and falls to the class name: a Segunda mode gives
    // TfRecogidasSegunda, a Principal one TfRecogidas.
    switch (Rasgos(modo).instancia) {
    case I::Tralvo: return u"TfRecogidasTralvo"_s;
    case I::Segunda: return u"TfRecogidasSegunda"_s;
    case I::Principal: break;
    }
    return claseRecogidas;
}

TfRecogidas* AperturaRecogidas::Instancia(TModoAperturaRecogidas modo)
{
    // The cast turns both a missing window and one of another type into null, so callers need a
    // single test.
    return qobject_cast<TfRecogidas*>(RegistroVentanas::global().instancia(NombreInstancia(modo)));
}

void AperturaRecogidas::cancelaEdicion(TfRecogidas& form)
{
    // The flag goes in before the button is pressed, so the cancelling does not ask again what
    // ConfirmaCancelar has asked. With a tab other than the pickup or the proof in front, no
    // button is pressed.
    form.setCancelaConfirmado(true);
    QWidget* pagina = form.Pestanas().currentWidget();
    if (pagina == form.Pestana(QString::fromUtf16(PaginaRecogida::Nombre)))
        form.Comandos().pulsa(QString::fromUtf16(PaginaRecogida::Cancelar));
    else if (pagina == form.Pestana(QString::fromUtf16(PaginaPOD::Nombre)))
        form.Comandos().pulsa(QString::fromUtf16(PaginaPOD::Cancelar));
}

bool AperturaRecogidas::cierraInstancia(TModoAperturaRecogidas modo)
{
    // Having no instance counts as success; false means only that the user kept the changes.
    TfRecogidas* actual = Instancia(modo);
    if (!actual)
        return true;
    if (!actual->ConfirmaCancelar())
        return false;
    cancelaEdicion(*actual);
    if (actual->isVisible())
        actual->close();
    else
        actual->deleteLater();
    // The closed form frees itself: let its deletion run before a new one is made.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Pointers to the instance taken before this call are dangling now. The null receiver makes Qt
    // run the pending deletions of other objects too, not just this form's.
    return true;
}

void AperturaRecogidas::AbreRecogidas(const QString& CodRecogida, int Modo, const QString& Pestana, int IdRecDestino)
{
    const auto modo = static_cast<TModoAperturaRecogidas>(Modo);
    // The range is tested first, so a mode out of bounds returns before any window is closed. The
    // caller is not told of either refusal.
    if (Modo < moaRecRecogida || Modo > moaRecDevAsoc || !cierraInstancia(modo))
        return;
    const RasgosModoAperturaRecogidas& rasgos = Rasgos(modo);
    QAction* accion = AccionPrincipal(rasgos.tralvo ? u"acRecTralvo"_s : u"acRecogidas"_s);
    // It captures the arguments and locals by reference, so it may run only while this call is on
    // the stack.
    const auto prepara = [&](TfFormBase& form) {
        auto& recogidas = static_cast<TfRecogidas&>(form);
        form.setNomMenu(SesionActiva.TipoLogin != LoginKind::Branch ? u"bbtnRecogidasCli"_s : u"bbtnRecogidas"_s);
        form.setCaptionMenu(u"Recogidas"_s);
        // The mode is set before AsignaTablas, since the tables in use depend on it; the pickup is
        // loaded only after those tables have been assigned and closed.
        recogidas.setModoApertura(modo);
        QTabWidget& pestanas = recogidas.Pestanas();
        // Pages are matched by object name; with no match the current tab stays.
        for (int i = 0; i < pestanas.count(); ++i)
            if (pestanas.widget(i)->objectName() == Pestana) {
                pestanas.setCurrentIndex(i);
                break;
            }
        recogidas.AsignaTablas();
        recogidas.CierraTablasRecogida(true);
        recogidas.ActualizaIconosAvisos();
        if (!CodRecogida.isEmpty())
            recogidas.MuestraRecogida(CodRecogida, IdRecDestino);
        if (accion && !accion->isChecked())
            accion->setChecked(true);
    };

    using M = RasgosModoAperturaRecogidas::Muestra;
    // A hidden opening bypasses abre: asegura supplies the instance and prepara is run by hand.
    if (rasgos.muestra == M::Oculta) {
        if (auto* form = qobject_cast<TfRecogidas*>(RegistroVentanas::global().asegura(claseRecogidas, NombreInstancia(modo))))
            prepara(*form);
        return;
    }
    const bool aparte = rasgos.muestra == M::ModalAparte;
    // The condition groups as (ModalSobrePrincipal or aparte) ? instance : null, so in the other
    // modes principal is null and the steps on it are skipped.
    TfRecogidas* principal = rasgos.muestra == M::ModalSobrePrincipal || aparte ? Instancia(moaRecRecogida) : nullptr;
    // The main instance is never freed: its changes are asked about first, since the tables are
    // shared, and it shows its pickup again once the other is done.
    QString clavePrincipal;
    bool principalVisible = false;
    if (principal && aparte) {
        if (!principal->ConfirmaCancelar())
            return;
        cancelaEdicion(*principal);
        // It stays open: a later close asks again.
        principal->setCancelaConfirmado(false);
        // The code is kept before the other window opens, because the shared tables may hold
        // another pickup afterwards.
        if (principal->Recogida().Cargado())
            clavePrincipal = principal->Recogida().Clave();
        // Read before the hide below; later it would be false for every main window.
        principalVisible = principal->isVisible();
    }
    if (principal)
        principal->hide();
    RegistroVentanas::Apertura apertura;
    apertura.clase = claseRecogidas;
    apertura.instancia = NombreInstancia(modo);
    apertura.tipo = rasgos.muestra == M::NoModal ? TipoApertura::NoModal : TipoApertura::Modal;
    apertura.accion = accion;
    apertura.copiaIdentidadMenu = false;
    apertura.prepara = prepara;
    RegistroVentanas::global().abre(apertura);
    if (principal && aparte) {
        // Looked up again because the main window may have gone while the other was open. For
        // example, a visible one showing 0000012345 is hidden, then shown and loaded with that
        // code again; one that was hidden stays so.
        principal = Instancia(moaRecRecogida);
        if (principal && principalVisible) {
            principal->show();
            if (!clavePrincipal.isEmpty())
                principal->MuestraRecogida(clavePrincipal, 0);
        }
    } else if (principal) {
        principal->show();
        principal->Comandos().pulsa(u"bUltimoDestino"_s);
    }
}

void AperturaRecogidas::AbreRecogidaIntervenciones(const QString& CodRecogida, int IdIntervencion)
{
    AbreRecogidas(CodRecogida, moaRecRecogida, QString::fromUtf16(PaginaIntervenciones::Nombre), 0);
    TfRecogidas* form = Instancia(moaRecRecogida);
    if (!form)
        return;
    dataset::MemTable* intervenciones = form->Recogida().Tabla(FuenteRecogida::Intervenciones);
    // The search uses the pickup code as well as the intervention. If the user kept the earlier
    // window, a different pickup there yields no row and the edit button is not pressed.
    if (intervenciones && intervenciones->isActive()
        && intervenciones->locate(u"V_COD_REC;I_ID"_s, {core::Variant(CodRecogida), core::Variant(IdIntervencion)}))
        form->Comandos().pulsa(QString::fromUtf16(PaginaIntervenciones::Editar));
}

void AperturaRecogidas::RefrescaEstados()
{
    if (TfRecogidas* form = Instancia(moaRecRecogida))
        form->Estados().RefrescaEstados();
}

bool AperturaRecogidas::AbreConfLocalRecogidas(const QString& NomMenu, const QString& CaptionMenu)
{
    RegistroVentanas::Apertura apertura;
    apertura.clase = u"TfConfiguracionLocal"_s;
    apertura.tipo = TipoApertura::Modal;
    apertura.nomMenu = NomMenu;
    apertura.captionMenu = CaptionMenu;
    return RegistroVentanas::global().abre(apertura) == QDialog::Accepted;
}

void AperturaRecogidas::AbreRecogidaDevolucion(const QString& NomMenu, const QString& CaptionMenu, const TStructEnvioARec& Envio)
{
    // Only a visible main window is closed here, and only its refusal stops the opening.
    if (TfRecogidas* actual = Instancia(moaRecRecogida); actual && actual->isVisible() && !cierraInstancia(moaRecRecogida))
        return;
    RegistroVentanas::Apertura apertura;
    apertura.clase = claseRecogidas;
    apertura.tipo = TipoApertura::Modal;
    apertura.accion = AccionPrincipal(u"acRecogidas"_s);
    apertura.copiaIdentidadMenu = false;
    apertura.prepara = [&](TfFormBase& form) {
        auto& recogidas = static_cast<TfRecogidas&>(form);
        form.setNomMenu(NomMenu);
        form.setCaptionMenu(CaptionMenu);
        // The shipment is handed over before the mode, so that the form already has it when
        // moaRecDevAsoc is set.
        recogidas.Recogida().setEnvio(Envio);
        recogidas.setModoApertura(moaRecDevAsoc);
    };
    RegistroVentanas::global().abre(apertura);
}

void AperturaRecogidas::AbreRecFijas(const QString& CodRecFija, TModoAperturaRecFijas Modo)
{
    // An unregistered class makes the call do nothing. The record also supplies the property
    // descriptions through which the form is driven without its type, and prepara refers to it, so
    // it must outlive abre.
    const std::optional<RegistroVentanas::Registro> registro = RegistroVentanas::global().registro(claseRecFijas);
    if (!registro)
        return;
    // Each kind has its own instance name, so opening one leaves a window of the other kind open.
    const bool tralvo = Modo == moaTralvoFijo;
    const QString instancia = tralvo ? u"TfRecFijasTralvo"_s : claseRecFijas;
    if (TfFormBase* actual = RegistroVentanas::global().instancia(instancia)) {
        VentanaAbierta(*actual, registro->propiedades).ejecuta(props::CancelaRecFija);
        actual->close();
        // The closed form frees itself: let its deletion run before a new one is made.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const ElementoMenu item = ElementoMenuPrincipal(tralvo ? u"bbtnTralvoFijos"_s : u"bbtnRecFijas"_s);
    RegistroVentanas::Apertura apertura;
    apertura.clase = claseRecFijas;
    apertura.instancia = instancia;
    apertura.tipo = TipoApertura::NoModal;
    apertura.accion = AccionPrincipal(tralvo ? u"acTralvoFijos"_s : u"acRecFijas"_s);
    apertura.copiaIdentidadMenu = false;
    apertura.prepara = [&](TfFormBase& form) {
        form.setNomMenu(item.nombre);
        form.setCaptionMenu(item.caption);
        const VentanaAbierta ventana(form, registro->propiedades);
        ventana.asigna(props::ModoAperturaRecFijas, Modo);
        ventana.asigna(props::CodRecFija, CodRecFija);
    };
    RegistroVentanas::global().abre(apertura);
}
