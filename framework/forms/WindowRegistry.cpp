/*
 * Keeps the live windows by instance name and opens them from their registered factories. open()
 * takes a modeless window from instance() or create(), and always makes a new one for the other
 * kinds; the caller's preparation runs before the window is shown. Handlers connected in create()
 * keep m_live and the checked state of the actions in step with windows that close or are
 * destroyed on their own.
 */
#include "framework/forms/WindowRegistry.h"

#include "framework/forms/TfFormBase.h"

#include <QtGui/QAction>

#include <memory>

// m_own is declared before m_registrations, and must stay so: the reference is bound to the object
// it holds.
WindowRegistry::WindowRegistry() : m_own(std::make_unique<core::Registry<Registration>>()), m_registrations(*m_own)
{
}

WindowRegistry::WindowRegistry(core::Registry<Registration>& registrations) : m_registrations(registrations)
{
}

WindowRegistry::~WindowRegistry()
{
    for (const Live& live : std::as_const(m_live))
        QObject::disconnect(live.ended);
}

WindowRegistry& WindowRegistry::global()
{
    static WindowRegistry registry(core::Registry<Registration>::global());
    return registry;
}

core::Registration WindowRegistry::registerWindow(const QString& windowClass, Registration registration)
{
    return m_registrations.add(windowClass, std::move(registration));
}

// Registers no properties, so openings cannot set any by name on such a window.
core::Registration WindowRegistry::registerWindow(const QString& windowClass, Factory factory, bool keptWhenClosed)
{
    return registerWindow(windowClass, Registration{std::move(factory), keptWhenClosed, {}});
}

bool WindowRegistry::isRegistered(const QString& windowClass) const
{
    return m_registrations.contains(windowClass);
}

std::optional<WindowRegistry::Registration> WindowRegistry::registration(const QString& windowClass) const
{
    return m_registrations.find(windowClass);
}

TfFormBase* WindowRegistry::instance(const QString& instanceName) const
{
    const auto it = m_live.constFind(instanceName);
    return it == m_live.cend() ? nullptr : static_cast<TfFormBase*>(it->form.data());
}

TfFormBase* WindowRegistry::create(const QString& windowClass, const QString& instanceName)
{
    const std::optional<Registration> registration = m_registrations.find(windowClass);
    Q_ASSERT(registration);
    if (!registration)
        return nullptr;
    TfFormBase* form = registration->factory();
    Q_ASSERT(form);
    // A factory may return a window whose create step has already run; the check keeps it from
    // running twice.
    if (!form->creado())
        form->Crea();
    Live& live = m_live[instanceName];
    // An entry of this name may already exist: its old connection and actions must not carry over
    // to the new window.
    QObject::disconnect(live.ended);
    live.form = form;
    live.actions.clear();
    // The window's end unchecks every action that showed it; the QPointer empties the instance.
    live.ended = QObject::connect(form, &QObject::destroyed, form, [this, instanceName](QObject* gone) {
        auto entry = m_live.find(instanceName);
        // The QPointer is already null when destroyed arrives, so null counts as this window.
        // Another live form means that the name has passed to a newer window, whose entry must
        // stay.
        if (entry == m_live.end() || (entry->form && entry->form != gone))
            return;
        for (const QPointer<QAction>& action : std::as_const(entry->actions)) {
            if (action)
                action->setChecked(false);
        }
        m_live.erase(entry);
    });
    // A window kept when closed is only hidden: its closing unchecks its actions all the same.
    if (registration->keptWhenClosed)
        QObject::connect(form, &QDialog::finished, form, [this, instanceName, form] {
            // The entry is not erased here: instance() has to find the hidden window at the next
            // opening.
            const auto entry = m_live.constFind(instanceName);
            if (entry == m_live.cend() || entry->form != form)
                return;
            for (const QPointer<QAction>& action : entry->actions)
                if (action)
                    action->setChecked(false);
        });
    return form;
}

TfFormBase* WindowRegistry::ensure(const QString& windowClass, const QString& instanceName)
{
    const QString name = instanceName.isEmpty() ? windowClass : instanceName;
    if (TfFormBase* form = instance(name))
        return form;
    return create(windowClass, name);
}

// Runs after create(), which empties the entry's actions. Opening again with the same action does
// not list it twice.
void WindowRegistry::track(const QString& instanceName, QAction* action)
{
    if (!action)
        return;
    action->setChecked(true);
    QList<QPointer<QAction>>& actions = m_live[instanceName].actions;
    if (!actions.contains(action))
        actions.append(action);
}

int WindowRegistry::open(const Opening& opening)
{
    if (!isRegistered(opening.windowClass))
        return 0;
    const QString name = opening.instanceName.isEmpty() ? opening.windowClass : opening.instanceName;
    // Properties are set after the menu identity, so the caller's function can read it or replace
    // it.
    const auto prepare = [&](TfFormBase& form) {
        if (opening.copyMenuIdentity) {
            form.setNomMenu(opening.nomMenu);
            form.setCaptionMenu(opening.captionMenu);
        }
        if (opening.prepare)
            opening.prepare(form);
    };

    if (opening.kind == OpeningKind::Modeless) {
        TfFormBase* form = instance(name);
        if (!form) {
            form = create(opening.windowClass, name);
            // Set only on creation, and only for windows not kept: one that is kept must survive
            // its close to be found again.
            const std::optional<Registration> registration = m_registrations.find(opening.windowClass);
            if (!registration || !registration->keptWhenClosed)
                form->setAttribute(Qt::WA_DeleteOnClose);
        }
        track(name, opening.action);
        prepare(*form);
        form->setModal(false);
        form->show();
        form->raise();
        form->activateWindow();
        return 0;
    }

    // A modal or hidden run always starts on a new instance.
    if (TfFormBase* previous = instance(name))
        delete previous;
    // Held weakly because the window may free itself while it runs; deleting a null pointer then
    // does nothing. The action is guarded in the same way.
    QPointer<TfFormBase> form = create(opening.windowClass, name);
    QPointer<QAction> action = opening.action;
    if (action)
        action->setChecked(true);
    prepare(*form);
    // A hidden run has finished its work in prepare, so only the result left there is read.
    const int result = opening.kind == OpeningKind::HiddenFreed ? form->result() : form->exec();
    // Either kind ends freed: whether the window frees itself or its opening does.
    delete form.data();
    if (action)
        action->setChecked(false);
    return result;
}

void WindowRegistry::freeWindows()
{
    // Each end erases its entry: the forms are gathered first.
    QList<QPointer<QObject>> forms;
    for (const Live& live : std::as_const(m_live))
        forms.append(live.form);
    // Freeing one window may destroy another in the list; its QPointer is then null and the delete
    // does nothing.
    for (const QPointer<QObject>& form : forms)
        delete form.data();
    m_live.clear();
}
