#pragma once

#include "platform/core/Variant.h"
#include "platform/dataset/GridFilter.h"
#include "platform/dataset/GridView.h"
#include "platform/widgets/DisplayFormats.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QModelIndex;

namespace core {
class IniFile;
}
namespace dataset {
class MemTable;
}

namespace widgets {

class GridColumn;
class GridFooter;
class GridGroupByBox;
class GridHeader;
class GridModel;
class GridNavigator;
class GridSite;

// A summary shown in the footer under its column, or in the group rows.
struct GridSummaryItem {
    QPointer<GridColumn> column; // the column whose field is summed; none: a count of rows
    SummaryKind kind = SummaryKind::Count;
    QString format;              // float notation, caption included; empty: the column's convention or plain
};

// A table view over a memory table: columns bound to fields, a filter row, grouping with a
// group-by box, footer and group summaries, sorting by column, single or multiple selection,
// best fit, a navigator, and its layout saved in a window profile. The view keeps its own order,
// filter and grouping: the table's rows, filter and index order are left alone, and the table's
// cursor follows the focused row. Cells are read from the table as they are drawn; nothing is
// copied. The objectName is the component name (the profile key of its layout).
//
//   auto* view = new GridTableView(this);
//   view->setObjectName(QStringLiteral("grdInfBase"));
//   view->setTable(tbInforme);
//   view->addColumn(QStringLiteral("grdInfBaseV_COD_AGE"), QStringLiteral("V_COD_AGE"), QStringLiteral("Agencia"));
//   view->addColumn(QStringLiteral("grdInfBaseF_IMPORTE"), QStringLiteral("F_IMPORTE"), QStringLiteral("Importe"), ColumnTag::Moneda);
//   view->setFilterRowVisible(true);
//   view->setFooterSummary(view->columnByField(QStringLiteral("F_IMPORTE")), SummaryKind::Sum);
//   view->groupBy(view->columnByField(QStringLiteral("V_COD_AGE")));
class GridTableView : public QWidget, public dataset::GridView {
    Q_OBJECT
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    enum class GridLines { None, Horizontal, Vertical, Both };

    explicit GridTableView(QWidget* parent = nullptr);
    ~GridTableView() override;

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // --- data ---
    void setTable(dataset::MemTable* table);
    dataset::MemTable* table() const override;

    // --- columns ---
    GridColumn* addColumn(const QString& name, const QString& fieldName, const QString& caption = {}, int tag = 0);
    // One column per field of the table that is not hidden, named after the view and the field.
    void createColumnsFromFields();
    void removeColumn(GridColumn* column);
    const QList<GridColumn*>& columns() const { return m_columns; }
    GridColumn* column(int index) const { return m_columns.value(index); }
    GridColumn* columnByName(const QString& name) const;
    // Names compared without letter case.
    GridColumn* columnByField(const QString& fieldName) const;

    // --- look ---
    std::optional<QColor> oddRowColor() const { return m_oddRowColor; }
    void setOddRowColor(std::optional<QColor> color);
    GridLines gridLines() const { return m_gridLines; }
    void setGridLines(GridLines lines, const QColor& color = {});
    bool indicatorVisible() const { return m_indicator; }
    void setIndicatorVisible(bool on);
    bool columnAutoWidth() const { return m_autoWidth; }
    void setColumnAutoWidth(bool on);
    bool filterRowVisible() const;
    void setFilterRowVisible(bool on);
    bool groupByBoxVisible() const;
    void setGroupByBoxVisible(bool on);
    bool footerVisible() const;
    void setFooterVisible(bool on);
    bool navigatorVisible() const;
    void setNavigatorVisible(bool on);
    GridNavigator* navigator() const { return m_navigator; }
    // The text colour of a record's row (index in the view's order) in every column; none: the
    // palette's. Selected cells keep the highlighted text colour, so they stay readable.
    using RowColorHandler = std::function<std::optional<QColor>(int recordIndex)>;
    void setRowColorHandler(RowColorHandler handler);
    const RowColorHandler& rowColorHandler() const { return m_rowColor; }
    // The text shown over an empty view.
    QString noDataText() const;

    // --- behaviour ---
    struct Options {
        bool editing = true;
        bool appending = true;
        bool inserting = true;
        bool deleting = true;
        bool deletingConfirmation = true;
        bool cancelOnExit = true;
        bool cellSelect = true; // focus moves cell by cell; off: whole rows
        bool localeSort = false; // texts sorted by the locale's collation
        bool filterCaseInsensitive = false;
        bool filterOperatorDescriptions = false; // the filter row names its operators in words
        bool filterSoftNull = false;             // an empty text compares as null
        // A value that does not fit its column compares with the cells' texts instead of failing.
        bool filterSoftCompare = false;
        // A null cell passes no comparison with a value, the negated ones (<>, NOT LIKE, NOT IN,
        // NOT BETWEEN) included; "= NULL" and "<> NULL" keep their meaning.
        bool filterIgnoreNull = false;
    };
    const Options& options() const { return m_options; }
    void setOptions(const Options& options);
    bool multiSelect() const;
    void setMultiSelect(bool on);
    // Runs on the text typed into a cell of a number column (a tag with a number format) before
    // it is read: it may put a value in its place.
    using CellValidateHandler = std::function<void(const GridColumn& column, core::Variant& value)>;
    void setCellValidateHandler(CellValidateHandler handler) { m_cellValidate = std::move(handler); }
    const CellValidateHandler& cellValidateHandler() const { return m_cellValidate; }

