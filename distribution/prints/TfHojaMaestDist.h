#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/ListaConTodos.h"
#include "framework/forms/TfFormBase.h"

class QPushButton;

namespace widgets {
class DateEdit;
}

// "Hoja maestra de distribución": the branch's sheet of the shipments assigned to couriers in a
// range of assignment dates, by courier, last state and route exit.
class TfHojaMaestDist : public TfFormBase {
    Q_OBJECT

public:
    explicit TfHojaMaestDist(QWidget* parent = nullptr);
    ~TfHojaMaestDist() override;

    // The fragment, with a message for each empty choice in the order of the checks.
    QueryFragment Consulta() const;
    void bImprimirClick();

    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
    ListaConTodos Repartidores;
    ListaConTodos UltEst;
    ListaConTodos SalRuta;
    QPushButton* bImprimir = nullptr;
    QPushButton* bCerrar = nullptr;

protected:
    void FormCreate() override;
    void CargaAyudasTeclado() override;
};
