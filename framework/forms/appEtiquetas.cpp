/*
 * Prints parcel labels, either straight from a label table or from print tables filled with copies
 * of the rows. The rows are split by kind and design through successive filters, and each group
 * loads its report, prints and is then filtered out. Shipments that come with returns take another
 * path, where all labels are prepared one after another and printed as one job. Everything goes
 * through the single report engine of MotorInformes, so a report must be loaded before it is
 * adjusted or printed. The printer, the default models and the next free A4 position are kept in
 * SesionActiva.
 */
#include "framework/forms/appEtiquetas.h"

#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "base/appUtilidades.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "base/gorbTextos.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/InstalledPrinters.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportTemplate.h"

#include <QtCore/QScopeGuard>

#include <optional>

using dataset::MemTable;

namespace {

const QString kImpresoraNoValida = QStringLiteral("La impresora seleccionada no es válida. Verifique su configuración local.");
const QString kRangoBultos = QStringLiteral("Debe indicar un rango de bultos correcto");
const QString kTransito = QStringLiteral("V_TRANSITO");

QString text(const MemTable& table, const char* field)
{
    return table.value(QString::fromLatin1(field)).toString();
}

int integer(const MemTable& table, const char* field)
{
    const QString name = QString::fromLatin1(field);
    // A missing field reads as 0, which modelOr then turns into the default model.
    return table.hasField(name) ? table.value(name).toInt() : 0;
}

void setFilter(MemTable& table, const QString& filter)
{
    table.setFiltered(false);
    table.setFilter(filter);
    table.setFiltered(true);
    // Ends on the first visible row, so callers can read that row's values straight after
    // filtering.
    table.first();
}

void clearLabelFilter(MemTable& table)
{
    // Leaves filtering off, unlike setFilter, and does not move to the first row.
    table.setFiltered(false);
    table.setFilter(QString());
}

// The label kinds and the design fields, reports and models of each.
enum class Kind { Envio, Recogida, Interciudad };

Kind kindOf(const QString& transito)
{
    if (transito == u"I")
        return Kind::Interciudad;
    if (transito == u"R")
        return Kind::Recogida;
    // Every other text, the empty one included, counts as a shipment. kindCondition must draw the
    // same line, or a group's filter would miss the row that started it.
    return Kind::Envio;
}

struct KindInfo {
    const char* field;
    const char* report;
    // Points at the session's setting rather than holding a copy, so the value is the one in force
    // when it is read.
    const int* model;
};

KindInfo infoOf(Kind kind)
{
    switch (kind) {
    case Kind::Interciudad: return {"I_ID_ETIQUETA_INT", "ConsImprEtiqInt", &SesionActiva.ModeloEtiquetaInt};
    case Kind::Recogida: return {"I_ID_ETIQUETA_REC", "ConsImprEtiqRec", &SesionActiva.ModeloEtiquetaRec};
    case Kind::Envio: break;
    }
    return {"I_ID_ETIQUETA", "ConsImprEtiq", &SesionActiva.ModeloEtiqueta};
}

int modelOr(int id, int model)
{
    // A design of 0 means that none was chosen: 0 with model 4 gives 4, while 7 with model 4 gives
    // 7.
    return id == 0 ? model : id;
}

// The rows of a kind: shipment labels are every row that is neither a pickup nor an inter-city one.
QString kindCondition(Kind kind)
{
    switch (kind) {
    case Kind::Recogida: return QStringLiteral("(V_TRANSITO = 'R')");
    case Kind::Interciudad: return QStringLiteral("(V_TRANSITO = 'I')");
    case Kind::Envio: break;
    }
    return QStringLiteral("((V_TRANSITO <> 'R') and (V_TRANSITO <> 'I'))");
}

// The rows whose group has not been printed yet.
QString pendingFilter(const QList<int> printed[3])
{
    // Each kind with printed designs adds one condition: the row is of another kind, or its design
    // is none of those printed. After shipments of design 3, pickups of design 3 still pass,
    // because designs are tracked per kind.
    QueryFragment f(QueryFragment::Start::None);
    f.add(QStringLiteral("1 = 1"));
    for (Kind kind : {Kind::Envio, Kind::Recogida, Kind::Interciudad}) {
        // The array is indexed by the numeric value of Kind, so its size and the enum must change
        // together.
        if (printed[int(kind)].isEmpty())
            continue;
        QueryFragment others(QueryFragment::Start::None);
        others.add(QStringLiteral("1 = 1"));
        for (int id : printed[int(kind)])
            others.add(QStringLiteral("(%1 <> %2)").arg(QLatin1String(infoOf(kind).field)).arg(id));
        f.add(querytext::anyOf({QStringLiteral("(not %1)").arg(kindCondition(kind)), QLatin1Char('(') + others.text() + QLatin1Char(')')}));
    }
    return f.text();
}

// Null kinds become empty texts (not logged), so that the kind filters see them.
void normaliseKinds(MemTable& table)
{
    const int field = table.fieldIndex(kTransito);
    if (field < 0)
        return;
    // The caller's settings are remembered and put back at the end, as the table may be read-only
    // or log its changes.
    const bool log = table.logChanges();
    const bool readOnly = table.isReadOnly();
    table.setLogChanges(false);
    table.setReadOnly(false);
    // The walk leaves the cursor past the last row, so whoever reads the table next has to move it
    // first.
    for (table.first(); !table.eof(); table.next()) {
        if (!table.value(field).isNull())
            continue;
        table.edit();
        table.setValue(field, QString());
        table.post();
    }
    table.setReadOnly(readOnly);
    table.setLogChanges(log);
}

QString parcelFilter(const MemTable& row);

// The codes of the shipments of the rows shown, in their order, as the name of their print job
// (at most the 255 characters of a job's name, whole codes only).
QString jobName(MemTable& labels)
{
    constexpr qsizetype kMaxName = 255;
    QStringList codes;
    qsizetype length = 0;
    const dataset::FrozenControls frozen(labels);
    for (labels.first(); !labels.eof(); labels.next()) {
        const QString code = text(labels, "V_COD_AGE_CARGO") + text(labels, "V_COD_AGE_ORI") + text(labels, "V_ALBARAN");
        // A shipment with several parcels has one row for each, but its code enters the name once.
        if (code.isEmpty() || codes.contains(code))
            continue;
        // Counts one space before each code except the first. With codes of 14 characters, 17 of
        // them take 238 plus 16 spaces, 254 in all, and the next one ends the list.
        if (length + code.size() + (codes.isEmpty() ? 0 : 1) > kMaxName)
            break;
        length += code.size() + (codes.isEmpty() ? 0 : 1);
        codes.append(code);
    }
    labels.first();
    return codes.join(QLatin1Char(' '));
}

// The parcels of the rows shown, as a filter of another table of label rows.
QString parcelsFilter(MemTable& table)
{
    QStringList parcels;
    for (table.first(); !table.eof(); table.next())
        parcels.append(QLatin1Char('(') + parcelFilter(table) + QLatin1Char(')'));
    table.first();
    // No parcels must mean no labels, so the filter is one that no row meets; an empty text would
    // show the whole table.
    return parcels.isEmpty() ? QStringLiteral("1 = 0") : querytext::orChain(parcels);
}

// The walk over the label rows: each new kind or design starts a group, printed as one job. The
// labels print from printTable, restricted to the group's parcels, when given; else from the
// table itself.
void printGroups(MemTable& table, bool show, bool a4, bool first, MemTable* printTable = nullptr)
{
    std::optional<Kind> currentKind;
    int currentId[3] = {-1, -1, -1};
    QList<int> printed[3];
    table.first();
    while (!table.eof()) {
        const Kind kind = kindOf(text(table, "V_TRANSITO"));
        const KindInfo info = infoOf(kind);
        const int id = integer(table, info.field);
        // The empty kind and the ids of -1 make the first row start a group. Rows of the group
        // just handled are merely stepped over.
        if (kind == currentKind && id == currentId[int(kind)]) {
            table.next();
            continue;
        }
        currentKind = kind;
        currentId[int(kind)] = id;
        // From here to the end of the step the table shows just this group, which is what the row
        // count and the printing below rely on.
        setFilter(table, QueryFragment(QueryFragment::Start::None)
                             .add(QStringLiteral("%1 = %2").arg(QLatin1String(info.field)).arg(id))
                             .add(kindCondition(kind))
                             .text());
        if (printTable)
            setFilter(*printTable, parcelsFilter(table));
        MemTable& labels = printTable ? *printTable : table;
        // The report is loaded for each group, before the data set and the A4 layout are applied
        // to it.
        CargaInforme(QString::fromLatin1(info.report), modelOr(id, *info.model), false);
        // The label reports read their rows through dsConsImprEtiq.
        MotorInformes().addDataSet(reporting::Report::dataSetNameOf(QStringLiteral("dsConsImprEtiq")), &labels);
        if (a4) {
            // The positions run from 1 to 4, so starting at position 3 leaves two blanks.
            const int skip = first ? 0 : SesionActiva.CuadranteInicioA4 - 1;
            PreparaEtiquetasA4(labels, skip);
            const int start = first ? 1 : SesionActiva.CuadranteInicioA4;
            // Starting at 3 with 3 labels fills 3, 4 and 1, and 6 modulo 4 gives 2 as the next.
            // Starting at 2 with 2 labels gives 0, which stands for position 4.
            const int next = (start + labels.recordCount()) % 4;
            SesionActiva.CuadranteInicioA4 = next == 0 ? 4 : next;
        }
        // The range 1 to 1 of 1 is there for the range check alone; which labels print is decided
        // by the filter.
        ImprimeEtiquetasBultos(1, 1, 1, show);
        // The group has to be recorded before the filter is rebuilt, since that is what removes
        // it. When no rows remain, the table is at its end and the loop stops.
        printed[int(kind)].append(id);
        setFilter(table, pendingFilter(printed));
        table.first();
    }
}

// Empties the print table, then appends a copy of each source row (the fields both have; text
// without line breaks).
void copyRows(MemTable& source, MemTable& target)
{
    if (target.isActive())
        target.close();
    // Fetching is off during the opening so that the table starts without rows, and the setting is
    // restored before the copying begins.
    const bool fetch = target.fetchEnabled();
    target.setFetchEnabled(false);
    target.open();
    target.setFetchEnabled(fetch);
    // Pairs of target and source positions, matched by name once instead of for every row.
    // Calculated and lookup fields are left out, as their values are not stored from the source.
    QList<std::pair<int, int>> fields;
    for (int i = 0; i < target.fieldCount(); ++i) {
        const int s = source.fieldIndex(target.field(i).name());
        if (s >= 0 && !target.field(i).isCalculated() && !target.field(i).isLookup())
            fields.append({i, s});
    }
    const dataset::FrozenControls frozen(source);
    for (source.first(); !source.eof(); source.next()) {
        target.append();
        for (const auto& [t, s] : fields) {
            const core::Variant value = source.value(s);
            // Nulls are not written, so the new row keeps whatever it was appended with.
            if (value.isNull())
                continue;
            target.setValue(t, target.field(t).isText() ? core::Variant(QuitaSaltosLinea(value.toString())) : value);
        }
        target.post();
    }
    // Both tables end on their first row; PreparaEtiquetasEnvios later reads the design of the
    // returns from there.
    source.first();
    target.first();
}

QString parcelFilter(const MemTable& row)
{
    // These four fields together identify a parcel, and each table this filter is applied to must
    // have them.
    QueryFragment filter(QueryFragment::Start::None);
    for (const char* field : {"V_COD_AGE_CARGO", "V_COD_AGE_ORI", "V_ALBARAN", "V_COD_BUL"})
        filter.add(querytext::equals(QLatin1String(field), text(row, field)));
    return filter.text();
}

} // namespace

