#pragma once

#include "framework/forms/TfManBase.h"

// The state types lookup: code and description of tbConsTipoEstados; no edit dialog.
class TfManConsTipoEstados : public TfManBase {
    Q_OBJECT

public:
    explicit TfManConsTipoEstados(QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
