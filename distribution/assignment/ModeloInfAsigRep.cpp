/*
 * Keeps the filter last applied and the state values, and derives from them the in-memory list
 * filter on first use. Both setters drop the derived text, so they may be called in either order.
 */
#include "distribution/assignment/ModeloInfAsigRep.h"

#include "data/DataModuleHandlers.h"
#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;

ModeloInfAsigRep::ModeloInfAsigRep(dataset::MemTable& asignable, dataset::MemTable& noAsignable, QObject* parent)
    : QObject(parent), m_asignable(asignable), m_noAsignable(noAsignable)
{
}

void ModeloInfAsigRep::setAplicado(const FiltroInfAsigRep& filtro, const QString& desde, const QString& hasta)
{
    m_aplicado = filtro;
    // The stored copy outlives the request, so it must not hold on to the request's focus
    // pointers.
    m_aplicado->focoDesde = m_aplicado->focoHasta = nullptr;
    m_desde = desde;
    m_hasta = hasta;
    m_fecha = TituloFechaInfAsigRep(filtro.tipoFecha);
    m_filtroLista.reset();
}

void ModeloInfAsigRep::LeeEstados(const dataset::MemTable& variables)
{
    const auto valor = [&variables](const QString& nombre) { return datamodule::generalVariable(variables, nombre).toString(); };
    m_estados = {valor(u"EstAsigRep"_s),     valor(u"EstAltaEnv"_s),     valor(u"EstTransito"_s),
                 valor(u"EstRecCenDis"_s),   valor(u"EstPenNuevoRep"_s), valor(u"EstCrearInci"_s)};
    m_filtroLista.reset();
}

// The reference points into the cached value, which setAplicado and LeeEstados discard; copy the
// text to keep it beyond them.
const QString& ModeloInfAsigRep::FiltroLista() const
{
    if (!m_filtroLista)
        m_filtroLista = m_aplicado ? FiltroListaAsignacion(*m_aplicado, m_estados) : QString();
    return *m_filtroLista;
}
