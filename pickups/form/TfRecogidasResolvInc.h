#pragma once

#include "framework/forms/TfResolvIncBase.h"

// The resolution dialog of a pickup: " Nuevo estado para la recogida ", its four states, a state
// recorded at once by GrabaEstadoRecogida for CodRecogida (a refusal keeps the dialog open), and
// "Cancelar", which abandons the resolution.
class TfRecogidasResolvInc : public TfResolvIncBase {
    Q_OBJECT

public:
    explicit TfRecogidasResolvInc(QWidget* parent = nullptr);

    void setCodRecogida(const QString& codigo) { m_codRecogida = codigo; }
    const QString& CodRecogida() const { return m_codRecogida; }

protected:
    // The focus on the chosen state, which the arrows move.
    void FormShow() override;

private:
    QString m_codRecogida;
};
