#pragma once

#include "framework/forms/TfFormBase.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;

// "Resolución de incidencia": the state the shipment takes when one of its incidents is resolved.
// With GrabaDatosServidor the chosen state is only returned; without it, it is recorded at once.
class TfEnviosResolvInc : public TfFormBase {
    Q_OBJECT

public:
    explicit TfEnviosResolvInc(QWidget* parent = nullptr);

    void setCodAgeCargo(const QString& v) { m_ageCargo = v; }
    void setCodAgeOri(const QString& v) { m_ageOri = v; }
    void setAlbaran(const QString& v) { m_albaran = v; }
    void setGrabaDatosServidor(bool graba) { m_grabaDatosServidor = graba; }
    // The chosen item of rgEstados (0 to 3).
    void setEstado(int item);
    int Estado() const;

    bool CambiaEstado() const { return m_cambiaEstado; }
    const QString& NuevoEstado() const { return m_nuevoEstado; }
    bool CambiaFecha() const { return m_cambiaFecha; }
    bool DiaHoy() const { return m_diaHoy; }
    bool PermBorraRep() const { return m_permBorraRep; }
    int CodInfo() const { return m_codInfo; }

    // Closing asks before a cancel and keeps the dialog open on an undefined state.
    void done(int resultado) override;

    QGroupBox* rgEstados = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCerrar = nullptr;

protected:
    void CargaAyudasTeclado() override;

private:
    // False when the dialog stays open.
    bool aceptaEstado();

    QButtonGroup* m_estados = nullptr;
    QString m_ageCargo, m_ageOri, m_albaran;
    bool m_grabaDatosServidor = false;
    bool m_cambiaEstado = false;
    QString m_nuevoEstado;
    bool m_cambiaFecha = false;
    bool m_diaHoy = false;
    bool m_permBorraRep = true;
    int m_codInfo = 0;
};
