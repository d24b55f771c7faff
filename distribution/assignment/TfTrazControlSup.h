#pragma once

#include "framework/forms/TfFormBase.h"

#include <optional>

class CampoCodigo;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace widgets {
class ButtonEdit;
class DateEdit;
class TextEdit;
} // namespace widgets

// "Trazabilidad control supervisor": an administrator reads parcel labels at a reading point of
// the branch (RegistraLecturaControlSup), optionally correcting the destination branch or the
// delivery date, and sees the shipment's parcels, those read and those remaining.
class TfTrazControlSup : public TfFormBase {
    Q_OBJECT

public:
    explicit TfTrazControlSup(QWidget* parent = nullptr);

    // The reading points offered and accepted: the branch's active ones, of no customer for a
    // branch login and of the login's customer otherwise; the administrator-only ones to user
    // types "2" and "3" alone.
    static QString FiltroPuntosLectura();

    // Enter in the label edit: the code the reading gave, none when nothing was read.
    std::optional<int> meEnvioEnter();

    widgets::ButtonEdit* beCodPuntoLect = nullptr;
    widgets::TextEdit* edCodPuntoLect = nullptr;
    QCheckBox* chbAgeDes = nullptr;
    QLabel* lbCodAgeDes = nullptr;
    widgets::ButtonEdit* beCodAgeDes = nullptr;
    widgets::TextEdit* edCodAgeDes = nullptr;
    QCheckBox* chbFecEntr = nullptr;
    QLabel* lbFecEntr = nullptr;
    widgets::DateEdit* cdeFecEntr = nullptr;
    QLineEdit* meEnvio = nullptr;
    QLabel* lbTB = nullptr;
    QLabel* lbL = nullptr;
    QLabel* lbR = nullptr;
    QPushButton* bCancela = nullptr;

protected:
    void FormShow() override;
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;

private:
    void chbAgeDesClick();
    void chbFecEntrClick();

    CampoCodigo* m_punto = nullptr;
    CampoCodigo* m_agencia = nullptr;
};
