#pragma once

#include "framework/forms/TfManBase.h"

// The customers lookup, of the branch its caller gives (V_COD_AGE): code and name of
// tbConsClientes; no edit dialog.
class TfManConsClientes : public TfManBase {
    Q_OBJECT

public:
    explicit TfManConsClientes(QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
