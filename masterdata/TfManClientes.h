#pragma once

#include "framework/forms/TfManBase.h"

// The customers list of the maintenance module: code and name of tbClientes; no edit dialog.
class TfManClientes : public TfManBase {
    Q_OBJECT

public:
    explicit TfManClientes(QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
