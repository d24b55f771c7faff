#pragma once

#include "reports/statistics/production/FiltroProduccion.h"

#include <QtCore/QObject>

namespace dataset {
class MemTable;
}

namespace informes {

// The production statistics' state: the filter its panel writes, the production per charge branch
// with its charges under each branch, and the texts of the last query run, kept for printing.
class ModeloProduccion : public QObject {
    Q_OBJECT

public:
    ModeloProduccion(dataset::MemTable& produccion, dataset::MemTable& cargos, QObject* padre = nullptr);

    FiltroProduccion& Filtro() { return m_filtro; }
    dataset::MemTable& Produccion() const { return m_produccion; }
    dataset::MemTable& Cargos() const { return m_cargos; }

    struct Textos {
        QString fecha, desde, hasta;
    };
    // The production of a valid query with the session's money decimals, then the charges of the
    // branches from its first row to its last, each branch's own under it; the production left on
    // its first row.
    void Aplica(const ConsultaProduccion& consulta, const Textos& textos);
    const Textos& TextosInforme() const { return m_textos; }

private:
    dataset::MemTable& m_produccion;
    dataset::MemTable& m_cargos;
    FiltroProduccion m_filtro;
    Textos m_textos;
};

} // namespace informes
