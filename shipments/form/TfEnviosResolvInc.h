#pragma once

#include "framework/forms/TfResolvIncBase.h"

// The resolution dialog of a shipment: " Nuevo estado para el envío ", its four states, and a
// state recorded at once by GrabaEstadoEnvio for the shipment's key (its information code kept).
class TfEnviosResolvInc : public TfResolvIncBase {
    Q_OBJECT

public:
    explicit TfEnviosResolvInc(QWidget* parent = nullptr);

    void setCodAgeCargo(const QString& v) { m_ageCargo = v; }
    void setCodAgeOri(const QString& v) { m_ageOri = v; }
    void setAlbaran(const QString& v) { m_albaran = v; }

    // The delivery date dialog is never asked for today's date and may offer to remove the courier.
    bool DiaHoy() const { return false; }
    bool PermBorraRep() const { return true; }
    int CodInfo() const { return m_codInfo; }

private:
    bool grabaEstado(const QString& estado);

    QString m_ageCargo, m_ageOri, m_albaran;
    int m_codInfo = 0;
};
