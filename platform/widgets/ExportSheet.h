#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace widgets {

class GridTableView;

// What an export writes: captions and rows of cells as a grid or pivot grid shows them, each
// cell with its text, its value and the number format it is shown with.
struct ExportCell {
    QString text;
    core::Variant value;
    QString numberFormat; // float notation; empty: no format
    int tag = 0;          // the column's Tag (5, 6, 7: dates and times)
};

struct ExportRow {
    enum class Kind { Data, Group, Footer };
    Kind kind = Kind::Data;
    int level = 0;           // of a group row
    QList<ExportCell> cells; // a group row holds one cell: the group's text
};

class ExportSheet {
public:
    QString name;
    QStringList captions;
    QList<int> widths; // pixels
    QList<ExportRow> rows;

    int dataRowCount() const;

    // The view as it shows: its visible columns in screen order, every group expanded (a group
    // row before its rows), the footer's summaries last. allRows off: only the selected rows
    // (and the groups that hold them).
    static ExportSheet fromGridView(const GridTableView& view, bool allRows);
    // Every column of the view in index order, hidden ones included, and its data rows as shown
    // (filtered and in its order); no group or footer rows.
    static ExportSheet allColumnsOf(const GridTableView& view);
};

} // namespace widgets
