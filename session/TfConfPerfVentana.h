#pragma once

#include "framework/forms/TfFormBase.h"
#include "framework/forms/appPerfiles.h"

class QPushButton;

namespace dataset {
class MemTable;
}
namespace widgets {
class Grid;
class GridTableView;
class PaintBox;
} // namespace widgets

// "Configurar perfiles": the right every profile of the administrator's scope has on one window
// (tbConfPerf: I_ID, V_DES, V_TIPO, B_NUEVO). Accepting sends the changed rows as one batch of
// SQL statements, even an empty one.
class TfConfPerfVentana : public TfFormBase {
    Q_OBJECT
    Q_PROPERTY(QString NomMenuAcceso READ NomMenuAcceso WRITE setNomMenuAcceso)
    Q_PROPERTY(QString CaptionMenuAcceso READ CaptionMenuAcceso WRITE setCaptionMenuAcceso)

public:
    TfConfPerfVentana(dataset::MemTable& tbConfPerf, QWidget* parent = nullptr);
    ~TfConfPerfVentana() override;

    TTipoPerf TipoPerf() const { return m_tipoPerf; }
    void setTipoPerf(TTipoPerf tipo) { m_tipoPerf = tipo; }
    const QString& NomMenuAcceso() const { return m_nomMenuAcceso; }
    void setNomMenuAcceso(const QString& nombre) { m_nomMenuAcceso = nombre; }
    const QString& CaptionMenuAcceso() const { return m_captionMenuAcceso; }
    void setCaptionMenuAcceso(const QString& caption) { m_captionMenuAcceso = caption; }

    // The rights table written for the kind of profile.
    static QString TablaDerechos(TTipoPerf tipo);
    // The statements for the rows in the change log, in log order, separated by one blank.
    static QString Sentencias(TTipoPerf tipo, const QString& nomMenu, const dataset::MemTable& tbConfPerf);

    widgets::Grid* grConfPerf = nullptr;
    widgets::GridTableView* tvConfPerf = nullptr;
    widgets::PaintBox* pbxMenu = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;

protected:
    void CargaAyudasTeclado() override;
    void CompruebaPermisos() override;
    void done(int resultado) override;

private:
    dataset::MemTable& m_tabla;
    TTipoPerf m_tipoPerf = TTipoPerf::tpAge;
    QString m_nomMenuAcceso;
    QString m_captionMenuAcceso;
};
