#pragma once

#include "framework/forms/TfManBase.h"

// The vehicles lookup: code and description of tbConsVehiculos; no edit dialog.
class TfManConsVehiculos : public TfManBase {
    Q_OBJECT

public:
    explicit TfManConsVehiculos(QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
