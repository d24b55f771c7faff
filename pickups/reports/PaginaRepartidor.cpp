/*
 * Filters pickups by whether they have a courier and, if so, by which ones. The page's state
 * depends on its own radio group and on the model's choice of pickups, and a change in either runs
 * HabilitaBotones. Lee copies both into the filter with the ticked couriers, and AnadeRepartidor
 * builds the conditions from the filter and the session.
 */
#include "pickups/reports/PaginaRepartidor.h"

#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "pickups/reports/ModeloInfRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

namespace {

// The two conditions are exact opposites: a null code and an empty one both count as unassigned,
// so a pickup meets one or the other.
const QString kAsignada = u"(R.V_COD_REP is not NULL and R.V_COD_REP <> '')"_s;
const QString kSinAsignar = u"(R.V_COD_REP is NULL or R.V_COD_REP = '')"_s;

} // namespace

PaginaRepartidor::PaginaRepartidor(ContextoPagina<ModeloInfRecogidas> contexto, QWidget* padre)
    : PaginaFiltroRecogidas(u"tsRepartidor"_s, u"&Repartidor"_s, contexto, padre)
{
    auto* columna = new QVBoxLayout(this);
    m_asignada = new OpcionesRecogidas(this, u"rgAsignadaRepartidor"_s, u" Asignada a repartidor "_s, {u"Si"_s, u"No"_s, u"Todos"_s});
    columna->addWidget(m_asignada);
    m_repartidores = ListaConTodos::Nueva(this, *columna, u"chlbCodRep"_s, u"chbTodosRep"_s, u"Todos"_s, {.fuenteFija = true});
    connect(m_asignada, &OpcionesRecogidas::cambiado, this, [this] { HabilitaBotones(); });
    connect(&m_contexto.modelo, &ModeloInfRecogidas::recogidasCambiado, this, [this] { HabilitaBotones(); });
    HabilitaBotones();
}

void PaginaRepartidor::Crea(ComandosFormulario& comandos)
{
    PaginaFiltroRecogidas::Crea(comandos);
    dataset::MemTable& repartidores = fcdmConsultas->tbConsRepartidores;
    // Closes the shared table only when it holds another agency's couriers; with the same agency
    // its rows can be used again.
    if (repartidores.param(u"V_COD_AGE"_s) != std::optional(core::Variant(SesionActiva.CodAgencia))) {
        repartidores.close();
        repartidores.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    }
    m_repartidores.Carga(repartidores, u"V_NOM"_s);
}

void PaginaRepartidor::HabilitaBotones()
{
    const ModeloInfRecogidas& modelo = m_contexto.modelo;
    const bool porAgencia = modelo.ConsultaPorAgencia();
    m_repartidores.setVisible(porAgencia);
    m_repartidores.asignaHabilitada(m_asignada->Opcion() == ThreeWay::Yes);
    asignaHabilitadaEnPaginas(!porAgencia || modelo.Recogidas() == RecogidasAConsultar::ARealizar);
}

QList<QObject*> PaginaRepartidor::OpcionesPerfil() const
{
    return {m_asignada};
}

void PaginaRepartidor::Lee(FiltroInfRecogidas& filtro) const
{
    filtro.asignada = m_asignada->Opcion();
    filtro.repartidores = m_repartidores.Seleccion();
    // Kept in the filter because AnadeRepartidor is static and cannot ask the model.
    filtro.recogidas = m_contexto.modelo.Recogidas();
}

void PaginaRepartidor::AnadeRepartidor(QueryFragment& consulta, const FiltroInfRecogidas& filtro, const SesionInfRecogidas& sesion)
{
    // These users get just the assigned or unassigned condition: neither the agency nor the ticked
    // couriers narrow their query.
    if (sesion.tipoUsuario != u"1") {
        consulta.addThreeWay(filtro.asignada, kAsignada, kSinAsignar);
        return;
    }
    // For requested pickups the agency may be the requesting or the charged one, and the courier
    // choice is ignored.
    if (filtro.recogidas == RecogidasAConsultar::Solicitadas) {
        consulta.add(querytext::anyEquals({u"R.V_COD_AGE_SOL"_s, u"R.V_COD_AGE_CARGO"_s}, sesion.agencia));
        return;
    }
    consulta.add(querytext::equals(u"R.V_COD_AGE_ORI"_s, sesion.agencia));
    if (filtro.asignada == ThreeWay::Yes) {
        consulta.add(kAsignada);
        consulta.addCodes(u"R.V_COD_REP"_s, filtro.repartidores.codigos, filtro.repartidores.todos,
                          u"Debe indicar al menos un repartidor"_s);
    } else if (filtro.asignada == ThreeWay::No) {
        consulta.add(kSinAsignar);
    }
}

} // namespace recogidas
