#pragma once

#include "framework/forms/TfFormBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Nueva dirección destino": the new destination address of an incident action. Postcode, town
// and street are required; a pick-up point recipient only where PUDO allows one.
class TfEdNuevaDireccionDestino : public TfFormBase {
    Q_OBJECT

public:
    explicit TfEdNuevaDireccionDestino(QWidget* parent = nullptr);
    ~TfEdNuevaDireccionDestino() override;

    QString CPDes, PobDes, DirDes, TipoViaDes, NumDes, PisoDes, PersonaContactoDes, TelefonoDes;
    bool PUDO = false;
    QString DestinatarioPUDO;

    void done(int result) override;

    QLineEdit* beCPDes = nullptr;
    QLineEdit* bePobDes = nullptr;
    QLineEdit* beDirDes = nullptr;
    QLineEdit* ceTipoViaDes = nullptr;
    QLineEdit* ceNumDes = nullptr;
    QLineEdit* cePisoDes = nullptr;
    QLineEdit* ceTelefonoDes = nullptr;
    QLineEdit* cePersonaContactoDes = nullptr;
    QLineEdit* ceDestinatarioPUDO = nullptr;
    QLabel* lbPudo = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;

protected:
    void FormShow() override;
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;

private:
    QList<QLineEdit*> edits() const;
};
