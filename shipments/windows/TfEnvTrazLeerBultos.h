#pragma once

#include "framework/forms/TfFormBase.h"

class CampoCodigo;
class CampoLectura;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace widgets {
class ButtonEdit;
class TextEdit;
} // namespace widgets

// "Lectura de bultos de envíos": a traceability reading of each parcel label scanned at the
// chosen reading point (RegistraLecturaBulto), with the destination branch, route and zone of the
// parcel's shipment and its parcel counts.
class TfEnvTrazLeerBultos : public TfFormBase {
    Q_OBJECT

public:
    explicit TfEnvTrazLeerBultos(QWidget* parent = nullptr);

    // The reading points the session may read at.
    static QString FiltroPuntosLectura();

    widgets::ButtonEdit* beCodPuntoLect = nullptr;
    QLineEdit* edCodPuntoLect = nullptr;
    widgets::TextEdit* meEnvio = nullptr;
    QCheckBox* chbMensaje = nullptr;
    QCheckBox* chbExistenciaEnvio = nullptr;
    QCheckBox* chbValidarEnvio = nullptr;
    QCheckBox* chbVerificarBultoLeido = nullptr;
    QLabel* lbAgeDestino = nullptr;
    QLabel* lbRutaDist = nullptr;
    QLabel* lbZona = nullptr;
    QLabel* lbTB = nullptr;
    QLabel* lbL = nullptr;
    QLabel* lbR = nullptr;
    QPushButton* bCancela = nullptr;

    CampoCodigo& PuntoLectura() { return *m_punto; }
    void chbExistenciaEnvioClick();
    // Enter in the label edit.
    int meEnvioEnter();

protected:
    void CargaAyudasTeclado() override;
    void FormShow() override;

private:
    CampoCodigo* m_punto = nullptr;
    CampoLectura* m_campo = nullptr;
};
