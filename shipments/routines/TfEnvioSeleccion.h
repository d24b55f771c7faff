#pragma once

#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "shipments/routines/CodigosEnvio.h"

#include <optional>

class QPushButton;

namespace widgets {
class Grid;
class GridTableView;
} // namespace widgets

// "Selecciona un envío": one shipment among several that a key matched. The grid shows a copy of
// the key fields of Envios (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN), read-only, made when the
// window shows; a double click or "Aceptar" accepts, "Cancelar" or Esc cancels.
class TfEnvioSeleccion : public TfFormBase {
    Q_OBJECT

public:
    explicit TfEnvioSeleccion(QWidget* parent = nullptr);
    ~TfEnvioSeleccion() override;

    dataset::MemTable* Envios() const { return m_envios; }
    void setEnvios(dataset::MemTable* envios) { m_envios = envios; }
    // The first selected row of the grid (the focused one when none is selected); none without rows.
    std::optional<TClaveEnvio> EnvioSeleccionado() const;

    widgets::Grid* grEnvioSeleccion = nullptr;
    widgets::GridTableView* grdEnvioSeleccion = nullptr;
    QPushButton* bAceptar = nullptr;
    QPushButton* bCancelar = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    void copiaEnvios();

    dataset::MemTable* m_envios = nullptr;
    dataset::MemTable m_filas; // the grid's own rows
};

inline TfEnvioSeleccion* fEnvioSeleccion = nullptr;

// Shows the chooser modally over the shipments; the chosen shipment when the user accepts.
std::optional<TClaveEnvio> SeleccionaEnvio(dataset::MemTable& envios);
