#pragma once

#include "framework/forms/TfFormBase.h"

class QCheckBox;
class QPushButton;

// "Asignación de repartidor manual": the switch of the courier assignment's manual mode, shown as
// it is; "Aceptar" (F12) hands the box's state back, "Cancelar" (Esc) leaves the switch.
class TfAsigRepManual : public TfFormBase {
    Q_OBJECT

public:
    explicit TfAsigRepManual(QWidget* parent = nullptr);

    // Shows the switch modally; the new state, or the old one when cancelled.
    bool Pregunta(bool manual);

    QCheckBox* chbManual = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;

protected:
    void CargaAyudasTeclado() override;
};
