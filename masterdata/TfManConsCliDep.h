#pragma once

#include "framework/forms/TfManBase.h"

// The departments lookup, of the customer and branch its caller gives (V_COD_CLI, V_COD_AGE):
// code and name of tbConsCliDep; no edit dialog.
class TfManConsCliDep : public TfManBase {
    Q_OBJECT

public:
    explicit TfManConsCliDep(QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