    // --- sorting ---
    // The sort keys in order (grouped columns excluded).
    QList<GridColumn*> sortedColumns() const;
    void setSortOrder(GridColumn* column, SortOrder order);
    void clearSorting();

    // --- grouping ---
    // Groups by the column at that place among the grouped columns (-1: last); the column is hidden
    // while grouped.
    void groupBy(GridColumn* column, int groupIndex = -1);
    void ungroup(GridColumn* column);
    void clearGrouping();
    QList<GridColumn*> groupedColumns() const { return m_groupColumns; }
    void expandAll();
    void collapseAll();
    // Whether the group (an index into the model's groups) shows its rows.
    bool isExpanded(int group) const;
    void setExpanded(int group, bool expanded);

    // --- filter ---
    dataset::GridFilter filter() const override { return m_filter; }
    void setFilter(const dataset::GridFilter& filter);
    void clearFilter();
    // The filter in the grid's words (each condition in parentheses).
    QString filterText() const { return m_filter.text(); }
    // The filter-row condition of one column: operator and typed text; an empty text removes it.
    // core::ConversionError (with the platform's message) when the text does not fit the column.
    void setColumnFilter(GridColumn* column, dataset::GridFilterCondition::Operator op, const QString& text);
    std::optional<dataset::GridFilterCondition> columnFilter(const GridColumn* column) const;
    // The condition a typed text makes on a column (none for an empty text); the same errors.
    std::optional<dataset::GridFilterCondition> makeColumnFilter(const GridColumn* column,
                                                                 dataset::GridFilterCondition::Operator op,
                                                                 const QString& text) const;
    // Runs instead of nothing when the filter changes; the view then handles its filter itself.
    void setFilterChangedHandler(std::function<void()> handler) { m_filterChangedHandler = std::move(handler); }
    bool handlesFilterChanges() const override { return bool(m_filterChangedHandler); }

    // --- summaries ---
    // One footer summary per column; SummaryKind::None removes it. The footer shows while there is one.
    void setFooterSummary(GridColumn* column, SummaryKind kind, const QString& format = {});
    QList<GridSummaryItem> footerSummaries() const { return m_footerItems; }
    void addGroupSummary(GridColumn* column, SummaryKind kind, const QString& format = {});
    void clearGroupSummaries();
    QList<GridSummaryItem> groupSummaries() const { return m_groupItems; }
    // Over the rows that pass the filter; null when the column has no footer summary.
    core::Variant footerSummaryValue(const GridColumn* column) const;
    QString footerSummaryText(const GridColumn* column) const;
    // The text of a summary item for a group (-1: every row) as the view shows it.
    QString summaryText(const GridSummaryItem& item, int group, bool inGroupRow) const;

    // --- rows ---
    // Data rows that pass the filter, in the view's order (group rows and the row being inserted
    // not counted). The row being inserted, when shown, is the data row rowCount(), after them.
    int rowCount() const;
    int tablePositionOfRow(int row) const;
    core::Variant cellValue(int row, const GridColumn* column) const;
    QString cellText(int row, const GridColumn* column) const;
    int focusedRow() const;
    void setFocusedRow(int row);
    GridColumn* focusedColumn() const;
    // Selected data rows in the view's order; the focused row when multiple selection is off.
    QList<int> selectedRows() const;
    void selectRows(const QList<int>& rows);
    // The open cell editor's value written (false when refused) or dropped; see GridSite.
    bool postEditor();
    void cancelEditor();
    void goFirst();
    void goPrior();
    void goNext();
    void goLast();
    void scrollToEnd();

    // --- sizing ---
    // Every visible column (or the one given) as wide as its caption, footer and cells need; the
    // cells of at most rowLimit rows are measured.
    static constexpr int bestFitRowLimit = 5000;
    void applyBestFit(GridColumn* column = nullptr, int rowLimit = bestFitRowLimit);
    // Fits every visible column once, measuring at most firstRowsFitLimit rows, as soon as the view
    // shows rows (after the rows put in at once). Off, or a layout restored from a profile, drops
    // the pending fit.
    static constexpr int firstRowsFitLimit = 300;
    void setFitOnFirstRows(bool on);
    bool fitsOnFirstRows() const { return m_fitOnFirstRows; }
    // The room before the first visible column's cells: the row indicator's and the groups' indent.
    int firstColumnIndent() const;

