#pragma once

#include "invoicing/reports/ConsultaInfFacturas.h"

namespace dataset {
class GridView;
}

namespace facturacion {

class ModeloInfFacturas;

// The print of the marked invoices of the customer's invoices report: for each marked invoice
// the invoice grid's filter row lets through, in order, its print tables in one request, then one
// report of "Facturas" (and of "FacturasDet") per template variant of its rows, every report
// appended to one prepared document, which is previewed once.
class ImpresionInfFacturas {
public:
    ImpresionInfFacturas(ModeloInfFacturas& modelo, dataset::GridView& vistaFacturas);

    // The reports prepared (0: nothing to show); the invoice table's filter and current row are
    // as before.
    int Prepara(const ModoInfFacturas& modo);
    // Prepara, then the preview when a report was prepared.
    void Imprime(const ModoInfFacturas& modo);
    // The print tables of one invoice, fetched in one request and linked by key.
    void PreparaImpresion(const ClaveFactura& clave, const ModoInfFacturas& modo, bool imprArtiCero);

private:
    // One report per variant id of the table's rows; returns how many.
    int preparaPorVariante(const QString& plantilla, const QString& campoId, bool detallada);

    ModeloInfFacturas& m_modelo;
    dataset::GridView& m_vista;
    bool m_primero = true;
};

} // namespace facturacion
