#pragma once

#include "settlements/reports/messages/FiltroInfMensajes.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace dataset {
class MemTable;
}

namespace liquidaciones {

// The messages report's state: the filter its pages write, the result table and the texts its
// last successful filter left for printing (empty before any).
class ModeloInfMensajes : public QObject {
    Q_OBJECT

public:
    explicit ModeloInfMensajes(dataset::MemTable& tabla, QObject* padre = nullptr);

    FiltroInfMensajes& Filtro() { return m_filtro; }
    dataset::MemTable& Tabla() const { return m_tabla; }

    // The fragment of the filter the pages wrote, the session's visibility last.
    QueryFragment Consulta() const;
    // Fetches the rows of a valid fragment and keeps the date texts as shown.
    void Aplica(const QueryFragment& consulta, const QString& desde, const QString& hasta);

    const QString& TextoDesde() const { return m_desde; }
    const QString& TextoHasta() const { return m_hasta; }
    const QString& TextoFecha() const { return m_fecha; }

    // The current row's shipment code and pickup code, empty without a row.
    QString CodEnvio() const;
    QString CodRecogida() const;

private:
    dataset::MemTable& m_tabla;
    FiltroInfMensajes m_filtro;
    QString m_desde, m_hasta, m_fecha;
};

} // namespace liquidaciones
