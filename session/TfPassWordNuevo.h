#pragma once

#include "framework/forms/TfFormBase.h"

#include <QtCore/QString>

#include <optional>

class QLineEdit;
class QPushButton;

// "Pasword caducado: Inserte un nuevo Password": a new password typed twice, accepted only when it
// follows the password rule, matches its confirmation and differs from the expired one. Talks to
// no server; the login repeats its call with Pass.
class TfPassWordNuevo : public TfFormBase {
    Q_OBJECT

public:
    explicit TfPassWordNuevo(QWidget* parent = nullptr);
    ~TfPassWordNuevo() override;

    // In: the password refused as expired. Out: the accepted new password (empty until then).
    void setOldPass(const QString& oldPass) { m_oldPass = oldPass; }
    const QString& Pass() const { return m_pass; }

    // Closes with OK only when the typed password passes the checks; each failure is shown under
    // "Error" and the focus goes back to the password.
    void accept() override;
    // Asks before leaving without a new password.
    void reject() override;

    QLineEdit* edPassword = nullptr;
    QLineEdit* edConfirmacion = nullptr;
    QPushButton* bAceptar = nullptr;
    QPushButton* bCancelar = nullptr;

protected:
    void CargaAyudasTeclado() override;

private:
    void refused();

    QString m_oldPass;
    QString m_pass;
};

inline TfPassWordNuevo* fPassWordNuevo = nullptr;

// Shows the dialog modally for one refused login; the new password, or none when the user gave up.
std::optional<QString> PidePassWordNuevo(const QString& OldPass);
