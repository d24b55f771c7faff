#pragma once

#include <QtCore/QString>

namespace widgets {
class Grid;
class GridTableView;
class PivotGrid;
} // namespace widgets

// Grid and pivot-grid exports to a file that is then opened, and clearing of grid cells. Each
// export asks for the file (the format's extension added when the name has none), asks before
// overwriting ("El fichero ya existe. ¿Desea sobrescribirlo?"), writes the file with every group
// expanded and opens it; false when no file was written (cancelled, or not overwritten). A file
// that cannot be written is a core::IoError.

// Spreadsheets are written as .xlsx workbooks.
bool ExportaRejillaExcel(widgets::GridTableView& vista, bool todas);
bool ExportaRejillaHTML(widgets::GridTableView& vista, bool todas);
bool ExportaRejillaTexto(widgets::GridTableView& vista, bool todas);
bool ExportaRejillaXML(widgets::GridTableView& vista, bool todas);
// The grid's active table view; false when it has none.
bool ExportaRejillaExcel(widgets::Grid& rejilla, bool todas);
bool ExportaRejillaHTML(widgets::Grid& rejilla, bool todas);
bool ExportaRejillaTexto(widgets::Grid& rejilla, bool todas);
bool ExportaRejillaXML(widgets::Grid& rejilla, bool todas);
// Every column of the view in index order (hidden ones too) and its rows as shown; date-times as
// "dd/MM/yyyy h:mm:ss". An existing file is deleted first. The view's focused row ends on its last
// row, as reading the rows through it leaves it.
bool ExportaRejillaCSV(widgets::GridTableView& vista);

bool ExportaPivotExcel(widgets::PivotGrid& pivot);
bool ExportaPivotHTML(widgets::PivotGrid& pivot);
bool ExportaPivotTexto(widgets::PivotGrid& pivot);
bool ExportaPivotXML(widgets::PivotGrid& pivot);

// Every cell of that column and the ones after it, in every row of the view, becomes null.
void VaciaColumnasRejilla(widgets::GridTableView& vista, int primeraColumna);

// The name the exports write to, or empty: asked for, the extension added, overwriting confirmed.
QString FicheroExportacion(const QString& extension);
