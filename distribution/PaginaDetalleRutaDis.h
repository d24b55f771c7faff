#pragma once

#include "framework/forms/PaginaFormulario.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

class RutaDistribucionMostrada;

namespace widgets {
class Grid;
class GridTableView;
} // namespace widgets

// What a detail tab of the route window asks of the rest: a lookup list that copies the chosen
// row's fields into the detail's row (F3 or a cell's ellipsis); false when nothing was chosen.
struct ContextoPaginaRutaDis {
    std::function<bool(const QString& clase, dataset::MemTable& destino, const QStringList& origen, const QStringList& campos)> elige;
};

// A detail tab of the route window: its table in an editable grid with a navigator, whose key
// cells take a value only while the row is being inserted, and the table's own post and delete
// handlers chained with the tab's, which keep the route's change lists (put back by Restaura).
class PaginaDetalleRutaDis : public PaginaFormulario {
    Q_OBJECT

public:
    PaginaDetalleRutaDis(const QString& nombre, const QString& caption, dataset::MemTable& tabla, RutaDistribucionMostrada& modelo,
                         ContextoPaginaRutaDis contexto, QWidget* padre = nullptr);
    ~PaginaDetalleRutaDis() override;

    void Crea(ComandosFormulario& comandos) override;

    dataset::MemTable& Tabla() const { return m_tabla; }
    widgets::GridTableView* Vista() const { return m_vista; }
    // Chains the tab's handlers after the table's own; Restaura puts the table's back.
    void Engancha();
    void Restaura();
    // Posts a row being edited or inserted.
    void GrabaPendiente();
    // A key cell's ellipsis and F3: a lookup list fills the row being inserted; none by default.
    virtual bool Busca() { return false; }

protected:
    // "FIELD:Caption" joined by ";".
    virtual QString Columnas() const = 0;
    virtual QStringList CamposClave() const = 0;
    // After the table's own before-post handler passed: the row is as it will be posted.
    virtual void FilaGrabada(dataset::MemTable& tabla) = 0;
    // After the table's own before-delete handler passed.
    virtual void FilaBorrada(dataset::MemTable& tabla) = 0;
    // Before the row's own check: descriptions looked up.
    virtual void AntesGrabar(dataset::MemTable&) {}
    // The key cell that has a lookup; empty for none.
    virtual QString CampoBusqueda() const { return {}; }

    RutaDistribucionMostrada& Modelo() const { return m_modelo; }
    const ContextoPaginaRutaDis& Contexto() const { return m_contexto; }
    static QString Texto(const dataset::MemTable& tabla, const QString& campo);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    dataset::MemTable& m_tabla;
    RutaDistribucionMostrada& m_modelo;
    ContextoPaginaRutaDis m_contexto;
    widgets::Grid* m_rejilla = nullptr;
    widgets::GridTableView* m_vista = nullptr;
    std::optional<dataset::MemTable::Handlers> m_propios;
};
