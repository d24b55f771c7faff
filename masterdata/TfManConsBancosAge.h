#pragma once

#include "framework/forms/TfManBase.h"

// The branch's banks lookup: the names of tbConsBancosAge (I_ID and V_NOM_BAN go back to the
// caller); no edit dialog.
class TfManConsBancosAge : public TfManBase {
    Q_OBJECT

public:
    explicit TfManConsBancosAge(QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
