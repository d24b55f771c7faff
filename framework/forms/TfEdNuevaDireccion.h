#pragma once

#include "framework/forms/TfFormBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The dialog of a new address of one side of a shipment or pickup, as an incident action or a
// pickup action asks for it: the caller sets the values, shows it modally and reads them back
// after "Aceptar". Postcode, town and street are required; "Aceptar" needs the right "LE". The
// destination side adds the contact person and a pick-up point recipient.
class TfEdNuevaDireccion : public TfFormBase {
    Q_OBJECT

public:
    enum class Lado { Origen, Destino };

    ~TfEdNuevaDireccion() override;

    Lado lado() const { return m_lado; }

    void done(int result) override;

    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;

protected:
    TfEdNuevaDireccion(Lado lado, QWidget* parent);

    // The values the caller sets and reads.
    struct Valores {
        QString CP, Pob, Dir, TipoVia, Num, Piso, Telefono, PersonaContacto;
        bool PUDO = false;
        QString DestinatarioPUDO;
    };
    Valores m_valores;

    QLineEdit* m_beCP = nullptr;
    QLineEdit* m_bePob = nullptr;
    QLineEdit* m_beDir = nullptr;
    QLineEdit* m_ceTipoVia = nullptr;
    QLineEdit* m_ceNum = nullptr;
    QLineEdit* m_cePiso = nullptr;
    QLineEdit* m_ceTelefono = nullptr;
    QLineEdit* m_cePersonaContacto = nullptr; // destination side only
    QLineEdit* m_ceDestinatarioPUDO = nullptr; // destination side only
    QLabel* m_lbPudo = nullptr;                // destination side only

    void FormShow() override;
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;

private:
    QList<QLineEdit*> edits() const;

    Lado m_lado;
};
