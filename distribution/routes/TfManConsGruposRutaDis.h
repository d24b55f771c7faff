#pragma once

#include "framework/forms/TfManBase.h"

// "Consulta de grupos de rutas de distribución": the lookup of the session's branch's route
// groups ("Cód. grupo", "Des. grupo"); no edit dialog.
class TfManConsGruposRutaDis : public TfManBase {
    Q_OBJECT

public:
    explicit TfManConsGruposRutaDis(QWidget* parent = nullptr);

protected:
    void FormCreate() override;
    void FormShow() override;
};
