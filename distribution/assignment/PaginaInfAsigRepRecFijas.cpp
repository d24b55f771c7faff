/*
 * Supplies what the tabs of the standing pickups window share: the context, an Escribe that leaves
 * the filter untouched, and two key help texts. Each text is built at the first call and kept, so
 * the returned references stay valid after the call.
 */
#include "distribution/assignment/PaginaInfAsigRepRecFijas.h"

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

PaginaInfAsigRepRecFijas::PaginaInfAsigRepRecFijas(const QString& nombre, const QString& caption, ContextoPagina<ModeloInfAsigRepRecFijas> contexto,
                                                   QWidget* padre)
    : PaginaFormulario(nombre, caption, padre), m_contexto(contexto)
{
}

void PaginaInfAsigRepRecFijas::Escribe(FiltroInfAsigRepRecFijas&) const {}

const QString& PaginaInfAsigRepRecFijas::AyudaCampo()
{
    static const QString ayuda = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    return ayuda;
}

const QString& PaginaInfAsigRepRecFijas::AyudaMarca()
{
    static const QString ayuda = u"[Espacio] Marcar/Desmarcar, "_s + AyudaCampo();
    return ayuda;
}

} // namespace distribucion
