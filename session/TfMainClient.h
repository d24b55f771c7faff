#pragma once

#include "framework/forms/TfFormBase.h"
#include "platform/core/Registry.h"

#include "service/VariablesGeneralesStructArray.h"

#include <QtCore/QRect>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>

class AlertasSesion;
class Buscador;
class EnlaceFacturacion;
class EventosCambios;
class AccionesMain;
class MainClientMenu;
class PanelesEstado;
class QLabel;
class QPushButton;
class TablasSesion;
class TfcdmConsultas;
class TfcdmMantenimientos;
class TfcdmReports;
class TfcdmSincFactu;
class TablonAnuncios;
class TfLogin;

// The client's main window. Its first showing runs the login and then the post-login set-up
// that turns a login into a working session; closing asks, logs out and closes the other windows.
class TfMainClient : public TfFormBase {
    Q_OBJECT

public:
    explicit TfMainClient(QWidget* parent = nullptr);
    ~TfMainClient() override;

    // Where the window first opens on a screen of that work area: all of it, or the designed
    // 1024×700 at its corner when the screen is smaller.
    static QRect GeometriaInicial(const QRect& areaPantalla);

    QWidget* pnCentral = nullptr;
    QLabel* imLogoAgencia = nullptr;
    QLabel* imLogoCliente = nullptr;
    QPushButton* bInformes = nullptr;

    // The first showing's work: the login, then the set-up. Runs once, from the event loop after
    // the window first shows.
    void PrimeraMuestra();
    // The set-up after a successful login, in its fixed order; false when it stopped (the process
    // is then ending).
    bool PreparaSesion();

    bool BuscaConfUsuario() const { return m_buscaConfUsuario; }
    void setBuscaConfUsuario(bool on) { m_buscaConfUsuario = on; }
    // The system variables the server gave after login.
    const std::optional<VariablesGeneralesStructArray>& VariablesSistema() const { return m_variablesSistema; }
    // The status-bar panels of the session (login, branch, change of branch); -1 when missing.
    int PanelSesion() const;
    int PanelAgencia() const;
    int PanelCambioAgencia() const;

    // The session's tables, from the set-up on.
    TablasSesion* Tablas() const { return m_tablas.get(); }
    // Runs on the login window before it is shown modally (tests fill it in from here).
    static void setAlCrearLogin(std::function<void(TfLogin&)> hook);

    MainClientMenu& Menu() const { return *m_menu; }
    AccionesMain& Acciones() const { return *m_acciones; }

    // Applies the window's profile after login: its files in the per-login folder, copied to and
    // from the working folder's "ini".
    void CargaPerfilSesion();
    // The change of branch (Ctrl+D): the multi-delegation window, then the server, the branch
    // panel, the other windows and the session's tables follow the branch chosen.
    void CambiaAgencia();

    // The change events and the alerts of the session.
    EventosCambios* Eventos() const { return m_eventos; }
    AlertasSesion* Alertas() const { return m_alertas; }
    // The right-hand column: the search box and the bulletin board.
    Buscador* pnBuscador() const { return m_buscador; }
    TablonAnuncios* pnTablon() const { return m_tablon; }

protected:
    void CompruebaPermisos() override;
    void FormCreate() override;
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public:
    // Ctrl+D, also while a control (the search box) has the focus.
    bool TeclaPrevia(const QKeyEvent& key) override;
    void reject() override;

private:
    bool EjecutaLogin();
    void Cierra();
    // The session's menus, link buttons and the communications window of the status bar.
    void ConfiguraMenusSesion();
    void CreaPanelesEstado();

    bool m_primeraMuestra = true;
    bool m_cerrando = false;
    bool m_buscaConfUsuario = false;
    std::unique_ptr<PanelesEstado> m_paneles;
    QStringList m_botonesEnlace;
    std::optional<VariablesGeneralesStructArray> m_variablesSistema;
    std::unique_ptr<TfcdmMantenimientos> m_mantenimientos;
    std::unique_ptr<TfcdmConsultas> m_consultas;
    std::unique_ptr<TfcdmReports> m_reports;
    std::unique_ptr<TfcdmSincFactu> m_sincFactu;
    // The data modules' tables, indexes and command, as the client data module finds them.
    core::Registrations m_registrosModulos;
    MainClientMenu* m_menu = nullptr;
    AccionesMain* m_acciones = nullptr;
    std::unique_ptr<TablasSesion> m_tablas;
    std::unique_ptr<EnlaceFacturacion> m_enlaceFacturacion;
    EventosCambios* m_eventos = nullptr;
    AlertasSesion* m_alertas = nullptr;
    Buscador* m_buscador = nullptr;
    TablonAnuncios* m_tablon = nullptr;
};

inline TfMainClient* fMainClient = nullptr;

// The program's display name, the application title.
inline const QString NombreProducto = QStringLiteral("VeldaClient");
