#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <functional>

class QAction;

namespace dataset {
class MemTable;
}
namespace widgets {
class GridTableView;
}

// The marking command of a report grid ("Marcar todos"): each press gives every row of the grid's
// table that passes the grid's filter row the mark := not all-marked; when a row passed, the button
// reads "Desmarcar todos" after marking and "Marcar todos" after unmarking, and the flag flips. The
// table's earlier filter and current row come back afterwards. The flag is the report model's.
class MarcadoRejilla {
public:
    static constexpr QStringView MarcarTodos = u"bbtnMarcarTodos";

    MarcadoRejilla(widgets::GridTableView& vista, QAction& boton, QString campo, bool& todosMarcados);

    // One press; false when the table is closed or no row passed the filter row.
    bool Marca();
    // After a query: the flag set and one press, which unmarks the rows and leaves the button
    // reading "Marcar todos".
    void Reinicia();
    // The current row's mark inverted.
    void Invierte();
    // The marked rows among those the table shows.
    int Marcadas() const;
    // Visits, in table order, each marked row that passes the grid's filter row (the rows the user
    // sees), the table's filter and current row coming back afterwards; false when the table is
    // closed or the filter row cannot be applied.
    bool RecorreMarcadasVisibles(const std::function<void(const dataset::MemTable&)>& visita) const;

    const QString& Campo() const { return m_campo; }

private:
    widgets::GridTableView& m_vista;
    QAction& m_boton;
    QString m_campo;
    bool& m_todosMarcados;
};
