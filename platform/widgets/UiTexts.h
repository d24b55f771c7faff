#pragma once

#include <QtCore/QString>

namespace widgets {

// The texts this library shows, identified by key, in English until the application installs
// replacements (the Spanish texts of the UI platform) at start. X(identifier, English default).
#define VELDA_UI_TEXTS(X) \
    X(GridConfirm, "Confirm") \
    X(GridDeleteRecord, "Delete record?") \
    X(GridDeleteSelectedRecords, "Delete all selected records?") \
    X(GridNoDataToDisplay, "<No data to display>") \
    X(GridFilterRowHint, "Click here to define a filter") \
    X(GridGroupByBoxPrompt, "Drag a column header here to group by that column") \
    X(GridExportCantCreate, "Can't create the export output file") \
    X(GridSortAscending, "Sort Ascending") \
    X(GridSortDescending, "Sort Descending") \
    X(GridClearSorting, "Clear Sorting") \
    X(GridGroupByThisField, "Group By This Field") \
    X(GridRemoveFromGrouping, "Remove from grouping") \
    X(GridGroupByBox, "Group By Box") \
    X(GridBestFit, "Best Fit") \
    X(GridBestFitAll, "Best Fit (all columns)") \
    X(GridFullExpand, "Full Expand") \
    X(GridFullCollapse, "Full Collapse") \
    X(SummaryNone, "None") \
    X(SummarySum, "Sum") \
    X(SummaryMin, "Min") \
    X(SummaryMax, "Max") \
    X(SummaryCount, "Count") \
    X(SummaryAverage, "Average") \
    X(FilterEquals, "equals") \
    X(FilterNotEquals, "does not equal") \
    X(FilterLess, "is less than") \
    X(FilterLessOrEqual, "is less than or equal to") \
    X(FilterGreater, "is greater than") \
    X(FilterGreaterOrEqual, "is greater than or equal to") \
    X(FilterLike, "like") \
    X(FilterNotLike, "not like") \
    X(FilterBetween, "between") \
    X(FilterNotBetween, "not between") \
    X(FilterIn, "in") \
    X(FilterNotIn, "not in") \
    X(FilterAnd, "and") \
    X(FilterOr, "or") \
    X(FilterAll, "(All)") \
    X(FilterFilterBuilder, "Filter builder") \
    X(FilterShowRowsWhere, "Show rows where:") \
    X(FilterAND, "AND") \
    X(FilterOR, "OR") \
    X(FilterAddCondition, "Add &Condition") \
    X(FilterRemoveRow, "&Remove Row") \
    X(FilterClearAll, "Clear &All") \
    X(FilterOK, "OK") \
    X(FilterCancel, "Cancel") \
    X(EditCouldNotConvertToDate, "Could not convert to date") \
    X(EditCouldNotConvertToNumeric, "Could not convert to numeric value") \
    X(EditInvalidInputValue, "Invalid input value. Use escape key to abandon changes") \
    X(EditValueOutOfBounds, "Value out of bounds") \
    X(EditInvalidDate, "Invalid Date") \
    X(BoolTrue, "True") \
    X(BoolFalse, "False") \
    X(EditSelectDate, "Select the date") \
    X(EditToday, "Today") \
    X(EditClear, "Clear") \
    X(ColorPorDefecto, "Default") \
    X(NavFirst, "First record") \
    X(NavPriorPage, "Prior page") \
    X(NavPrior, "Prior record") \
    X(NavNext, "Next record") \
    X(NavNextPage, "Next page") \
    X(NavLast, "Last record") \
    X(NavInsert, "Insert record") \
    X(NavAppend, "Append record") \
    X(NavDelete, "Delete record") \
    X(NavEdit, "Edit record") \
    X(NavPost, "Post edit") \
    X(NavCancel, "Cancel edit") \
    X(NavRefresh, "Refresh") \
    X(NavSaveBookmark, "Save Bookmark") \
    X(NavGotoBookmark, "Goto Bookmark") \
    X(NavFilter, "Filter data") \
    X(NavDeleteConfirm, "Do you want to delete the current record?") \
    X(PivotGrandTotal, "Grand Total") \
    X(PivotTotal, "Total") \
    X(PivotDropDataFields, "Drop Data Fields Here") \
    X(PivotDropRowFields, "Drop Row Fields Here") \
    X(PivotDropColumnFields, "Drop Column Fields Here") \
    X(PivotDropFilterFields, "Drop Filter Fields Here") \
    X(PivotShowAll, "(Show All)") \
    X(PivotExpand, "Expand") \
    X(PivotCollapse, "Collapse") \
    X(PivotExpandAll, "Expand All") \
    X(PivotCollapseAll, "Collapse All") \
    X(ChartColumnDiagram, "Column diagram") \
    X(ChartBarDiagram, "Bar diagram") \
    X(ChartLineDiagram, "Line diagram") \
    X(ChartAreaDiagram, "Area diagram") \
    X(ChartPieDiagram, "Pie diagram") \
    X(ChartLegend, "Legend") \
    X(ChartDiagram, "Diagram") \
    X(BarsCustomize, "&Customize...") \
    X(BarsAddRemoveButtons, "&Add or Remove Buttons")

enum class UiText {
#define VELDA_UI_TEXT_ENUM(id, text) id,
    VELDA_UI_TEXTS(VELDA_UI_TEXT_ENUM)
#undef VELDA_UI_TEXT_ENUM
};

// The replacement installed for the text, else its English default.
QString uiText(UiText id);
// Any key, also those this library does not show (the printing platform's); the key itself when
// it has neither a replacement nor a default.
QString uiText(const QString& key);
QString uiTextKey(UiText id);
// Installs a replacement; a later one for the same key overwrites it.
void setUiText(const QString& key, const QString& text);
// Whether the key is one of this library's texts.
bool isUiTextKey(const QString& key);
// Drops every replacement (tests).
void clearUiTexts();

} // namespace widgets
