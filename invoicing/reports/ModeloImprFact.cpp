/*
 * Loads the branch invoices report from a fixed list of families, which settles the fragment and
 * the order that each tab's invoices get. Aplica closes the tables, sends all the entries of
 * Peticion in one call and links the tax bases once the rows are in. The families and m_tablas are
 * read with the same index, so a family added or moved in one must be added or moved in the other.
 */
#include "invoicing/reports/ModeloImprFact.h"

#include "data/TfClientDataModule.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QScopeGuard>

using namespace Qt::Literals::StringLiterals;

const QList<FamiliaImprFact>& FamiliasImprFact()
{
    using F = FragmentoImprFact;
    const QString porAgencia = u" order by F.V_COD_AGE"_s;
    // "Clientes" takes the invoices with a blank customer; those that carry one belong to
    // "Clientes finales", which also sorts by customer.
    static const QList<FamiliaImprFact> familias{
        {u"tsClientes"_s, u"&Clientes"_s, u"Clientes"_s, u"FactCli"_s, F::SinCliente, porAgencia},
        {u"tsProveedores"_s, u"&Proveedores"_s, u"Proveedores"_s, u"FactProve"_s, F::Base, porAgencia},
        {u"tsMateriales"_s, u"&Materiales"_s, u"Materiales"_s, u"FactMat"_s, F::Base, porAgencia, true},
        {u"tsMaterialesMan"_s, u"M&ateriales manuales"_s, u"Materiales manuales"_s, u"FactMatMan"_s, F::Base, porAgencia},
        {u"tsClientesFinales"_s, u"Clientes &finales"_s, u"Clientes finales"_s, u"FactCliFin"_s, F::ConCliente,
         u" order by F.V_COD_AGE, F.V_COD_CLI"_s, true},
        {u"tsAbonos"_s, u"A&bonos"_s, u"Abonos"_s, u"FactAbonos"_s, F::Base, porAgencia, true},
        {u"tsExternas"_s, u"Externas"_s, u"Externa"_s, u"FactExterna"_s, F::Base, porAgencia},
    };
    return familias;
}

ModeloImprFact::ModeloImprFact(const QList<TablasFamiliaImprFact>& tablas, QObject* padre) : QObject(padre), m_tablas(tablas)
{
    // Compares the counts only, and only where asserts are enabled; the order is the caller's
    // duty.
    Q_ASSERT(m_tablas.size() == FamiliasImprFact().size());
}

QList<TMaestroDetalle> ModeloImprFact::Peticion(const ConsultaImprFact& consulta) const
{
    QList<TMaestroDetalle> peticion;
    for (qsizetype i = 0; i < m_tablas.size(); ++i) {
        const FamiliaImprFact& familia = FamiliasImprFact()[i];
        const QueryFragment& fragmento = familia.fragmento == FragmentoImprFact::SinCliente   ? consulta.sinCliente
                                         : familia.fragmento == FragmentoImprFact::ConCliente ? consulta.conCliente
                                                                                              : consulta.base;
        peticion.append({m_tablas[i].facturas, nullptr, fragmento.text() + familia.orden});
        // The bases repeat their invoices' fragment without the order and name the invoice table
        // as master. Seven families, of which three have bases, would give ten entries.
        if (m_tablas[i].bases)
            peticion.append({m_tablas[i].bases, m_tablas[i].facturas, fragmento.text()});
    }
    return peticion;
}

void ModeloImprFact::CierraTablas()
{
    for (const TablasFamiliaImprFact& t : std::as_const(m_tablas))
        for (dataset::MemTable* tabla : {t.facturas, t.bases}) {
            if (!tabla)
                continue;
            if (tabla->isActive())
                tabla->close();
            if (tabla == t.bases)
                tabla->clearMasterLink();
        }
}

// The validity of consulta is not checked here, so callers test Valida first.
void ModeloImprFact::Aplica(const ConsultaImprFact& consulta, const std::function<void(bool)>& bloquea)
{
    CierraTablas();
    bloquea(true);
    // Lives until the function ends, so bloquea(false) comes after the links are set, and also
    // when the fetch throws.
    const auto reanuda = qScopeGuard([&] { bloquea(false); });
    fClientDataModule->TraeMaestroDetalle(Peticion(consulta), ServiceKind::ConsultasService);
    for (const TablasFamiliaImprFact& t : std::as_const(m_tablas))
        if (t.bases)
            t.bases->setMasterLink(t.facturas, u"I_NUM;V_SERIE"_s, u"I_NUM_FACT;V_SERIE_FACT"_s);
}
