#pragma once

#include "framework/forms/TfManBase.h"

// The incident action types lookup: code and description of tbConsTipoActu; no edit dialog.
class TfManConsTipoActu : public TfManBase {
    Q_OBJECT

public:
    explicit TfManConsTipoActu(QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
