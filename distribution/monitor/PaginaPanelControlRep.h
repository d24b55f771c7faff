#pragma once

#include "distribution/monitor/PanelesControlRep.h"
#include "framework/forms/PaginaFormulario.h"

#include <functional>
#include <optional>
#include <span>
#include <utility>

namespace widgets {
class Grid;
class GridTableView;
class PaintBox;
} // namespace widgets

namespace distribucion {

// A rows pane of the courier monitor: in its grid the rows behind a counter of the focused
// courier or the branch's unassigned rows of the day, under a title that names the courier and
// the counter's state. The toolbar holds the print, filter and movement buttons of every pane
// ("tbtnImprimir" and the rest, each followed by the pane's suffix), then the pane's own.
class PaginaPanelControlRep : public PaginaFormulario {
    Q_OBJECT

public:
    struct Columna {
        const char* campo;
        const char* titulo;
        int tag;
    };

    // What sets a pane apart.
    struct Descripcion {
        QString nombre;      // the page ("tsEnvios")
        QString titulo;      // its tab ("&Envíos")
        QString sufijo;      // of its widgets and shared buttons ("Envios": "tbEnvios", "tbtnImprimirEnvios")
        QString tituloPanel; // the title's caption ("Envíos")
        QString textoImprimir;
        // The pane's own buttons after the movement ones, with their hints.
        QList<std::pair<const char*, QString>> propios;
        // Those of its own buttons enabled while the grid shows a row.
        QList<const char*> conFila;
        std::span<const Columna> columnas;
        // The footer: the count's column and text, the columns summed.
        QString campoCuenta;
        QString textoCuenta;
        QList<const char*> camposSuma;
        // The reports of the courier's rows (printed by state) and of the unassigned ones.
        QString informe;
        QString informeNoAsignados;
    };

    void Crea(ComandosFormulario& comandos) override;
    void HabilitaBotones() override;
    QStringList BotonesReglas() const override;

    QString Titulo() const;
    // The courier's table closed by a refresh of another day: the title loses its courier.
    void OlvidaRepartidor();
    widgets::GridTableView* Vista() const { return m_vista; }

protected:
    PaginaPanelControlRep(ContextoPanelControlRep contexto, Descripcion descripcion, dataset::MemTable& delRepartidor,
                          dataset::MemTable& noAsignados, QWidget* padre);

    // The pane's own commands, each by its button.
    virtual void RegistraPropios(const std::function<void(const char* boton, std::function<void()> comando)>& registra) = 0;

    dataset::MemTable& tablaActual() const;
    bool muestraNoAsignados() const { return m_noAsignados; }
    // The grid on the table: the courier's rows, or the unassigned ones.
    void enlaza(dataset::MemTable& tabla, bool noAsignados);
    // The counter's courier and state in the title; false for a column that is no counter.
    bool tomaContador(const ContadorControlRep& contador);
    // The courier's table opened when closed, shown in the grid and the page brought forward.
    void muestraDelRepartidor();
    void cargaNoAsignados();
    // The focused courier when just one is selected; a message and nothing otherwise.
    std::optional<QString> repartidorUnico() const;
    // The values of those fields in the selected rows of the grid, row by row.
    QList<QStringList> seleccion(const QStringList& campos) const;
    void imprime();

    ContextoPanelControlRep m_contexto;

private:
    QString nombreBoton(const char* base) const;

    Descripcion m_descripcion;
    dataset::MemTable& m_delRepartidor;
    dataset::MemTable& m_noAsignadosTabla;
    widgets::Grid* m_rejilla = nullptr;
    widgets::GridTableView* m_vista = nullptr;
    widgets::PaintBox* m_titulo = nullptr;
    bool m_noAsignados = false;
    QString m_repartidor;
    QString m_estado;
};

} // namespace distribucion
