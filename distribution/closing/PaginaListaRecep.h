#pragma once

#include "distribution/closing/ModeloInfRecepEnvRep.h"
#include "framework/forms/PaginaFormulario.h"

#include <QtCore/QStringList>

class QCheckBox;

namespace widgets {
class CheckList;
}

namespace distribucion {

// A list tab of the reception window under its "Todos" box: "Repartidores" (the branch's active
// couriers) or "Últ. estado" (the active states of shipments).
class PaginaListaRecep : public PaginaFormulario {
    Q_OBJECT

public:
    enum class Lista { Repartidores, UltEstado };

    PaginaListaRecep(Lista lista, ContextoPagina<ModeloInfRecepEnvRep> contexto, QWidget* padre = nullptr);

    // Fills the list from its lookup table, every item checked as its "Todos" box is.
    void Carga();
    void Lee(FiltroInfRecepEnvRep& filtro) const;

    QCheckBox* chbTodos = nullptr;
    widgets::CheckList* chlbLista = nullptr;

private:
    Lista m_lista;
    ContextoPagina<ModeloInfRecepEnvRep> m_contexto;
    QStringList m_codigos;
};

} // namespace distribucion
