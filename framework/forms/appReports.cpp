/*
 * Loads a report template into the reporting engine, with the data tables it needs, and previews
 * or prints it, optionally through a grid's filter and sort order. A Tablas value gathers one set
 * of report tables, so the local, the server and the SincFactu reports share the same steps. The
 * path is to open the reports table, locate the report by its code, filter the detail tables to
 * it, choose a template, create the engine and load it. The helpers work on the current row of the
 * reports table, so it must be positioned before they are called. Printing with cargado set skips
 * the loading and uses what the engine already holds.
 */
#include "framework/forms/appReports.h"

#include "data/GridOperations.h"
#include "data/QueryFragment.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "data/TfcdmReports.h"
#include "data/TfcdmSincFactu.h"
#include "base/appGlobales.h"
#include "base/gorbFormatos.h"
#include "base/gorbSistema.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/GridView.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/ServerExceptionRegistry.h"
#include "platform/reporting/Report.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/ImageComboBox.h"

#include <QtCore/QScopeGuard>

using dataset::MemTable;

namespace {

const QString kAplicacion = QStringLiteral("CLIENT");

// A report set: the reports, their variants and data sources, and, where the set keeps them, the
// user's and the branch's choice of variant.
struct Tablas {
    MemTable& reports;
    MemTable& det;
    // The two assignment tables may be null, in sets that keep no choice by user or branch.
    MemTable* detAge;
    MemTable* detUsu;
    MemTable& tablas;
};

// The result refers to tables inside fcdmReports and owns nothing, so it must not outlive that
// module. The module must exist before any report function is called.
Tablas tablasDe(bool local)
{
    Q_ASSERT(fcdmReports);
    TfcdmReports& r = *fcdmReports;
    if (local)
        return {r.tbReportsLoc, r.tbReportsDetLoc, &r.tbReportsDetAgeLoc, &r.tbReportsDetUsuLoc, r.tbReportsTablasLoc};
    return {r.tbReports, r.tbReportsDet, &r.tbReportsDetAge, &r.tbReportsDetUsu, r.tbReportsTablas};
}

Tablas tablasSincFactu()
{
    Q_ASSERT(fcdmSincFactu);
    TfcdmSincFactu& m = *fcdmSincFactu;
    // Without assignment tables, eligeAsignada answers false for this set, and the choice goes
    // from the requested variant straight to the default template.
    return {m.tbReports, m.tbReportsDet, nullptr, nullptr, m.tbReportsTablas};
}

void abre(MemTable& table)
{
    if (!table.isActive())
        table.open();
}

// A server that cannot stream the reports table is asked for it alone through the multi-table
// fetch.
void abreInformes(MemTable& reports)
{
    if (reports.isActive())
        return;
    // Just the one kind of server error starts the second attempt; any other is thrown on
    // unchanged. The table is closed first if the failed opening left it active, so that the fetch
    // starts from a closed table.
    try {
        reports.open();
    } catch (const remoting::UnregisteredServerException& e) {
        if (!e.message().contains(QLatin1String("stream read error"), Qt::CaseInsensitive))
            throw;
        if (reports.isActive())
            reports.close();
        fClientDataModule->TraeMaestroDetalle({TMaestroDetalle{&reports, nullptr, QString()}}, ServiceKind::ReportsService);
    }
}

// Filters the table to the report of the current reports row, unless it is filtered so already.
void filtraPorInforme(MemTable& table, const MemTable& reports)
{
    abre(table);
    const QString filter = querytext::equals(QStringLiteral("V_COD_REP"), reports.value(QStringLiteral("V_COD")).toString());
    // Leaving an equal filter alone keeps the table's current row, which a new filtering could
    // move.
    if (table.isFiltered() && table.filter() == filter)
        return;
    // The filter is off while its text changes, so the new text takes effect in one step when it
    // is turned on again.
    table.setFiltered(false);
    table.setFilter(filter);
    table.setFiltered(true);
}

// The variant of that id among the report's variants; the template field is its IM_REP.
bool eligeVariante(const Tablas& t, int id)
{
    if (id < 1)
        return false;
    filtraPorInforme(t.det, t.reports);
    if (!t.det.locate(QStringLiteral("I_ID"), id))
        return false;
    PreparaDialogosInforme(&t.det, QStringLiteral("IM_REP"));
    return true;
}

// The variant an assignment table names for the report.
bool eligeAsignada(const Tablas& t, MemTable* asignaciones, const QString& clave)
{
    if (!asignaciones)
        return false;
    abre(*asignaciones);
    const core::Variant id = asignaciones->lookup(QStringLiteral("V_COD_REP"), {clave}, QStringLiteral("I_ID_REP_DET"));
    // An assignment whose variant no longer exists also answers false, so the caller moves on to
    // its next choice.
    return !id.isEmpty() && eligeVariante(t, id.toInt());
}

// The script passes the value first and the decimals second, the reverse of the C++ function:
// Redondea(12.345, 2) in a report calls Redondea(2, 12.345). Without a second argument it rounds
// to 0 decimals.
core::Variant redondeaScript(const QList<core::Variant>& args)
{
    const double valor = args.value(0).toDouble();
    const int decimales = args.size() > 1 ? args.at(1).toInt() : 0;
    return Redondea(decimales, valor);
}

} // namespace

