#pragma once

#include "shipments/form/ListaCargosLiquidacion.h"

// The settlement charges of the shipment's courier distribution, of the delivery (Dis,
// fcdmConsultas->tbConsLiqCargosRepD) or of the pickup (tbConsLiqCargosRepR), as the shipment
// form loaded them; bound when the window shows.
class TfLiqCargosRep : public ListaCargosLiquidacion {
    Q_OBJECT
    Q_PROPERTY(bool Dis READ Dis WRITE setDis)

public:
    explicit TfLiqCargosRep(QWidget* parent = nullptr);
    ~TfLiqCargosRep() override;

    bool Dis() const { return m_dis; }
    void setDis(bool dis) { m_dis = dis; }

protected:
    void FormShow() override;

private:
    bool m_dis = true;
};

inline TfLiqCargosRep* fLiqCargosRep = nullptr;