bool ExisteImpresoraEtiquetas()
{
    // The name must match exactly, including letter case, so a printer renamed on the machine
    // counts as missing.
    return !SesionActiva.ImpresoraEtiquetas.isEmpty()
           && reporting::InstalledPrinters::names().contains(SesionActiva.ImpresoraEtiquetas, Qt::CaseSensitive);
}

bool FaltaImpresoraEtiquetas()
{
    // Reports a printer that was not chosen although some are installed. One that was chosen and
    // has since gone is caught by ExisteImpresoraEtiquetas instead.
    return SesionActiva.ImpresoraEtiquetas.isEmpty() && !reporting::InstalledPrinters::names().isEmpty();
}

bool ImprimeEnImpresoraLocal(bool mostrarVentana, bool preparar)
{
    // Without any printer the labels go to a PDF file (the report's print asks for it).
    const bool sinImpresoras = reporting::InstalledPrinters::names().isEmpty();
    if (!sinImpresoras && !ExisteImpresoraEtiquetas()) {
        MuestraMensaje(rsgInformacion, kImpresoraNoValida, MB_ICONINFORMATION, MB_OK);
        return false;
    }
    reporting::Report& report = MotorInformes();
    // A label job is named after its shipments unless its caller named it: the rows of the
    // first label table the report reads.
    if (report.jobName().isEmpty())
        for (const reporting::Report::DataSet& d : report.dataSets())
            if (d.table && d.table->isActive() && d.table->hasField(QStringLiteral("V_ALBARAN"))) {
                report.setJobName(jobName(*d.table));
                break;
            }
    // The dialog setting belongs to the shared engine, so it is kept and put back after the print
    // for the other reports.
    const bool dialog = report.showPrintDialog();
    report.setShowPrintDialog(false);
    report.setPrinterName(sinImpresoras ? QString() : SesionActiva.ImpresoraEtiquetas);
    ImprimeInformeCargado(mostrarVentana, preparar);
    report.setShowPrintDialog(dialog);
    // True says that the printer check was passed; it carries no result of the print itself.
    return true;
}

