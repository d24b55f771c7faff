#pragma once

#include "framework/forms/TfFormBase.h"

class QPushButton;

namespace widgets {
class Grid;
class GridTableView;
} // namespace widgets

// What the two settlement-charge lists share: "Listado de cargos de la liquidación", a read-only
// grid of the charges with the filter row (its price column the one given), and "Cerrar", which
// returns Cancel. Each list binds its own table.
class ListaCargosLiquidacion : public TfFormBase {
    Q_OBJECT

public:
    widgets::Grid* grLiqCargos = nullptr;
    widgets::GridTableView* tvLiqCargos = nullptr;
    QPushButton* bCerrar = nullptr;

protected:
    ListaCargosLiquidacion(QWidget* parent, const QString& nombre, const QString& campoPrecio);

    void CargaAyudasTeclado() override;
    void FormCreate() override;
};
