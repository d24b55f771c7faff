#pragma once

#include "platform/core/Registry.h"

#include <QtCore/QString>

class QWidget;

namespace dataset {
class MemTable;
}

// The announcement editor of the master-data folder, which registers it as the one
// EditorAnuncios* (core::Registry); without one a new announcement opens nothing.
class EditorAnuncios {
public:
    virtual ~EditorAnuncios() = default;

    // Shows the editor modally, owned by that window, on the new row of the table, with that menu
    // identity; freed when it closes.
    virtual void EditaNuevo(QWidget* propietario, dataset::MemTable& tbAnuncios, const QString& nomMenu, const QString& captionMenu) = 0;
};
