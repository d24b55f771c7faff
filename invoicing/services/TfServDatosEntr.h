#pragma once

#include "framework/forms/TfFormBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace dataset {
class MemTable;
}

// "Datos de entrega del servicio": the name and identity number on the service's proof of
// delivery and, as "Comprobante", the address of its page (the general variable "URLPODServ" with
// "{GUID}" the service's U_GUID without braces), which a button hands to the system's browser.
class TfServDatosEntr : public TfFormBase {
    Q_OBJECT

public:
    explicit TfServDatosEntr(QWidget* parent = nullptr);

    // The service's row (tbServicios).
    void setDataSource(dataset::MemTable* servicio) { m_servicio = servicio; }
    // The proof page's address from the template and the service's GUID; empty without a template.
    static QString DireccionComprobante(const QString& plantilla, const QString& guid);
    QString Direccion() const;

    QLineEdit* edNomCompr = nullptr;
    QLineEdit* edDniCompr = nullptr;
    QLineEdit* edURL = nullptr;
    QPushButton* bIrURL = nullptr;

private:
    void FormShow() override;

    dataset::MemTable* m_servicio = nullptr;
};