bool ImprimeEtiquetasBultos(int primero, int ultimo, int total, bool mostrarVentana)
{
    // The numbers are only checked here and not passed on, so they do not limit which labels are
    // printed.
    if (!RangoBultosValido(primero, ultimo, total)) {
        MuestraMensaje(rsgInformacion, kRangoBultos, MB_ICONINFORMATION, MB_OK);
        return false;
    }
    return ImprimeEnImpresoraLocal(mostrarVentana, true);
}

void PreparaTablaEtiquetas(MemTable& tabla, bool mostrarVentana, bool a4, bool primera)
{
    // Controls are disabled only if the caller has not done so already, and the guard below
    // enables them only in that case, so the caller's own freeze stays in force.
    const bool frozen = !tabla.controlsDisabled();
    if (frozen)
        tabla.disableControls();
    {
        const bool log = tabla.logChanges();
        const bool readOnly = tabla.isReadOnly();
        tabla.setLogChanges(false);
        tabla.setReadOnly(false);
        for (tabla.first(); !tabla.eof(); tabla.next()) {
            tabla.edit();
            // Line breaks are removed from stored text fields. Nulls are left alone so that they
            // do not turn into empty texts; for the kind field, normaliseKinds does that on
            // purpose afterwards.
            for (int i = 0; i < tabla.fieldCount(); ++i)
                if (tabla.field(i).isText() && !tabla.field(i).isCalculated() && !tabla.value(i).isNull())
                    tabla.setValue(i, QuitaSaltosLinea(tabla.value(i).toString()));
            tabla.post();
        }
        normaliseKinds(tabla);
        tabla.setReadOnly(readOnly);
        tabla.setLogChanges(log);
    }
    // The table's filter and controls come back also when a group fails.
    const auto restore = qScopeGuard([&] {
        // The filter goes before the controls come back, so that bound views do not show a partial
        // table.
        clearLabelFilter(tabla);
        if (frozen)
            tabla.enableControls();
    });
    printGroups(tabla, mostrarVentana, a4, primera);
}

