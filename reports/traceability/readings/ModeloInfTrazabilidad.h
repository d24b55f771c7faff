#pragma once

#include "framework/forms/ContextoPagina.h"
#include "reports/traceability/readings/FiltroInfTrazabilidad.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace dataset {
class MemTable;
}

// "Informe de trazabilidad"'s state: the filter its pages write, the result table, whether the
// login is an administrator (its points counted) and the texts of the last run, kept for printing.
class ModeloInfTrazabilidad : public QObject {
    Q_OBJECT

public:
    ModeloInfTrazabilidad(dataset::MemTable& tabla, bool administrador, QObject* padre = nullptr);

    trazabilidad::FiltroInfTrazabilidad& Filtro() { return m_filtro; }
    dataset::MemTable& Tabla() const { return m_tabla; }
    bool Administrador() const { return m_administrador; }

    trazabilidad::ConsultaTraz Consulta(const QString& visibilidad) const
    {
        return trazabilidad::ConsultaInfTrazabilidad(m_filtro, m_administrador, visibilidad);
    }
    // Fetches the rows of a valid text and keeps the texts for printing; true when the cap of rows
    // came back (the user was told).
    bool Aplica(const QString& texto, const QString& desde, const QString& hasta, const QString& de, const QString& a);

    const QString& TextoDesde() const { return m_desde; }
    const QString& TextoHasta() const { return m_hasta; }
    const QString& TextoDe() const { return m_de; }
    const QString& TextoA() const { return m_a; }
    const QString& TituloFecha() const { return m_titulo; }

private:
    dataset::MemTable& m_tabla;
    bool m_administrador;
    trazabilidad::FiltroInfTrazabilidad m_filtro;
    QString m_desde, m_hasta, m_de, m_a, m_titulo;
};
