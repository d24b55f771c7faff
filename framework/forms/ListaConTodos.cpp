#include "framework/forms/ListaConTodos.h"

#include "base/appListasChequeo.h"
#include "base/gorbTextos.h"
#include "platform/widgets/CheckList.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

ListaConTodos CreaListaConTodos(QWidget* padre, const QString& titulo, const QString& nombreLista, const QString& nombreCaja,
                                const QString& textoCaja)
{
    ListaConTodos out;
    out.grupo = new QGroupBox(titulo, padre);
    out.grupo->setObjectName(u"gb"_s + nombreLista.mid(4));
    auto* layout = new QVBoxLayout(out.grupo);
    out.todos = new QCheckBox(textoCaja, out.grupo);
    out.todos->setObjectName(nombreCaja);
    out.todos->setChecked(true);
    out.lista = new widgets::CheckList(out.grupo);
    out.lista->setObjectName(nombreLista);
    out.lista->setAllBox(out.todos);
    layout->addWidget(out.todos);
    layout->addWidget(out.lista, 1);
    return out;
}

void CargaListaConTodos(dataset::MemTable& tabla, const ListaConTodos& lista, const QString& campoDescripcion, const QString& filtro)
{
    lista.lista->clearItems();
    QStringList codigos;
    CargaListaChequeo(tabla, *lista.lista, u"V_COD"_s, campoDescripcion, codigos, filtro, QString(), u"V_COD"_s,
                      lista.todos->isChecked(), true, 0, false);
}

QString ListaXMLConTodos(const ListaConTodos& lista)
{
    QList<bool> marcados;
    for (int i = 0; i < lista.lista->itemCount(); ++i)
        marcados.append(lista.lista->isItemChecked(i));
    return ListaXMLSeleccion(marcados, lista.lista->codes(), lista.todos->isChecked());
}
