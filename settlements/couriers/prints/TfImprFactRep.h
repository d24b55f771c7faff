#pragma once

#include "framework/forms/TfFormBase.h"

class QCheckBox;
class QPushButton;

// "Impr. de liquidación de repartidores": which of the courier invoicing prints to make, the
// summary ("Resumida") and the detail ("Detallada"); "Imprimir" needs one of them.
class TfImprFactRep : public TfFormBase {
    Q_OBJECT

public:
    static constexpr auto Clase = u"TfImprFactRep";

    explicit TfImprFactRep(QWidget* parent = nullptr);
    ~TfImprFactRep() override;

    bool Resumida() const;
    bool Detallada() const;
    // "Imprimir": OK with at least one mode, else the message and the dialog stays.
    void accept() override;

    QCheckBox* chbFacturas = nullptr;
    QCheckBox* chbFacturasDet = nullptr;
    QPushButton* bImprimir = nullptr;
    QPushButton* bCerrar = nullptr;

protected:
    void CargaAyudasTeclado() override;
};
