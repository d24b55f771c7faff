#pragma once

#include "framework/forms/TfFormBase.h"
#include "shipments/routines/CodigosEnvio.h"

class CampoCodigo;
class CampoLectura;
class EditsCodigoEnvio;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace widgets {
class ButtonEdit;
class TextEdit;
} // namespace widgets

// "Cambio de estado de envíos": the chosen state for each shipment keyed or scanned, recorded at
// once ("PA_GRABA_ESTADO_ENVIO", or AddEstadoEnvBDHist in a historical database); a good state
// may offer its associated service or a new delivery date.
class TfEnvRepCambioEstado : public TfFormBase {
    Q_OBJECT

public:
    explicit TfEnvRepCambioEstado(QWidget* parent = nullptr);

    // The states the window offers.
    static QString FiltroEstados();

    widgets::ButtonEdit* beCodEstado = nullptr;
    QLineEdit* edCodEstado = nullptr;
    QLabel* lbEnvio = nullptr;
    widgets::TextEdit* meCodAgeCargo = nullptr;
    widgets::TextEdit* meCodAgeOri = nullptr;
    widgets::TextEdit* meAlbaran = nullptr;
    QCheckBox* chbMensaje = nullptr;
    QPushButton* bCancela = nullptr;

    // Enter in the delivery-note edit.
    std::optional<int> meAlbaranEnter();

protected:
    void CargaAyudasTeclado() override;
    void FormShow() override;

private:
    // After a good state: the associated service, or the new delivery date, its answer asks for.
    void ofreceSiguiente();

    CampoCodigo* m_estado = nullptr;
    EditsCodigoEnvio* m_codigo = nullptr;
    CampoLectura* m_campo = nullptr;
    TClaveEnvio m_clave;
    QString m_ageDes;
    int m_codInfo = 0;
};
