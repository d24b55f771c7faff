#pragma once

#include "framework/forms/NivelEnviosEstadistica.h"
#include "reports/statistics/deliverydays/FiltroInfEstDiasEntrega.h"

#include <QtCore/QObject>

#include <optional>

namespace dataset {
class MemTable;
}

namespace informes {

// The delivery-days statistics' state: the filter its pages write, the branches (or shipments)
// and their shipments, the grouping of the last query fetched (which lays out the levels until the
// next one) and the texts of that query, kept for printing.
class ModeloInfEstDiasEntrega : public QObject {
    Q_OBJECT

public:
    ModeloInfEstDiasEntrega(dataset::MemTable& maestro, dataset::MemTable& detalle, QObject* padre = nullptr);

    FiltroInfEstDiasEntrega& Filtro() { return m_filtro; }
    dataset::MemTable& Maestro() const { return m_maestro; }
    dataset::MemTable& Detalle() const { return m_detalle; }

    // The texts of the filter the pages wrote, with the session's visibility.
    ConsultaDiasEntrega Consulta();
    // Fetches both tables of a valid query in one request, the average to the session's decimals
    // of real numbers; only then do the grouping and the texts become the query's, and the
    // shipments follow their branch row (not by shipment).
    void Aplica(const ConsultaDiasEntrega& consulta, AgrupacionDiasEntrega agrupacion, const NivelEnviosEstadistica::Textos& textos);

    // None before the first query fetched.
    const std::optional<AgrupacionDiasEntrega>& Agrupacion() const { return m_agrupacion; }
    const NivelEnviosEstadistica::Textos& TextosInforme() const { return m_textos; }

private:
    dataset::MemTable& m_maestro;
    dataset::MemTable& m_detalle;
    FiltroInfEstDiasEntrega m_filtro;
    std::optional<AgrupacionDiasEntrega> m_agrupacion;
    NivelEnviosEstadistica::Textos m_textos;
};

} // namespace informes
