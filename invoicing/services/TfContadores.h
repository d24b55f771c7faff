#pragma once

#include "framework/forms/TfFormBase.h"

class QPushButton;

namespace dataset {
class MemTable;
}
namespace widgets {
class Grid;
class GridTableView;
class PaintBox;
} // namespace widgets

// "Contadores de facturación": the branch's invoicing counters (CONTADORES of its branch) in a
// grid whose values only are editable; "Aceptar" applies them, "Cancelar" and the close box
// cancel them.
class TfContadores : public TfFormBase {
    Q_OBJECT

public:
    // On the invoicing data module's tbContadores.
    explicit TfContadores(QWidget* parent = nullptr);
    TfContadores(dataset::MemTable& tabla, QWidget* parent = nullptr);
    ~TfContadores() override;

    // Every way of closing passes here: OK closes only once the values are applied.
    void done(int resultado) override;

    widgets::GridTableView* tvContadores() const { return m_vista; }
    QPushButton* bAcepta() const { return m_bAcepta; }
    QPushButton* bCancela() const { return m_bCancela; }

protected:
    void FormShow() override;
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;

private:
    dataset::MemTable& m_tabla;
    widgets::PaintBox* m_titulo = nullptr;
    widgets::Grid* m_rejilla = nullptr;
    widgets::GridTableView* m_vista = nullptr;
    QPushButton* m_bAcepta = nullptr;
    QPushButton* m_bCancela = nullptr;
};
