#pragma once

#include "framework/forms/PaginaFormulario.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <functional>
#include <optional>
#include <utility>

class QCheckBox;
class QLineEdit;
class RutaDistribucionMostrada;

namespace widgets {
class Grid;
class GridTableView;
} // namespace widgets

// What a detail tab of the route window asks of the rest: a lookup list that copies the chosen
// row's fields into the detail's row being inserted; false when nothing was chosen.
struct ContextoPaginaRutaDis {
    std::function<bool(const QString& clase, dataset::MemTable& destino, const QStringList& origen, const QStringList& campos)> elige;
};

// A detail tab of the route window: its table in a grid whose rows are deleted (Ctrl+Supr) but
// whose keys are not changed, a row of editors above it where a new row's key is typed and taken
// by Enter on its last editor (or, where the key has a lookup, chosen by F3), and the table's own
// post and delete handlers chained with the tab's, which keep the route's change lists (put back
// by Restaura).
class PaginaDetalleRutaDis : public PaginaFormulario {
    Q_OBJECT

public:
    PaginaDetalleRutaDis(const QString& nombre, const QString& caption, dataset::MemTable& tabla, RutaDistribucionMostrada& modelo,
                         ContextoPaginaRutaDis contexto, QWidget* padre = nullptr);
    ~PaginaDetalleRutaDis() override;

    void Crea(ComandosFormulario& comandos) override;

    dataset::MemTable& Tabla() const { return m_tabla; }
    widgets::GridTableView* Vista() const { return m_vista; }
    // The editor of a new row's field, named "ed" + the field.
    QLineEdit* Entrada(const QString& campo) const;
    // Chains the tab's handlers after the table's own; Restaura puts the table's back.
    void Engancha();
    void Restaura();
    // Posts a row being edited or inserted.
    void GrabaPendiente();
    // The new row of the editors' values, posted; the editors cleared for the next.
    void AnadeFila();
    // F3 on the key: a lookup list gives the new row, posted; false without a lookup or a choice.
    bool Busca();

protected:
    // The grid's columns, "FIELD:Caption" joined by ";"; the key's fields with their captions.
    virtual QString Columnas() const = 0;
    virtual QList<std::pair<QString, QString>> CamposClave() const = 0;
    // After the table's own before-post handler passed: the row is as it will be posted.
    virtual void FilaGrabada(dataset::MemTable& tabla) = 0;
    // After the table's own before-delete handler passed.
    virtual void FilaBorrada(dataset::MemTable& tabla) = 0;
    // Before the table's own check: descriptions looked up.
    virtual void AntesGrabar(dataset::MemTable&) {}
    // The lookup of the key: its class, its fields and the row's; none by default.
    struct Busqueda {
        QString clase;
        QStringList origen, campos;
    };
    virtual std::optional<Busqueda> BusquedaClave() const { return std::nullopt; }
    // Fields of the new row beyond its key (a flag of the entry row), set before the post.
    virtual void CompletaFila(dataset::MemTable&) {}
    // Adds an editor after the key's (built at Crea).
    void AnadeEntrada(QWidget* control);

    RutaDistribucionMostrada& Modelo() const { return m_modelo; }
    static QString Texto(const dataset::MemTable& tabla, const QString& campo);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    dataset::MemTable& m_tabla;
    RutaDistribucionMostrada& m_modelo;
    ContextoPaginaRutaDis m_contexto;
    QWidget* m_entrada = nullptr;
    QList<QLineEdit*> m_edits;
    widgets::Grid* m_rejilla = nullptr;
    widgets::GridTableView* m_vista = nullptr;
    std::optional<dataset::MemTable::Handlers> m_propios;
};
