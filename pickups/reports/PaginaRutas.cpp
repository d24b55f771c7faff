/*
 * Shows a filter tab with two check lists side by side and turns their ticks into SQL conditions
 * on RUDI. Crea first gives both client tables the session's agency and then loads the lists from
 * them, Lee copies both selections into the filter, and the static AnadeRutas works from that
 * filter alone, so it needs no live page.
 */
#include "pickups/reports/PaginaRutas.h"

#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

namespace {

// The table given the session's agency when it holds another.
void paraAgenciaRutas(dataset::MemTable& tabla)
{
    // An empty optional differs from the agency too, so a table with no value yet also gets one. A
    // table that already holds this agency is not closed.
    if (tabla.param(u"V_COD_AGE"_s) != std::optional(core::Variant(SesionActiva.CodAgencia))) {
        tabla.close();
        tabla.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    }
}

} // namespace

PaginaRutas::PaginaRutas(ContextoPagina<ModeloInfRecogidas> contexto, QWidget* padre)
    : PaginaFiltroRecogidas(u"tsRutasDistribucion"_s, u"Rutas Distribución"_s, contexto, padre)
{
    auto* fila = new QHBoxLayout(this);
    const auto grupo = [&](const QString& titulo, const QString& lista, const QString& caja) {
        auto* caja_ = new QGroupBox(titulo, this);
        auto* columna = new QVBoxLayout(caja_);
        fila->addWidget(caja_, 1);
        return ListaConTodos::Nueva(caja_, *columna, lista, caja, u"Todos"_s, {.fuenteFija = true});
    };
    m_grupos = grupo(u" Grupos de rutas de distribución "_s, u"chlbGruposRutaDistribucion"_s, u"chbTodosGruposRutaDistribucion"_s);
    m_rutas = grupo(u" Rutas de distribución "_s, u"chlbRutasDistribucion"_s, u"chbTodasRutasDistribucion"_s);
}

void PaginaRutas::Crea(ComandosFormulario& comandos)
{
    PaginaFiltroRecogidas::Crea(comandos);
    paraAgenciaRutas(fcdmConsultas->tbConsGruposRutaDis);
    paraAgenciaRutas(fcdmConsultas->tbConsRutasDistribucion);
    m_grupos.Carga(fcdmConsultas->tbConsGruposRutaDis, u"V_DES"_s);
    // Routes are listed only when V_APLICABLE is A or R; the groups carry no such condition.
    m_rutas.Carga(fcdmConsultas->tbConsRutasDistribucion, u"V_DES"_s, u"(V_APLICABLE = 'A' or V_APLICABLE = 'R')"_s);
}

void PaginaRutas::Lee(FiltroInfRecogidas& filtro) const
{
    filtro.grupos = m_grupos.Seleccion();
    filtro.rutas = m_rutas.Seleccion();
}

void PaginaRutas::AnadeRutas(QueryFragment& consulta, const FiltroInfRecogidas& filtro)
{
    using LF = QueryFragment::ListForm;
    // The groups go to addCodes with an empty message, so their empty case is caught here, before
    // any condition is added. With neither groups nor routes ticked, the group message is the only
    // one.
    if (!filtro.grupos.todos && filtro.grupos.codigos.isEmpty()) {
        consulta.fail(u"Debe indicar al menos un grupo de ruta de distribución"_s);
        return;
    }
    consulta.addCodes(u"RUDI.V_COD_GRUPO_RUTA_DIS"_s, filtro.grupos.codigos, filtro.grupos.todos, QString(), LF::In);
    consulta.addCodes(u"RUDI.V_COD_RUTA_DIS"_s, filtro.rutas.codigos, filtro.rutas.todos, u"Debe indicar al menos una ruta de distribución"_s,
                      LF::In);
}

} // namespace recogidas
