#pragma once

#include "data/ListFormInterface.h"
#include "framework/forms/PaginaFormulario.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QPointer>

#include <functional>

class RampaMostrada;
class TfFormBase;

namespace widgets {
class GridTableView;
}

// What a tab sheet of the ramp edit window asks of its window: the window itself (its menu
// entry and caption open the lookups), the session's branch and the text the rows' key takes.
struct ContextoPaginaRampa {
    TfFormBase* ventana = nullptr;
    std::function<QString()> agencia;
};

// A detail tab sheet of TfEdRampas: an editable grid with its navigator over one detail table,
// whose code cells are typed only in a row being inserted and have a lookup button; the names
// beside the codes are looked up as the codes change and before a row is posted. While shown, its
// handlers feed the model's change lists: an inserted row after its post, a deleted one before.
class PaginaDetalleRampa : public PaginaFormulario {
    Q_OBJECT

public:
    // A code column: its field, the name field beside it, the lookup's list class, table and
    // fields, and the key help of the cell.
    struct Codigo {
        QString campo;
        QString caption;
        QString nombre;
        QString captionNombre;
        QString clase;
        std::function<dataset::MemTable&()> consulta;
        QString campoNombreConsulta;
        QString ayuda;
    };

    PaginaDetalleRampa(const QString& nombre, const QString& caption, ContextoPaginaRampa contexto, RampaMostrada& modelo,
                       dataset::MemTable& detalle, QList<Codigo> codigos, QWidget* padre = nullptr);
    ~PaginaDetalleRampa() override;

    void Crea(ComandosFormulario& comandos) override;
    // The key help of the code cells, given through the window after its own step.
    void CargaAyudasTeclado();

    // The handlers of the change lists, over the data module's own (which they call first).
    void InstalaManejadores();
    void RestauraManejadores();
    // The lookup of a code cell: the row into edit unless it is, the list, the chosen code and
    // its name.
    void Busca(int codigo);
    // The name of a code cell, looked up when the table is in edit or insert mode and the code is
    // not the one last looked up (never for the single blank).
    void Describe(int codigo);
    // Posts the table when it is in edit or insert mode (the focus left the grid).
    void GrabaPendiente();

    widgets::GridTableView* Vista() const { return m_vista; }
    dataset::MemTable& Detalle() const { return m_detalle; }

protected:
    virtual void TrasInsertar(const dataset::MemTable& fila) = 0;
    virtual void AntesBorrar(const dataset::MemTable& fila) = 0;
    // Before a lookup of the code, the lookup table made ready (reopened for the branch).
    virtual void PreparaConsulta(dataset::MemTable&) {}
    RampaMostrada& Modelo() const { return m_modelo; }
    const ContextoPaginaRampa& Contexto() const { return m_contexto; }
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void editables();

    ContextoPaginaRampa m_contexto;
    RampaMostrada& m_modelo;
    dataset::MemTable& m_detalle;
    QList<Codigo> m_codigos;
    QList<QString> m_descritos;
    widgets::GridTableView* m_vista = nullptr;
    bool m_instalados = false;
    dataset::MemTable::TableHandler m_antesGrabar;
    dataset::MemTable::TableHandler m_antesBorrar;
    QList<dataset::MemTable::FieldHandlerEntry> m_camposPrevios;
};

// "&Agencia distribución": the ranges of distribution branches of the ramp.
class PaginaAgenciasRampa : public PaginaDetalleRampa {
    Q_OBJECT

public:
    PaginaAgenciasRampa(ContextoPaginaRampa contexto, RampaMostrada& modelo, dataset::MemTable& detalle,
                        std::function<dataset::MemTable&()> agencias, QWidget* padre = nullptr);

protected:
    void TrasInsertar(const dataset::MemTable& fila) override;
    void AntesBorrar(const dataset::MemTable& fila) override;
};

// "&Rutas distribución": the distribution routes of the ramp.
class PaginaRutasRampa : public PaginaDetalleRampa {
    Q_OBJECT

public:
    PaginaRutasRampa(ContextoPaginaRampa contexto, RampaMostrada& modelo, dataset::MemTable& detalle,
                     std::function<dataset::MemTable&()> rutas, QWidget* padre = nullptr);

protected:
    void TrasInsertar(const dataset::MemTable& fila) override;
    void AntesBorrar(const dataset::MemTable& fila) override;
    void PreparaConsulta(dataset::MemTable& rutas) override;
};
