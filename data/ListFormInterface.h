#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>

namespace dataset {
class GridView;
}

// Modes of the list forms: the two search modes return the chosen row.
enum class TModo { moMant = 0, moCons = 1, moBusqMant = 2, moBusqCons = 3 };

// What the lookups and the keyboard handler need of a list form. The list form base (TfManBase)
// implements it; the lookups create the form through a ListFormFactory and own it.
class ListFormInterface {
public:
    virtual ~ListFormInterface() = default;

    // The grid view grdManBaseDatos; its table is the list's lookup table.
    virtual dataset::GridView& grdManBaseDatos() = 0;
    virtual void setModo(TModo modo) = 0;
    // Title and profile rights of the window.
    virtual void setNomMenu(const QString& nomMenu) = 0;
    virtual void setCaptionMenu(const QString& captionMenu) = 0;
    // Shows the form modally as a normal (not topmost) window; true when it closed with OK, the
    // chosen row being the current row of the lookup table.
    virtual bool muestraModal() = 0;
    // The form's class derives directly from the list form base, not from one of its descendants
    // (the base answers whether its metaObject()'s superclass is its own).
    virtual bool isDirectListForm() const = 0;
};

// Makes a list form of one class, owned by the caller and without a parent: closing it does not
// free it before the lookup reads it.
using ListFormFactory = std::function<std::unique_ptr<ListFormInterface>()>;
