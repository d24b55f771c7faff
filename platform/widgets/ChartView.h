#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <vector>

class QChart;
class QChartView;
class QScrollBar;

namespace widgets {

class GridColumn;
class GridTableView;
class PivotGrid;

// A chart of a pivot grid's cells or of a grid's rows, drawn with Qt Charts, following its source
// while linked. Categories can be paged. The objectName is the component name.
class ChartView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    enum class Diagram { Column, Bar, Line, Area, Pie };

    explicit ChartView(QWidget* parent = nullptr);
    ~ChartView() override;

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    Diagram diagram() const { return m_diagram; }
    void setDiagram(Diagram diagram);
    void setLegendVisible(bool on);

    // A category per row value and a series per column value and data field, totals left out.
    void linkPivot(PivotGrid* pivot);
    // A category per row (the category column's text) and a series per value column, named by its
    // caption unless names gives the series' own name at its place.
    void linkGrid(GridTableView* view, GridColumn* category, const QList<GridColumn*>& values, const QStringList& names = {});
    void unlink();
    bool isLinked() const;

    int categoryCount() const { return int(m_categories.size()); }
    const QStringList& categories() const { return m_categories; }
    const QStringList& seriesNames() const { return m_seriesNames; }
    double value(int series, int category) const;

    // 0: every category on one page.
    int categoriesPerPage() const { return m_perPage; }
    void setCategoriesPerPage(int count);
    int firstCategory() const { return m_first; }
    void setFirstCategory(int index);

    QChart* chart() const;
    // Reads the source again.
    void refresh();

Q_SIGNALS:
    void refreshed();

private:
    void draw();

    int m_tag = 0;
    Diagram m_diagram = Diagram::Column;
    QChartView* m_view;
    QScrollBar* m_pager;
    QPointer<PivotGrid> m_pivot;
    QPointer<GridTableView> m_grid;
    QPointer<GridColumn> m_categoryColumn;
    QList<QPointer<GridColumn>> m_valueColumns;
    QStringList m_valueNames;
    QMetaObject::Connection m_sourceConnection;
    QStringList m_categories;
    QStringList m_seriesNames;
    std::vector<std::vector<double>> m_values; // [series][category]
    int m_perPage = 0;
    int m_first = 0;
    bool m_legend = true;
};

} // namespace widgets
