/*
 * Runs the customer's invoices report: Consulta stamps the session onto the filter, and Aplica
 * opens the invoice table with the resulting fragment and fetches the details of the rows found.
 * The four detail tables are loaded for all the invoices at once and narrowed to the current one
 * by master links, which stay off during the load and return as its last step. Claves and
 * ClaveActual read the keys from the invoice table, whose current row therefore matters to both.
 */
#include "invoicing/reports/ModeloInfFacturas.h"

#include "base/appGlobales.h"
#include "data/DataModuleHandlers.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmSincFactu.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QScopeGuard>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace facturacion {

namespace {

const QString kClaveFactura = u"I_NUM;V_SERIE;V_TIPO;V_COD_CONF_FACT"_s;
const QString kClaveDetalle = u"I_NUM_FACT;V_SERIE_FACT;V_TIPO_FACT;V_COD_CONF_FACT"_s;
const QString kClaveAlbaran = u"I_NUM_FACT;V_SERIE_FACT;V_TIPO_FACT;V_COD_CONF_FACT;V_ALBARAN;V_SUBALBARAN"_s;

// A flag as the general variables hold it.
bool flagVariableFacturas(const core::Variant& valor)
{
    // "true" and "S" count in either case, and so does "1", with blanks around them ignored: " s "
    // is on, while "N", "0" and an empty text are off.
    const QString texto = valor.toString().trimmed();
    return texto.compare(u"true"_s, Qt::CaseInsensitive) == 0 || texto == u"1" || texto.compare(u"S"_s, Qt::CaseInsensitive) == 0;
}

} // namespace

ModeloInfFacturas::ModeloInfFacturas(TfcdmSincFactu& modulo, QObject* padre) : QObject(padre), m_modulo(modulo) {}

MemTable& ModeloInfFacturas::Facturas() const
{
    return m_modulo.tbInfFacturas;
}

QueryFragment ModeloInfFacturas::Consulta()
{
    // Written again at each call, so the session's values replace whatever the filter held and a
    // change of login takes effect.
    m_filtro.agencia = SesionActiva.CodAgencia;
    m_filtro.cliente = SesionActiva.CodCliente;
    m_filtro.esDepartamento = SesionActiva.TipoLogin == LoginKind::Department;
    m_filtro.departamento = SesionActiva.CodDepartamento;
    return ConsultaInfFacturas(m_filtro);
}

void ModeloInfFacturas::Aplica(const QueryFragment& consulta)
{
    // Comes before the reload so that moving through the invoices does not drive the details while
    // they are being replaced.
    DesligaDetalles();
    MemTable& facturas = Facturas();
    {
        facturas.disableControls();
        const auto reanuda = qScopeGuard([&] { facturas.enableControls(); });
        facturas.close();
        facturas.setParam(u"AddSQL"_s, consulta.text());
        facturas.open();
        // Without invoices there are no keys to ask details for, so that request is skipped.
        if (facturas.recordCount() > 0) {
            traeDetalles(consulta.text());
            facturas.first();
        }
    }
    LigaDetalles();
}

// Walks the whole table through its cursor, as ClaveActual reads the current row, then returns to
// the row it started from. A closed table gives an empty list.
QList<ClaveFactura> ModeloInfFacturas::Claves() const
{
    QList<ClaveFactura> claves;
    MemTable& t = Facturas();
    if (!t.isActive())
        return claves;
    const MemTable::Bookmark actual = t.bookmark();
    t.disableControls();
    for (t.first(); !t.eof(); t.next())
        claves.append(ClaveActual());
    if (t.bookmarkValid(actual))
        t.gotoBookmark(actual);
    t.enableControls();
    return claves;
}

ClaveFactura ModeloInfFacturas::ClaveActual() const
{
    const MemTable& t = Facturas();
    return {t.value(u"I_NUM"_s).toInt(), t.value(u"V_SERIE"_s).toString(), t.value(u"V_TIPO"_s).toString(),
            t.value(u"V_COD_CONF_FACT"_s).toString()};
}

bool ModeloInfFacturas::ImprArtiCero() const
{
    MemTable& variables = m_modulo.tbConsVarGen;
    variables.close();
    variables.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    variables.open();
    const core::Variant valor = datamodule::generalVariable(variables, u"ImprArtiCero"_s);
    // A variable that is not defined counts as on; only a value that is present and not a
    // recognised flag turns it off.
    return valor.isUnassigned() || flagVariableFacturas(valor);
}

void ModeloInfFacturas::traeDetalles(const QString& consultaFacturas)
{
    // Both the keys and the invoices' fragment are handed over: up to 500 invoices the details go
    // by key, from 501 on by the fragment.
    const DetallesInfFacturas d = ConsultaDetallesInfFacturas(Claves(), ImprArtiCero(), consultaFacturas);
    QList<MemTable*> detalles{&m_modulo.tbInfFactAlbaranes, &m_modulo.tbInfFactAlbArticulos, &m_modulo.tbInfFactVencimientos,
                              &m_modulo.tbInfFactAlbPorcImp};
    for (MemTable* t : detalles)
        t->disableControls();
    const auto reanuda = qScopeGuard([&] {
        for (MemTable* t : detalles)
            t->enableControls();
    });
    // No entry names a master, because each fragment already selects the invoices by itself.
    fClientDataModule->TraeMaestroDetalle({TMaestroDetalle{&m_modulo.tbInfFactAlbaranes, nullptr, d.albaranes},
                                           TMaestroDetalle{&m_modulo.tbInfFactAlbArticulos, nullptr, d.articulos},
                                           TMaestroDetalle{&m_modulo.tbInfFactVencimientos, nullptr, d.vencimientos},
                                           TMaestroDetalle{&m_modulo.tbInfFactAlbPorcImp, nullptr, d.porcImp}},
                                          ServiceKind::SincFactuService);
}

void ModeloInfFacturas::DesligaDetalles()
{
    for (MemTable* t : {&m_modulo.tbInfFactAlbaranes, &m_modulo.tbInfFactAlbArticulos, &m_modulo.tbInfFactAlbPorcImp,
                        &m_modulo.tbInfFactVencimientos})
        t->clearMasterLink();
}

void ModeloInfFacturas::LigaDetalles()
{
    MemTable& facturas = Facturas();
    for (MemTable* t : {&m_modulo.tbInfFactAlbaranes, &m_modulo.tbInfFactAlbPorcImp, &m_modulo.tbInfFactVencimientos})
        t->setMasterLink(&facturas, kClaveFactura, kClaveDetalle);
    // Articles hang from the delivery note, not from the invoice, so moving to another invoice
    // reaches them through tbInfFactAlbaranes.
    m_modulo.tbInfFactAlbArticulos.setMasterLink(&m_modulo.tbInfFactAlbaranes, kClaveAlbaran, kClaveAlbaran);
}

} // namespace facturacion
