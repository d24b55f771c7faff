#pragma once

#include "framework/forms/PaginaFormulario.h"
#include "invoicing/reports/ModeloImprFact.h"

namespace widgets {
class Grid;
class GridTableView;
} // namespace widgets

namespace facturacion {

// A family tab of the branch invoices report: the invoice grid under its title and, where the
// family has them, the tax-base grid "Bases imponibles" under it, both read only with a filter row.
class PaginaFamiliaImprFact : public PaginaFormulario {
    Q_OBJECT

public:
    PaginaFamiliaImprFact(const FamiliaImprFact& familia, const TablasFamiliaImprFact& tablas, QWidget* padre = nullptr);

    const FamiliaImprFact& Familia() const { return m_familia; }
    widgets::GridTableView* Facturas() const { return m_facturas; }
    // Null for a family without tax bases.
    widgets::GridTableView* Bases() const { return m_bases; }
    QList<widgets::GridTableView*> Vistas() const;

    // The grids' set-up: read only, filter row, columns not stretched.
    void Configura();

private:
    FamiliaImprFact m_familia;
    widgets::GridTableView* m_facturas = nullptr;
    widgets::GridTableView* m_bases = nullptr;
};

} // namespace facturacion
