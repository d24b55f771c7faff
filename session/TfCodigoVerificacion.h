#pragma once

#include "framework/forms/TfFormBase.h"

#include <QtCore/QString>

#include <optional>

class QLineEdit;
class QPushButton;

// "Código verificación usuario": the verification code the server asks of a branch user, taken as
// typed (an empty code too). Talks to no server; the login repeats its call with Codigo.
class TfCodigoVerificacion : public TfFormBase {
    Q_OBJECT

public:
    explicit TfCodigoVerificacion(QWidget* parent = nullptr);
    ~TfCodigoVerificacion() override;

    // Out: the code typed (empty until OK).
    const QString& Codigo() const { return m_codigo; }

    void accept() override;
    // Asks before leaving without a code.
    void reject() override;

    QLineEdit* edCodigoVerificacion = nullptr;
    QPushButton* bAceptar = nullptr;
    QPushButton* bCancelar = nullptr;

protected:
    void CargaAyudasTeclado() override;
    void FormShow() override;

private:
    void enfocaCodigo();

    QString m_codigo;
};

inline TfCodigoVerificacion* fCodigoVerificacion = nullptr;

// Shows the dialog modally for one login attempt; the code, or none when the user gave up.
std::optional<QString> PideCodigoVerificacion();
