#pragma once

#include "data/QueryFragment.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class QBoxLayout;
class QCheckBox;
class QGroupBox;
class QWidget;

namespace dataset {
class MemTable;
}
namespace widgets {
class CheckList;
}

// A check list as a filter reads it: its "Todos"/"Todas" box and the codes of its ticked items, in
// item order.
struct SeleccionConTodos {
    bool todos = true;
    QStringList codigos;
};

// Where a check list's box goes: above the list or beside it (at its top, or level with the list's
// middle); and the list in its parent's font or in a fixed one, so that the codes padded to their
// column line up.
struct DisposicionListaConTodos {
    bool cajaAlLado = false;
    bool cajaCentrada = false;
    bool fuenteFija = false;
};

// A check list with its "Todos"/"Todas" box (the box ticks or unticks every item; unticking an
// item unticks the box alone), in a group box of its own or in a filter tab's layout.
struct ListaConTodos {
    QGroupBox* grupo = nullptr; // null when the list lies in its tab's layout
    QCheckBox* todos = nullptr;
    widgets::CheckList* lista = nullptr;

    // The box, ticked, and the empty list under those names, added to the layout, the list stretching.
    static ListaConTodos Nueva(QWidget* padre, QBoxLayout& layout, const QString& nombreLista, const QString& nombreCaja,
                               const QString& textoCaja, DisposicionListaConTodos disposicion = {});

    // The items there were give way to the rows of the table (opened when closed) in code order:
    // the code V_COD and the description, under the filter when given, active rows only unless told
    // otherwise; each ticked as the box is.
    void Carga(dataset::MemTable& tabla, const QString& descripcion, const QString& filtro = QString(), bool soloActivos = true) const;
    // The items of another list, ticked as this box is.
    void CopiaDe(const ListaConTodos& otra) const;
    SeleccionConTodos Seleccion() const;
    // Every item's code, in item order.
    QStringList Codigos() const;
    // The box and the list together.
    void asignaHabilitada(bool habilitada) const;
    void setVisible(bool visible) const;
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

// A list's step of a query: nothing while its box is ticked; else its ticked codes on the column
// (an OR group, or an IN list), or the message when none is ticked.
void AnadeSeleccion(QueryFragment& consulta, const QString& columna, const SeleccionConTodos& seleccion, const QString& falta,
                    QueryFragment::ListForm forma = QueryFragment::ListForm::AnyOf);
