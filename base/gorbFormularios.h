#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QWidget;

namespace dataset {
class MemTable;
}

// Form routines of the gorb library: enabling a panel's controls with memory of what was disabled
// before, closing windows in bulk, control positions, copies of memory tables' definitions and the
// list of interface languages.

// Enables or disables the container's controls recursively, keeping disabled what was disabled
// before: a control disabled here gets Tag -1, one that already was -2, and 0 when enabled again.
// Images with a Tag above 100 (the help icons) are left alone.
void HabilitaControles(QWidget* contenedor, bool habilitar);

// A window that closing in bulk leaves open, clearing only the command its click runs (the pop-up
// notices).
class KeptOnBulkClose {
public:
    virtual void clearAction() = 0;

protected:
    ~KeptOnBulkClose() = default;
};

// Closes and frees every visible window but the main one and those to keep, from the last to the
// first.
void CierraFormularios(const QList<QWidget*>& mantener);

// The control's left (top) edge from its window's client area.
int IzquierdaEnFormulario(const QWidget* control);
int ArribaEnFormulario(const QWidget* control);

// A new memory table owned by the application with the source's settings, fields and parameters
// and no rows.
dataset::MemTable* ClonaTablaMemoria(const dataset::MemTable& origen);

// "es_ES_def" first, then every language whose catalogue (domain "default") the locale folder
// holds, in name order; the folder is "locale" beside the program unless one is given.
QStringList ListaIdiomas(const QString& carpetaLocale = {});
