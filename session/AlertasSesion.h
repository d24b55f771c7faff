#pragma once

#include "session/THiloCompruebaAlertas.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QTimer;
class QWidget;

// The alerts of the session: the user's eleven alert switches, a timer at the interval of the
// general variable "TAlertas" that starts one alerts check at a time, and a pop-up notice for each
// kind with pending items, whose click runs the main window's matching action (none while a modal
// window is open). UI thread.
class AlertasSesion : public QObject {
public:
    // The switches' names, as the user settings hold them, in the order of the check's inputs.
    static const std::array<QString, 11> NombresInterruptores;

    // ventana: the main window, whose actions the notices run.
    explicit AlertasSesion(QWidget* ventana);
    ~AlertasSesion() override;

    // Reads the switches (defaults, then the user's settings) and arms the timer when one is on
    // and "TAlertas" exists.
    void LeeAlertas();
    // On leaving the current database (false) and on coming back to it (true, when armed).
    void Activa(bool activo);
    // Starts a check unless one runs or a session dialog is open; the timer enabled again on the
    // current database.
    void tiAlertasTimer();
    // The notices of the counters, in the order of the kinds.
    void MuestraAvisos(const THiloCompruebaAlertas::Contadores& contadores);

    // How a notice finds the main window's action of its kind by name: by default the window's
    // child action of that objectName.
    void setBuscaAccion(std::function<QAction*(const QString& nombre)> busca) { m_buscaAccion = std::move(busca); }

    bool HiloActivo() const { return m_hilo != nullptr; }
    std::array<bool, 11> Interruptores() const;

    QTimer* tiAlertas = nullptr;

private:
    void IniciaHilo();

    QPointer<QWidget> m_ventana;
    std::unique_ptr<THiloCompruebaAlertas> m_hilo;
    bool m_armado = false;
    std::function<QAction*(const QString&)> m_buscaAccion;
};
