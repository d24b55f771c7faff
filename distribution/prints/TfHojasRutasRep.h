#pragma once

#include "framework/forms/TfHojasRutasBase.h"

// "Hojas de rutas de reparto": the sheet each courier takes out, from the shipments and pickups
// assigned to the branch's couriers.
class TfHojasRutasRep : public TfHojasRutasBase {
    Q_OBJECT

public:
    explicit TfHojasRutasRep(QWidget* parent = nullptr);
};
