#pragma once

#include "framework/forms/TfHojasRutasBase.h"

// "Hojas de rutas de reparto - Trazabilidad repartidor": the couriers' route sheets from their
// traceability data, the shipments and, with "Incluir recogidas", the pickups assigned to them.
class TfHojasRutasRepTrazRep : public TfHojasRutasBase {
    Q_OBJECT

public:
    explicit TfHojasRutasRepTrazRep(QWidget* parent = nullptr);
};
