#pragma once

#include "framework/forms/TfFormBase.h"

class QLabel;
class QPushButton;

namespace widgets {
class DateEdit;
class Grid;
class GridTableView;
class TimeEdit;
} // namespace widgets

// "Seguimiento de repartidor": one courier's GPS positions of a day within a range of minutes
// (tbConsRepRutaGPS) in a grid, up to ten of them from the row after the one last clicked shown as
// a route on the map page opened in the browser.
class TfSeguimientoRepartidor : public TfFormBase {
    Q_OBJECT

public:
    explicit TfSeguimientoRepartidor(QWidget* parent = nullptr);

    // The couriers' monitor's opening: with no courier selected "Debe seleccionar al menos un
    // repartidor", with several "Debe seleccionar un solo repartidor"; otherwise the window for
    // the focused courier of the session's branch, with the owner's menu name and caption, shown
    // modally and freed.
    static void Muestra(const TfFormBase& dueno, int seleccionados, const QString& codigo, const QString& nombre);

    QString CodRepartidor;
    QString NomRepartidor;
    QString Agencia;
    void setCodRepartidor(const QString& codigo) { CodRepartidor = codigo; }
    void setNomRepartidor(const QString& nombre) { NomRepartidor = nombre; }
    void setAgencia(const QString& agencia) { Agencia = agencia; }

    void bbtnVerClick();
    // A click on a grid cell: the first selected row is the last one clicked.
    void grdSeguimientoClick();

    QLabel* lbRepartidor = nullptr;
    widgets::DateEdit* cdeFecha = nullptr;
    widgets::TimeEdit* teDesde = nullptr;
    widgets::TimeEdit* teHasta = nullptr;
    QPushButton* bbtnVer = nullptr;
    widgets::Grid* grSeguimiento = nullptr;
    widgets::GridTableView* grdSeguimiento = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    // The grid row last clicked; none at creation.
    int m_ultimaFila = -1;
};
