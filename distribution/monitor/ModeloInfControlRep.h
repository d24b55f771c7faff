#pragma once

#include "distribution/monitor/ConsultaInfControlRep.h"

#include <QtCore/QDate>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace dataset {
class MemTable;
}

// What the courier monitor (TfInfControlRep) shows: the couriers and messages tables, the monitor
// date every query uses (taken from the date box when the filter is applied), the busy mark of a
// running refresh, the route groups' codes in the list's order and the date text of the last
// refresh, which the report prints.
class ModeloInfControlRep : public QObject {
    Q_OBJECT

public:
    ModeloInfControlRep(dataset::MemTable& repartidores, dataset::MemTable& mensajes, QObject* padre = nullptr);

    dataset::MemTable& Repartidores() const { return m_repartidores; }
    dataset::MemTable& Mensajes() const { return m_mensajes; }

    const QDate& FechaMonitor() const { return m_fecha; }
    void setFechaMonitor(const QDate& fecha) { m_fecha = fecha; }
    bool Ocupado() const { return m_ocupado; }
    void setOcupado(bool ocupado) { m_ocupado = ocupado; }
    QStringList& CodigosGrupos() { return m_grupos; }
    const QString& TextoFecha() const { return m_textoFecha; }
    void setTextoFecha(const QString& texto) { m_textoFecha = texto; }

    // The couriers' filter of the monitor date, the session's agency and the route groups.
    FiltroInfControlRep Filtro(bool todosGrupos, const QStringList& grupos) const;
    // The code of the courier the couriers table is on; empty when closed or empty.
    QString RepartidorActual() const;

Q_SIGNALS:
    // After each refresh that ran to its end.
    void refrescado();

private:
    dataset::MemTable& m_repartidores;
    dataset::MemTable& m_mensajes;
    QDate m_fecha;
    bool m_ocupado = false;
    QStringList m_grupos;
    QString m_textoFecha;
};
