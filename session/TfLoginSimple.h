#pragma once

#include "framework/forms/TfFormBase.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// "Login": opens the lost session again with the password alone. The login kind, branch,
// customer, department and user of the session are shown and fixed; a successful login stores
// the typed password as the session's and closes with OK. Leaving otherwise ends the program.
class TfLoginSimple : public TfFormBase {
    Q_OBJECT

public:
    explicit TfLoginSimple(QWidget* parent = nullptr);
    ~TfLoginSimple() override;

    // The short login of the session's kind (0 to 2) with the typed password, on the main channel.
    // EgoCambioVersion when the server runs another version; a refused password is shown and the
    // dialog stays open.
    void Conectar();

    // F12 connects: the dialog closes with OK only through a successful login.
    void accept() override;
    void reject() override;

    QFrame* pnAgencia = nullptr;
    QLineEdit* edAgencia = nullptr;
    QLabel* lbCliente = nullptr;
    QLineEdit* edCliente = nullptr;
    QFrame* pnLogin = nullptr;
    QLabel* lbUsuario = nullptr;
    QLineEdit* edUsuario = nullptr;
    QLabel* lbPassword = nullptr;
    QLineEdit* edPassword = nullptr;
    QPushButton* bConectar = nullptr;
    QPushButton* bCerrarAplicacion = nullptr;

protected:
    void CargaAyudasTeclado() override;
    void FormShow() override;
    void changeEvent(QEvent* event) override;
};

inline TfLoginSimple* fLoginSimple = nullptr;
