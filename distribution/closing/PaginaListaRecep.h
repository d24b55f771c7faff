#pragma once

#include "distribution/closing/ModeloInfRecepEnvRep.h"
#include "framework/forms/PaginaListaConTodos.h"

namespace distribucion {

// A list tab of the reception window under its "Todos" box: "Repartidores" (the branch's active
// couriers) or "Últ. estado" (the active states of shipments).
class PaginaListaRecep : public PaginaListaConTodos<> {
    Q_OBJECT

public:
    enum class Lista { Repartidores, UltEstado };

    PaginaListaRecep(Lista lista, ContextoPagina<ModeloInfRecepEnvRep> contexto, QWidget* padre = nullptr);

    // Fills the list from its lookup table, every item checked as its "Todos" box is.
    void Carga();
    void Lee(FiltroInfRecepEnvRep& filtro) const;

private:
    Lista m_lista;
    ContextoPagina<ModeloInfRecepEnvRep> m_contexto;
};

} // namespace distribucion
