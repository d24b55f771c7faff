#pragma once

#include "framework/forms/TfFormBase.h"

#include <QtCore/QStringList>

class QComboBox;
class QPushButton;

namespace dataset {
class MemTable;
}
namespace widgets {
class DateEdit;
class TimeEdit;
} // namespace widgets

// "Posición de repartidores": the map page of the chosen couriers' GPS positions from a date and
// time on, for those of the chosen GPS state (tbConsRepPosicionGPS), opened in the browser.
class TfMapaRepartidor : public TfFormBase {
    Q_OBJECT

public:
    explicit TfMapaRepartidor(QWidget* parent = nullptr);

    // The couriers' monitor's opening: nothing selected gives "Debe seleccionar al menos un
    // repartidor"; otherwise the window, with
    // the owner's menu name and caption, over the couriers chosen (codes in the order chosen) and
    // the table of their GPS states (V_COD, V_ESTADO_GPS), shown modally and freed.
    static void Muestra(const TfFormBase& dueno, const QStringList& repartidores, dataset::MemTable& estados);

    QStringList Repartidores;
    void setRepartidores(const QStringList& repartidores) { Repartidores = repartidores; }
    void setTablaEstados(dataset::MemTable* estados) { m_estados = estados; }

    // " and (POS.V_COD_REP = 'a' or POS.V_COD_REP = 'b' …)" of the couriers found in the states'
    // table (in the chosen state unless "Todos"), " and POS.V_COD_REP = ''" when none is.
    QString CondicionRepartidores() const;

    void bbtnVerClick();

    QComboBox* cbbEstado = nullptr;
    widgets::DateEdit* cdeFecha = nullptr;
    widgets::TimeEdit* teDesde = nullptr;
    QPushButton* bbtnVer = nullptr;

protected:
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    dataset::MemTable* m_estados = nullptr;
};
