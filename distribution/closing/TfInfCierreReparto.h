#pragma once

#include "distribution/closing/LecturasCierre.h"
#include "distribution/closing/PanelEnvioLeido.h"
#include "framework/forms/TfInfBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dataset {
class MemTable;
}
namespace widgets {
class BarManager;
class CheckList;
class Grid;
class GridTableView;
} // namespace widgets

// "Informe de cierre de reparto": per courier of the branch the day's totals and the shipments
// still pending closing (ConsultasService.InfCierreReparto, three row sets). Each parcel label
// scanned is closed on the server ("PA_CIERRE_REPARTO"), which says whether the goods go back on
// their route or are parked; a settled courier is marked closed ("PA_MARCA_REPARTIDOR_CERRADO").
class TfInfCierreReparto : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfCierreReparto(QWidget* parent = nullptr);
    // Closes the three result tables.
    ~TfInfCierreReparto() override;

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    // Enter in the label edit.
    void meEnvioEnter();
    void acMarcaRepCerradoExecute();
    void acIrEnvioExecute();

    widgets::CheckList* chlbRep = nullptr;
    QCheckBox* chbRep = nullptr;
    QCheckBox* chbVerAnteriores = nullptr;
    PanelEnvioLeido* pnEnvio = nullptr;
    QLineEdit* meEnvio = nullptr;
    QPushButton* bImprimir = nullptr;
    QLabel* lbEnvioLeido = nullptr;
    QLabel* lbTipoCierre = nullptr;
    QLabel* lbMensaje = nullptr;
    QLabel* lbMensajeError = nullptr;
    widgets::Grid* grInfRepartosPendientes = nullptr;
    widgets::GridTableView* grdInfRepartosPendientes = nullptr;
    widgets::BarManager* barmngOtros = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    void creaFiltros();
    void creaRejillas();

    dataset::MemTable* m_repartos = nullptr;
    dataset::MemTable* m_pendientes = nullptr;
    dataset::MemTable* m_informe = nullptr;
};
