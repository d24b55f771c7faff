#pragma once

#include "distribution/reports/FiltroInfConsDatosRutas.h"
#include "framework/forms/ContextoPagina.h"

#include <QtCore/QObject>

namespace dataset {
class MemTable;
}

// The route data report's state: the filter its pages write and the result table.
class ModeloInfConsDatosRutas : public QObject {
    Q_OBJECT

public:
    explicit ModeloInfConsDatosRutas(dataset::MemTable& tabla, QObject* padre = nullptr);

    FiltroInfConsDatosRutas& Filtro() { return m_filtro; }
    dataset::MemTable& Tabla() const { return m_tabla; }

    // The fragment of the filter the pages wrote, for the session's branch and user type.
    QueryFragment Consulta();
    // Fetches the vehicles of a valid fragment.
    void Aplica(const QueryFragment& consulta);

private:
    dataset::MemTable& m_tabla;
    FiltroInfConsDatosRutas m_filtro;
};

