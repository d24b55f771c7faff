#pragma once

#include "framework/forms/TfFormBase.h"

#include <functional>
#include <vector>

class QGroupBox;
class QPushButton;

namespace dataset {
class MemTable;
} // namespace dataset

namespace widgets {
class CheckBox;
class DataSource;
} // namespace widgets

// One field the viewer shows: its column (a prefix D_ is a date, SD_ a time, any other a text) and
// its label.
struct CampoModificacion {
    QString campo;
    QString etiqueta;
};

// One group box of fields, two fields a line.
struct GrupoModificaciones {
    QString nombre;
    QString titulo;
    std::vector<CampoModificacion> campos;
};

// One check box below the groups.
struct MarcaModificacion {
    QString nombre;
    QString caption;
    QString campo;
};

// What the viewer of a record's changes shows: its caption, the name of its data source, the groups
// of kept values and the check boxes, the key help of every field (empty: none), and the record's
// table, asked for when the window is created.
struct EntidadModificaciones {
    QString titulo;
    QString fuenteDatos;
    std::vector<GrupoModificaciones> grupos;
    std::vector<MarcaModificacion> marcas;
    QString ayudaCampos;
    std::function<dataset::MemTable*()> tabla;
};

// The viewer of what a record keeps of its changes, read-only; "Cerrar" returns Cancel.
class TfModifDestBase : public TfFormBase {
    Q_OBJECT

public:
    explicit TfModifDestBase(EntidadModificaciones entidad, QWidget* parent = nullptr);

    widgets::DataSource* FuenteDatos() const { return m_fuente; }
    // In the entity's order.
    const std::vector<QGroupBox*>& Grupos() const { return m_grupos; }
    const std::vector<widgets::CheckBox*>& Marcas() const { return m_marcas; }

    QPushButton* bCerrar = nullptr;

protected:
    void CargaAyudasTeclado() override;
    void FormCreate() override;

private:
    EntidadModificaciones m_entidad;
    widgets::DataSource* m_fuente = nullptr;
    std::vector<QGroupBox*> m_grupos;
    std::vector<widgets::CheckBox*> m_marcas;
};
