#pragma once

#include "framework/forms/TfManBase.h"

// "Mantenimiento de grupos de ruta de distribución": the session's branch's route groups, fetched
// again at every showing, edited in TfEdGruposRutaDis and printed as "MantGrupoRutDis".
class TfManGruposRutaDis : public TfManBase {
    Q_OBJECT

public:
    explicit TfManGruposRutaDis(QWidget* parent = nullptr);

    void bbtnImprimirClick();

protected:
    void FormCreate() override;
    void FormShow() override;
};
