#pragma once

#include "framework/forms/PaginaFormulario.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class QCheckBox;
class QueryFragment;

namespace dataset {
class MemTable;
}
namespace widgets {
class CheckList;
}

// A check list of a filter as its page leaves it: its "Todas"/"Todos" box and the codes of the
// checked items, in item order.
struct ListaFiltroRecogidas {
    bool todas = true;
    QStringList codigos;
};

// A filter's part from a check list: nothing while all is set; else the checked codes as one OR
// group on the column, or the message when none is checked.
void AnadeListaFiltro(QueryFragment& consulta, const QString& columna, const ListaFiltroRecogidas& lista,
                      const QString& falta);

// A tab sheet of a pickup filter holding one check list and its "Todas"/"Todos" box (checked at
// creation; the list follows it as CheckList says). It fills its items from a lookup table (the
// codes kept apart, in item order) and reads back what is checked.
class PaginaListaFiltro : public PaginaFormulario {
    Q_OBJECT

public:
    struct Nombres {
        QString pagina;  // the tab sheet's system name
        QString caption; // the tab's caption
        QString lista;   // the check list's name
        QString caja;    // the box's name
        QString textoCaja; // "Todas" or "Todos"
    };

    explicit PaginaListaFiltro(const Nombres& nombres, QWidget* padre = nullptr);

    // One item per row of the table under the filter (code and description fields), each
    // then checked as the box says.
    void Carga(dataset::MemTable& tabla, const QString& campoCodigo, const QString& campoDescripcion, const QString& filtro);
    // The same items and codes as another page's.
    void CopiaDe(const PaginaListaFiltro& otra);

    ListaFiltroRecogidas Lista() const;
    const QStringList& Codigos() const { return m_codigos; }

    widgets::CheckList* chlbLista() const { return m_lista; }
    QCheckBox* chbTodas() const { return m_todas; }

private:
    widgets::CheckList* m_lista = nullptr;
    QCheckBox* m_todas = nullptr;
    QStringList m_codigos;
};
