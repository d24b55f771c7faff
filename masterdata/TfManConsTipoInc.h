#pragma once

#include "framework/forms/TfManBase.h"

// The incident types lookup: code and description of tbConsTipoInc; no edit dialog.
class TfManConsTipoInc : public TfManBase {
    Q_OBJECT

public:
    explicit TfManConsTipoInc(QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
