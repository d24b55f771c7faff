#pragma once

#include "framework/forms/TfFormBase.h"
#include "platform/remoting/HttpChannel.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// Sets the channel's encryption method, send key, receive key and compression, in this order.
void AplicaEncriptacionCanal(remoting::HttpChannel& Canal, remoting::EncryptionMethod Metodo, const QString& ClaveEnvio,
                             const QString& ClaveRecepcion, bool Compresion);

// "Encriptación de los canales": the encryption settings of the HTTP and TCP channels, kept in
// the window's profile with the four keys scrambled. Made (not shown) by the login window, which
// reads the HTTP keys from it; the keys are settings of the installation, never built in.
class TfConfComunicaciones : public TfFormBase {
    Q_OBJECT

public:
    explicit TfConfComunicaciones(QWidget* parent = nullptr);
    ~TfConfComunicaciones() override;

    QComboBox* cbEncriptHTTP = nullptr;
    QLineEdit* edKeyEnvHTTP = nullptr;
    QLineEdit* edKeyRecHTTP = nullptr;
    QCheckBox* chbUsarCompHTTP = nullptr;
    QComboBox* cbEncriptTCP = nullptr;
    QLineEdit* edKeyEnvTCP = nullptr;
    QLineEdit* edKeyRecTCP = nullptr;
    QCheckBox* chbUsarCompTCP = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;

    // The method of an entry of the choice lists ("Ninguno", "Blowfish", "DES", "Rijndael", "TwoFish").
    static remoting::EncryptionMethod MetodoDeLista(int indice);
    // Any of the eight values differs from the snapshot taken when the window was shown.
    bool HayCambios() const;

protected:
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;
    void FormCreate() override;
    void FormShow() override;
    void done(int resultado) override;

private:
    std::array<QString, 8> valores() const;
    void ponValores(const std::array<QString, 8>& valores);
    void codificaClaves(bool codificar);

    std::array<QString, 8> m_foto;
};

inline TfConfComunicaciones* fConfComunicaciones = nullptr;
