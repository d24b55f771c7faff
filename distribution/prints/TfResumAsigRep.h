#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/ListaConTodos.h"
#include "framework/forms/TfFormBase.h"

class QPushButton;

namespace widgets {
class DateEdit;
}

// "Resumen de asignación de reparto": prints how many shipments each of the branch's couriers was
// assigned per service type in a range of assignment dates, by courier and route exit.
class TfResumAsigRep : public TfFormBase {
    Q_OBJECT

public:
    explicit TfResumAsigRep(QWidget* parent = nullptr);
    ~TfResumAsigRep() override;

    // The fragment, with a message for each check that fails, in order.
    QueryFragment Consulta() const;
    void bImprimirClick();

    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
    ListaConTodos Repartidores;
    ListaConTodos SalRuta;
    QPushButton* bImprimir = nullptr;
    QPushButton* bCerrar = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
};
