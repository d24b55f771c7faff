#pragma once

#include "framework/forms/TfFormBase.h"

class CampoCodigo;
class QLineEdit;
class QPushButton;

namespace widgets {
class ButtonEdit;
class TextEdit;
} // namespace widgets

// "Comunicar reparto al día siguiente": for each parcel label scanned, the incident of delivery on
// the next day is reported at the chosen reading point (MantenimientosService.ComunicaIncRepDiaSig).
class TfComIncRepDiaSig : public TfFormBase {
    Q_OBJECT

public:
    explicit TfComIncRepDiaSig(QWidget* parent = nullptr);

    // The reading points offered: the branch's active ones of no customer, the administrator-only
    // ones to user types "2" and "3" alone.
    static QString FiltroPuntosLectura();

    // Enter in the label edit.
    void meEnvioEnter();

    widgets::ButtonEdit* beCodPuntoLect = nullptr;
    widgets::TextEdit* edCodPuntoLect = nullptr;
    QLineEdit* meEnvio = nullptr;
    QPushButton* bCerrar = nullptr;

protected:
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    CampoCodigo* m_punto = nullptr;
};
