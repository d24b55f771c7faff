#pragma once

#include "framework/forms/TfFormBase.h"

class QButtonGroup;
class QPushButton;

// "Cuadrante de inicio A4": the quadrant of the A4 sheet on which the next label starts
// (CuadranteInicioA4, 1 to 4), which Aceptar sets; the opener clears the pending prompt on Aceptar.
class TfSelecCuadranteA4 : public TfFormBase {
    Q_OBJECT

public:
    explicit TfSelecCuadranteA4(QWidget* parent = nullptr);

    // The chosen quadrant (1 to 4).
    int Cuadrante() const;
    void setCuadrante(int cuadrante);

    void accept() override;

    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;

protected:
    void FormShow() override;

private:
    QButtonGroup* m_cuadrantes = nullptr;
};
