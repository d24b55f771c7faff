#pragma once

#include "framework/forms/TfManBase.h"

// The route departures lookup: code and description of tbConsSalRuta; no edit dialog.
class TfManConsSalRuta : public TfManBase {
    Q_OBJECT

public:
    explicit TfManConsSalRuta(QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
