#pragma once

#include "distribution/reports/FiltroInfTrazSacas.h"
#include "framework/forms/ContextoPagina.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace dataset {
class MemTable;
}

// The sacks traceability report's state: the filter its pages write, the result table and the
// date and time texts of the last query, kept for printing.
class ModeloInfTrazSacas : public QObject {
    Q_OBJECT

public:
    explicit ModeloInfTrazSacas(dataset::MemTable& tabla, QObject* padre = nullptr);

    FiltroInfTrazSacas& Filtro() { return m_filtro; }
    dataset::MemTable& Tabla() const { return m_tabla; }

    QueryFragment Consulta() const { return ConsultaInfTrazSacas(m_filtro); }
    // Fetches the rows of a valid fragment and keeps the texts for printing; true when the cap of
    // rows came back (the user was told).
    bool Aplica(const QueryFragment& consulta, const QString& desde, const QString& hasta, const QString& de, const QString& a);

    const QString& TextoDesde() const { return m_desde; }
    const QString& TextoHasta() const { return m_hasta; }
    const QString& TextoDe() const { return m_de; }
    const QString& TextoA() const { return m_a; }

private:
    dataset::MemTable& m_tabla;
    FiltroInfTrazSacas m_filtro;
    QString m_desde, m_hasta, m_de, m_a;
};

