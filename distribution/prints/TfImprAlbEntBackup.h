#pragma once

#include "framework/forms/TfFormBase.h"

class QPushButton;
class QRadioButton;

namespace widgets {
class ButtonEdit;
class DateEdit;
} // namespace widgets

// "Impresión de albaranes de entrega backup": the branch's delivery notes of one delivery date,
// from the backup file downloaded from the backup server or chosen on disk.
class TfImprAlbEntBackup : public TfFormBase {
    Q_OBJECT

public:
    explicit TfImprAlbEntBackup(QWidget* parent = nullptr);
    ~TfImprAlbEntBackup() override;

    void bImprimirClick();

    widgets::DateEdit* cdeFechaEntrega = nullptr;
    QRadioButton* rbDescargar = nullptr;
    QRadioButton* rbLocal = nullptr;
    widgets::ButtonEdit* beFichero = nullptr;
    QPushButton* bImprimir = nullptr;
    QPushButton* bCerrar = nullptr;

protected:
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    // The downloaded file's path, or empty after a failure said.
    QString descarga();
    void imprimeFichero(const QString& fichero);
    void eligeFichero();
};
