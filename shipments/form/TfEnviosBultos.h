#pragma once

#include "framework/forms/TfFormBase.h"

class EnvBultosModStructArray;

namespace dataset {
class MemTable;
}

namespace widgets {
class BarManager;
class Grid;
class GridTableView;
} // namespace widgets

// "Detalle de bultos": the shipment's parcels as the server holds them (the grid's table, bound by
// the caller). A user who may modify the shipment changes a parcel's reference and remarks or
// deletes parcels; every close sends the changes in one ModificaEnvBultos call and writes the
// shipment's new counts into its row. A refusal drops the changes and keeps the window open.
class TfEnviosBultos : public TfFormBase {
    Q_OBJECT

public:
    explicit TfEnviosBultos(QWidget* parent = nullptr);
    ~TfEnviosBultos() override;

    // Whether the user may modify the shipment; set before the create step.
    void setPuedeModificar(bool puede) { m_puedeModificar = puede; }

    // The grid's pending changes in their order, one record a changed parcel, keyed by the
    // shipment row.
    static EnvBultosModStructArray CambiosBultos(const dataset::MemTable& bultos, const dataset::MemTable& envio);

    // The parcel columns of a grid of the parcel tables, named after the view.
    static void AnadeColumnas(widgets::GridTableView& vista);

    void done(int result) override;

    widgets::BarManager* barmngEnviosBultos = nullptr;
    widgets::Grid* grEnvBultos = nullptr;
    widgets::GridTableView* grdEnvBultos = nullptr;

protected:
    void CargaAyudasTeclado() override;
    void FormCreate() override;

private:
    void ejecuta(const QString& nombre);
    // Sends the pending changes; false when the server refused them (they are dropped).
    bool GrabaCambios();

    bool m_puedeModificar = false;
};

inline TfEnviosBultos* fEnviosBultos = nullptr;
