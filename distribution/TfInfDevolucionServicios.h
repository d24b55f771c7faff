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

// "Informe de devolución de servicios": the shipments waiting to be returned
// (ConsultasService.InfDevolucionServicios); for each parcel label scanned the server generates
// the return (GeneraDevolucionServicio), whose labels print at once. The selection the server
// answers with is kept as an opaque token and sent back with every return.
class TfInfDevolucionServicios : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfDevolucionServicios(QWidget* parent = nullptr);

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    // Enter in the label edit.
    void meEnvioEnter();
    void acIrEnvioExecute();
    // The selection token of the last fetch (empty before the first).
    const QString& Seleccion() const { return m_seleccion; }

    QComboBox* cbbFechas = nullptr;
    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
    PanelEnvioLeido* pnEnvio = nullptr;
    QLineEdit* meEnvio = nullptr;
    QPushButton* bImprimir = nullptr;
    QLabel* lbEnvioLeido = nullptr;
    QLabel* lbDevolucion = nullptr;
    QLabel* lbMensaje = nullptr;
    QLabel* lbMensajeError = nullptr;

protected:
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    bool escritura() const;

    dataset::MemTable* m_tabla = nullptr;
    RangoFechasOculto m_fechas;
    QString m_seleccion;
};
