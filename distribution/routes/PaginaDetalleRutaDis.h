#pragma once

#include "framework/forms/ContextoPagina.h"
#include "framework/forms/PaginaFormulario.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <functional>
#include <optional>
#include <utility>

class RutaDistribucionMostrada;

namespace widgets {
class GridTableView;
} // namespace widgets

namespace distribucion {

// A detail tab of the route window: its table in an editable grid with its navigator, whose key
// cells are typed only in the row being inserted (an existing row is deleted, never changed), F3
// or the cell's button on a code with a lookup, the table posted when the focus leaves the grid,
// and the table's own post and delete handlers chained with the tab's, which keep the route's
// change lists (put back by Restaura).
class PaginaDetalleRutaDis : public PaginaFormulario {
    Q_OBJECT

public:
    // What a detail tab asks of the rest: a lookup list that copies the chosen row's fields into
    // the detail's row being edited or inserted; false when nothing was chosen.
    struct Contexto {
        std::function<bool(const QString& clase, dataset::MemTable& destino, const QStringList& origen, const QStringList& campos)> elige;
    };

    PaginaDetalleRutaDis(const QString& nombre, const QString& caption, ContextoPagina<RutaDistribucionMostrada>& contexto,
                         dataset::MemTable& tabla, Contexto propio, QWidget* padre = nullptr);
    ~PaginaDetalleRutaDis() override;

    void Crea(ComandosFormulario& comandos) override;

    dataset::MemTable& Tabla() const { return m_tabla; }
    widgets::GridTableView* Vista() const { return m_vista; }
    // Chains the tab's handlers after the table's own; Restaura puts the table's back.
    void Engancha();
    void Restaura();
    // Posts a row being edited or inserted.
    void GrabaPendiente();
    // F3 on the code: the row into edit unless it is, the lookup list's choice copied into it;
    // false without a lookup or a choice.
    bool Busca();

protected:
    // The grid's columns, "FIELD:Caption" joined by ";"; the key's fields.
    virtual QString Columnas() const = 0;
    virtual QStringList CamposClave() const = 0;
    // After the table's own before-post handler passed: the row is as it will be posted.
    virtual void FilaGrabada(dataset::MemTable& tabla) = 0;
    // After the table's own before-delete handler passed.
    virtual void FilaBorrada(dataset::MemTable& tabla) = 0;
    // The lookup of the code: its class, its fields and the row's (code first, then its name);
    // none by default.
    struct Busqueda {
        QString clase;
        QStringList origen, campos;
    };
    virtual std::optional<Busqueda> BusquedaClave() const { return std::nullopt; }
    // The code's name looked up in its lookup table (origin code field first, name second).
    virtual void BuscaNombre(dataset::MemTable&, const QString&) {}

    RutaDistribucionMostrada& Modelo() const { return m_contexto.modelo; }
    static QString Texto(const dataset::MemTable& tabla, const QString& campo);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The key cells editable only while the row is being inserted.
    void editables();
    // The code's name, looked up when the table is in edit or insert mode and the code is not the
    // one last looked up (never for a blank code).
    void describe(dataset::MemTable& tabla);

    ContextoPagina<RutaDistribucionMostrada>& m_contexto;
    dataset::MemTable& m_tabla;
    Contexto m_propio;
    widgets::GridTableView* m_vista = nullptr;
    QString m_descrito;
    std::optional<dataset::MemTable::Handlers> m_propios;
    QList<dataset::MemTable::FieldHandlerEntry> m_camposPropios;
};

} // namespace distribucion
