#pragma once

#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"

class QPushButton;

namespace widgets {
class Grid;
class GridTableView;
class PaintBox;
} // namespace widgets

// "Acceso a histórico": switches the session between the current database and one of the closed
// settlement databases of TablaSisLiq. On a change the server is told first (CambiaBDHistorico)
// and then BaseDatosActiva, ServidorBaseDatos and UsaCodigoCorto are set; the caller reloads what
// depends on them.
class TfAccHistorico : public TfFormBase {
    Q_OBJECT
    // The settlements lookup it lists.
    Q_PROPERTY(QObject* TablaSisLiq READ tablaSisLiqObjeto)

public:
    explicit TfAccHistorico(QWidget* parent = nullptr);
    ~TfAccHistorico() override;

    // The settlements lookup to list (rows with V_NOM_BD, V_DES, V_SERVER, D_FEC_INI, D_FEC_FIN).
    void setTablaSisLiq(dataset::MemTable* tabla) { m_tablaSisLiq = tabla; }
    QObject* tablaSisLiqObjeto() const { return m_tablaSisLiq; }

    // The chosen row: nothing when it is the database in use; else, once confirmed, the change.
    void Conectar();
    // F12 and a double click connect.
    void accept() override;

    dataset::MemTable tbAccHistorico;
    widgets::Grid* grAccHistorico = nullptr;
    widgets::GridTableView* tvAccHistorico = nullptr;
    widgets::PaintBox* pbxTitulo = nullptr;
    QPushButton* bConectar = nullptr;
    QPushButton* bCancelar = nullptr;

protected:
    void CargaAyudasTeclado() override;
    void CompruebaPermisos() override {}
    void FormShow() override;

private:
    dataset::MemTable* m_tablaSisLiq = nullptr;
};

inline TfAccHistorico* fAccHistorico = nullptr;

// Shows the window modally over the settlements lookup; whether the data mode changed.
bool AbreAccHistorico(dataset::MemTable& tablaSisLiq);
