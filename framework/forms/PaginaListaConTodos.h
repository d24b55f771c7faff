#pragma once

#include "framework/forms/ListaConTodos.h"
#include "framework/forms/PaginaFormulario.h"

#include <QtWidgets/QBoxLayout>

#include <utility>

// The names of a check-list tab: its sheet, its caption, the list, its box and the box's text
// ("Todas" or "Todos").
struct NombresListaConTodos {
    QString pagina, caption, lista, caja, textoCaja;
};

// A filter tab that is a check list under its "Todas"/"Todos" box (ListaConTodos), over the
// report's own page base (PaginaFormulario, or one that adds the report's context and its reading
// of the settings); what else the tab holds goes into its row, after the list.
template <class Base = PaginaFormulario>
class PaginaListaConTodos : public Base {
public:
    // The base's arguments after the sheet's name and caption: the report's context, the parent.
    template <class... Argumentos>
    PaginaListaConTodos(const NombresListaConTodos& nombres, DisposicionListaConTodos disposicion, Argumentos&&... base)
        : Base(nombres.pagina, nombres.caption, std::forward<Argumentos>(base)...), m_fila(new QHBoxLayout(this))
    {
        QBoxLayout* layout = m_fila;
        if (!disposicion.cajaAlLado) {
            layout = new QVBoxLayout;
            m_fila->addLayout(layout, 1);
        }
        m_lista = ListaConTodos::Nueva(this, *layout, nombres.lista, nombres.caja, nombres.textoCaja, disposicion);
    }

    const ListaConTodos& ListaTodas() const { return m_lista; }
    widgets::CheckList* chlbLista() const { return m_lista.lista; }
    QCheckBox* chbTodas() const { return m_lista.todos; }

    void Carga(dataset::MemTable& tabla, const QString& descripcion, const QString& filtro = QString(), bool soloActivos = true)
    {
        m_lista.Carga(tabla, descripcion, filtro, soloActivos);
    }
    void CopiaDe(const PaginaListaConTodos& otra) { m_lista.CopiaDe(otra.m_lista); }
    SeleccionConTodos Seleccion() const { return m_lista.Seleccion(); }
    QStringList Codigos() const { return m_lista.Codigos(); }

protected:
    QHBoxLayout& Fila() const { return *m_fila; }

private:
    QHBoxLayout* m_fila;
    ListaConTodos m_lista;
};
