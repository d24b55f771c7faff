#pragma once

#include "framework/forms/TfFormBase.h"

#include <QtCore/QHash>

class QAction;
class QPushButton;

namespace dataset {
class MemTable;
}
namespace widgets {
class Grid;
class GridTableView;
} // namespace widgets

// "Asignación de perfiles por usuario": one of the branch's profiles for each user (tbAsigPerf:
// V_COD_AGE, V_COD, V_NOM, I_ID_PERF, V_CREADO_POR). Choosing a profile assigns it to every
// selected row; accepting sends one UPDATE of USUARIOS per changed row in one batch.
class TfAsigPerfUsuario : public TfFormBase {
    Q_OBJECT

public:
    TfAsigPerfUsuario(dataset::MemTable& perfiles, dataset::MemTable& tbAsigPerf, QWidget* parent = nullptr);
    ~TfAsigPerfUsuario() override;

    // The user column written for the profile table's logical name.
    static QString ColumnaPerfil(const QString& tablaPerfiles);
    static QString Sentencias(const QString& tablaPerfiles, const dataset::MemTable& tbAsigPerf);

    // The profile chosen on a row: given to every selected row with its owner text.
    void AsignaPerfil(int idPerfil);
    // The toolbar's commands by their names; each runs only while visible and enabled.
    void pulsa(const QString& nombre);

    widgets::Grid* grAsigPerf = nullptr;
    widgets::GridTableView* tvAsigPerf = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;

protected:
    void CargaAyudasTeclado() override;
    void CompruebaPermisos() override;
    void FormShow() override;
    void done(int resultado) override;

private:
    QString creadoPor(int idPerfil) const;
    // The codes of the selected rows (the focused one without a selection).
    QStringList seleccionados() const;
    void asigna(int idPerfil, const QStringList& codigos);

    dataset::MemTable& m_perfiles;
    dataset::MemTable& m_tabla;
    QHash<int, QString> m_propietarios;
    QHash<QString, QAction*> m_botones;
    bool m_asignando = false;
};
