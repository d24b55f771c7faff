#pragma once

#include "platform/core/Variant.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/PivotCube.h"
#include "platform/widgets/PivotField.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtWidgets/QWidget>

class QTableView;

namespace widgets {

class ExportSheet;

// A pivot grid over a memory table: row and column fields crossed, data fields summed (or
// counted, averaged, as a percent of their row), values collapsed to their totals or expanded,
// a filter of left-out values per field, best fit and export. The objectName is the component name.
class PivotGrid : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    explicit PivotGrid(QWidget* parent = nullptr);
    ~PivotGrid() override;

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    void setTable(dataset::MemTable* table);
    dataset::MemTable* table() const { return m_table.data(); }

    PivotField* addField(const QString& name, const QString& fieldName, const QString& caption, PivotField::Area area,
                         int areaIndex = -1);
    const QList<PivotField*>& fields() const { return m_fields; }
    PivotField* fieldByName(const QString& name) const;
    // The visible fields of an area in their order.
    QList<PivotField*> fieldsIn(PivotField::Area area) const;

    // Reads the table again (also done when the table changes, unless updates are held).
    void refresh();
    void beginUpdate();
    void endUpdate();

    // The cells shown: a row per visible row value (totals after their values, the grand total
    // last), a column per visible column value and data field.
    int rowCount() const;
    int columnCount() const;
    // The values from the top down to the row (column); empty for the grand total.
    QList<core::Variant> rowPath(int row) const;
    QList<core::Variant> columnPath(int column) const;
    bool isTotalRow(int row) const;
    bool isTotalColumn(int column) const;
    QString rowText(int row) const;
    QString columnText(int column) const;
    core::Variant cellValue(int row, int column) const;
    QString cellText(int row, int column) const;

    void expandAll();
    void collapseAll();
    // A row (or column) value given by its path from the top; false when there is none.
    bool setRowExpanded(const QList<core::Variant>& path, bool expanded);
    bool setColumnExpanded(const QList<core::Variant>& path, bool expanded);
    // Leaves every row in again.
    void clearFilter();
    void applyBestFit();
    // Fits every column once, as soon as the pivot shows a value row: a pivot built empty fits
    // only its captions.
    void setFitOnFirstRows(bool on) { m_fitOnFirstRows = on; }
    bool fitsOnFirstRows() const { return m_fitOnFirstRows; }

    // The cells as shown, for the exports.
    ExportSheet exportSheet() const;

    QTableView* view() const { return m_view; }

Q_SIGNALS:
    // The cells were computed again.
    void changed();
    void fieldPosChanged(PivotField* field);
    void fieldSizeChanged(PivotField* field);
    void filterChanged();

private:
    friend class PivotField;
    friend class PivotModel;

    void fieldChanged(PivotField* field, bool recompute);
    void fieldMoved(PivotField* field);
    void fieldResized(PivotField* field);
    void filterChangedInternally();
    void recompute();
    int labelColumns() const;
    QString pathKey(bool rows, int node) const;
    int nodeAt(bool rows, const QList<core::Variant>& path) const;
    void toggle(bool rows, int node);
    QString nodeText(bool rows, int node, bool total) const;

    int m_tag = 0;
    QPointer<dataset::MemTable> m_table;
    QList<QMetaObject::Connection> m_connections;
    QList<PivotField*> m_fields;
    PivotCube m_cube;
    QList<PivotField*> m_rowFields, m_columnFields, m_dataFields;
    std::vector<int> m_visibleRows, m_visibleColumns;
    QSet<QString> m_collapsedRows, m_collapsedColumns;
    QTableView* m_view;
    class PivotModel* m_model;
    int m_updateDepth = 0;
    bool m_pending = false;
    bool m_fitOnFirstRows = false;
};

} // namespace widgets
