#pragma once

#include "framework/forms/TfFormBase.h"
#include "platform/core/Variant.h"

class QPushButton;

namespace widgets {
class TimeEdit;
}

// "Nuevo horario concertado": the start and end of an agreed delivery window, both required.
class TfEdNuevoHorarioConcertado : public TfFormBase {
    Q_OBJECT

public:
    explicit TfEdNuevoHorarioConcertado(QWidget* parent = nullptr);
    ~TfEdNuevoHorarioConcertado() override;

    // Times of day, set when the window is accepted.
    const core::Variant& HoraInicio() const { return m_horaInicio; }
    const core::Variant& HoraFin() const { return m_horaFin; }

    void done(int result) override;

    widgets::TimeEdit* teHoraEnvIni = nullptr;
    widgets::TimeEdit* teHoraEnvFin = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;

protected:
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;

private:
    core::Variant m_horaInicio;
    core::Variant m_horaFin;
};
