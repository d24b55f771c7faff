#pragma once

#include "reports/incidents/statistics/FiltroIncidenciasPorAgencia.h"

#include <QtCore/QObject>

namespace dataset {
class MemTable;
}

namespace informes {

// The incident statistics' state: the filter its pages write, the rows per destination branch and
// the texts of the last query run, kept for printing.
class ModeloIncidenciasPorAgencia : public QObject {
    Q_OBJECT

public:
    explicit ModeloIncidenciasPorAgencia(dataset::MemTable& tabla, QObject* padre = nullptr);

    FiltroIncidenciasPorAgencia& Filtro() { return m_filtro; }
    dataset::MemTable& Tabla() const { return m_tabla; }

    // The text of the filter the pages wrote, with the session's visibility.
    ConsultaIncidenciasPorAgencia Consulta();

    struct Textos {
        QString fecha, desde, hasta;
    };
    // Opens the table again on a valid query's text; the texts become the query's first, so that a
    // failing fetch prints nothing of a range it did not show.
    void Aplica(const ConsultaIncidenciasPorAgencia& consulta, const Textos& textos);
    const Textos& TextosInforme() const { return m_textos; }

private:
    dataset::MemTable& m_tabla;
    FiltroIncidenciasPorAgencia m_filtro;
    Textos m_textos;
};

} // namespace informes
