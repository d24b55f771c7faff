#include "framework/forms/WindowRegistry.h"

#include "framework/forms/TfFormBase.h"

#include <QtGui/QAction>

#include <memory>

WindowRegistry::~WindowRegistry()
{
    for (const Live& live : std::as_const(m_live))
        QObject::disconnect(live.ended);
}

WindowRegistry& WindowRegistry::global()
{
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::registerWindow(const QString& windowClass, Factory factory, bool keptWhenClosed)
{
    m_registrations.insert(windowClass, Registration{std::move(factory), keptWhenClosed});
}

void WindowRegistry::unregisterWindow(const QString& windowClass)
{
    m_registrations.remove(windowClass);
}

bool WindowRegistry::isRegistered(const QString& windowClass) const
{
    return m_registrations.contains(windowClass);
}

TfFormBase* WindowRegistry::instance(const QString& instanceName) const
{
    const auto it = m_live.constFind(instanceName);
    return it == m_live.cend() ? nullptr : static_cast<TfFormBase*>(it->form.data());
}

TfFormBase* WindowRegistry::create(const QString& windowClass, const QString& instanceName)
{
    const auto it = m_registrations.constFind(windowClass);
    Q_ASSERT(it != m_registrations.cend());
    if (it == m_registrations.cend())
        return nullptr;
    TfFormBase* form = it->factory();
    Q_ASSERT(form);
    if (!form->creado())
        form->Crea();
    Live& live = m_live[instanceName];
    QObject::disconnect(live.ended);
    live.form = form;
    live.actions.clear();
    // The window's end unchecks every action that showed it; the QPointer empties the instance.
    live.ended = QObject::connect(form, &QObject::destroyed, form, [this, instanceName](QObject* gone) {
        auto entry = m_live.find(instanceName);
        if (entry == m_live.end() || (entry->form && entry->form != gone))
            return;
        for (const QPointer<QAction>& action : std::as_const(entry->actions)) {
            if (action)
                action->setChecked(false);
        }
        m_live.erase(entry);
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
            if (!m_registrations.value(opening.windowClass).keptWhenClosed)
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

    // A modal run always starts on a new instance.
    if (TfFormBase* previous = instance(name))
        delete previous;
    QPointer<TfFormBase> form = create(opening.windowClass, name);
    QPointer<QAction> action = opening.action;
    if (action)
        action->setChecked(true);
    prepare(*form);
    const int result = form->exec();
    // Either modal kind ends freed: whether the window frees itself or its opening does.
    delete form.data();
    if (action)
        action->setChecked(false);
    return result;
}
