#pragma once

#include "distribution/reports/FiltroInfEnviosDistribucion.h"
#include "framework/forms/ContextoPagina.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace dataset {
class MemTable;
}

// The distribution report's state: the filter its pages write, the result table and the texts the
// last query left for printing.
class ModeloInfEnviosDistribucion : public QObject {
    Q_OBJECT

public:
    explicit ModeloInfEnviosDistribucion(dataset::MemTable& tabla, QObject* padre = nullptr);

    FiltroInfEnviosDistribucion& Filtro() { return m_filtro; }
    dataset::MemTable& Tabla() const { return m_tabla; }

    // The fragment of the filter the pages wrote, for the session's branch and visibility.
    QueryFragment Consulta() const;
    // Fetches the rows of a valid fragment and keeps the date texts and the date kind's caption;
    // true when the cap of rows came back (the user was told).
    bool Aplica(const QueryFragment& consulta, const QString& desde, const QString& hasta);

    const QString& TextoDesde() const { return m_desde; }
    const QString& TextoHasta() const { return m_hasta; }
    // "Fecha servicio" or "Fec. últ. estado", by the date kind of the last query.
    const QString& TextoFecha() const { return m_fecha; }

private:
    dataset::MemTable& m_tabla;
    FiltroInfEnviosDistribucion m_filtro;
    QString m_desde;
    QString m_hasta;
    QString m_fecha;
};