void FiltraTablasInforme(bool local)
{
    const Tablas t = tablasDe(local);
    filtraPorInforme(t.tablas, t.reports);
}

// Depends on the current row of the reports table: the caller locates the report first, as
// CargaComboInformes does.
void FiltraDetalleInforme(bool local)
{
    const Tablas t = tablasDe(local);
    filtraPorInforme(t.det, t.reports);
}

namespace {

// Turns the report's rows of module and table name into pointers to live tables. A row is left
// out, without an error, when its module is not one of the three, has not been created, or gives
// no table for that name. The tables still belong to their modules.
TTablasRep obtieneTablas(const Tablas& t)
{
    filtraPorInforme(t.tablas, t.reports);
    MemTable& tablas = t.tablas;
    TTablasRep out;
    const dataset::FrozenControls frozen(tablas);
    const MemTable::Bookmark mark = tablas.bookmark();
    for (tablas.first(); !tablas.eof(); tablas.next()) {
        const QString modulo = tablas.value(QStringLiteral("V_DAT_MOD")).toString();
        const QString nombre = tablas.value(QStringLiteral("V_NOM")).toString();
        MemTable* table = nullptr;
        if (fcdmConsultas && modulo == QLatin1String("fcdmConsultas"))
            table = fcdmConsultas->dataSource(nombre);
        else if (fcdmMantenimientos && modulo == QLatin1String("fcdmMantenimientos"))
            table = fcdmMantenimientos->dataSource(nombre);
        else if (fcdmSincFactu && modulo == QLatin1String("fcdmSincFactu"))
            table = fcdmSincFactu->dataSource(nombre);
        if (table)
            out.append({nombre, table});
    }
    // The walk moved the cursor, so the former row is restored; the check covers a bookmark that
    // no longer points to a row.
    if (tablas.bookmarkValid(mark))
        tablas.gotoBookmark(mark);
    return out;
}

void carga(const Tablas& t, const QString& clave, int id)
{
    const bool encontrado = t.reports.locate(QStringLiteral("V_COD"), clave);
    TTablasRep tablas;
    if (encontrado) {
        tablas = obtieneTablas(t);
        // The first choice that succeeds wins: the requested variant, then the user's, then the
        // branch's, then the report's own default. With id 0, no user assignment and a branch
        // assignment to variant 4, variant 4 is loaded. The order of the calls matters because a
        // successful one has already prepared its template.
        if (!eligeVariante(t, id) && !eligeAsignada(t, t.detUsu, clave) && !eligeAsignada(t, t.detAge, clave))
            PreparaDialogosInforme(&t.reports, QStringLiteral("IM_DEF"));
    }
    // The engine is created even when the report code is unknown, with no tables and no template,
    // so that the settings below have an engine to work on.
    CreaMotorInformes(tablas);
    if (encontrado)
        CargaPlantillaInforme();
    AsignaMonedaMemos(SesionActiva.SimboloMoneda);
    AsignaSeparadorDecimal();
    reporting::Report& report = MotorInformes();
    report.setPrinterName(ImpresoraActual());
    report.registerFunction(QStringLiteral("Redondea"), redondeaScript);
}

// Applies the view's filter row to its table (and, with ordenar, the view's sort order), previews
// or prints the loaded report, and puts the table's filter back.
void imprimeCargado(dataset::GridView* vista, bool previsualizar, bool ordenar)
{
    MemTable* tabla = vista ? vista->table() : nullptr;
    bool seguir = true;
    bool filtradoAnterior = false;
    QString filtroAnterior;
    if (vista && tabla) {
        // Hands back the table's earlier filter through the last two arguments, for the guard
        // below. When it answers false nothing is printed.
        seguir = AplicaFiltroRejilla(*vista, true, filtradoAnterior, filtroAnterior);
        if (ordenar) {
            QList<MemTable::SortKey> keys;
            // Just this kind of view knows the sort direction; for others the fields are sorted
            // ascending. The new order stays on the table afterwards, as the guard restores the
            // filter alone.
            const auto* grid = dynamic_cast<const widgets::GridTableView*>(vista);
            if (grid) {
                for (const widgets::GridColumn* column : grid->sortedColumns())
                    keys.append({column->fieldName(), column->sortOrder() == dataset::GridView::SortOrder::Descending});
            } else {
                for (const QString& field : vista->sortedFields())
                    keys.append({field, false});
            }
            tabla->setSortKeys(keys);
        }
    }
    // The table's filter comes back also when printing fails.
    const auto restore = qScopeGuard([&] {
        // Nothing is done when the filter is already as it was, which spares the table a needless
        // refiltering.
        if (!vista || !tabla || (tabla->isFiltered() == filtradoAnterior && tabla->filter() == filtroAnterior))
            return;
        const dataset::FrozenControls frozen(*tabla);
        tabla->setFiltered(false);
        tabla->setFilter(filtroAnterior);
        tabla->setFiltered(filtradoAnterior);
    });
    if (seguir) {
        if (previsualizar)
            PrevisualizaInforme();
        else
            ImprimeInformeCargado(true, true);
    }
}

} // namespace

