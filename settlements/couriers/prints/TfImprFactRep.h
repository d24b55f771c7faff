#pragma once

#include "framework/forms/TfFormBase.h"

class QCheckBox;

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

private:
    QCheckBox* m_chbFacturas = nullptr;
    QCheckBox* m_chbFacturasDet = nullptr;
};
