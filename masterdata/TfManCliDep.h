#pragma once

#include "framework/forms/TfManBase.h"

// The departments list of the maintenance module: code and name of tbCliDep; no edit dialog.
class TfManCliDep : public TfManBase {
    Q_OBJECT

public:
    explicit TfManCliDep(QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
