#pragma once

#include "framework/forms/Registrable.h"

#include <QtCore/QString>

class QWidget;

namespace dataset {
class MemTable;
}

// The announcement editor of the master-data folder, which registers it at start-up; without one
// a new announcement opens nothing.
class EditorAnuncios : public Registrable<EditorAnuncios> {
public:
    virtual ~EditorAnuncios() = default;

    // Shows the editor modally, owned by that window, on the new row of the table, with that menu
    // identity; freed when it closes.
    virtual void EditaNuevo(QWidget* propietario, dataset::MemTable& tbAnuncios, const QString& nomMenu, const QString& captionMenu) = 0;
};
