#pragma once

#include "framework/forms/RegistroVentanas.h"
#include "platform/core/Registry.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QString>

#include <functional>

class MainClientMenu;
class QAction;
class TfFormBase;
class VentanaAbierta;
struct ActionRow;

namespace dataset {
class MemTable;
}

// aclMain: the main window's 180 actions from the action table. Running one first records the
// main-menu entry that runs it (NomMenu, CaptionMenu of the main window), then runs the opening
// registered under its name (AperturaAccion) or, without one, opens its window through the window
// registry by its opening kind with the listed properties, set through the window's registration.
// An action whose window class nobody registered, or marked as having an opening of its own that
// nobody registered, is disabled. The main window's own openings (AperturasMain) are registered
// while the list lives.
class AccionesMain : public QObject {
    Q_OBJECT

public:
    // What the actions need of the main window and the session layer; a missing step disables
    // the actions that need it.
    struct Anfitrion {
        std::function<bool()> ActualizaTablasLocales;
        std::function<bool()> BorraFicherosTablasLocales;
        std::function<void()> CambiaBaseDatos;
        std::function<void()> GrabaPreferencias;
        std::function<void()> ImprimeNotaPaso;
        // A memory table of the data modules by component name, or nullptr.
        std::function<dataset::MemTable*(const QString&)> tabla;
        bool* BuscaConfUsuario = nullptr;
    };

    AccionesMain(TfFormBase& principal, MainClientMenu& menu);
    AccionesMain(TfFormBase& principal, MainClientMenu& menu, Anfitrion anfitrion);
    ~AccionesMain() override;

    QAction* accion(const QString& name) const;
    QList<QAction*> acciones() const;
    bool autoCheck(const QString& name) const;

    // The pre-step and the action's own run; false when the pre-step stopped it.
    bool ejecuta(const QString& name);
    // aclMainExecute: true (handled) for a disabled or hidden action; otherwise the menu identity
    // is recorded when the current main menu has an item for it.
    bool aclMainExecute(QAction* action);

    // Enables each action by whether its window class is registered and its steps exist.
    void actualizaDisponibles();
    // Unchecks every action.
    void DesmarcaAcciones();

    void setAnfitrion(Anfitrion anfitrion) { m_anfitrion = std::move(anfitrion); }
    const Anfitrion& anfitrion() const { return m_anfitrion; }
    TfFormBase& principal() const { return m_principal; }
    MainClientMenu& menu() const { return m_menu; }
    // A memory table of the data modules by component name, or nullptr.
    dataset::MemTable* tabla(const QString& name) const;

    // The listed properties of an action, in the table's order.
    static QList<QPair<QString, QString>> propiedades(const ActionRow& row);

Q_SIGNALS:
    void estadoCambiado();

private:
    // The common opening; prepara runs after the listed properties, ajusta may change the opening.
    int abreCon(const ActionRow& row, QAction* action, const std::function<void(VentanaAbierta&)>& prepara,
                const std::function<void(RegistroVentanas::Apertura&)>& ajusta);
    bool disponible(const ActionRow& row) const;

    TfFormBase& m_principal;
    MainClientMenu& m_menu;
    Anfitrion m_anfitrion;
    QHash<QString, QAction*> m_acciones;
    QHash<QString, const ActionRow*> m_filas;
    // Set while many actions change at once: one change signal at the end.
    bool m_enLote = false;
    core::Registrations m_aperturas;
};
