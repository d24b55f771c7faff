#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/ListaConTodos.h"
#include "framework/forms/TfFormBase.h"

#include <QtCore/QStringList>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace widgets {
class DateEdit;
}

// "Impresión de hojas de recogidas": prints the pickup sheets (the report "Recogida") of the
// pickups of the session's branch of origin in a range of pickup dates, unassigned, assigned or
// of chosen couriers, in the order the user arranges in "Ordenar por".
class TfImprHojasRecogidas : public TfFormBase {
    Q_OBJECT

public:
    explicit TfImprHojasRecogidas(QWidget* parent = nullptr);

    // The fragment of "INF_RECOGIDAS_EXTRA" the controls give, with the messages of failed checks.
    QueryFragment Consulta() const;
    // The captions of "Ordenar por" in their order.
    QStringList Orden() const;

    // The print, its button disabled while it runs: a second press meanwhile does nothing.
    void bImprimirClick();
    bool Imprimiendo() const { return m_imprimiendo; }
    // "Mover campo arriba" and "Mover campo abajo": the selected entry swaps with its neighbour.
    void bSubirClick();
    void bBajarClick();

    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
    QCheckBox* chbSinAsignar = nullptr;
    ListaConTodos Repartidores;
    QListWidget* lbOrdenarPor = nullptr;
    QPushButton* bSubir = nullptr;
    QPushButton* bBajar = nullptr;
    QPushButton* bImprimir = nullptr;
    QPushButton* bCerrar = nullptr;

protected:
    void FormCreate() override;
    void CargaAyudasTeclado() override;

private:
    void mueve(int paso);
    void actualizaHabilitados();

    bool m_imprimiendo = false;
};
