/*
 * Serves both list tabs with one class: the Lista value given at construction selects the names,
 * the lookup table and the filter fields. Loading and selection themselves are left to
 * PaginaListaConTodos.
 */
#include "distribution/closing/PaginaListaRecep.h"

#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

namespace {

NombresListaConTodos nombresListaRecep(PaginaListaRecep::Lista lista)
{
    if (lista == PaginaListaRecep::Lista::Repartidores)
        return {u"tsRepartidores"_s, u"Repartidores"_s, u"chlbRepartidores"_s, u"chbTodosRep"_s, u"Todos"_s};
    return {u"tsUltEstado"_s, u"Últ. estado"_s, u"chlbEstados"_s, u"chbTodosEst"_s, u"Todos"_s};
}

} // namespace

PaginaListaRecep::PaginaListaRecep(Lista lista, ContextoPagina<ModeloInfRecepEnvRep> contexto, QWidget* padre)
    : PaginaListaConTodos(nombresListaRecep(lista), {}, padre), m_lista(lista), m_contexto(contexto)
{
}

// Couriers are listed by name without a further condition here; states are listed by description,
// limited to active ones whose V_APLICABLE is "A" or "E".
void PaginaListaRecep::Carga()
{
    if (m_lista == Lista::Repartidores)
        PaginaListaConTodos::Carga(fcdmMantenimientos->tbRepartidores, u"V_NOM"_s);
    else
        PaginaListaConTodos::Carga(fcdmConsultas->tbConsTipoEstados, u"V_DES"_s,
                                   u"B_ACTIVO <> 0 and (V_APLICABLE = "_s + querytext::quoted(u"A"_s) + u" or V_APLICABLE = "_s
                                       + querytext::quoted(u"E"_s) + u')',
                                   false);
}

void PaginaListaRecep::Lee(FiltroInfRecepEnvRep& filtro) const
{
    // Each tab writes only its own pair of fields, so the two can fill the same filter in either
    // order.
    const SeleccionConTodos seleccion = Seleccion();
    if (m_lista == Lista::Repartidores) {
        filtro.todosRepartidores = seleccion.todos;
        filtro.repartidores = seleccion.codigos;
    } else {
        filtro.todosEstados = seleccion.todos;
        filtro.estados = seleccion.codigos;
    }
}

} // namespace distribucion
