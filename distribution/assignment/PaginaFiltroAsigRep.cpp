/*
 * Gives the filter tabs their common context and implements the check list tab once for several
 * uses. What differs between those tabs sits in m_definicion: Crea fills the list from its table,
 * and Lee stores the selection in the filter member it points to.
 */
#include "distribution/assignment/PaginaFiltroAsigRep.h"

#include <QtWidgets/QCheckBox>

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

PaginaFiltroAsigRep::PaginaFiltroAsigRep(const QString& nombre, const QString& caption, ContextoPagina<ModeloInfAsigRep> contexto, QWidget* padre)
    : PaginaFormulario(nombre, caption, padre), m_contexto(contexto)
{
}

// The base is built before m_definicion, so it still reads the texts from the parameter before
// that is moved from.
PaginaListaAsigRep::PaginaListaAsigRep(Definicion definicion, ContextoPagina<ModeloInfAsigRep> contexto, QWidget* padre)
    : PaginaListaConTodos({definicion.pagina, definicion.caption, definicion.lista, definicion.caja, definicion.textoCaja},
                          {.fuenteFija = true}, contexto, padre),
      m_definicion(std::move(definicion))
{
}

void PaginaListaAsigRep::Crea(ComandosFormulario& comandos)
{
    PaginaListaConTodos::Crea(comandos);
    Carga(m_definicion.tabla(), m_definicion.descripcion, m_definicion.filtro);
}

void PaginaListaAsigRep::Lee(FiltroInfAsigRep& filtro) const
{
    // destino is a pointer to member, so the same line writes a different filter field for each
    // definition.
    filtro.*(m_definicion.destino) = Seleccion();
}

QList<std::pair<QObject*, QString>> PaginaListaAsigRep::PropiedadesPerfil() const
{
    return {{chbTodas(), u"checked"_s}};
}

} // namespace distribucion
