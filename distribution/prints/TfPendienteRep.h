#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/ListaConTodos.h"
#include "framework/forms/TfFormBase.h"

class QPushButton;

namespace widgets {
class DateEdit;
class RadioGroup;
} // namespace widgets

// "Pendiente por repartidores": prints, per courier and delivery date, the amounts the branch's
// couriers collected on their shipments and whether they have been paid in.
class TfPendienteRep : public TfFormBase {
    Q_OBJECT

public:
    // The items of " Estado ", in order.
    enum Estado { Ingresados, PendientesIngreso, Todos };

    explicit TfPendienteRep(QWidget* parent = nullptr);
    ~TfPendienteRep() override;

    // The fragment, with a message for each check that fails, in order.
    QueryFragment Consulta() const;
    void bImprimirClick();

    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
    ListaConTodos Repartidores;
    widgets::RadioGroup* rgEstado = nullptr;
    QPushButton* bImprimir = nullptr;
    QPushButton* bCerrar = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
};
