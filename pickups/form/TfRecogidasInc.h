#pragma once

#include "framework/forms/TfIncBase.h"

class QLineEdit;

// "Edición de incidencias de recogidas": a new incident of the pickup, recorded by
// "GrabaIncidenciaRecogida" with what its type requires (the time, an agreed date, a name or
// identity number in the pickup's proof, the failure reason), the server's answer written back
// without logging; in edition it shows the focused incident. The name and identity editors write
// into the proof row handed over.
class TfRecogidasInc : public TfIncBase {
    Q_OBJECT

public:
    explicit TfRecogidasInc(QWidget* parent = nullptr);

    void setTablaRecogida(dataset::MemTable* tabla) { m_recogidas = tabla; }
    void setTablaPod(dataset::MemTable* tabla) { m_pod = tabla; }

    // The filter of the types the session may choose.
    static QString FiltroTipos(bool adminOPlataforma);

    // The type's code, looked up on leaving it changed; F3 or its button opens TfManConsTipoInc.
    widgets::ButtonEdit* bedCodTipoInc = nullptr;
    widgets::TextEdit* edDesTipoInc = nullptr;
    QLabel* lbHoraInc = nullptr;
    QTimeEdit* teHoraInc = nullptr;
    QLabel* lbFecConcert = nullptr;
    QDateTimeEdit* deFecConcert = nullptr;
    QLabel* lbNomPOD = nullptr;
    QLineEdit* edNomPOD = nullptr;
    QLabel* lbDNIPOD = nullptr;
    QLineEdit* edDNIPOD = nullptr;
    QGroupBox* rgdbMotivos = nullptr;
    QPlainTextEdit* mObs = nullptr;
    QLabel* lbTipoAlta = nullptr;
    QWidget* pnEdicion = nullptr;

protected:
    void FormShow() override;
    QString FiltroTiposSesion(bool adminOPlataforma) const override;
    QList<std::pair<QString, core::Variant>> ClaveRegistro() const override;
    // The pickup's origin is the session's branch.
    bool RegistroPropio() const override;
    RespuestaIncidencia EnviaIncidencia(const DatosIncidencia& datos) override;
    QString TextoError(int codigo) const override;
    // The proof's answer: a refused proof keeps the dialog open.
    bool TrasRespuesta(const RespuestaIncidencia& respuesta) override;
    void TrasFalloEnvio() override;
    // The proof's name and identity.
    void AplicaRequisitosTipo(const QString& tipo) override;
    void MuestraFila() override;
    QList<std::pair<QString, core::Variant>> CamposPropios() const override;

private:
    enum class EstadoPod { SinTocar, Anadido, Editado };

    bool requiere(const QString& tipo, const QString& campo) const;
    bool conPod() const { return m_pod && m_estadoPod != EstadoPod::SinTocar; }

    dataset::MemTable* m_recogidas = nullptr;
    dataset::MemTable* m_pod = nullptr;
    EstadoPod m_estadoPod = EstadoPod::SinTocar;
    // The proof's part of the last answer.
    int m_codErrorPod = 0;
    int m_codErrorEstPod = 0;
    bool m_actualizaPod = false;
};
