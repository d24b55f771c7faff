/*
 * Offers four three-way choices about charges, incidents and proof of delivery, and turns them
 * into exists conditions over the related tables. Lee stores the choices in the filter together
 * with whether "Resuelta" was enabled. The static functions work from that filter alone and tie
 * their subqueries to the enclosing query through its alias R.
 */
#include "pickups/reports/PaginaOtrasTablas.h"

#include <QtWidgets/QGridLayout>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

PaginaOtrasTablas::PaginaOtrasTablas(ContextoPagina<ModeloInfRecogidas> contexto, QWidget* padre)
    : PaginaFiltroRecogidas(u"tsOtrasTablas"_s, u"Otr&as tablas"_s, contexto, padre)
{
    auto* rejilla = new QGridLayout(this);
    const QStringList items = {u"Sí"_s, u"No"_s, u"Todos"_s};
    m_cargos = new OpcionesRecogidas(this, u"rgCargos"_s, u" Con cargos "_s, items);
    m_inci = new OpcionesRecogidas(this, u"rgInci"_s, u" Con incidencias "_s, items);
    m_pod = new OpcionesRecogidas(this, u"rgPOD"_s, u" Con POD "_s, items);
    m_resuelta = new OpcionesRecogidas(this, u"rgResuelta"_s, u" Resuelta "_s, items);
    rejilla->addWidget(m_cargos, 0, 0);
    rejilla->addWidget(m_inci, 0, 1);
    rejilla->addWidget(m_pod, 1, 0);
    rejilla->addWidget(m_resuelta, 1, 1);
    rejilla->setRowStretch(2, 1);
    connect(m_inci, &OpcionesRecogidas::cambiado, this, [this] { HabilitaBotones(); });
    // Sets the initial state, since the connection above reacts only to later changes.
    HabilitaBotones();
}

void PaginaOtrasTablas::HabilitaBotones()
{
    m_resuelta->setEnabled(m_inci->Opcion() != ThreeWay::No);
}

QList<QObject*> PaginaOtrasTablas::OpcionesPerfil() const
{
    return {m_cargos, m_inci, m_pod, m_resuelta};
}

void PaginaOtrasTablas::Lee(FiltroInfRecogidas& filtro) const
{
    filtro.cargos = m_cargos->Opcion();
    filtro.incidencias = m_inci->Opcion();
    filtro.pod = m_pod->Opcion();
    filtro.resuelta = m_resuelta->Opcion();
    // Stored apart because a disabled group still reports its old choice. In Qt isEnabled() is
    // also false while a parent widget is disabled.
    filtro.resueltaHabilitada = m_resuelta->isEnabled();
}

void PaginaOtrasTablas::AnadeCargos(QueryFragment& consulta, const FiltroInfRecogidas& filtro)
{
    consulta.addExists(filtro.cargos, u"select CAR.V_COD_REC from CARGOS CAR where R.V_COD = CAR.V_COD_REC"_s);
}

void PaginaOtrasTablas::AnadeIncidencias(QueryFragment& consulta, const FiltroInfRecogidas& filtro)
{
    // A choice left in a disabled group must not narrow the query: with incidents "No" and
    // "Resuelta" still at "Sí", the state passed on is All.
    const ThreeWay resuelta = filtro.resueltaHabilitada ? filtro.resuelta : ThreeWay::All;
    consulta.addExistsInState(filtro.incidencias, resuelta, u"select INCI.I_ID from REC_INCIDENCIAS INCI where R.V_COD = INCI.V_COD_REC"_s,
                              u"INCI.B_RESUELTA"_s);
}

void PaginaOtrasTablas::AnadePOD(QueryFragment& consulta, const FiltroInfRecogidas& filtro)
{
    consulta.addExists(filtro.pod, u"select POD.V_COD_REC from REC_POD POD where R.V_COD = POD.V_COD_REC"_s);
}

} // namespace recogidas
