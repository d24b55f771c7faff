#pragma once

#include "framework/forms/ContextoPagina.h"
#include "invoicing/reports/ConsultaInfFacturas.h"

#include <QtCore/QObject>

class TfcdmSincFactu;

namespace facturacion {

// The customer's invoices report's state: the filter its pages write, the all-marked flag of
// "Marcar todos", the invoices and their four detail tables of the invoicing module. The details
// are fetched for every invoice listed in one request and then follow the current invoice by
// its key, locally.
class ModeloInfFacturas : public QObject {
    Q_OBJECT

public:
    explicit ModeloInfFacturas(TfcdmSincFactu& modulo, QObject* padre = nullptr);

    FiltroInfFacturas& Filtro() { return m_filtro; }
    TfcdmSincFactu& Modulo() const { return m_modulo; }
    dataset::MemTable& Facturas() const;

    // True while every invoice counts as marked, so that the next press unmarks.
    bool& TodosMarcados() { return m_todosMarcados; }

    // The fragment of the filter the pages wrote, for the session's branch, customer and
    // department.
    QueryFragment Consulta();
    // Fetches the invoices of a valid fragment and, when there are any, their details; the first
    // invoice is current and the details follow it.
    void Aplica(const QueryFragment& consulta);
    // The keys of every invoice the table holds, in row order.
    QList<ClaveFactura> Claves() const;
    ClaveFactura ClaveActual() const;

    // The invoicing general variable "ImprArtiCero" of the session's branch, read anew: true when
    // it is absent, else its value as a flag.
    bool ImprArtiCero() const;

    void DesligaDetalles();
    void LigaDetalles();

private:
    void traeDetalles(const QString& consultaFacturas);

    TfcdmSincFactu& m_modulo;
    FiltroInfFacturas m_filtro;
    bool m_todosMarcados = false;
};

} // namespace facturacion
