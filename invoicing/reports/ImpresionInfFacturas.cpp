/*
 * Prints the marked invoices by first collecting their keys from the invoice table, then loading
 * one invoice at a time into the data module's print tables and preparing its reports before the
 * next key replaces those rows. Imprime goes on to the preview only when Prepara counted at least
 * one report. PreparaImpresion loads and links the tables, and preparaPorVariante then walks the
 * template variants found in them. m_primero spans one whole Prepara call, so a single report
 * opens the document and the others follow it.
 */
#include "invoicing/reports/ImpresionInfFacturas.h"

#include "base/appGlobales.h"
#include "data/GridOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmSincFactu.h"
#include "framework/forms/appReports.h"
#include "framework/forms/gorbInformes.h"
#include "invoicing/reports/ModeloInfFacturas.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"

#include <QtCore/QScopeGuard>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace facturacion {

namespace {

// Master and detail fields pair up by position, I_NUM with I_NUM_FACT and so on, so a change of
// order must be made in both lists.
const QString kClaveImpr = u"I_NUM;V_SERIE;V_TIPO;V_COD_CONF_FACT"_s;
const QString kClaveDetImpr = u"I_NUM_FACT;V_SERIE_FACT;V_TIPO_FACT;V_COD_CONF_FACT"_s;
const QString kClaveAlbImpr = u"I_NUM_FACT;V_SERIE_FACT;V_TIPO_FACT;V_COD_CONF_FACT;V_ALBARAN;V_SUBALBARAN"_s;

// preparaPorVariante leaves its last exclusion filter switched on; without this reset the next
// invoice's rows would meet the filter of the previous one.
void sinFiltroImpr(MemTable& t)
{
    t.setFiltered(false);
    t.setFilter(QString());
}

} // namespace

ImpresionInfFacturas::ImpresionInfFacturas(ModeloInfFacturas& modelo, dataset::GridView& vistaFacturas)
    : m_modelo(modelo), m_vista(vistaFacturas)
{
}

void ImpresionInfFacturas::Imprime(const ModoInfFacturas& modo)
{
    if (Prepara(modo) > 0)
        PrevisualizaInforme(false);
}

int ImpresionInfFacturas::Prepara(const ModoInfFacturas& modo)
{
    MemTable& facturas = m_modelo.Facturas();
    if (!facturas.isActive() || facturas.recordCount() == 0 || (!modo.facturas && !modo.detalladas))
        return 0;
    TfcdmSincFactu& m = m_modelo.Modulo();
    facturas.disableControls();
    // Taken before the grid's filter is applied, since that and the walk over the rows both move
    // the current row.
    const MemTable::Bookmark actual = facturas.bookmark();
    bool filtrado = false;
    QString filtro;
    // filtrado and filtro receive the table's own filter state, which the guard puts back only if
    // the call reports that it applied the grid's.
    const bool aplicado = AplicaFiltroRejilla(m_vista, true, filtrado, filtro);
    // Runs on every way out, exceptions included. The filter goes back before the bookmark because
    // the row may lie outside the grid's filter, and the controls come on last so that they show
    // only the final state.
    const auto restaura = qScopeGuard([&] {
        CierraPreparando();
        if (aplicado) {
            facturas.setFilter(filtro);
            facturas.setFiltered(filtrado);
        }
        if (facturas.bookmarkValid(actual))
            facturas.gotoBookmark(actual);
        facturas.enableControls();
    });
    MuestraPreparando();
    ReabreInformesSincFactu();
    const bool imprArtiCero = m_modelo.ImprArtiCero();
    m_primero = true;
    int preparados = 0;
    // The keys are copied out first, so the printing below no longer depends on the invoice
    // table's current row.
    QList<ClaveFactura> marcadas;
    for (facturas.first(); !facturas.eof(); facturas.next())
        if (facturas.value(u"CB_MARCAR"_s).toBool())
            marcadas.append(m_modelo.ClaveActual());
    for (const ClaveFactura& clave : std::as_const(marcadas)) {
        sinFiltroImpr(m.tbInfFacturasImpr);
        sinFiltroImpr(m.tbInfFacturasDetImpr);
        PreparaImpresion(clave, modo, imprArtiCero);
        // The customer's configuration can exclude an invoice from one kind of report; its table
        // is then empty and nothing is prepared for that kind.
        if (modo.facturas && m.tbInfFacturasImpr.isActive() && m.tbInfFacturasImpr.recordCount() > 0)
            preparados += preparaPorVariante(u"Facturas"_s, u"I_ID_REPORT_FACT"_s, false);
        if (modo.detalladas && m.tbInfFacturasDetImpr.isActive() && m.tbInfFacturasDetImpr.recordCount() > 0)
            preparados += preparaPorVariante(u"FacturasDet"_s, u"I_ID_REPORT_FACT_DET"_s, true);
    }
    return preparados;
}

