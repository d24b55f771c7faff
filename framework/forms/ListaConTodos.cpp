/*
 * Builds and drives a check list tied to a box that stands for all its items. ListaConTodos is a
 * plain handle: the widgets belong to the Qt parent passed in, so copies of the struct work on the
 * same list and box. Nueva must run first, since the other methods use both pointers unchecked;
 * Carga or CopiaDe then fills the list, and Seleccion, ListaXMLConTodos and AnadeSeleccion carry
 * its state to a query.
 */
#include "framework/forms/ListaConTodos.h"

#include "base/appListasChequeo.h"
#include "base/gorbTextos.h"
#include "platform/widgets/CheckList.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>

using namespace Qt::Literals::StringLiterals;

ListaConTodos ListaConTodos::Nueva(QWidget* padre, QBoxLayout& layout, const QString& nombreLista, const QString& nombreCaja,
                                   const QString& textoCaja, DisposicionListaConTodos disposicion)
{
    ListaConTodos out;
    out.todos = new QCheckBox(textoCaja, padre);
    out.todos->setObjectName(nombreCaja);
    out.todos->setChecked(true);
    out.lista = new widgets::CheckList(padre);
    out.lista->setObjectName(nombreLista);
    out.lista->setAllBox(out.todos);
    if (disposicion.fuenteFija) {
        QFont fija = out.lista->font();
        fija.setFamily(u"Courier New"_s);
        fija.setStyleHint(QFont::TypeWriter);
        out.lista->setFont(fija);
    }
    if (disposicion.cajaAlLado)
        layout.addWidget(out.todos, 0, disposicion.cajaCentrada ? Qt::Alignment() : Qt::AlignTop);
    else
        layout.addWidget(out.todos);
    layout.addWidget(out.lista, 1);
    return out;
}

void ListaConTodos::Carga(dataset::MemTable& tabla, const QString& descripcion, const QString& filtro, bool soloActivos) const
{
    lista->clearItems();
    QStringList codigos;
    // The box is read at this moment and sets the tick of the loaded items; codigos only serves
    // the call and is dropped on return.
    CargaListaChequeo(tabla, *lista, u"V_COD"_s, descripcion, codigos, filtro, QString(), QString(), todos->isChecked(), soloActivos, 0,
                      false);
}

void ListaConTodos::CopiaDe(const ListaConTodos& otra) const
{
    // Clearing comes before reading, so otra must hold another CheckList: given a copy of this
    // same handle, the loop would find no items.
    lista->clearItems();
    for (int i = 0; i < otra.lista->itemCount(); ++i)
        lista->addItem(otra.lista->itemCode(i), otra.lista->itemText(i), todos->isChecked());
}

SeleccionConTodos ListaConTodos::Seleccion() const
{
    return {todos->isChecked(), lista->checkedCodes()};
}

QStringList ListaConTodos::Codigos() const
{
    return lista->codes();
}

void ListaConTodos::asignaHabilitada(bool habilitada) const
{
    todos->setEnabled(habilitada);
    lista->setEnabled(habilitada);
}

void ListaConTodos::setVisible(bool visible) const
{
    todos->setVisible(visible);
    lista->setVisible(visible);
}

ListaConTodos CreaListaConTodos(QWidget* padre, const QString& titulo, const QString& nombreLista, const QString& nombreCaja,
                                const QString& textoCaja)
{
    auto* grupo = new QGroupBox(titulo, padre);
    // Drops the four-letter prefix: chlbAgencias names the group gbAgencias.
    grupo->setObjectName(u"gb"_s + nombreLista.mid(4));
    ListaConTodos out = ListaConTodos::Nueva(grupo, *new QVBoxLayout(grupo), nombreLista, nombreCaja, textoCaja);
    out.grupo = grupo;
    return out;
}

void CargaListaConTodos(dataset::MemTable& tabla, const ListaConTodos& lista, const QString& campoDescripcion, const QString& filtro)
{
    lista.Carga(tabla, campoDescripcion, filtro);
}

QString ListaXMLConTodos(const ListaConTodos& lista)
{
    // Marks and codes both follow item order: items A, B, C with only B ticked give false, true,
    // false beside A, B, C.
    QList<bool> marcados;
    for (int i = 0; i < lista.lista->itemCount(); ++i)
        marcados.append(lista.lista->isItemChecked(i));
    return ListaXMLSeleccion(marcados, lista.lista->codes(), lista.todos->isChecked());
}

void AnadeSeleccion(QueryFragment& consulta, const QString& columna, const SeleccionConTodos& seleccion, const QString& falta,
                    QueryFragment::ListForm forma)
{
    consulta.addCodes(columna, seleccion.codigos, seleccion.todos, falta, forma);
}
