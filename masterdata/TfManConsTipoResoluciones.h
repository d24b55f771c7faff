#pragma once

#include "framework/forms/TfManBase.h"

// The resolution types lookup: code and description of tbConsTipoResoluciones; no edit dialog.
class TfManConsTipoResoluciones : public TfManBase {
    Q_OBJECT

public:
    explicit TfManConsTipoResoluciones(QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
