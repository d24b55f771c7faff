#pragma once

#include <QtCore/QString>

class QCheckBox;
class QGroupBox;
class QWidget;

namespace dataset {
class MemTable;
}
namespace widgets {
class CheckList;
}

// A check list with its "Todos"/"Todas" box, side by side in a group box of that title (the box
// ticks or unticks every item; unticking an item unticks the box alone).
struct ListaConTodos {
    QGroupBox* grupo = nullptr;
    QCheckBox* todos = nullptr;
    widgets::CheckList* lista = nullptr;
};

// The group box with the box, ticked, and the empty list, under those component names.
ListaConTodos CreaListaConTodos(QWidget* padre, const QString& titulo, const QString& nombreLista, const QString& nombreCaja,
                                const QString& textoCaja);

// Fills the list from the rows of the table (opened when closed) in code order: the code V_COD and
// the description V_NOM (or campoDescripcion), active rows only, under the filter when given; each
// item ticked as the list's box says.
void CargaListaConTodos(dataset::MemTable& tabla, const ListaConTodos& lista, const QString& campoDescripcion = QStringLiteral("V_NOM"),
                        const QString& filtro = QString());
// The selection list the server takes (ListaXMLSeleccion): every code of the list while its box is
// ticked, else the ticked ones.
QString ListaXMLConTodos(const ListaConTodos& lista);
