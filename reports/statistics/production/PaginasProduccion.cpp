/*
 * Builds the two parts of the filter panel, the date range drawn as a group and the checklist of
 * branches, on the shared form pages.
 */
#include "reports/statistics/production/PaginasProduccion.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace informes {

namespace {

PaginaRangoFechas::Disposicion DisposicionFechasProduccion()
{
    PaginaRangoFechas::Disposicion d;
    d.enGrupo = true;
    return d;
}

} // namespace

PaginaFechasProduccion::PaginaFechasProduccion(QWidget* padre)
    : PaginaRangoFechas(u"tsFechas"_s, u" Rango de fecha de envío "_s, DisposicionFechasProduccion(), padre)
{
}

PaginaAgenciasProduccion::PaginaAgenciasProduccion(QWidget* padre) : PaginaFormulario(u"tsAgeCargo"_s, u" Agencia cargo "_s, padre)
{
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    AgenciasCargo = CreaListaConTodos(this, u" Agencia cargo "_s, u"chlbAgeCargo"_s, u"chbAgeCargo"_s, u"Todas"_s);
    fila->addWidget(AgenciasCargo.grupo, 1);
}

// Writes nothing but the branches. The dates come from the Lee that the other page inherits, so
// both must be called on the same filter before a query is built.
void PaginaAgenciasProduccion::Lee(FiltroProduccion& filtro) const
{
    filtro.agencias = AgenciasCargo.Seleccion();
}

} // namespace informes
