#pragma once

#include "distribution/assignment/FiltroInfAsigRep.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <optional>

namespace dataset {
class MemTable;
}

// The state of the courier assignment that is not a control: the two lists' tables, the filter
// last applied (what an assignment filters the assignable list by again), the state variables,
// the manual-assignment switch, the write right and the texts kept for printing. Pages and the
// host read and change it; nothing else keeps that state.
class ModeloInfAsigRep : public QObject {
    Q_OBJECT

public:
    ModeloInfAsigRep(dataset::MemTable& asignable, dataset::MemTable& noAsignable, QObject* parent = nullptr);

    dataset::MemTable& Asignable() const { return m_asignable; }
    dataset::MemTable& NoAsignable() const { return m_noAsignable; }

    // The filter of the last request fetched; none before the first.
    const std::optional<FiltroInfAsigRep>& Aplicado() const { return m_aplicado; }
    // Keeps the filter fetched and its texts for printing.
    void setAplicado(const FiltroInfAsigRep& filtro, const QString& desde, const QString& hasta);

    const EstadosInfAsigRep& Estados() const { return m_estados; }
    // The state variables from the general variables' table (absent ones empty).
    void LeeEstados(const dataset::MemTable& variables);

    // Manual mode: off for a new window, set only by "Asignación manual de repartidores".
    bool Manual() const { return m_manual; }
    void setManual(bool on) { m_manual = on; }
    // The profile grants the window with "LE".
    bool Escritura() const { return m_escritura; }
    void setEscritura(bool on) { m_escritura = on; }

    const QString& TextoDesde() const { return m_desde; }
    const QString& TextoHasta() const { return m_hasta; }
    const QString& TextoFecha() const { return m_fecha; }

    // The assignable list's in-memory filter for the filter applied (empty before any); made once
    // for the filter and states, since every assignment gives it again.
    const QString& FiltroLista() const;

private:
    dataset::MemTable& m_asignable;
    dataset::MemTable& m_noAsignable;
    std::optional<FiltroInfAsigRep> m_aplicado;
    EstadosInfAsigRep m_estados;
    bool m_manual = false;
    bool m_escritura = false;
    QString m_desde, m_hasta, m_fecha;
    mutable std::optional<QString> m_filtroLista;
};
