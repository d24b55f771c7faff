#pragma once

#include "framework/forms/TfInfBase.h"

class ModeloImprFact;
class PaginaRangoFechas;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
namespace facturacion {
class PaginaFamiliaImprFact;
}

// "Informe de facturas" of a branch: the session's branch's invoices over a date range in seven
// families, one tab each, most with their tax bases under them, and the print of the tab shown
// with its family's template. The customer boxes narrow the final customers' invoices alone.
class TfImprFact : public TfInfBase {
    Q_OBJECT

public:
    explicit TfImprFact(QWidget* parent = nullptr);

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void chbCliClick();

    ModeloImprFact& Modelo() const { return *m_modelo; }
    PaginaRangoFechas* Fechas() const { return m_fechas; }
    const QList<facturacion::PaginaFamiliaImprFact*>& Familias() const { return m_familias; }
    // The family tab shown; null when none is.
    facturacion::PaginaFamiliaImprFact* FamiliaMostrada() const;

    QGroupBox* gbClientes = nullptr;
    QCheckBox* chbCli = nullptr;
    QLabel* lbCliDesde = nullptr;
    QLabel* lbCliHasta = nullptr;
    QLabel* lbCliLista = nullptr;
    QLineEdit* edCliDesde = nullptr;
    QLineEdit* edCliHasta = nullptr;
    QLineEdit* edCliLista = nullptr;
    QTabWidget* pcFacturas = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    void CargaAyudasTeclado() override;

private:
    void creaClientes();
    void BloqueaRejillas(bool bloquear);

    ModeloImprFact* m_modelo = nullptr;
    PaginaRangoFechas* m_fechas = nullptr;
    QList<facturacion::PaginaFamiliaImprFact*> m_familias;
};
