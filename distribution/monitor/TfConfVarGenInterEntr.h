#pragma once

#include "framework/forms/TfFormBase.h"

class QPushButton;

namespace dataset {
class MemTable;
}
namespace widgets {
class DataSource;
class GridTableView;
class TextEdit;
} // namespace widgets

// "Intervalo de entrega": the branch's delivery times and its bands of extra seconds by weight and
// by parcels, started from the network's defaults when the branch has none of its own; shown
// modally, saved on "Aceptar" (weight bands, parcel bands, then the times).
class TfConfVarGenInterEntr : public TfFormBase {
    Q_OBJECT

public:
    explicit TfConfVarGenInterEntr(QWidget* parent = nullptr);
    ~TfConfVarGenInterEntr() override;

    void done(int result) override;
    // "Restablecer valores por defecto": the defaults in place of the branch's values, in memory.
    void bReestablecerClick();

    widgets::TextEdit* edTiempoEstEntrEnvio = nullptr;
    widgets::TextEdit* edTiempoSumaEntrCobRet = nullptr;
    widgets::TextEdit* edTiempoSumaEntrGestDes = nullptr;
    widgets::GridTableView* grdTramosPesos = nullptr;
    widgets::GridTableView* grdTramosBultos = nullptr;
    QPushButton* bAceptar = nullptr;
    QPushButton* bCancelar = nullptr;
    QPushButton* bReestablecer = nullptr;

protected:
    void FormShow() override;
    void CargaAyudasTeclado() override;
    void CompruebaPermisos() override;

private:
    void Trae();
    // Saves the three tables in order; false at the first refusal, after saying what was saved
    // and showing what the server keeps.
    bool Graba();
    QList<dataset::MemTable*> TablasAgencia() const;

    widgets::DataSource* m_fila = nullptr;
};
