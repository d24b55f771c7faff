/*
 * Holds a single courier field, a code with its name, and leaves nearly all its behaviour to
 * CampoCodigo. The page passes it the couriers' table, the active-only filter and the name column,
 * then reaches both edits through it. It overrides neither Escribe nor OpcionesPerfil, so it adds
 * nothing to the filter and names no buttons for the profile.
 */
#include "distribution/assignment/PaginaSeleccionRepartidor.h"

#include "data/TfcdmConsultas.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/TfFormBase.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

PaginaSeleccionRepartidor::PaginaSeleccionRepartidor(ContextoPagina<ModeloInfAsigRepRecFijas> contexto, QWidget* padre)
    : PaginaInfAsigRepRecFijas(u"tsSeleccionRepartidor"_s, u"Selección de repartidor"_s, contexto, padre)
{
    auto* columna = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout;
    // Table and filter are passed as functions, so fcdmConsultas is read when the field asks for
    // the table and not while the page is being built.
    m_repartidor = new CampoCodigo(
        contexto.ventana, *this, u"beCodRep"_s, u"edNomRep"_s, u"Buscar repartidor"_s,
        []() -> dataset::MemTable& { return fcdmConsultas->tbConsRepartidores; }, u"TfManConsRepartidores"_s,
        [] { return u" B_ACTIVO = True "_s; });
    m_repartidor->setCampoDescripcion(u"V_NOM"_s);
    m_repartidor->setMenuLista(u"bbtnRepartidores"_s, u"Repartidores"_s);
    m_repartidor->codigo()->setMaxLength(5);
    auto* etiqueta = new QLabel(u"Repartidor"_s, this);
    etiqueta->setBuddy(m_repartidor->codigo());
    fila->addWidget(etiqueta);
    fila->addLayout(m_repartidor->fila(), 1);
    columna->addLayout(fila);
    columna->addStretch(1);
}

widgets::ButtonEdit* PaginaSeleccionRepartidor::beCodRep() const
{
    return m_repartidor->codigo();
}

widgets::TextEdit* PaginaSeleccionRepartidor::edNomRep() const
{
    return m_repartidor->descripcion();
}

void PaginaSeleccionRepartidor::CargaAyudas()
{
    // Put in front of the common text, since F3 applies to this field and not to the window's
    // other ones.
    m_contexto.ventana.setAyudaTeclado(beCodRep(), u"[F3] Buscar repartidor, "_s + AyudaCampo());
}

// Runs at each show step, so a courier chosen earlier isn't carried over to the next assignment.
// The name is emptied explicitly along with the code, so that the two can't disagree.
void PaginaSeleccionRepartidor::PasoMostrar()
{
    beCodRep()->clear();
    edNomRep()->clear();
}

} // namespace distribucion
