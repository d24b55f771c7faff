#pragma once

#include "distribution/closing/FiltroInfRecepEnvRep.h"
#include "framework/forms/ContextoPagina.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <optional>

namespace dataset {
class MemTable;
}

// The reception window's state: the filter its pages write, the filter last applied (which the row
// rules of a reception read), the result table and the texts kept for printing.
class ModeloInfRecepEnvRep : public QObject {
    Q_OBJECT

public:
    ModeloInfRecepEnvRep(dataset::MemTable& tabla, dataset::MemTable& variables, QObject* padre = nullptr);

    FiltroInfRecepEnvRep& Filtro() { return m_filtro; }
    const FiltroInfRecepEnvRep& Aplicado() const { return m_aplicado; }
    dataset::MemTable& Tabla() const { return m_tabla; }
    // The value of "EstEntregado"; none when the variable is missing.
    std::optional<QString> EstEntregado() const;

    // The fragment of the filter the pages wrote, for the session's branch and visibility.
    QueryFragment Consulta() const;
    // Fetches the rows for a valid fragment, keeping the filter as applied and the print's texts.
    void Aplica(const QueryFragment& consulta, const QString& desde, const QString& hasta);

    const QString& TextoDesde() const { return m_desde; }
    const QString& TextoHasta() const { return m_hasta; }

private:
    dataset::MemTable& m_tabla;
    dataset::MemTable& m_variables;
    FiltroInfRecepEnvRep m_filtro;
    FiltroInfRecepEnvRep m_aplicado;
    QString m_desde;
    QString m_hasta;
};