void PreparaEtiquetasA4(MemTable&, int saltar)
{
    // Changes the report currently loaded, so it has to run after CargaInforme and before the
    // print.
    reporting::Report& report = MotorInformes();
    // Designs differ in the objects they contain, so each one is looked up by name and skipped
    // when absent.
    if (reporting::TemplateNode* band = report.findObject(QStringLiteral("MasterData1")))
        band->setFlag(QStringLiteral("StartNewPage"), false);
    if (reporting::TemplateNode* page = report.findObject(QStringLiteral("Page1"))) {
        reporting::ReportTemplate::setPaperSize(*page, 9);
        page->setNumber(QStringLiteral("Columns"), 2);
        page->setNumber(QStringLiteral("ColumnWidth"), 148.5);
        // The second column begins at 148.5, exactly where the first one ends.
        reporting::ReportTemplate::setColumnPositions(*page, {0, 148.5});
    }
    for (const char* name : {"Memo25", "Memo26", "Memo7", "Memo3", "Memo49", "Memo58", "Memo59", "PsBarcodeObject1", "PsBarcodeObject2"})
        if (reporting::TemplateNode* object = report.findObject(QString::fromLatin1(name)))
            object->setNumber(QStringLiteral("Left"), object->number(QStringLiteral("Left")) + 15);
    // With 2 to skip, the first label lands in the third position of the sheet.
    report.setLeadingBlankPositions(QStringLiteral("MasterData1"), saltar);
}

