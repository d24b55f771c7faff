#pragma once

#include "framework/forms/TfManBase.h"

// "Consulta de bancos": the banks lookup tbConsBancos (CONS_BANCOS), by code and name (V_COD and
// V_NOM_BAN go back to the caller); no edit dialog.
class TfManConsBancos : public TfManBase {
    Q_OBJECT

public:
    explicit TfManConsBancos(QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
