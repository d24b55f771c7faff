#pragma once

#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"

class QPushButton;

namespace widgets {
class Grid;
class GridTableView;
} // namespace widgets

// "Calcular volumen": the shipment's dimensions from a list of boxes. The grid starts with one box
// of the shipment's F_ALTO_ORI, F_ANCHO_ORI and F_LARGO_ORI (fcdmMantenimientos->tbEnvios), and
// more can be added; OK writes the cube root of the summed volumes into the three fields of the
// shipment row being edited, Cancel changes nothing. The modal result tells the caller which.
class TfEnviosCalcVol : public TfFormBase {
    Q_OBJECT

public:
    explicit TfEnviosCalcVol(QWidget* parent = nullptr);
    ~TfEnviosCalcVol() override;

    // OK writes the dimensions first; a failure keeps the window open.
    void done(int result) override;

    widgets::Grid* grRejilla = nullptr;
    widgets::GridTableView* grdRejilla = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;

protected:
    void CargaAyudasTeclado() override;
    void FormCreate() override;
    void FormShow() override;

private:
    // The side of the cube as large as all the boxes of the grid together; a cell without a
    // number counts 0.
    double Lado() const;
    void TerminaEdicion();
    void AsignaDimensiones();

    dataset::MemTable m_cajas; // the grid's own rows
};

inline TfEnviosCalcVol* fEnviosCalcVol = nullptr;
