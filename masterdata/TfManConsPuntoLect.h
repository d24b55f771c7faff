#pragma once

#include "framework/forms/TfManBase.h"

// The reading points lookup: code and description of tbConsPuntoLect; no edit dialog.
class TfManConsPuntoLect : public TfManBase {
    Q_OBJECT

public:
    explicit TfManConsPuntoLect(QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
