/*
 * Writes grid views and pivot grids to files and blanks cells of a view's table. Most public
 * exports pick an extension and a writer function and meet in exportTo, which settles the name,
 * builds the sheet, writes it and hands the file to the desktop's opener. The CSV export takes the
 * same steps on its own, because it also removes the old file and moves the focused row. An empty
 * name from FicheroExportacion means that the user backed out, and nothing is written. Clearing
 * cells works on the table behind the view, with the rows noted before the first change.
 */
#include "base/gorbRejillas.h"

#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "base/gorbvisual.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ExportSheet.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PivotGrid.h"
#include "platform/widgets/SheetWriter.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>

#include <functional>

namespace {

using Writer = std::function<void(const widgets::ExportSheet&, const QString&)>;

// The sheet comes as a function so that it is built only once the name is settled: a cancelled
// export never reads the rows. If the writer throws, the exception passes to the caller and the
// file is not opened.
bool exportTo(const QString& extension, const std::function<widgets::ExportSheet()>& sheet, const Writer& write)
{
    const QString file = FicheroExportacion(extension);
    if (file.isEmpty())
        return false;
    write(sheet(), file);
    AbreFichero(file);
    return true;
}

bool exportGrid(widgets::GridTableView& vista, bool todas, const QString& extension, const Writer& write)
{
    // The lambda keeps the view by reference, which holds because exportTo calls it before
    // returning.
    return exportTo(extension, [&] { return widgets::ExportSheet::fromGridView(vista, todas); }, write);
}

bool exportPivot(widgets::PivotGrid& pivot, const QString& extension, const Writer& write)
{
    return exportTo(extension, [&] { return pivot.exportSheet(); }, write);
}

const QString kExcel = QStringLiteral("xlsx");
const QString kHtml = QStringLiteral("html");
const QString kText = QStringLiteral("txt");
const QString kXml = QStringLiteral("xml");

} // namespace

QString FicheroExportacion(const QString& extension)
{
    QString file = EligeFicheroGuardar(extension);
    if (file.isEmpty())
        return QString();
    // With "xlsx", the name "ventas" becomes "ventas.xlsx", while "ventas.dat" stays as typed and
    // still receives the caller's format.
    if (QFileInfo(file).suffix().isEmpty())
        file += QLatin1Char('.') + extension;
    // Checked after the extension is added, since the completed name may be that of a file the
    // user did not pick. Any answer but Yes counts as a refusal.
    if (QFileInfo::exists(file) && MuestraMensaje(rsgConfirmacion, rsgFicheroExiste, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return QString();
    return file;
}

bool ExportaRejillaExcel(widgets::GridTableView& vista, bool todas)
{
    return exportGrid(vista, todas, kExcel, &widgets::SheetWriter::writeXlsx);
}

bool ExportaRejillaHTML(widgets::GridTableView& vista, bool todas)
{
    return exportGrid(vista, todas, kHtml, &widgets::SheetWriter::writeHtml);
}

bool ExportaRejillaTexto(widgets::GridTableView& vista, bool todas)
{
    return exportGrid(vista, todas, kText, &widgets::SheetWriter::writeText);
}

bool ExportaRejillaXML(widgets::GridTableView& vista, bool todas)
{
    return exportGrid(vista, todas, kXml, &widgets::SheetWriter::writeXml);
}

bool ExportaRejillaExcel(widgets::Grid& rejilla, bool todas)
{
    widgets::GridTableView* v = rejilla.activeTableView();
    // A grid without an active table view stops here, before the user is asked for a name.
    return v && ExportaRejillaExcel(*v, todas);
}

bool ExportaRejillaHTML(widgets::Grid& rejilla, bool todas)
{
    widgets::GridTableView* v = rejilla.activeTableView();
    return v && ExportaRejillaHTML(*v, todas);
}

bool ExportaRejillaTexto(widgets::Grid& rejilla, bool todas)
{
    widgets::GridTableView* v = rejilla.activeTableView();
    return v && ExportaRejillaTexto(*v, todas);
}

bool ExportaRejillaXML(widgets::Grid& rejilla, bool todas)
{
    widgets::GridTableView* v = rejilla.activeTableView();
    return v && ExportaRejillaXML(*v, todas);
}

bool ExportaRejillaCSV(widgets::GridTableView& vista)
{
    const QString file = FicheroExportacion(QStringLiteral("csv"));
    if (file.isEmpty())
        return false;
    // A file found here is one the user has already agreed to overwrite.
    if (QFileInfo::exists(file))
        QFile::remove(file);
    vista.beginUpdate();
    const widgets::ExportSheet sheet = widgets::ExportSheet::allColumnsOf(vista);
    vista.endUpdate();
    widgets::SheetWriter::writeCsv(sheet, file, QLatin1Char(','), QStringLiteral("dd/MM/yyyy H:mm:ss"));
    // Rows count from 0, so a view of 12 rows ends on row 11; an empty view keeps its focus.
    if (vista.rowCount() > 0)
        vista.setFocusedRow(vista.rowCount() - 1);
    AbreFichero(file);
    return true;
}

bool ExportaPivotExcel(widgets::PivotGrid& pivot)
{
    return exportPivot(pivot, kExcel, &widgets::SheetWriter::writeXlsx);
}

bool ExportaPivotHTML(widgets::PivotGrid& pivot)
{
    return exportPivot(pivot, kHtml, &widgets::SheetWriter::writeHtml);
}

bool ExportaPivotTexto(widgets::PivotGrid& pivot)
{
    return exportPivot(pivot, kText, &widgets::SheetWriter::writeText);
}

bool ExportaPivotXML(widgets::PivotGrid& pivot)
{
    return exportPivot(pivot, kXml, &widgets::SheetWriter::writeXml);
}

void VaciaColumnasRejilla(widgets::GridTableView& vista, int primeraColumna)
{
    dataset::MemTable* t = vista.table();
    if (!t || !t->isActive())
        return;
    // The positions are read in full before anything is edited, because the edits below can
    // reorder the rows of the view.
    QList<int> positions;
    for (int r = 0; r < vista.rowCount(); ++r)
        positions.append(vista.tablePositionOfRow(r));
    QList<QString> fields;
    // A negative first column counts as 0, and one past the last leaves the list empty, so no row
    // is edited. Columns without a field in the table are passed over.
    for (int c = qMax(0, primeraColumna); c < vista.columns().size(); ++c)
        if (t->hasField(vista.column(c)->fieldName()))
            fields.append(vista.column(c)->fieldName());
    vista.beginUpdate();
    // Pairs with beginUpdate even when an edit or post throws. It is declared before the frozen
    // controls, so they are released first and the view's update ends last.
    const auto updated = qScopeGuard([&vista] { vista.endUpdate(); });
    const dataset::FrozenControls frozen(*t);
    // Bookmarks: clearing a value may move its row in the table's own order.
    QList<dataset::MemTable::Bookmark> rows;
    for (int pos : positions) {
        // View positions start at 0 and record numbers at 1: position 4 is record 5.
        t->setRecNo(pos + 1);
        rows.append(t->bookmark());
    }
    for (const dataset::MemTable::Bookmark& row : rows) {
        t->gotoBookmark(row);
        bool editing = false;
        for (const QString& f : fields) {
            if (t->value(f).isEmpty())
                continue;
            // Editing starts at the first cell that holds something, so a row already empty in
            // these columns is neither edited nor posted.
            if (!editing) {
                t->edit();
                editing = true;
            }
            t->setValue(f, core::Variant::null());
        }
        if (editing)
            t->post();
    }
}
