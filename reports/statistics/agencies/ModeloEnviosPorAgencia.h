#pragma once

#include "reports/statistics/agencies/FiltroEnviosPorAgencia.h"

#include <QtCore/QObject>

namespace dataset {
class MemTable;
}

namespace informes {

// The shipments-per-branch statistics' state: the filter its panel writes, the rows per branch and
// the texts of the last query run, kept for printing.
class ModeloEnviosPorAgencia : public QObject {
    Q_OBJECT

public:
    explicit ModeloEnviosPorAgencia(dataset::MemTable& tabla, QObject* padre = nullptr);

    FiltroEnviosPorAgencia& Filtro() { return m_filtro; }
    dataset::MemTable& Tabla() const { return m_tabla; }

    // The text of the filter the panel wrote, with the session's visibility.
    ConsultaEnviosPorAgencia Consulta();

    struct Textos {
        QString fecha, desde, hasta;
    };
    // Opens the table again on a valid query's text, the texts kept for printing first.
    void Aplica(const ConsultaEnviosPorAgencia& consulta, const Textos& textos);
    const Textos& TextosInforme() const { return m_textos; }

private:
    dataset::MemTable& m_tabla;
    FiltroEnviosPorAgencia m_filtro;
    Textos m_textos;
};

} // namespace informes
