#pragma once

#include "framework/forms/TfFormBase.h"

class AbridorDialogosLogin;
class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

// "Login": the modal window every session starts with. It sends the credentials of a branch user,
// a customer or a department to LoginService, stores the reply in the session values and the
// profile tables, and handles the refusals (wrong credentials, expired password, verification
// code). A reply of another program version logs out, starts the updater and ends the process.
class TfLogin : public TfFormBase {
    Q_OBJECT

public:
    enum class TModo { moCliente, moAdministrador };

    explicit TfLogin(QWidget* parent = nullptr);
    ~TfLogin() override;

    TModo Modo = TModo::moCliente;

    QTabWidget* pcLogin = nullptr;
    QWidget* tsLogin = nullptr;
    QWidget* pnAgencia = nullptr;
    QLineEdit* edAgencia = nullptr;
    QLineEdit* edCliente = nullptr;
    QLabel* lbCliente = nullptr;
    QLabel* lbUsuario = nullptr;
    QLineEdit* edUsuario = nullptr;
    QLineEdit* edPassword = nullptr;
    QWidget* pnConexion = nullptr;
    QLineEdit* edHost = nullptr;
    QLabel* lbAdministrador = nullptr;
    QToolButton* bOk = nullptr;
    QPushButton* bCancel = nullptr;
    QAction* miAgencia = nullptr;
    QAction* miCliente = nullptr;
    QAction* miDepartamento = nullptr;
    QAction* miConexionManual = nullptr;

    // 0 branch user, 1 customer, 2 department: the checked kind entry.
    int TipoConexion() const;
    int Intentos() const { return m_intentos; }

    // "C&onectar" (also Enter on the button, and in the last field: the password, or the address
    // while the manual connection shows).
    void bOkClick();
    bool TeclaPrevia(const QKeyEvent& key) override;


protected:
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;
    void CompruebaPermisos() override;
    void FormShow() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SeleccionaTipo(int tipo);
    void ConmutaConexionManual();
    void edAgenciaExit();
    // One press; true when it must be repeated at once (new password or verification code given).
    bool Conecta();
    bool Rechazo(int codigo, int tipo);
    void Acepta(int tipo, const QByteArray& perfil);

    int m_intentos = 0;
    bool m_passNuevo = false;
    bool m_verifica = false;
    QString m_codigoVerificacion;
    QActionGroup* m_tipos = nullptr;
};

inline TfLogin* fLogin = nullptr;
