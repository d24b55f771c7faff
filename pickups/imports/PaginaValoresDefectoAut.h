#pragma once

#include "framework/forms/PaginaFormulario.h"

#include <QtCore/QString>

class CampoCodigo;
class ImportacionAutMostrada;
template <class Modelo>
struct ContextoPagina;
class QLabel;
class QLineEdit;
namespace dataset {
class MemTable;
}
namespace widgets {
class ButtonEdit;
class DateEdit;
class TextEdit;
} // namespace widgets

namespace recogidas {

// The sheet "Valores por defecto" of the automatic pickup import: the values that fill what the
// imported files leave empty, over the import's model; the department and the service type are
// looked up (F3 or the button opens their lists) under the session's filters. A department login
// keeps its own department. Locked while the import runs.
class PaginaValoresDefectoAut : public PaginaFormulario {
    Q_OBJECT

public:
    PaginaValoresDefectoAut(ContextoPagina<ImportacionAutMostrada>& contexto, QWidget* padre = nullptr);

    void Muestra() override;
    // The show step of the window: a department login's own department, checked and locked.
    void PasoMostrar();
    void LeeValores();

    // The service types a customer or department may use: none of the final customers' excluded
    // types, and only its own types when it has some; empty for a branch user. The tables are read
    // when open.
    static QString FiltroTiposServicio(bool cliente, dataset::MemTable* excluidos, dataset::MemTable* propios);
    void asignaFiltroTiposServicio(const QString& filtro) { m_filtroTiposServ = filtro; }
    QString FiltroDepartamentos() const;

    QLabel* lbFecha = nullptr;
    widgets::DateEdit* cdeFecha = nullptr;
    QLabel* lbBultos = nullptr;
    QLineEdit* meBultos = nullptr;
    QLabel* lbPeso = nullptr;
    QLineEdit* cePeso = nullptr;
    QLabel* lbDepartamento = nullptr;
    widgets::ButtonEdit* beDepartamento = nullptr;
    widgets::TextEdit* edDepartamento = nullptr;
    QLabel* lbCodTipoServ = nullptr;
    widgets::ButtonEdit* beCodTipoServ = nullptr;
    widgets::TextEdit* edCodTipoServ = nullptr;
    QLabel* lbNomDes = nullptr;
    QLineEdit* edNomDes = nullptr;
    QLabel* lbObs = nullptr;
    QLineEdit* mObs = nullptr;

private:
    ImportacionAutMostrada& m_modelo;
    CampoCodigo* m_departamento = nullptr;
    CampoCodigo* m_tipoServ = nullptr;
    QString m_filtroTiposServ;
    bool m_departamentoFijo = false;
};

} // namespace recogidas
