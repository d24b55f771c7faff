/*
 * Copies a grid view into a sheet of captions, widths and rows. fromGridView follows what is on
 * screen: visible columns, group headings and footer, for all rows or the selected ones.
 * allColumnsOf gives a flat table instead, hidden columns included. Both build their data cells
 * with cellOf, so a value comes out the same either way.
 */
#include "platform/widgets/ExportSheet.h"

#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridHeader.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/GridTableView.h"

#include <QtCore/QSet>

namespace widgets {

namespace {

ExportCell cellOf(const GridTableView& view, int row, const GridColumn* column)
{
    ExportCell cell;
    cell.value = view.cellValue(row, column);
    // The text is made from the raw value, so it must be taken before the value is replaced below.
    cell.text = column->textOf(cell.value);
    cell.numberFormat = column->numberFormat();
    cell.tag = column->tag();
    // The stored value of a combo is a key behind the text shown; the sheet carries the text in
    // both places.
    if (column->kind() == GridColumn::Kind::ImageCombo || column->kind() == GridColumn::Kind::Combo)
        cell.value = cell.text;
    if (column->kind() == GridColumn::Kind::Image)
        cell.value = core::Variant::null();
    return cell;
}

QList<GridColumn*> visibleColumns(const GridTableView& view)
{
    QList<GridColumn*> out;
    const GridHeader* h = view.header();
    // Walks the visual positions, so columns come out in the order they have on screen after being
    // moved.
    for (int v = 0; v < h->count(); ++v) {
        GridColumn* c = view.column(h->logicalIndex(v));
        if (c && c->isVisible())
            out.append(c);
    }
    return out;
}

// The data rows from first to before end, those of only when given.
void addRows(const GridTableView& view, const QList<GridColumn*>& columns, int first, int end, const QSet<int>* only,
             ExportSheet& sheet)
{
    // A null only means every row; an empty set lets none through.
    for (int r = first; r < end; ++r) {
        if (only && !only->contains(r))
            continue;
        ExportRow row;
        for (const GridColumn* c : columns)
            row.cells.append(cellOf(view, r, c));
        sheet.rows.append(row);
    }
}

void addGroup(const GridTableView& view, const QList<GridColumn*>& columns, int group, const QSet<int>* only,
              ExportSheet& sheet)
{
    const GridModel* model = view.model();
    const GridModel::Group& g = model->groups()[size_t(group)];
    if (only) {
        // With a selection, a group holding none of its rows is left out, heading included. For
        // first 10 and count 3, rows 10, 11 and 12 are looked up.
        bool any = false;
        for (int r = g.first; r < g.first + g.count && !any; ++r)
            any = only->contains(r);
        if (!any)
            return;
    }
    ExportRow head;
    head.kind = ExportRow::Kind::Group;
    head.level = g.level;
    ExportCell text;
    text.text = model->groupText(group);
    text.value = text.text;
    // A heading has one cell, whatever the number of columns; readers must not index it by column.
    head.cells.append(text);
    sheet.rows.append(head);
    // Data rows are added by the innermost groups alone. The range of a parent covers the rows of
    // its children, so adding them here too would repeat them.
    if (!g.children.empty()) {
        for (int child : g.children)
            addGroup(view, columns, child, only, sheet);
        return;
    }
    addRows(view, columns, g.first, g.first + g.count, only, sheet);
}

} // namespace

int ExportSheet::dataRowCount() const
{
    int n = 0;
    for (const ExportRow& r : rows)
        if (r.kind == ExportRow::Kind::Data)
            ++n;
    return n;
}

ExportSheet ExportSheet::fromGridView(const GridTableView& view, bool allRows)
{
    ExportSheet sheet;
    sheet.name = view.objectName();
    const QList<GridColumn*> columns = visibleColumns(view);
    for (const GridColumn* c : columns) {
        sheet.captions.append(c->caption());
        sheet.widths.append(c->width());
    }
    QSet<int> selected;
    if (!allRows) {
        const QList<int> rows = view.selectedRows();
        selected = QSet<int>(rows.begin(), rows.end());
    }
    // Not allRows with nothing selected gives an empty set, not null, and so a sheet without data
    // rows.
    const QSet<int>* only = allRows ? nullptr : &selected;
    const GridModel* model = view.model();
    if (model->isGrouped()) {
        for (int g : model->topGroups())
            addGroup(view, columns, g, only, sheet);
    } else {
        addRows(view, columns, 0, view.rowCount(), only, sheet);
    }
    bool footer = false;
    ExportRow totals;
    totals.kind = ExportRow::Kind::Footer;
    for (const GridColumn* c : columns) {
        ExportCell cell;
        // The totals are the view's own footer texts, not sums over the exported rows. Columns
        // without one still add an empty cell, which keeps the others under their captions.
        cell.text = view.footerSummaryText(c);
        footer = footer || !cell.text.isEmpty();
        cell.value = cell.text.isEmpty() ? core::Variant::null() : core::Variant(cell.text);
        totals.cells.append(cell);
    }
    if (footer && view.footerVisible())
        sheet.rows.append(totals);
    return sheet;
}

ExportSheet ExportSheet::allColumnsOf(const GridTableView& view)
{
    ExportSheet sheet;
    sheet.name = view.objectName();
    for (const GridColumn* c : view.columns()) {
        sheet.captions.append(c->caption());
        sheet.widths.append(c->width());
    }
    // Goes by row number and ignores groups, so each row is a data row.
    for (int r = 0; r < view.rowCount(); ++r) {
        ExportRow row;
        for (const GridColumn* c : view.columns())
            row.cells.append(cellOf(view, r, c));
        sheet.rows.append(row);
    }
    return sheet;
}

} // namespace widgets
