#pragma once

#include "framework/forms/TfEditorPODBase.h"

// The proof editor of a pickup: the receipt, fitted into 240 × 320, is stored for the pickup's
// GUID by GrabaImgComprobanteRec.
class TfEditorPODRec : public TfEditorPODBase {
    Q_OBJECT
    Q_PROPERTY(QString GuidRec READ GuidRec WRITE setGuidRec)

public:
    explicit TfEditorPODRec(QWidget* parent = nullptr);

    const QString& GuidRec() const { return m_guidRec; }
    void setGuidRec(const QString& valor) { m_guidRec = valor; }

private:
    int graba(const QByteArray& jpeg) const;

    QString m_guidRec;
};
