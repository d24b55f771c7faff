/*
 * Keeps track of which windows exist under which instance name and runs their openings. An opening
 * finds or creates the window through crea, which hooks the window's end to the map of live
 * instances, then prepares it and shows it. That hook is what erases an entry and unchecks its
 * actions, so deleting a window anywhere is enough to keep the map right. Modal and hidden runs
 * handle their action themselves and free the window before returning.
 */
#include "framework/forms/RegistroVentanas.h"

#include "framework/forms/TfFormBase.h"

#include <QtGui/QAction>

#include <memory>

// m_propias is declared before m_registros, so the registry exists when the reference is bound to
// it; swapping the members would break this.
RegistroVentanas::RegistroVentanas() : m_propias(std::make_unique<core::Registry<Registro>>()), m_registros(*m_propias)
{
}

RegistroVentanas::RegistroVentanas(core::Registry<Registro>& registros) : m_registros(registros)
{
}

RegistroVentanas::~RegistroVentanas()
{
    for (const Viva& viva : std::as_const(m_vivas))
        QObject::disconnect(viva.fin);
}

RegistroVentanas& RegistroVentanas::global()
{
    static RegistroVentanas registro(core::Registry<Registro>::global());
    return registro;
}

core::Registration RegistroVentanas::registra(const QString& clase, Registro registro)
{
    return m_registros.add(clase, std::move(registro));
}

core::Registration RegistroVentanas::registra(const QString& clase, Fabrica fabrica, bool conservadaAlCerrar)
{
    return registra(clase, Registro{std::move(fabrica), conservadaAlCerrar, {}});
}

bool RegistroVentanas::estaRegistrada(const QString& clase) const
{
    return m_registros.contains(clase);
}

std::optional<RegistroVentanas::Registro> RegistroVentanas::registro(const QString& clase) const
{
    return m_registros.find(clase);
}

TfFormBase* RegistroVentanas::instancia(const QString& nombreInstancia) const
{
    const auto it = m_vivas.constFind(nombreInstancia);
    return it == m_vivas.cend() ? nullptr : static_cast<TfFormBase*>(it->ventana.data());
}

// Makes the window with its registered factory, runs its create step unless the factory already
// did, and enters it under the instance name. It does not look for a live instance: callers do
// that first, or the old window would lose its entry.
TfFormBase* RegistroVentanas::crea(const QString& clase, const QString& nombreInstancia)
{
    const std::optional<Registro> registro = m_registros.find(clase);
    Q_ASSERT(registro);
    if (!registro)
        return nullptr;
    TfFormBase* form = registro->fabrica();
    Q_ASSERT(form);
    if (!form->creado())
        form->Crea();
    Viva& viva = m_vivas[nombreInstancia];
    // An entry reused for a new window drops the hook and the actions of the former one.
    QObject::disconnect(viva.fin);
    viva.ventana = form;
    viva.acciones.clear();
    // The window's end unchecks every action that showed it; the QPointer empties the instance.
    viva.fin = QObject::connect(form, &QObject::destroyed, form, [this, nombreInstancia](QObject* gone) {
        // A live window other than the one that ended means the name has been taken over, and its
        // entry must stay.
        auto entry = m_vivas.find(nombreInstancia);
        if (entry == m_vivas.end() || (entry->ventana && entry->ventana != gone))
            return;
        for (const QPointer<QAction>& action : std::as_const(entry->acciones)) {
            if (action)
                action->setChecked(false);
        }
        m_vivas.erase(entry);
    });
    // A window kept when closed is only hidden: its closing unchecks its actions all the same.
    if (registro->conservadaAlCerrar)
        QObject::connect(form, &QDialog::finished, form, [this, nombreInstancia, form] {
            // The entry itself stays, because the hidden window is still the live instance for the
            // next opening.
            const auto entry = m_vivas.constFind(nombreInstancia);
            if (entry == m_vivas.cend() || entry->ventana != form)
                return;
            for (const QPointer<QAction>& action : entry->acciones)
                if (action)
                    action->setChecked(false);
        });
    return form;
}

TfFormBase* RegistroVentanas::asegura(const QString& clase, const QString& nombreInstancia)
{
    const QString name = nombreInstancia.isEmpty() ? clase : nombreInstancia;
    if (TfFormBase* form = instancia(name))
        return form;
    return crea(clase, name);
}

void RegistroVentanas::marcaAccion(const QString& nombreInstancia, QAction* action)
{
    if (!action)
        return;
    action->setChecked(true);
    // The action is remembered once however often the window is reopened. The entry must already
    // exist, as operator[] would otherwise add one without a window.
    QList<QPointer<QAction>>& acciones = m_vivas[nombreInstancia].acciones;
    if (!acciones.contains(action))
        acciones.append(action);
}

// Modeless openings reuse the live instance and return at once; the others replace it, wait for
// the result and free it. Modal and ModalLiberada take the same path here.
int RegistroVentanas::abre(const Apertura& apertura)
{
    if (!estaRegistrada(apertura.clase))
        return 0;
    const QString name = apertura.instancia.isEmpty() ? apertura.clase : apertura.instancia;
    const auto prepara = [&](TfFormBase& form) {
        if (apertura.copiaIdentidadMenu) {
            form.setNomMenu(apertura.nomMenu);
            form.setCaptionMenu(apertura.captionMenu);
        }
        if (apertura.prepara)
            apertura.prepara(form);
    };

    if (apertura.tipo == TipoApertura::NoModal) {
        TfFormBase* form = instancia(name);
        if (!form) {
            form = crea(apertura.clase, name);
            const std::optional<Registro> registro = m_registros.find(apertura.clase);
            if (!registro || !registro->conservadaAlCerrar)
                form->setAttribute(Qt::WA_DeleteOnClose);
        }
        // Marking comes before muestra: if that refuses, deleting the window unchecks the action
        // through the end hook.
        marcaAccion(name, apertura.accion);
        prepara(*form);
        if (apertura.muestra && !apertura.muestra(*form)) {
            delete form;
            return 0;
        }
        form->setModal(false);
        form->show();
        form->raise();
        form->activateWindow();
        return 0;
    }

    // A modal or hidden run always starts on a new instance.
    if (TfFormBase* previous = instancia(name))
        delete previous;
    // Both pointers are guarded because the window may free itself, and the action may disappear,
    // while exec runs its event loop. The action is checked only after the previous instance is
    // deleted, since that end may uncheck the same action.
    QPointer<TfFormBase> form = crea(apertura.clase, name);
    QPointer<QAction> action = apertura.accion;
    if (action)
        action->setChecked(true);
    prepara(*form);
    if (form && apertura.muestra && !apertura.muestra(*form)) {
        delete form.data();
        if (action)
            action->setChecked(false);
        return 0;
    }
    // The result is read before the window is deleted; a hidden run never enters exec and takes
    // what its commands left.
    const int result = apertura.tipo == TipoApertura::OcultaLiberada ? form->result() : form->exec();
    // Either kind ends freed: whether the window frees itself or its opening does.
    delete form.data();
    if (action)
        action->setChecked(false);
    return result;
}

void RegistroVentanas::liberaVentanas()
{
    // Each end erases its entry: the forms are gathered first.
    QList<QPointer<QObject>> forms;
    for (const Viva& viva : std::as_const(m_vivas))
        forms.append(viva.ventana);
    // Guarded pointers make this harmless when deleting one window has already taken another with
    // it.
    for (const QPointer<QObject>& form : forms)
        delete form.data();
    m_vivas.clear();
}
