#pragma once

#include "framework/forms/TfFormBase.h"

#include <QtCore/QString>

class QPushButton;

namespace widgets {
class DateEdit;
class GridTableView;
} // namespace widgets

// "Deshacer validación de liquidación de repartidores": the validated settlements of the branch in a
// range of days, the marked ones deleted unless something was invoiced from them.
class TfBorraLiqRepValidada : public TfFormBase {
    Q_OBJECT

public:
    static constexpr auto Clase = u"TfBorraLiqRepValidada";

    explicit TfBorraLiqRepValidada(QWidget* parent = nullptr);
    ~TfBorraLiqRepValidada() override;

    // ConsultaLiqRepValidadas into tbConsLiqRepValidada for the two dates.
    void CargaLiqRepValidadas();
    void bBorrarClick();
    // The mark of the current row inverted.
    void grdFormBaseCellClick();

    widgets::DateEdit* cdeFecInicio = nullptr;
    widgets::DateEdit* cdeFecFin = nullptr;
    widgets::GridTableView* grdFormBase = nullptr;
    QPushButton* bAplicar = nullptr;
    QPushButton* bBorrar = nullptr;
    QPushButton* bCancela = nullptr;

protected:
    void FormShow() override;
    void CargaAyudasTeclado() override;
    // "&Borrar" with "LE" on the window's profile row alone.
    void CompruebaPermisos() override;
    bool TeclaPrevia(const QKeyEvent& key) override;
};

// Opens the undo window modally with the opener's menu name and caption; it has no OK outcome, so
// the opener does not refilter after it.
void AbreBorraLiqRepValidada(QWidget* padre, const QString& nomMenu, const QString& captionMenu);