void PreparaEtiquetasEnvios(MemTable* envios, MemTable& devoluciones)
{
    Q_ASSERT(fcdmConsultas);
    MemTable& impr = fcdmConsultas->tbConsImprEtiq;
    MemTable& imprDev = fcdmConsultas->tbConsImprEtiqDev;
    // An open table without rows counts as no returns, and a closed one is not asked for its rows.
    const bool conDevoluciones = devoluciones.isActive() && !devoluciones.isEmpty();
    if (envios)
        copyRows(*envios, impr);
    if (conDevoluciones)
        copyRows(devoluciones, imprDev);
    // The print tables' filters, and those this routine set, come back also when a print fails.
    bool soloEnvios = false;
    const auto restore = qScopeGuard([&] {
        clearLabelFilter(impr);
        clearLabelFilter(imprDev);
        if (conDevoluciones)
            clearLabelFilter(devoluciones);
        if (soloEnvios)
            clearLabelFilter(*envios);
    });

    if (envios && conDevoluciones) {
        const dataset::FrozenControls frozen(*envios);
        bool first = true;
        // Each parcel's shipment label is followed at once by its return label, so the two come
        // out next to each other.
        for (envios->first(); !envios->eof(); envios->next()) {
            const QString filter = parcelFilter(*envios);
            setFilter(impr, filter);
            setFilter(imprDev, filter);
            // The returns themselves are filtered as well, because the design of the return label
            // is read from their current row.
            setFilter(devoluciones, filter);
            CargaInforme(QStringLiteral("ConsImprEtiq"), modelOr(integer(*envios, "I_ID_ETIQUETA"), SesionActiva.ModeloEtiqueta), false);
            // The flag is true for the first label alone; every later call, returns included,
            // passes false so that the labels build up into one job.
            MotorInformes().prepare(first);
            first = false;
            if (!imprDev.isEmpty()) {
                CargaInforme(QStringLiteral("ConsImprEtiqDev"),
                             modelOr(integer(devoluciones, "I_ID_ETIQUETA_DEV"), SesionActiva.ModeloEtiquetaDev), false);
                MotorInformes().prepare(false);
            }
            clearLabelFilter(impr);
        }
        // The last pass cleared the filter, so the name covers all copied shipments. Setting it
        // here also keeps ImprimeEnImpresoraLocal from choosing one.
        MotorInformes().setJobName(jobName(impr));
        // The labels are already prepared, so this call must not prepare again.
        ImprimeEnImpresoraLocal(false, false);
        return;
    }
    if (envios) {
        soloEnvios = true;
        const dataset::FrozenControls frozen(*envios);
        normaliseKinds(*envios);
        // The groups are found in the caller's table, but the labels print from the copies,
        // restricted to the same parcels.
        printGroups(*envios, false, false, false, &impr);
        return;
    }
    if (conDevoluciones) {
        // The design of the first return serves for all of them, and they print as a single job.
        CargaInforme(QStringLiteral("ConsImprEtiqDev"), modelOr(integer(devoluciones, "I_ID_ETIQUETA_DEV"), SesionActiva.ModeloEtiquetaDev),
                     false);
        ImprimeEnImpresoraLocal(false, true);
    }
}
