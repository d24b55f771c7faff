#pragma once

#include "distribution/reports/FiltroInfEstMovilidad.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace dataset {
class MemTable;
}

// The mobility statistics' state: the filter its pages write, the summary and its detail (the
// shipments of each destination branch, following the summary's row) and the texts of the last
// query, kept for printing.
class ModeloInfEstMovilidad : public QObject {
    Q_OBJECT

public:
    ModeloInfEstMovilidad(dataset::MemTable& resumen, dataset::MemTable& detalle, QObject* padre = nullptr);

    FiltroInfEstMovilidad& Filtro() { return m_filtro; }
    dataset::MemTable& Resumen() const { return m_resumen; }
    dataset::MemTable& Detalle() const { return m_detalle; }

    // The condition of the filter the pages wrote, with the session's visibility.
    QueryFragment Consulta();
    // Fetches the summary and the detail of a valid condition in one request.
    void Aplica(const QueryFragment& consulta);

    struct Textos {
        QString fecha, desde, hasta;
    };
    const Textos& TextosInforme() const { return m_textos; }
    void setTextosInforme(const Textos& textos) { m_textos = textos; }

private:
    dataset::MemTable& m_resumen;
    dataset::MemTable& m_detalle;
    FiltroInfEstMovilidad m_filtro;
    Textos m_textos;
};
