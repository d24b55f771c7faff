#pragma once

#include "framework/forms/PaginaRangoFechas.h"
#include "invoicing/reports/ModeloInfFacturas.h"

class QComboBox;
class QLineEdit;

namespace facturacion {

// " Buscar por fecha " of the invoices report: "&Desde" and "Hasta", today in an empty box.
class PaginaFechasInfFacturas : public PaginaRangoFechas {
    Q_OBJECT

public:
    explicit PaginaFechasInfFacturas(ContextoPagina<ModeloInfFacturas> contexto, QWidget* padre = nullptr);

private:
    ContextoPagina<ModeloInfFacturas> m_contexto;
};

// " Factura ": "Serie" ("Todas", "A", "B", "C"), "Tipo" ("Todos", "Normal", "Rectificativa") and the
// invoice numbers "Desde" and "Hasta" (one to ten digits).
class PaginaFacturaInfFacturas : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaFacturaInfFacturas(ContextoPagina<ModeloInfFacturas> contexto, QWidget* padre = nullptr);

    // The series, type and numbers into the filter.
    void Lee(FiltroInfFacturas& filtro) const;

    QComboBox* cbbSerie = nullptr;
    QComboBox* cbbTipo = nullptr;
    QLineEdit* meNumFactDesde = nullptr;
    QLineEdit* meNumFactHasta = nullptr;

private:
    ContextoPagina<ModeloInfFacturas> m_contexto;
};

} // namespace facturacion
