#pragma once

#include "framework/forms/TfFormBase.h"
#include "invoicing/reports/ConsultaInfFacturas.h"

class QCheckBox;
class QPushButton;

namespace widgets {
class RadioGroup;
}

// "Impresión de facturación": which invoices of the marked ones print. "Configurado para el
// cliente" (the default) prints what each customer is configured for; "Seleccionar impresión"
// lets the user tick "Facturas" and "Facturas detalladas". Shown modally; on "Imprimir" Modo holds
// the choice.
class TfImprFacturas : public TfFormBase {
    Q_OBJECT

public:
    explicit TfImprFacturas(QWidget* parent = nullptr);

    const facturacion::ModoInfFacturas& Modo() const { return m_modo; }

    widgets::RadioGroup* rgFacturas = nullptr;
    QCheckBox* chbFacturas = nullptr;
    QCheckBox* chbFacturasDet = nullptr;
    QPushButton* bImprimir = nullptr;
    QPushButton* bCerrar = nullptr;

    void bImprimirClick();
    void bCerrarClick();
    // Index 1 enables both boxes; index 0 disables them and checks both again.
    void rgFacturasPropertiesChange();

protected:
    void CargaAyudasTeclado() override;

private:
    facturacion::ModoInfFacturas m_modo;
};
