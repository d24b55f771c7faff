#pragma once

#include "framework/forms/TfManBase.h"

// The couriers lookup: code and name of tbConsRepartidores (the branch's couriers); no edit dialog.
class TfManConsRepartidores : public TfManBase {
    Q_OBJECT

public:
    explicit TfManConsRepartidores(QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
