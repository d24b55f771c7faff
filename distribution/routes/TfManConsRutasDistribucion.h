#pragma once

#include "framework/forms/TfManBase.h"

// "Consulta de rutas de distribución": the lookup of the session's branch's routes ("Cód. rutas
// distribución", "Rutas distribución"), fetched again only when loaded for another branch; no
// edit dialog.
class TfManConsRutasDistribucion : public TfManBase {
    Q_OBJECT

public:
    explicit TfManConsRutasDistribucion(QWidget* parent = nullptr);

protected:
    void FormCreate() override;
    void FormShow() override;
};
