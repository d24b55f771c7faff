#pragma once

#include "framework/forms/TfManBase.h"

// The usual addresses lookup over tbCliDirHab, under the filter its caller gives; no edit dialog.
class TfManConsCliDirHab : public TfManBase {
    Q_OBJECT

public:
    explicit TfManConsCliDirHab(QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
