#pragma once

#include "framework/forms/PropiedadVentana.h"
#include "platform/core/Registry.h"

#include <QtCore/QHash>
#include <QtCore/QMetaObject>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class TfFormBase;

// How an opening shows its window.
enum class OpeningKind {
    Modeless,   // shown non-modally, brought to front when open; the action stays checked while it lives
    Modal,      // a new instance shown modally, freed when it closes
    ModalFreed, // a new instance shown modally, freed by the opening once it returns
    HiddenFreed, // a new instance never shown: the opening's preparation runs its commands; freed afterwards
};

// The windows the client can open, registered by class name by the folder that owns them (in a
// core::Registry of registrations), and their live instances by instance name (the class name
// unless a class has several instances). An opening creates the instance when missing, runs its
// create step, copies the menu identity, lets the caller set its properties and shows it as its
// kind says.
class WindowRegistry {
public:
    using Factory = std::function<TfFormBase*()>;

    struct Registration {
        Factory factory;
        // A window that outlives its closing (hidden, kept for the next opening).
        bool keptWhenClosed = false;
        // What openings may set on the window, by name (RegistroVentana binds them).
        QHash<QString, PropiedadVentana> propiedades;
    };

    struct Opening {
        QString windowClass;
        QString instanceName; // empty: the class name
        OpeningKind kind = OpeningKind::Modeless;
        QAction* action = nullptr;
        bool copyMenuIdentity = true;
        QString nomMenu;
        QString captionMenu;
        std::function<void(TfFormBase&)> prepare;
    };

    // Over registrations of its own.
    WindowRegistry();
    explicit WindowRegistry(core::Registry<Registration>& registrations);
    ~WindowRegistry();
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    // Over the process's registrations.
    static WindowRegistry& global();

    [[nodiscard]] core::Registration registerWindow(const QString& windowClass, Registration registration);
    [[nodiscard]] core::Registration registerWindow(const QString& windowClass, Factory factory, bool keptWhenClosed = false);
    bool isRegistered(const QString& windowClass) const;
    std::optional<Registration> registration(const QString& windowClass) const;

    // The live instance of that name, or nullptr.
    TfFormBase* instance(const QString& instanceName) const;
    // The live instance, created (and its create step run) but not shown when missing.
    TfFormBase* ensure(const QString& windowClass, const QString& instanceName = {});

    // Runs an opening; the modal result for the modal kinds (for a hidden one, the result its
    // commands left), 0 for a modeless one. Opening a class
    // nobody registered is a caller's fault (its action should be disabled): nothing happens.
    int open(const Opening& opening);

    // Frees every live instance, the ones kept hidden included: the end of the program's session.
    void freeWindows();

private:
    struct Live {
        // Held as a QObject: the end handler reads it while the window is no longer a TfFormBase.
        QPointer<QObject> form;
        QList<QPointer<QAction>> actions;
        // The end of the window reaches the registry through it: cut when the registry goes first.
        QMetaObject::Connection ended;
    };

    TfFormBase* create(const QString& windowClass, const QString& instanceName);
    void track(const QString& instanceName, QAction* action);

    std::unique_ptr<core::Registry<Registration>> m_own;
    core::Registry<Registration>& m_registrations;
    QHash<QString, Live> m_live;
};
