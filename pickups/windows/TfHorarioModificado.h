#pragma once

#include "framework/forms/TfModifDestBase.h"

// "Horario original": the pickup's schedule (fcdmMantenimientos->tbRecogidas) as it was before an
// action changed it, morning and afternoon, read-only.
class TfHorarioModificado : public TfModifDestBase {
    Q_OBJECT

public:
    explicit TfHorarioModificado(QWidget* parent = nullptr);

    widgets::DataSource* dsRecogidas = nullptr;
};
