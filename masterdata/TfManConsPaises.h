#pragma once

#include "framework/forms/TfManBase.h"

// The countries lookup: code and name of tbConsPaises; no edit dialog.
class TfManConsPaises : public TfManBase {
    Q_OBJECT

public:
    explicit TfManConsPaises(QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
