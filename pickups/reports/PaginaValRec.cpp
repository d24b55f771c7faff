/*
 * Runs a check list tab from a DefinicionListaValRec, which says what filter member it writes,
 * what column its codes restrict and what message an empty selection gives. Crea fills the list
 * through the function passed to the constructor, Escribe stores the ticks in the model's filter,
 * and the static functions build conditions from that filter.
 */
#include "pickups/reports/PaginaValRec.h"

#include "data/QueryFragment.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/reports/ModeloInfRecCli.h"
#include "platform/widgets/CheckList.h"

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

// The definition is kept by reference, so it must outlive the page, as the namespace constants do.
PaginaListaValRec::PaginaListaValRec(const DefinicionListaValRec& definicion, ContextoPagina<ModeloInfRecCli> contexto,
                                     std::function<void(PaginaListaConTodos&)> carga, QWidget* padre)
    : PaginaListaConTodos({definicion.pagina.toString(), definicion.caption.toString(), definicion.lista.toString(),
                           definicion.caja.toString(), definicion.textoCaja.toString()},
                          {.cajaAlLado = true}, padre),
      PaginaValRec(contexto), m_definicion(definicion), m_carga(std::move(carga))
{
}

void PaginaListaValRec::Crea(ComandosFormulario& comandos)
{
    PaginaListaConTodos::Crea(comandos);
    if (m_carga)
        m_carga(*this);
}

void PaginaListaValRec::Escribe() const
{
    // ajuste is a pointer to member: with kListaOrigenValRec this line writes filtro.origen.
    m_contexto.modelo.Filtro().*m_definicion.ajuste = Seleccion();
}

void PaginaListaValRec::CargaAyudas()
{
    m_contexto.ventana.setAyudaTeclado(chlbLista(), u"[Espacio] Marcar/Desmarcar"_s);
}

void PaginaListaValRec::AnadeLista(QueryFragment& consulta, const FiltroInfRecCli& filtro, const DefinicionListaValRec& definicion)
{
    AnadeSeleccion(consulta, definicion.columna.toString(), filtro.*definicion.ajuste, definicion.falta.toString());
}

void PaginaListaValRec::AnadeUltimoEstado(QueryFragment& consulta, const FiltroInfRecCli& filtro)
{
    const SeleccionConTodos& estados = filtro.estados;
    if (estados.todos)
        return;
    if (estados.codigos.isEmpty()) {
        consulta.fail(kListaEstadosValRec.falta.toString());
        return;
    }
    // A subquery rather than a join, so matching states cannot repeat a pickup's row.
    consulta.add(u"exists (select EST.I_ID from REC_ESTADOS EST where (R.V_COD = EST.V_COD_REC) and (EST.B_ULT = 1 and "_s
                 + querytext::equalsAny(kListaEstadosValRec.columna.toString(), estados.codigos) + u"))"_s);
}

} // namespace recogidas
