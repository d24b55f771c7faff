#pragma once

#include "framework/forms/TfFormBase.h"

class QGroupBox;
class QPushButton;

namespace widgets {
class TextEdit;
}

// "Cargar dirección habitual": a usual address's code or reference code to load; Aceptar keeps
// both texts trimmed and closes with OK, Cancelar closes with Cancel.
class TfCargaCliDirHab : public TfFormBase {
    Q_OBJECT

public:
    explicit TfCargaCliDirHab(QWidget* parent = nullptr);

    QString Codigo() const { return m_codigo; }
    QString Referencia() const { return m_referencia; }

    QGroupBox* gbBuscar = nullptr;
    widgets::TextEdit* edCodigo = nullptr;
    widgets::TextEdit* edRefCodigo = nullptr;
    QPushButton* bAceptar = nullptr;
    QPushButton* bCancelar = nullptr;

    // OK (Aceptar or F12) keeps the texts first.
    void done(int result) override;

protected:
    void CargaAyudasTeclado() override;

private:
    QString m_codigo;
    QString m_referencia;
};
