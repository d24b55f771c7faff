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

// "Cambio multidelegación": the branch the session acts for, chosen among the agencies lookup
// (filtered to the user's own branch and those tbConsUsuCambioMultidelegacion permits, and to the
// own regional centre for a regional administrator). It only sets CodAgencia, CodCentroRegional
// and TipoUsuario; the caller tells the server and reloads. The lookup's filter and order are put
// back on closing.
class TfMultidelegacion : public TfFormBase {
    Q_OBJECT

public:
    // The query data module's tbConsAgencias and tbConsUsuCambioMultidelegacion.
    TfMultidelegacion(dataset::MemTable& agencias, dataset::MemTable& permitidas, QWidget* parent = nullptr);
    ~TfMultidelegacion() override;

    // With a row shown: the session acts for that branch, as a branch user ("1") unless it is the
    // own one, and the window closes with OK.
    void Conectar();
    // With a row shown: the login's own branch, regional centre and user type again.
    void DelegacionPropia();
    void accept() override;
    void done(int result) override;

    widgets::Grid* grAgencias = nullptr;
    widgets::GridTableView* tvAgencias = nullptr;
    widgets::PaintBox* pbxTitulo = nullptr;
    QPushButton* bConectar = nullptr;
    QPushButton* bCerrar = nullptr;
    QPushButton* bDelegacionPropia = nullptr;

protected:
    void FormShow() override;

private:
    bool hayFilas() const;

    dataset::MemTable& m_agencias;
    dataset::MemTable& m_permitidas;
    bool m_filtroGuardado = false;
    bool m_filtrada = false;
    QString m_filtro;
    QString m_condicion;
};

inline TfMultidelegacion* fMultidelegacion = nullptr;

// Shows the window modally; whether CodAgencia changed.
bool AbreMultidelegacion(dataset::MemTable& agencias, dataset::MemTable& permitidas);
