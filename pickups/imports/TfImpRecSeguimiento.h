#pragma once

#include "pickups/imports/TfImpRecEventos.h"

// The import of pickup tracking remarks from a file; its refused rows show their codes only.
class TfImpRecSeguimiento : public TfImpRecEventos {
    Q_OBJECT

public:
    explicit TfImpRecSeguimiento(QWidget* parent = nullptr);
};
