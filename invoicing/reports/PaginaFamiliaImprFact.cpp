/*
 * Builds one tab of the invoices report: a titled grid over the invoice table and, when the family
 * brings one, a second grid over its tax bases. Columns are not listed here but taken from the
 * fields each table has at construction, with captions looked up first in the grid's own set and
 * then in a shared one. ColumnasFacturasImprFact picks the captions and hidden columns by report
 * name, and RejillaImprFact applies them. Configura is a separate step that sets up the views
 * after construction.
 */
#include "invoicing/reports/PaginaFamiliaImprFact.h"

#include "base/gorbvisual.h"
#include "platform/widgets/PaintBox.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/GridTableView.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace facturacion {

namespace {

// The invoices' and bases' captions; a family's own captions and hidden columns below.
const QHash<QString, QString>& CaptionsImprFact()
{
    static const QHash<QString, QString> captions{
        {u"I_NUM"_s, u"Número"_s},
        {u"V_SERIE"_s, u"Serie"_s},
        {u"D_FECHA"_s, u"Fecha"_s},
        {u"D_FECHA_INI"_s, u"Fecha inicio"_s},
        {u"D_FECHA_FIN"_s, u"Fecha fin"_s},
        {u"V_COD_AGE"_s, u"Cód. agencia"_s},
        {u"V_NOM_AGE"_s, u"Nombre agencia"_s},
        {u"F_POR_RET"_s, u"Porc. retención"_s},
        {u"V_RAZ_SOC"_s, u"Razón social"_s},
        {u"V_DIR"_s, u"Dirección"_s},
        {u"V_POB"_s, u"Población"_s},
        {u"V_CP"_s, u"C.P."_s},
        {u"V_CIF"_s, u"C.I.F."_s},
        {u"V_TLF"_s, u"Tlf."_s},
        {u"V_FAX"_s, u"Fax"_s},
        {u"F_ENVIOS"_s, u"Envíos"_s},
        {u"F_EXCESOS"_s, u"Excesos"_s},
        {u"F_CARGOS_ADIC"_s, u"Cargos adicionales"_s},
        {u"F_CARGOS_EXT"_s, u"Cargos extra"_s},
        {u"F_OTROS_SERV"_s, u"Otros servicios"_s},
        {u"F_BASE_IMP"_s, u"Base imponible"_s},
        {u"F_IMPUESTO"_s, u"Impuesto"_s},
        {u"F_RETENCION"_s, u"Retención"_s},
        {u"F_TOTAL"_s, u"Total"_s},
        {u"B_CONTABILIZADA"_s, u"Contabilizada"_s},
        {u"B_ENVIADA_MAIL"_s, u"Enviada email"_s},
        {u"I_NUM_FACT"_s, u"Número factura"_s},
        {u"V_SERIE_FACT"_s, u"Serie factura"_s},
        {u"V_COD_TIPO_IMP"_s, u"Cód. tipo imp."_s},
        {u"F_POR"_s, u"Porc. imp."_s},
        {u"V_COD_PED"_s, u"Cód. pedido"_s},
        {u"V_COD_CLI"_s, u"Cód. cliente"_s},
        {u"V_NOM_CLI"_s, u"Nombre cliente"_s},
        {u"V_CUENTA_CONT"_s, u"Cuenta contable"_s},
        {u"V_CONCEPTO"_s, u"Concepto"_s},
        {u"F_IMPORTE"_s, u"Importe"_s},
        {u"F_POR_IMP"_s, u"Porc. imp."_s},
        {u"V_DES"_s, u"Descripción"_s},
    };
    return captions;
}

// What one grid changes against the shared captions: its own texts by field name, and the fields
// that get a column but start invisible.
struct ColumnasFamiliaImprFact {
    QHash<QString, QString> captions;
    QSet<QString> ocultas;
};

// A report name not tested here falls to the last return, which hides the contact fields and
// F_POR_RET but leaves V_RAZ_SOC visible.
ColumnasFamiliaImprFact ColumnasFacturasImprFact(const QString& informe)
{
    const QSet<QString> contacto{u"V_DIR"_s, u"V_POB"_s, u"V_CP"_s, u"V_CIF"_s, u"V_TLF"_s, u"V_FAX"_s};
    // Own captions win over the shared ones, so V_COD_TIPO_IMP reads "Tipo impuesto" here instead
    // of "Cód. tipo imp.". The other three captions belong to columns that start hidden.
    if (informe == u"FactMatMan" || informe == u"FactAbonos")
        return {{{u"V_COD_TIPO_IMP"_s, u"Tipo impuesto"_s}, {u"V_CP"_s, u"Código postal"_s}, {u"V_CIF"_s, u"CIF"_s}, {u"V_TLF"_s, u"Teléfono"_s}},
                contacto + QSet<QString>{u"V_RAZ_SOC"_s}};
    // Written out instead of built on contacto, because V_CP, V_TLF and V_FAX are not hidden for
    // this report.
    if (informe == u"FactCliFin")
        return {{}, {u"F_POR_RET"_s, u"V_RAZ_SOC"_s, u"V_DIR"_s, u"V_POB"_s, u"V_CIF"_s, u"V_CUENTA_CONT"_s}};
    if (informe == u"FactExterna")
        return {{{u"I_NUM_FACT"_s, u"Número"_s}}, {u"V_RAZ_SOC"_s}};
    return {{}, contacto + QSet<QString>{u"F_POR_RET"_s}};
}

widgets::GridTableView* RejillaImprFact(QWidget* padre, QVBoxLayout& columna, const QString& titulo, dataset::MemTable& tabla,
                                        const ColumnasFamiliaImprFact& propias)
{
    // The first two characters of the table's object name are dropped, so a table named "tbX"
    // gives "pbTituloX" and "grdX". The table therefore needs its name before the page is built.
    const QString nombre = tabla.objectName().mid(2);
    columna.addWidget(PaginaFormulario::CajaTitulo(padre, u"pbTitulo"_s + nombre, titulo, 0));
    QStringList columnas;
    // Each entry is "field:caption" and the entries are joined with ";", so captions have to do
    // without both characters. A field found in neither map gets an empty caption.
    for (const dataset::Field& f : tabla.fields())
        columnas.append(f.name() + u':' + propias.captions.value(f.name(), CaptionsImprFact().value(f.name())));
    widgets::Grid* rejilla = PaginaFormulario::NuevaRejilla(padre, u"grd"_s + nombre, tabla, columnas.join(u';'));
    columna.addWidget(rejilla, 1);
    widgets::GridTableView* vista = rejilla->activeTableView();
    // A listed field that the table lacks has no column and is skipped, so one list can serve
    // tables with different fields.
    for (const QString& campo : propias.ocultas)
        if (widgets::GridColumn* c = vista->columnByField(campo))
            c->setVisible(false);
    // Percentages and amounts in the session's formats.
    for (const dataset::Field& f : tabla.fields())
        if (f.name().startsWith(u"F_"_s))
            if (widgets::GridColumn* c = vista->columnByField(f.name()))
                c->setTag(f.name().startsWith(u"F_POR"_s) ? widgets::ColumnTag::Porcentaje : widgets::ColumnTag::Moneda);
    return vista;
}

} // namespace

