#pragma once

#include "framework/forms/TfModifDestBase.h"

// "Modificaciones de la recogida": what the pickup row (fcdmMantenimientos->tbRecogidas) keeps of
// the changes of its origin: its values before the first change and those of the sender's last
// change.
class TfRecogidasModifDest : public TfModifDestBase {
    Q_OBJECT

public:
    explicit TfRecogidasModifDest(QWidget* parent = nullptr);

    widgets::DataSource* dsRecogidas = nullptr;
    QGroupBox* gbValoresAnteriores = nullptr;
    QGroupBox* gbValoresModRem = nullptr;
};
