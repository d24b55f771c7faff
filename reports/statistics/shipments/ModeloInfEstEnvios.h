#pragma once

#include "framework/forms/NivelEnviosEstadistica.h"
#include "reports/statistics/shipments/FiltroInfEstEnvios.h"

#include <QtCore/QObject>

#include <optional>

namespace dataset {
class MemTable;
}

namespace informes {

// The shipment statistics' state: the filter its pages write, the branch rows and their
// shipments, the grouping of the last query fetched (which keys the shipments and hides their
// grouped branch until the next one) and the texts of that query, kept for printing.
class ModeloInfEstEnvios : public QObject {
    Q_OBJECT

public:
    ModeloInfEstEnvios(dataset::MemTable& maestro, dataset::MemTable& detalle, QObject* padre = nullptr);

    FiltroInfEstEnvios& Filtro() { return m_filtro; }
    dataset::MemTable& Maestro() const { return m_maestro; }
    dataset::MemTable& Detalle() const { return m_detalle; }

    // The texts of the filter the pages wrote, with the session's visibility.
    ConsultaEstEnvios Consulta();
    // Fetches both tables of a valid query in one request, the averages to the session's decimals
    // of real numbers; only then do the grouping and the texts become the query's, and the
    // shipments follow their branch row by the grouped column.
    void Aplica(const ConsultaEstEnvios& consulta, AgrupacionEstEnvios agrupacion, const NivelEnviosEstadistica::Textos& textos);

    // None before the first query fetched.
    const std::optional<AgrupacionEstEnvios>& Agrupacion() const { return m_agrupacion; }
    const NivelEnviosEstadistica::Textos& TextosInforme() const { return m_textos; }

private:
    dataset::MemTable& m_maestro;
    dataset::MemTable& m_detalle;
    FiltroInfEstEnvios m_filtro;
    std::optional<AgrupacionEstEnvios> m_agrupacion;
    NivelEnviosEstadistica::Textos m_textos;
};

} // namespace informes
