#pragma once

#include "framework/forms/TfEditorPODBase.h"

// The proof editor of a shipment: the proof, fitted into 480 × 320, is stored for the shipment's
// key by GrabaImgComprobante with the session's user.
class TfEditorPOD : public TfEditorPODBase {
    Q_OBJECT
    Q_PROPERTY(QString AgeCargo READ AgeCargo WRITE setAgeCargo)
    Q_PROPERTY(QString AgeOri READ AgeOri WRITE setAgeOri)
    Q_PROPERTY(QString Albaran READ Albaran WRITE setAlbaran)

public:
    explicit TfEditorPOD(QWidget* parent = nullptr);
    ~TfEditorPOD() override;

    const QString& AgeCargo() const { return m_ageCargo; }
    void setAgeCargo(const QString& valor) { m_ageCargo = valor; }
    const QString& AgeOri() const { return m_ageOri; }
    void setAgeOri(const QString& valor) { m_ageOri = valor; }
    const QString& Albaran() const { return m_albaran; }
    void setAlbaran(const QString& valor) { m_albaran = valor; }

private:
    // Stores the proof for the key set.
    int graba(const QByteArray& jpeg) const;

    QString m_ageCargo;
    QString m_ageOri;
    QString m_albaran;
};

inline TfEditorPOD* fEditorPOD = nullptr;