PaginaFamiliaImprFact::PaginaFamiliaImprFact(const FamiliaImprFact& familia, const TablasFamiliaImprFact& tablas, QWidget* padre)
    : PaginaFormulario(familia.nombre, familia.pestana, padre), m_familia(familia)
{
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    m_facturas = RejillaImprFact(this, *columna, familia.titulo, *tablas.facturas, ColumnasFacturasImprFact(familia.informe));
    // The invoice table is dereferenced without a test and must exist, while a null bases table is
    // a normal case that leaves m_bases null.
    if (tablas.bases)
        m_bases = RejillaImprFact(this, *columna, u"Bases imponibles"_s, *tablas.bases,
                                  {{}, {u"I_NUM_FACT"_s, u"V_SERIE_FACT"_s}});
}

QList<widgets::GridTableView*> PaginaFamiliaImprFact::Vistas() const
{
    // Invoices first, then the bases when there are any, so callers can loop without testing for
    // null.
    QList<widgets::GridTableView*> vistas{m_facturas};
    if (m_bases)
        vistas.append(m_bases);
    return vistas;
}

void PaginaFamiliaImprFact::Configura()
{
    for (widgets::GridTableView* vista : Vistas())
        ConfiguraRejilla(*vista, true, false, true, false);
}

} // namespace facturacion
