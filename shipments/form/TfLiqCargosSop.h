#pragma once

#include "shipments/form/ListaCargosLiquidacion.h"

// The settlement charges of the shipment borne by its charge branch
// (fcdmConsultas->tbConsLiqCargosSop, as the shipment form loaded them).
class TfLiqCargosSop : public ListaCargosLiquidacion {
    Q_OBJECT

public:
    explicit TfLiqCargosSop(QWidget* parent = nullptr);
    ~TfLiqCargosSop() override;

protected:
    void FormCreate() override;
};

inline TfLiqCargosSop* fLiqCargosSop = nullptr;
