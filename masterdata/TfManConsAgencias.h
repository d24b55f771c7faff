#pragma once

#include "framework/forms/TfManBase.h"

// The branches lookup: code and name of tbConsAgencias; no edit dialog.
class TfManConsAgencias : public TfManBase {
    Q_OBJECT

public:
    explicit TfManConsAgencias(QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
