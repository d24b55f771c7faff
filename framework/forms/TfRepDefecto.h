#pragma once

#include "framework/forms/TfFormBase.h"

class QPushButton;

namespace widgets {
class BarManager;
class Grid;
class GridTableView;
} // namespace widgets

// "Definición de informes por defecto": the default template of every report of the
// application, grouped by report group; its template is edited, restored from the base one,
// imported and exported, and whether users may choose variants is set. Every change waits in the
// reports table's change log: Aceptar sends them in one apply, Cancelar discards them.
class TfRepDefecto : public TfFormBase {
    Q_OBJECT

public:
    explicit TfRepDefecto(QWidget* parent = nullptr);
    ~TfRepDefecto() override;

    widgets::Grid* grReports = nullptr;
    widgets::GridTableView* grdReports = nullptr;
    widgets::BarManager* barmngRepDefecto = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;

    void done(int result) override;

    // The bar's commands, each only while its button is visible and enabled.
    void pulsa(const QString& nombre);
    void bbtnEditarInfClick();
    void bbtnReestInfClick();
    void bbtnExportarInfClick();
    void bbtnImportarInfClick();
    void grReportsExit();

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
    void CompruebaPermisos() override;
    bool FormCloseQuery(bool aceptar);

private:
    QMetaObject::Connection m_focoConexion;
};
