#pragma once

#include "data/TfClientDataModule.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <functional>

class QObject;

namespace dataset {
class MemTable;
}

// The tab loaders of a form with tab sheets, keyed by the page that shows their tables (an inner
// page or a part of a page may key one too): each fetches its tables again for the shown record in
// one server call. A page shown while one of its tables is closed loads them; with them all open
// only the steps after its loader run (the button rules that follow its tables).
class CargadorPestanas {
public:
    struct Cargador {
        // The tables in request order, each under its master (or none), with its fragment.
        std::function<QList<TMaestroDetalle>()> entradas;
        // A step after the fetch while the tables' controls are still frozen.
        std::function<void()> trasTraer;
        // The loader's own step after the fetch.
        std::function<void()> despues;
        // The loader stays idle for the record shown (a cancelled shipment's, for some tabs).
        std::function<bool()> omite;
    };

    struct Contexto {
        // A record is shown; without one the tables are closed and left closed.
        std::function<bool()> registroCargado;
        // The key parameters of a table for the shown record.
        std::function<void(dataset::MemTable&)> asignaParametros;
        // Before the fetch (the shipment form takes the focus off its key edits).
        std::function<void()> antes;
        // The fetch of the entries in one request.
        std::function<void(const QList<TMaestroDetalle>&)> trae;
    };

    explicit CargadorPestanas(Contexto contexto);

    void Registra(const QObject* clave, Cargador cargador);
    bool Registrado(const QObject* clave) const { return m_cargadores.contains(clave); }
    void setDespues(const QObject* clave, std::function<void()> paso);
    // The loader's own fetch (parameters of its own, another service), instead of the context's
    // step before, key parameters and fetch.
    void setTrae(const QObject* clave, std::function<void(const QList<TMaestroDetalle>&)> trae);

    // Closes the loader's tables and fetches them again for the shown record.
    void Carga(const QObject* clave);
    // The load of a page being shown: only while one of its tables is closed.
    void CargaSiCerrada(const QObject* clave);

private:
    void pasosDespues(const QObject* clave) const;

    Contexto m_contexto;
    QHash<const QObject*, Cargador> m_cargadores;
    QHash<const QObject*, QList<std::function<void()>>> m_despues;
    QHash<const QObject*, std::function<void(const QList<TMaestroDetalle>&)>> m_trae;
};