    // --- layout in the window profile ---
    // Columns (field, position, visibility, width, sort, grouping) and the group-by box; filter and
    // summaries are not part of it. Writes the view's sections anew.
    void saveLayout(core::IniFile& ini) const;
    // Creates missing columns and removes none. core::FormatError when a value is malformed.
    void restoreLayout(const core::IniFile& ini);
    // Whether the profile holds a layout of this view.
    bool hasLayout(const core::IniFile& ini) const;

    // --- handlers ---
    void setCellDoubleClickHandler(std::function<void()> handler) { m_cellDoubleClick = std::move(handler); }
    // The table is refetched by the navigator's refresh; without a handler it is closed and opened.
    void setRefreshHandler(std::function<void()> handler) { m_refresh = std::move(handler); }

    // --- dataset::GridView ---
    bool hasColumn(const QString& field) const override;
    QStringList sortedFields() const override;
    void setSortOrder(const QString& field, SortOrder order) override;
    void beginUpdate() override;
    void endUpdate() override;
    // Between a beginUpdate and its endUpdate: changes of structure wait for the last endUpdate.
    bool updating() const { return m_updateDepth > 0; }
    void focusFirstRow() override;
    void setFocusedColumn(const QString& field) override;
    bool hasCellDoubleClickHandler() const override { return bool(m_cellDoubleClick); }
    void cellDoubleClick() override;
    bool keepsKey(int key) const override;
    bool isFilterCell(const QObject* widget) const override;

    // Parts, for the framework's routines and for tests.
    GridModel* model() const { return m_model; }
    GridSite* site() const { return m_site; }
    GridHeader* header() const { return m_header; }
    GridFooter* footer() const { return m_footer; }
    GridGroupByBox* groupByBox() const { return m_groupBox; }

Q_SIGNALS:
    void focusedRowChanged(int row);
    // The selected rows changed (multiple selection), or the focused row with it.
    void selectionChanged();
    void filterChanged();
    void groupingChanged();
    void sortingChanged();
    // Rows, order or groups were rebuilt, or a row changed.
    void contentChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class GridColumn;
    friend class GridModel;
    friend class GridSite;
    friend class GridHeader;
    friend class GridFooter;
    friend class GridGroupByBox;
    friend class GridNavigator;

    struct SortKey {
        QPointer<GridColumn> column;
        bool descending = false;
    };

    void columnChanged(GridColumn* column, bool structural);
    void modelRebuilt();
    // The focus on the table's row, or the first row shown when the grid hides a browsed one.
    void followTableRow();
    void rebuild();
    void filterChangedInternally();
    void onCurrentIndexChanged(const QModelIndex& current);
    void onTablePositionChanged(int position);
    bool leaveInsertRow();
    void applyAutoWidth();
    void fitFirstRowsLater();
    void updateSelectionMode();
    void updateEditTriggers();
    bool groupDescending(const GridColumn* column) const;
    void toggleSort(GridColumn* column, bool add);
    void deleteFocusedRecords();
    void insertRecord(bool append);
    int visibleColumnCount() const;
    QString layoutSection() const;
    QString columnSection(const GridColumn* column) const;

    int m_tag = 0;
    QPointer<dataset::MemTable> m_table;
    QList<GridColumn*> m_columns;
    GridModel* m_model = nullptr;
    GridSite* m_site = nullptr;
    GridHeader* m_header = nullptr;
    GridFooter* m_footer = nullptr;
    GridGroupByBox* m_groupBox = nullptr;
    GridNavigator* m_navigator = nullptr;

    std::optional<QColor> m_oddRowColor;
    GridLines m_gridLines = GridLines::Both;
    QColor m_gridLineColor;
    bool m_indicator = false;
    bool m_autoWidth = false;
    QList<int> m_designWidths;
    bool m_fitOnFirstRows = false;
    bool m_firstRowsFitQueued = false;
    RowColorHandler m_rowColor;
    Options m_options;
    bool m_multiSelect = false;
    CellValidateHandler m_cellValidate;

    QList<SortKey> m_sortKeys;
    QList<GridColumn*> m_groupColumns;
    QHash<const GridColumn*, bool> m_groupDescending;
    QHash<const GridColumn*, bool> m_hiddenByGrouping;
    dataset::GridFilter m_filter;
    QList<GridSummaryItem> m_footerItems;
    QList<GridSummaryItem> m_groupItems;

    std::function<void()> m_filterChangedHandler;
    std::function<void()> m_cellDoubleClick;
    std::function<void()> m_refresh;

    int m_updateDepth = 0;
    bool m_rebuildPending = false;
    bool m_columnsPending = false;
    bool m_syncing = false;
    // The focused row is brought into view when the grid is next shown: hidden, scrolling to it
    // would lay out every row for nothing.
    bool m_scrollOnShow = false;
};

} // namespace widgets
