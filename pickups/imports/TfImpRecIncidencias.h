#pragma once

#include "pickups/imports/TfImpRecEventos.h"

// The import of pickup incidents from a file.
class TfImpRecIncidencias : public TfImpRecEventos {
    Q_OBJECT

public:
    explicit TfImpRecIncidencias(QWidget* parent = nullptr);
};
