#pragma once

#include "framework/forms/ContextoPagina.h"
#include "invoicing/reports/FiltroInfServicios.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace dataset {
class MemTable;
}

// The services report's state: the filter its pages write, the two tables the call fills (the urban lines
// following their service) and the dates of the last query for the printout.
class ModeloInfServicios : public QObject {
    Q_OBJECT

public:
    ModeloInfServicios(dataset::MemTable& servicios, dataset::MemTable& locales, QObject* padre = nullptr);

    FiltroInfServicios& Filtro() { return m_filtro; }
    dataset::MemTable& Servicios() const { return m_servicios; }
    dataset::MemTable& Locales() const { return m_locales; }

    // One SincFactuService.ConsInfServicios call: INF_SERVICIOS from its stream, and INF_SERV_URB from its
    // own, opened empty when no service came (or the stream holds no such table).
    void Aplica(const PeticionInfServicios& peticion);
    // Loads both tables from the call's streams.
    void CargaFlujos(const QByteArray& servicios, const QByteArray& locales);

    void RecuerdaFechas(const QString& desde, const QString& hasta);
    const QString& TextoDesde() const { return m_desde; }
    const QString& TextoHasta() const { return m_hasta; }

private:
    dataset::MemTable& m_servicios;
    dataset::MemTable& m_locales;
    FiltroInfServicios m_filtro;
    QString m_desde, m_hasta;
};
