#pragma once

#include "framework/forms/ListaConTodos.h"
#include "framework/forms/TfFormBase.h"

class QCheckBox;
class QPushButton;

namespace widgets {
class DateEdit;
}

// "Liquidación de repartidores": per courier of the branch, the quantities, prices and totals by
// service type of a range of delivery days ("ConsLiqRep"), each courier on a page of its own
// unless told otherwise.
class TfLiqRep : public TfFormBase {
    Q_OBJECT

public:
    static constexpr auto Clase = u"TfLiqRep";

    explicit TfLiqRep(QWidget* parent = nullptr);
    ~TfLiqRep() override;

    void bImprimirClick();

    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
    ListaConTodos Repartidores;
    QCheckBox* cbSaltoPaginaRep = nullptr;
    QPushButton* bImprimir = nullptr;
    QPushButton* bCerrar = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
};