TTablasRep ObtieneTablasInforme(bool local)
{
    return obtieneTablas(tablasDe(local));
}

void CargaInforme(const QString& clave, int id, bool local)
{
    const Tablas t = tablasDe(local);
    abreInformes(t.reports);
    carga(t, clave, id);
}

// Needed when the branch changes: CargaInformeSincFactu leaves open tables as they are and does
// not set V_COD_AGE itself, so they would still hold the reports of the former branch.
void ReabreInformesSincFactu()
{
    const Tablas t = tablasSincFactu();
    for (MemTable* tabla : {&t.reports, &t.det, &t.tablas}) {
        tabla->close();
        tabla->setParam(QStringLiteral("V_COD_AGE"), SesionActiva.CodAgencia);
        tabla->open();
    }
}

void CargaInformeSincFactu(const QString& clave, int id)
{
    const Tablas t = tablasSincFactu();
    abre(t.reports);
    carga(t, clave, id);
}

// With cargado set, clave and id are ignored and the report already in the engine is used.
void ImprimeInformeSincFactu(const QString& clave, dataset::GridView* vista, int id, bool ordenar, bool cargado, bool previsualizar)
{
    if (!cargado)
        CargaInformeSincFactu(clave, id);
    imprimeCargado(vista, previsualizar, ordenar);
}

void CargaComboInformes(const QString& clave, widgets::ImageComboBox& combo, bool local)
{
    // The value 0 of this entry is below the ids eligeVariante accepts, so choosing it asks for no
    // particular variant.
    QList<widgets::ImageComboBox::Item> items{{0, QStringLiteral("Informe por defecto")}};
    bool asignable = false;
    MemTable* variantes = nullptr;
    if (local) {
        const Tablas t = tablasDe(true);
        abre(t.reports);
        // A code that is not found leaves the combo with its first entry alone, and disabled.
        if (t.reports.locate(QStringLiteral("V_COD"), clave)) {
            asignable = t.reports.value(QStringLiteral("B_ASIG")).toBool();
            FiltraDetalleInforme(true);
            variantes = &t.det;
        }
    } else {
        Q_ASSERT(fcdmConsultas);
        MemTable& lista = fcdmConsultas->tbConsListaReports;
        MemTable& det = fcdmConsultas->tbConsListaReportsDet;
        // Both tables are closed before their parameters change and then fetched in one call, the
        // variants as detail of the report. Unlike the local branch, this asks the server each
        // time the combo is filled.
        lista.close();
        lista.setParam(QStringLiteral("V_COD"), clave);
        lista.setParam(QStringLiteral("V_AP"), kAplicacion);
        det.close();
        det.setParam(QStringLiteral("V_COD_REP"), clave);
        det.setParam(QStringLiteral("V_AP"), lista.param(QStringLiteral("V_AP")).value_or(core::Variant::null()));
        det.setParam(QStringLiteral("V_COD_USU"), SesionActiva.CodUsuario);
        det.setParam(QStringLiteral("V_COD_AGE"), SesionActiva.CodAgencia);
        fClientDataModule->TraeMaestroDetalle({TMaestroDetalle{&lista, nullptr, QString()}, TMaestroDetalle{&det, &lista, QString()}},
                                              ServiceKind::ConsultasService);
        asignable = !lista.isEmpty() && lista.value(QStringLiteral("B_ASIG")).toBool();
        variantes = &det;
    }
    if (variantes) {
        const dataset::FrozenControls frozen(*variantes);
        for (variantes->first(); !variantes->eof(); variantes->next())
            items.append({variantes->value(QStringLiteral("I_ID")), variantes->value(QStringLiteral("V_DES")).toString()});
        variantes->first();
    }
    combo.setItems(items);
    combo.setCurrentIndex(0);
    // When the report does not allow a choice, its variants are still listed but the combo stays
    // on the first entry.
    combo.setEnabled(asignable);
}

// An empty combo gives 0, the same as the default entry. CargaInforme then still prefers a variant
// assigned to the user or the branch over the report's default template.
int InformeElegido(const widgets::ImageComboBox& combo)
{
    const core::Variant elegido = combo.value();
    return elegido.isNull() ? 0 : elegido.toInt();
}

void ImprimeInforme(const QString& clave, dataset::GridView* vista, int id, bool local, bool previsualizar, bool cargado,
                    bool ordenar)
{
    if (!cargado)
        CargaInforme(clave, id, local);
    imprimeCargado(vista, previsualizar, ordenar);
}
