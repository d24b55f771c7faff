#pragma once

#include <QtCore/QMetaObject>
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

// The grid's filter row applied to its table for a scope (the rows the user sees), the table's
// earlier filter back at its end.
class FiltroRejillaAplicado {
public:
    explicit FiltroRejillaAplicado(widgets::GridTableView& vista);
    ~FiltroRejillaAplicado();
    FiltroRejillaAplicado(const FiltroRejillaAplicado&) = delete;
    FiltroRejillaAplicado& operator=(const FiltroRejillaAplicado&) = delete;

    // False when the table is closed or the filter row could not be applied.
    bool Aplicado() const { return m_aplicado; }

private:
    dataset::MemTable* m_tabla = nullptr;
    bool m_aplicado = false;
    bool m_filtrado = false;
    QString m_filtro;
};

// The marking command of a report grid ("Marcar todos"): each press gives every row of the grid's
// table that passes the grid's filter row the mark := not all-marked; when a row passed, the button
// reads "Desmarcar todos" after marking and "Marcar todos" after unmarking, and the flag flips. The
// table's earlier filter and current row come back afterwards. The flag is the report model's.
class MarcadoRejilla {
public:
    static constexpr QStringView MarcarTodos = u"bbtnMarcarTodos";

    MarcadoRejilla(widgets::GridTableView& vista, QAction& boton, QString campo, bool& todosMarcados);
    ~MarcadoRejilla();
    MarcadoRejilla(const MarcadoRejilla&) = delete;
    MarcadoRejilla& operator=(const MarcadoRejilla&) = delete;

    // One press; false when the table is closed or no row passed the filter row.
    bool Marca();
    // After a query: the flag set and one press, which unmarks the rows and leaves the button
    // reading "Marcar todos".
    void Reinicia();
    // The current row's mark inverted.
    void Invierte();
    // From now on a click on a cell of the marking column inverts that row's mark ("Marcar").
    void InvierteAlPulsar();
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
    QMetaObject::Connection m_pulsacion;
};
