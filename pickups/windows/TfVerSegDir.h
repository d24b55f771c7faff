#pragma once

#include "framework/forms/TfInfBase.h"

// The second addresses recorded for a pickup ("R", CONS_SEG_DIR_REC) or a shipment ("E",
// CONS_SEG_DIR_ENV), as the maintenance module holds them: a list to read and close, whose table
// stays open when it closes.
class TfVerSegDir : public TfInfBase {
    Q_OBJECT

public:
    explicit TfVerSegDir(QWidget* parent = nullptr);

    const QString& Procedencia() const { return m_procedencia; }
    void setProcedencia(const QString& procedencia) { m_procedencia = procedencia; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    QString m_procedencia;
};
