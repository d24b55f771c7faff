#pragma once

#include "framework/forms/TfManBase.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <utility>

// One of the invoicing lookups' lists (TfManConsRepartidoresSincFactu, ...): a read-only grid over
// a lookup table of the invoicing data module, opened only to pick a row, so the bar shows neither
// "Nuevo", "Editar", "Borrar", "Copiar" nor "Imprimir".
class TfManConsSincFactu : public TfManBase {
    Q_OBJECT

public:
    struct Descripcion {
        QString clase;                                  // the system's class name
        QString titulo;                                 // its caption
        std::function<dataset::MemTable&()> tabla;      // the lookup table, when the list is made
        QList<std::pair<QString, QString>> columnas;    // (field, caption)
    };

    explicit TfManConsSincFactu(Descripcion descripcion, QWidget* parent = nullptr);

    const Descripcion& descripcion() const { return m_descripcion; }

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    Descripcion m_descripcion;
};
