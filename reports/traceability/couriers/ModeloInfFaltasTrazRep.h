#pragma once

#include "reports/traceability/couriers/FiltroInfFaltasTrazRep.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace dataset {
class MemTable;
}

// The missing readings report's state: the filter its pages write, the result table and the
// texts the last fetch left for printing.
class ModeloInfFaltasTrazRep : public QObject {
    Q_OBJECT

public:
    explicit ModeloInfFaltasTrazRep(dataset::MemTable& tabla, QObject* padre = nullptr);

    FiltroInfFaltasTrazRep& Filtro() { return m_filtro; }
    dataset::MemTable& Tabla() const { return m_tabla; }

    // The fragment of the filter the pages wrote, for the session's user type, branch and visibility.
    QueryFragment Consulta() const;
    // Fetches the rows of a valid fragment and keeps "Desde", "Hasta" and "Fecha entrega" for the
    // print; true when the cap of rows came back (the user was told).
    bool Aplica(const QueryFragment& consulta, const QString& desde, const QString& hasta);

    const QString& TextoDesde() const { return m_desde; }
    const QString& TextoHasta() const { return m_hasta; }
    const QString& TextoFecha() const { return m_fecha; }

private:
    dataset::MemTable& m_tabla;
    FiltroInfFaltasTrazRep m_filtro;
    QString m_desde;
    QString m_hasta;
    QString m_fecha;
};
