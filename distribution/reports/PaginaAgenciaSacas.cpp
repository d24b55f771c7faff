/*
 * Lists the branches for the sacks report and hands the choice to the filter, keeping the "Todas"
 * box in step with the marks.
 */
#include "distribution/reports/PaginaAgenciaSacas.h"

#include "data/TfcdmConsultas.h"
#include "platform/widgets/CheckList.h"

#include <QtWidgets/QCheckBox>

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

PaginaAgenciaSacas::PaginaAgenciaSacas(ContextoPagina<ModeloInfTrazSacas> contexto, QWidget* padre)
    : PaginaListaConTodos({u"tsAgencia"_s, u"&Agencia"_s, u"chlbAgeCar"_s, u"chbTodas"_s, u"Todas"_s}, {}, padre), m_contexto(contexto)
{
    // Only a mark being set can complete the list: with three branches, marking the third ticks
    // "Todas". The box is tested first so that it is not set again when already ticked.
    connect(chlbLista(), &widgets::CheckList::itemCheckChanged, this, [this](int, bool marcado) {
        if (marcado && !chbTodas()->isChecked() && chlbLista()->allChecked())
            chbTodas()->setChecked(true);
    });
}

void PaginaAgenciaSacas::Carga()
{
    PaginaListaConTodos::Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s, QString(), false);
}

void PaginaAgenciaSacas::Lee(FiltroInfTrazSacas& filtro) const
{
    const SeleccionConTodos seleccion = Seleccion();
    filtro.todasAgencias = seleccion.todos;
    filtro.agencias = seleccion.codigos;
}

} // namespace distribucion
