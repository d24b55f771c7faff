#pragma once

#include "pickups/imports/TfImpRecEventos.h"

// The import of pickup states from a file.
class TfImpRecEstados : public TfImpRecEventos {
    Q_OBJECT

public:
    explicit TfImpRecEstados(QWidget* parent = nullptr);
};