// Each pass takes the id of the first row left, prepares a report over that id's rows and then
// filters out the ids already done. With ids 3, 5, 3 it prepares 3, then "1 = 1 and id <> 3" leads
// to 5, and excluding both reaches the end: two reports.
int ImpresionInfFacturas::preparaPorVariante(const QString& plantilla, const QString& campoId, bool detallada)
{
    TfcdmSincFactu& m = m_modelo.Modulo();
    MemTable& t = detallada ? m.tbInfFacturasDetImpr : m.tbInfFacturasImpr;
    QList<int> impresos;
    int preparados = 0;
    t.first();
    while (!t.eof()) {
        const int id = t.value(campoId).toInt();
        t.setFilter(campoId + u" = "_s + QString::number(id));
        t.setFiltered(true);
        CargaInformeSincFactu(plantilla, id);
        // True starts the document and false appends to it, so the flag must drop right after the
        // first report and not once per invoice or variant.
        MotorInformes().prepare(m_primero);
        m_primero = false;
        ++preparados;
        impresos.append(id);
        // A condition that always holds, so that each exclusion can be added with " and ".
        QString pendientes = u"1 = 1"_s;
        for (const int impreso : std::as_const(impresos))
            pendientes += u" and "_s + campoId + u" <> "_s + QString::number(impreso);
        t.setFilter(pendientes);
        t.first();
    }
    return preparados;
}

void ImpresionInfFacturas::PreparaImpresion(const ClaveFactura& clave, const ModoInfFacturas& modo, bool imprArtiCero)
{
    TfcdmSincFactu& m = m_modelo.Modulo();
    const ImpresionFactura f = ConsultaImpresionFactura(SesionActiva.CodAgencia, clave, modo, imprArtiCero);
    const QList<MemTable*> resumen{&m.tbInfFactAlbArticulosImpr, &m.tbInfFactAlbPorcImpImpr, &m.tbInfFactVencimientosImpr};
    const QList<MemTable*> detalle{&m.tbInfFactDetAlbaranesImpr, &m.tbInfFactDetAlbPorcImpImpr, &m.tbInfFactDetVencimientosImpr};
    QList<MemTable*> todas{&m.tbConsConfFactura, &m.tbInfFacturasImpr, &m.tbInfFacturasDetImpr, &m.tbInfFactDetAlbArticulosImpr};
    todas += resumen;
    todas += detalle;
    // Both families are unlinked even when only one is requested, so no link from the previous
    // invoice stays on a table that is not reloaded.
    for (MemTable* t : std::as_const(todas)) {
        t->clearMasterLink();
        t->disableControls();
    }
    {
        // The block closes before the links are made, so the controls are back on by then, as they
        // also are when the fetch throws.
        const auto reanuda = qScopeGuard([&] {
            for (MemTable* t : std::as_const(todas))
                t->enableControls();
        });
        QList<TMaestroDetalle> entradas;
        if (modo.facturas) {
            // This table is selected by parameters, the branch and the invoice's V_COD_CONF_FACT,
            // and so its entry carries no fragment.
            m.tbConsConfFactura.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
            m.tbConsConfFactura.setParam(u"V_COD"_s, clave.empresa);
            entradas += {TMaestroDetalle{&m.tbConsConfFactura, nullptr, QString()},
                         TMaestroDetalle{&m.tbInfFacturasImpr, nullptr, f.facturas},
                         TMaestroDetalle{&m.tbInfFactAlbArticulosImpr, &m.tbInfFacturasImpr, f.articulos},
                         TMaestroDetalle{&m.tbInfFactAlbPorcImpImpr, &m.tbInfFacturasImpr, f.porcImp},
                         TMaestroDetalle{&m.tbInfFactVencimientosImpr, &m.tbInfFacturasImpr, f.vencimientos}};
        }
        if (modo.detalladas)
            entradas += {TMaestroDetalle{&m.tbInfFacturasDetImpr, nullptr, f.detalladas},
                         TMaestroDetalle{&m.tbInfFactDetAlbaranesImpr, &m.tbInfFacturasDetImpr, f.detAlbaranes},
                         TMaestroDetalle{&m.tbInfFactDetAlbArticulosImpr, &m.tbInfFacturasDetImpr, f.detArticulos},
                         TMaestroDetalle{&m.tbInfFactDetAlbPorcImpImpr, &m.tbInfFacturasDetImpr, f.detPorcImp},
                         TMaestroDetalle{&m.tbInfFactDetVencimientosImpr, &m.tbInfFacturasDetImpr, f.detVencimientos}};
        fClientDataModule->TraeMaestroDetalle(entradas, ServiceKind::SincFactuService);
    }
    if (modo.facturas)
        for (MemTable* t : resumen)
            t->setMasterLink(&m.tbInfFacturasImpr, kClaveImpr, kClaveDetImpr);
    if (modo.detalladas) {
        for (MemTable* t : detalle)
            t->setMasterLink(&m.tbInfFacturasDetImpr, kClaveImpr, kClaveDetImpr);
        // The articles are fetched under the invoice but follow the current delivery note, hence
        // the longer key with the same field names on both sides.
        m.tbInfFactDetAlbArticulosImpr.setMasterLink(&m.tbInfFactDetAlbaranesImpr, kClaveAlbImpr, kClaveAlbImpr);
    }
}

} // namespace facturacion
