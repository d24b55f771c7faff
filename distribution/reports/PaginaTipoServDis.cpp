/*
 * Supplies the service type table to a generic checkable list and copies the resulting selection
 * into the distribution filter.
 */
#include "distribution/reports/PaginaTipoServDis.h"

#include "data/TfcdmConsultas.h"

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

PaginaTipoServDis::PaginaTipoServDis(ContextoPagina<ModeloInfEnviosDistribucion> contexto, QWidget* padre)
    : PaginaListaConTodos({u"tsTipoServicio"_s, u"Tipo &servicio"_s, u"chlbTipoServ"_s, u"chbTodosTipoServ"_s, u"Todos"_s}, {}, padre),
      m_contexto(contexto)
{
}

void PaginaTipoServDis::Carga()
{
    // Needs fcdmConsultas to exist, so the list is filled here and not in the constructor.
    PaginaListaConTodos::Carga(fcdmConsultas->tbConsTipoServ, u"V_DES"_s, QString(), false);
}

void PaginaTipoServDis::Lee(FiltroInfEnviosDistribucion& filtro) const
{
    const SeleccionConTodos seleccion = Seleccion();
    filtro.todosTiposServ = seleccion.todos;
    filtro.tiposServ = seleccion.codigos;
}

} // namespace distribucion
