#pragma once

#include "framework/forms/TfFormBase.h"

class QLineEdit;
class QPushButton;

// "Añadir segunda dirección": the second address of a pickup action. The caller shows it modally
// and reads the five edits afterwards; a cancel leaves them empty.
class TfEdSegDir : public TfFormBase {
    Q_OBJECT

public:
    explicit TfEdSegDir(QWidget* parent = nullptr);
    ~TfEdSegDir() override;

    void done(int result) override;

    QLineEdit* edDireccion = nullptr;
    QLineEdit* edTipoVia = nullptr;
    QLineEdit* edNumVia = nullptr;
    QLineEdit* edPiso = nullptr;
    QLineEdit* meCP = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;

protected:
    void CargaAyudasTeclado() override;

private:
    QList<QLineEdit*> edits() const;
};
