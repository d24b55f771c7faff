#pragma once

#include "framework/forms/PaginaListaConTodos.h"
#include "framework/forms/PaginaRangoFechas.h"
#include "settlements/couriers/invoicing/form/SeleccionFactRep.h"

class QComboBox;

// The filter panel of the courier invoicing, each part writing its choices into SeleccionFactRep
// (Lee).
namespace liquidaciones {

// "Desde fec. rep.", "Hasta fec. rep." and "Liquidado" ("Todos", "Sí", "No"; "Todos" at start).
class PaginaFechasFactRep : public PaginaRangoFechas {
    Q_OBJECT

public:
    explicit PaginaFechasFactRep(QWidget* padre = nullptr);
    void Lee(SeleccionFactRep& seleccion) const;

    QComboBox* cbbLiquidado = nullptr;
};

// "Repartidores": the branch's active couriers (tbRepartidores, "B_ACTIVO = 'True'") under "Todos".
class PaginaRepartidoresFactRep : public PaginaListaConTodos<> {
    Q_OBJECT

public:
    explicit PaginaRepartidoresFactRep(QWidget* padre = nullptr);
    void Carga();
    void Lee(SeleccionFactRep& seleccion) const;
};

// "Proveedores": the branch's providers of couriers (tbProveedoresRep) under "Todos".
class PaginaProveedoresFactRep : public PaginaListaConTodos<> {
    Q_OBJECT

public:
    explicit PaginaProveedoresFactRep(QWidget* padre = nullptr);
    void Carga();
    void Lee(SeleccionFactRep& seleccion) const;
};

} // namespace liquidaciones
