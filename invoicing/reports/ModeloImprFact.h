#pragma once

#include "invoicing/reports/FiltroImprFact.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

namespace dataset {
class MemTable;
}
struct TMaestroDetalle;

// Which fragment of an application a family's invoices take.
enum class FragmentoImprFact { Base, SinCliente, ConCliente };

// One family tab of the branch invoices report, in the order of the tabs.
struct FamiliaImprFact {
    QString nombre;  // the tab sheet
    QString pestana; // its caption
    QString titulo;  // the invoice grid's title
    QString informe; // the report key
    FragmentoImprFact fragmento;
    QString orden;
    bool oculta = false; // hidden at every showing
};
const QList<FamiliaImprFact>& FamiliasImprFact();

// A family's invoice table and its tax bases (null when it has none).
struct TablasFamiliaImprFact {
    dataset::MemTable* facturas = nullptr;
    dataset::MemTable* bases = nullptr;
};

// The report's state: the filter its panel writes and the tables of the seven families.
class ModeloImprFact : public QObject {
    Q_OBJECT

public:
    // One entry per family, in the families' order.
    explicit ModeloImprFact(const QList<TablasFamiliaImprFact>& tablas, QObject* padre = nullptr);

    FiltroImprFact& Filtro() { return m_filtro; }
    const QList<TablasFamiliaImprFact>& Tablas() const { return m_tablas; }

    ConsultaImprFact Consulta() const { return ConsultasImprFact(m_filtro); }
    // The entries of the one request: each family's invoices, then its bases inside their request.
    QList<TMaestroDetalle> Peticion(const ConsultaImprFact& consulta) const;

    // Every open table closed, the bases unlinked from their invoices.
    void CierraTablas();
    // Closes the tables, fetches a valid application's rows in one request between bloquea(true)
    // and bloquea(false), and links each family's bases to its current invoice.
    void Aplica(const ConsultaImprFact& consulta, const std::function<void(bool)>& bloquea);

private:
    QList<TablasFamiliaImprFact> m_tablas;
    FiltroImprFact m_filtro;
};
