#pragma once

#include "framework/forms/TfInfBase.h"

#include <QtCore/QList>

#include <memory>

class ComandosFormulario;
class MarcadoRejilla;
class QTabWidget;

namespace facturacion {
class ModeloInfFacturas;
class PaginaFacturaInfFacturas;
class PaginaFechasInfFacturas;
} // namespace facturacion

namespace widgets {
class BarManager;
class GridTableView;
} // namespace widgets

// "Informe de facturas": the back office's invoices of the logged-in customer (a department's of
// its department) over a date range, by series, type and number, with four detail pages for the
// invoice under the cursor (its delivery notes, their services, the tax percentages and the due
// dates). The user marks invoices (double click, "Marcar todos") and prints the marked ones
// through "Impresión de facturación" in one preview.
class TfInfFacturas : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfFacturas(QWidget* parent = nullptr);
    ~TfInfFacturas() override;

    facturacion::ModeloInfFacturas& Modelo() const { return *m_modelo; }
    facturacion::PaginaFechasInfFacturas& Fechas() const { return *m_fechas; }
    facturacion::PaginaFacturaInfFacturas& Factura() const { return *m_factura; }
    QTabWidget* pcDetalles() const { return m_detalles; }
    // The detail grids in page order: delivery notes, their services, taxes, due dates.
    const QList<widgets::GridTableView*>& Detalles() const { return m_grids; }
    widgets::BarManager* barmngOtros() const { return m_otros; }
    MarcadoRejilla& Marcado() const { return *m_marcado; }

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void bbtnMarcarTodosClick();
    void grdInfBaseCellDblClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    void CargaAyudasTeclado() override;
    bool TeclaPrevia(const QKeyEvent& key) override;

private:
    void creaRejilla();
    void creaDetalles();

    facturacion::ModeloInfFacturas* m_modelo = nullptr;
    ComandosFormulario* m_comandos = nullptr;
    facturacion::PaginaFechasInfFacturas* m_fechas = nullptr;
    facturacion::PaginaFacturaInfFacturas* m_factura = nullptr;
    QTabWidget* m_detalles = nullptr;
    QList<widgets::GridTableView*> m_grids;
    widgets::BarManager* m_otros = nullptr;
    std::unique_ptr<MarcadoRejilla> m_marcado;
};
