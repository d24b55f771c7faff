#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/ListaConTodos.h"
#include "framework/forms/TfFormBase.h"

#include <optional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace widgets {
class DateEdit;
}

// The fragment of ENV_AUX_CARTAS_PAGO a print sends and the letter it previews, or the message of
// the check that refused it.
struct ConsultaCartasPago {
    QString addSql;
    // "CartaPagoTalon" or "CartaPagoTransf".
    QString informe;
    std::optional<FilterMessage> mensaje;
};

// "Impresión de cartas de pago": the letters of the collections paid out, by cheque or transfer,
// chosen by payment dates, charge branches and kinds of amount, or by a cheque's number.
class TfImprCartasPago : public TfFormBase {
    Q_OBJECT

public:
    explicit TfImprCartasPago(QWidget* parent = nullptr);

    ConsultaCartasPago Consulta() const;
    void bImprimirClick();

    QRadioButton* rbtnFiltro = nullptr;
    QRadioButton* rbtnBusqueda = nullptr;
    QGroupBox* gbFiltro = nullptr;
    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
    QGroupBox* rgFormaPago = nullptr;
    QRadioButton* rbTalon = nullptr;
    QRadioButton* rbTransferencia = nullptr;
    ListaConTodos AgeCar;
    QCheckBox* chbAnticipo = nullptr;
    QCheckBox* chbPorteDeb = nullptr;
    QCheckBox* chbReembolso = nullptr;
    QCheckBox* chbCobCliente = nullptr;
    QGroupBox* gbBusqueda = nullptr;
    QLineEdit* edNumero = nullptr;
    QLineEdit* edControl = nullptr;
    QPushButton* bImprimir = nullptr;
    QPushButton* bCerrar = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    ConsultaCartasPago consultaFiltro() const;
    ConsultaCartasPago consultaBusqueda() const;
    void actualizaModo();
    bool usuarioAgencia() const;
};
