#pragma once

#include "framework/forms/EditDialog.h"
#include "framework/forms/TfManBase.h"

namespace widgets {
class BarManager;
}

// "Mantenimiento de informes": the variants of one report (the variants table filtered by the
// caller), edited through TfEdReportsDet, their templates exported and imported. Tells the caller
// whether the variant it uses (IdInf) was deleted.
class TfManReportsDet : public TfManBase {
    Q_OBJECT

public:
    explicit TfManReportsDet(QWidget* parent = nullptr);
    ~TfManReportsDet() override;

    bool InfBorrado() const { return m_infBorrado; }
    int IdInf() const { return m_idInf; }
    void setIdInf(int id) { m_idInf = id; }

    widgets::BarManager* barmngOtros = nullptr;

    bool BorraRegistro() override;
    void pulsaOtros(const QString& nombre);
    void bbtnExportarInfClick();
    void bbtnImportarInfClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    void CompruebaPermisos() override;

private:
    bool m_infBorrado = false;
    int m_idInf = 0;
};
