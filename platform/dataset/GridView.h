#pragma once

#include "platform/dataset/GridFilter.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace dataset {

class MemTable;

// What a grid view bound to a memory table offers the shared data routines (sorting, filters,
// lookups) and the application's keyboard handler. The grids of the widget library implement it;
// the keyboard handler finds a grid by casting the focused widget or one of its parents to it.
class GridView {
public:
    enum class SortOrder { None, Ascending, Descending };

    // The table behind the view; none while the view is unbound.
    virtual MemTable* table() const = 0;

    // Whether a column of the view is bound to the field (names compared without letter case).
    virtual bool hasColumn(const QString& field) const = 0;
    // The fields of the sorted columns in the order of the sort keys.
    virtual QStringList sortedFields() const = 0;
    // A column that was not sorted becomes the last sort key; a sorted one keeps its place and
    // takes the new direction; None takes it out of the keys. Nothing for a field without column.
    virtual void setSortOrder(const QString& field, SortOrder order) = 0;

    // Changes between these two calls are shown once, at the end.
    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;
    virtual void focusFirstRow() = 0;
    virtual void setFocusedColumn(const QString& field) = 0;

    // The conditions of the view's filter row and filter box.
    virtual GridFilter filter() const = 0;
    // The view reacts to its own filter changes instead of handing them to its table.
    virtual bool handlesFilterChanges() const = 0;

    // The view has a handler for a double click on a cell (a list form edits or returns the row).
    virtual bool hasCellDoubleClickHandler() const = 0;
    // Runs that handler as for a left-button double click on no particular cell.
    virtual void cellDoubleClick() = 0;
    // The view acts on the key itself, before the keyboard handler's conventions (Esc and Enter on
    // a row being inserted).
    virtual bool keepsKey(int) const { return false; }
    // The widget is a cell of the view's filter row: Enter there applies the typed condition and
    // never acts on a row.
    virtual bool isFilterCell(const QObject*) const { return false; }

protected:
    ~GridView() = default;
};

} // namespace dataset
