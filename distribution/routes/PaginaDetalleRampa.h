#pragma once

#include "data/ListFormInterface.h"
#include "framework/forms/ContextoPagina.h"
#include "framework/forms/PaginaFormulario.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QPointer>

#include <functional>

class RampaMostrada;

namespace widgets {
class GridTableView;
}

namespace distribucion {

// A detail tab sheet of TfEdRampas, on the window (its menu entry and caption open the lookups)
// and the ramp shown: an editable grid with its navigator over one detail table, whose code cells
// are typed only in a row being inserted and have a lookup button; the names beside the codes are
// looked up as the codes change and before a row is posted. While shown, its handlers feed the
// model's change lists: an inserted row after its post, a deleted one before.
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

    // What a tab sheet asks of the rest: the session's branch, the text the rows' key takes.
    struct Contexto {
        std::function<QString()> agencia;
    };

    PaginaDetalleRampa(const QString& nombre, const QString& caption, ContextoPagina<RampaMostrada>& contexto, Contexto propio,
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
    RampaMostrada& Modelo() const { return m_contexto.modelo; }
    const Contexto& Propio() const { return m_propio; }
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void editables();

    ContextoPagina<RampaMostrada>& m_contexto;
    Contexto m_propio;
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
    PaginaAgenciasRampa(ContextoPagina<RampaMostrada>& contexto, Contexto propio, dataset::MemTable& detalle,
                        std::function<dataset::MemTable&()> agencias, QWidget* padre = nullptr);

protected:
    void TrasInsertar(const dataset::MemTable& fila) override;
    void AntesBorrar(const dataset::MemTable& fila) override;
};

// "&Rutas distribución": the distribution routes of the ramp.
class PaginaRutasRampa : public PaginaDetalleRampa {
    Q_OBJECT

public:
    PaginaRutasRampa(ContextoPagina<RampaMostrada>& contexto, Contexto propio, dataset::MemTable& detalle,
                     std::function<dataset::MemTable&()> rutas, QWidget* padre = nullptr);

protected:
    void TrasInsertar(const dataset::MemTable& fila) override;
    void AntesBorrar(const dataset::MemTable& fila) override;
    void PreparaConsulta(dataset::MemTable& rutas) override;
};

} // namespace distribucion
