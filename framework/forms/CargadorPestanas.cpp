/*
 * Holds, for each page key, one loader plus optional later steps and an optional fetch of its own,
 * and runs them in a fixed order. Carga closes the tables, fetches them while their controls are
 * frozen and then runs the later steps. CargaSiCerrada picks between that full load and the later
 * steps alone. Registra has to come first for a key, since the other calls assert that the key is
 * known.
 */
#include "framework/forms/CargadorPestanas.h"

#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/MemTable.h"

#include <algorithm>
#include <deque>

CargadorPestanas::CargadorPestanas(Contexto contexto) : m_contexto(std::move(contexto)) {}

void CargadorPestanas::Registra(const QObject* clave, Cargador cargador)
{
    Q_ASSERT(clave && !m_cargadores.contains(clave));
    m_cargadores.insert(clave, std::move(cargador));
}

void CargadorPestanas::setDespues(const QObject* clave, std::function<void()> paso)
{
    Q_ASSERT(m_cargadores.contains(clave));
    m_despues[clave].append(std::move(paso));
}

void CargadorPestanas::setTrae(const QObject* clave, std::function<void(const QList<TMaestroDetalle>&)> trae)
{
    Q_ASSERT(m_cargadores.contains(clave));
    m_trae.insert(clave, std::move(trae));
}

void CargadorPestanas::Carga(const QObject* clave)
{
    Q_ASSERT(m_cargadores.contains(clave));
    const Cargador& c = m_cargadores[clave];
    // An omitted loader returns before anything is closed, so its tables stay as they were and no
    // later step runs.
    if (c.omite && c.omite())
        return;
    const std::function<void(const QList<TMaestroDetalle>&)> propio = m_trae.value(clave);
    const bool cargado = m_contexto.registroCargado();
    if (cargado && !propio && m_contexto.antes)
        m_contexto.antes();
    QList<TMaestroDetalle> entradas = c.entradas();
    {
        // Attached again also when the fetch fails, so that a later load finds its grids.
        std::deque<dataset::FrozenControls> controles;
        // The deque builds each guard in place and never moves it. All are released together at
        // the end of the block.
        for (const TMaestroDetalle& e : entradas)
            controles.emplace_back(*e.Tabla);
        // The tables are closed even when no record is shown, so no rows of the previous one
        // remain.
        for (const TMaestroDetalle& e : entradas)
            e.Tabla->close();
        if (cargado && propio) {
            propio(entradas);
        } else if (cargado) {
            for (const TMaestroDetalle& e : entradas)
                m_contexto.asignaParametros(*e.Tabla);
            m_contexto.trae(entradas);
        }
        if (c.trasTraer)
            c.trasTraer();
    }
    pasosDespues(clave);
}

void CargadorPestanas::CargaSiCerrada(const QObject* clave)
{
    Q_ASSERT(m_cargadores.contains(clave));
    const QList<TMaestroDetalle> entradas = m_cargadores[clave].entradas();
    // A loader with no tables counts as all open, so only its later steps run.
    if (std::any_of(entradas.begin(), entradas.end(), [](const TMaestroDetalle& e) { return !e.Tabla->isActive(); }))
        Carga(clave);
    else
        pasosDespues(clave);
}

void CargadorPestanas::pasosDespues(const QObject* clave) const
{
    const Cargador& c = m_cargadores[clave];
    if (c.despues)
        c.despues();
    // The added steps follow the loader's own, in the order they were added.
    for (const std::function<void()>& paso : m_despues.value(clave))
        paso();
}
