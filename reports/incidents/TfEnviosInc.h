#pragma once

#include "framework/forms/TfIncBase.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;

// "Edición de incidencias de envíos": a new incident of the shipment, recorded by
// "GrabaIncidenciaEnvio" with its automatic action (and the open incidents resolved when asked), the
// server's answer written into the caller's incident and action tables without logging; in edition
// it only shows the focused incident.
class TfEnviosInc : public TfIncBase {
    Q_OBJECT

public:
    explicit TfEnviosInc(QWidget* parent = nullptr);

    void setCodAgeCargo(const QString& v) { m_ageCargo = v; }
    void setCodAgeOri(const QString& v) { m_ageOri = v; }
    void setAlbaran(const QString& v) { m_albaran = v; }
    void setCodAgeDes(const QString& v) { m_ageDes = v; }
    void setCodAgeActu(const QString& v) { m_ageActu = v; }
    void setCodUltEst(const QString& v) { m_ultEst = v; }

    // The filter of the incident types the session may choose: codIncGenActu is the type the server
    // records by itself (excluded when set).
    static QString FiltroTipos(const QString& codIncGenActu, bool adminOPlataforma);

    QWidget* pnDatosEdit = nullptr;
    QWidget* pnDatosNoEdit = nullptr;
    widgets::ButtonEdit* bebdCodTipoInc = nullptr;
    widgets::TextEdit* cdbeDesTipoInc = nullptr;
    QPlainTextEdit* mdbObs = nullptr;
    QLabel* lbFecHoraConcert = nullptr;
    QDateEdit* cdbdeFecHoraConcert = nullptr;
    QLabel* lbFechaInc = nullptr;
    QTimeEdit* cdbdeFecHoraInc = nullptr;
    QGroupBox* rgdbMotivos = nullptr;
    QCheckBox* chbdbResuelta = nullptr;
    QLineEdit* cdbdeFecHoraCierre = nullptr;
    QLineEdit* bebdCodUsuRes = nullptr;
    QLineEdit* cdbeNomUsuRes = nullptr;
    QLineEdit* cdbdeFecHoraAlta = nullptr;
    QLabel* lbTipoAlta = nullptr;
    QLineEdit* bebdCodUsuAlta = nullptr;
    QLineEdit* cdbeNomUsuAlta = nullptr;

    // The remarks' length the server stores.
    static constexpr int MaxObs = 1000;

protected:
    QString FiltroTiposSesion(bool adminOPlataforma) const override;
    QList<std::pair<QString, core::Variant>> ClaveRegistro() const override;
    // The shipment's destination is the session's branch.
    bool RegistroPropio() const override;
    RespuestaIncidencia EnviaIncidencia(const DatosIncidencia& datos) override;
    QString TextoError(int codigo) const override;
    QString TextoErrorResolucion(int codigo) const override;
    // Resolution, closing and recording, by who recorded it.
    void MuestraFila() override;

private:
    QString m_ageCargo, m_ageOri, m_albaran, m_ageDes, m_ageActu, m_ultEst;
};
