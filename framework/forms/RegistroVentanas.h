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
enum class TipoApertura {
    NoModal,   // shown non-modally, brought to front when open; the action stays checked while it lives
    Modal,      // a new instance shown modally, freed when it closes
    ModalLiberada, // a new instance shown modally, freed by the opening once it returns
    OcultaLiberada, // a new instance never shown: the opening's preparation runs its commands; freed afterwards
};

// The windows the client can open, registered by class name by the folder that owns them (in a
// core::Registry of registrations), and their live instances by instance name (the class name
// unless a class has several instances). An opening creates the instance when missing, runs its
// create step, copies the menu identity, lets the caller set its properties and shows it as its
// kind says.
class RegistroVentanas {
public:
    using Fabrica = std::function<TfFormBase*()>;

    struct Registro {
        Fabrica fabrica;
        // A window that outlives its closing (hidden, kept for the next opening).
        bool conservadaAlCerrar = false;
        // What openings may set on the window, by name (RegistroVentana binds them).
        QHash<QString, PropiedadVentana> propiedades;
    };

    struct Apertura {
        QString clase;
        QString instancia; // empty: the class name
        TipoApertura tipo = TipoApertura::NoModal;
        QAction* accion = nullptr;
        bool copiaIdentidadMenu = true;
        QString nomMenu;
        QString captionMenu;
        std::function<void(TfFormBase&)> prepara;
        // After prepara: false frees the window unshown (the opening answers 0), as a window that
        // found nothing to show.
        std::function<bool(TfFormBase&)> muestra;
    };

    // Over registrations of its own.
    RegistroVentanas();
    explicit RegistroVentanas(core::Registry<Registro>& registros);
    ~RegistroVentanas();
    RegistroVentanas(const RegistroVentanas&) = delete;
    RegistroVentanas& operator=(const RegistroVentanas&) = delete;

    // Over the process's registrations.
    static RegistroVentanas& global();

    [[nodiscard]] core::Registration registra(const QString& clase, Registro registro);
    [[nodiscard]] core::Registration registra(const QString& clase, Fabrica fabrica, bool conservadaAlCerrar = false);
    bool estaRegistrada(const QString& clase) const;
    std::optional<Registro> registro(const QString& clase) const;

    // The live instance of that name, or nullptr.
    TfFormBase* instancia(const QString& nombreInstancia) const;
    // The live instance, created (and its create step run) but not shown when missing.
    TfFormBase* asegura(const QString& clase, const QString& nombreInstancia = {});

    // Runs an opening; the modal result for the modal kinds (for a hidden one, the result its
    // commands left), 0 for a modeless one. Opening a class
    // nobody registered is a caller's fault (its action should be disabled): nothing happens.
    int abre(const Apertura& apertura);

    // Frees every live instance, the ones kept hidden included: the end of the program's session.
    void liberaVentanas();

private:
    struct Viva {
        // Held as a QObject: the end handler reads it while the window is no longer a TfFormBase.
        QPointer<QObject> ventana;
        QList<QPointer<QAction>> acciones;
        // The end of the window reaches the registry through it: cut when the registry goes first.
        QMetaObject::Connection fin;
    };

    TfFormBase* crea(const QString& clase, const QString& nombreInstancia);
    void marcaAccion(const QString& nombreInstancia, QAction* action);

    std::unique_ptr<core::Registry<Registro>> m_propias;
    core::Registry<Registro>& m_registros;
    QHash<QString, Viva> m_vivas;
};
