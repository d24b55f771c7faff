#pragma once

#include "pickups/reports/ModeloConsRecogidas.h"
#include "framework/forms/PaginaListaConTodos.h"

namespace recogidas {

// A tab of " Filtro de agencias " ("&Cargo", "&Origen", "D&estino"): the agencies' check list
// under its "Todas" box, written into its setting of the model as it changes.
class PaginaAgenciasCons : public PaginaListaConTodos<> {
    Q_OBJECT

public:
    struct Definicion {
        NombresListaConTodos nombres;
        SeleccionConTodos FiltroConsRecogidas::*ajuste;
        QString columna; // the column the ticked codes filter
        QString falta;   // the message when none is ticked
    };
    // The three tabs in their order.
    static const QList<Definicion>& Definiciones();

    // With modelo a page that is loaded first, the list copies its items.
    PaginaAgenciasCons(const Definicion& definicion, ContextoPagina<ModeloConsRecogidas> contexto, const PaginaAgenciasCons* modelo = nullptr,
                       QWidget* padre = nullptr);

    // The items: the agencies of tbConsAgencias, or the same as the page it copies.
    void Crea(ComandosFormulario& comandos) override;
    // The list's state into the model.
    void Escribe();

    // The agency step: for each list whose box is unticked, its ticked codes as one OR group.
    static void AnadeAgencias(QueryFragment& consulta, const FiltroConsRecogidas& filtro);

private:
    const Definicion& m_definicion;
    ContextoPagina<ModeloConsRecogidas> m_contexto;
    const PaginaAgenciasCons* m_modelo;
};

} // namespace recogidas
