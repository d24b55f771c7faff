#pragma once

#include "distribution/LecturasCierre.h"
#include "distribution/PanelEnvioLeido.h"
#include "framework/forms/TfInfBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dataset {
class MemTable;
}
namespace widgets {
class DateEdit;
}

// "Reintroducción de mercancía a reparto": the goods parked at the branch
// (ConsultasService.InfEstacionados); each parcel label scanned goes back into delivery
// ("PA_REINTRODUCE_REPARTO"), which names its distribution route.
class TfReintroduccionMercancia : public TfInfBase {
    Q_OBJECT

public:
    explicit TfReintroduccionMercancia(QWidget* parent = nullptr);

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    // Enter in the label edit.
    void meEnvioEnter();
    void acIrEnvioExecute();

    QComboBox* cbbFechas = nullptr;
    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
    PanelEnvioLeido* pnEnvio = nullptr;
    QLineEdit* meEnvio = nullptr;
    QPushButton* bImprimir = nullptr;
    QLabel* lbEnvioLeido = nullptr;
    QLabel* lbReintroduccion = nullptr;
    QLabel* lbMensaje = nullptr;
    QLabel* lbMensajeError = nullptr;

protected:
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    bool escritura() const;

    dataset::MemTable* m_tabla = nullptr;
    RangoFechasOculto m_fechas;
};
