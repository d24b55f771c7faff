#pragma once

#include "distribution/reports/FiltroInfLecturasPorAgencia.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace dataset {
class MemTable;
}

// The readings by branch's state: the filter its pages write, the result table and the texts of
// the last query, kept for printing.
class ModeloInfLecturasPorAgencia : public QObject {
    Q_OBJECT

public:
    explicit ModeloInfLecturasPorAgencia(dataset::MemTable& tabla, QObject* padre = nullptr);

    FiltroInfLecturasPorAgencia& Filtro() { return m_filtro; }
    dataset::MemTable& Tabla() const { return m_tabla; }

    // The condition of the filter the pages wrote, with the session's visibility.
    QueryFragment Consulta();
    // Loads the rows EstLecturasPorAgencia returns for a valid condition.
    void Aplica(const QueryFragment& consulta);

    struct Textos {
        QString fecha, desde, hasta, de, a;
    };
    const Textos& TextosInforme() const { return m_textos; }
    void setTextosInforme(const Textos& textos) { m_textos = textos; }

private:
    dataset::MemTable& m_tabla;
    FiltroInfLecturasPorAgencia m_filtro;
    Textos m_textos;
};
