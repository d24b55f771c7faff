#pragma once

#include "framework/forms/TfManBase.h"

// The service types lookup: code and description of tbConsTipoServ; no edit dialog.
class TfManConsTipoServ : public TfManBase {
    Q_OBJECT

public:
    explicit TfManConsTipoServ(QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
