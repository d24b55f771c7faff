/*
 * Copies categories, series names and numbers out of a linked pivot or grid and draws a chart from
 * that copy. A change in the source runs refresh(), which replaces the copy and redraws; a change
 * of diagram, legend or page redraws from the copy alone. Each drawing builds a whole new chart
 * and discards the previous one. Every series holds one number per category, and draw() relies on
 * that when it indexes them.
 */
#include "platform/widgets/ChartView.h"

#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PivotGrid.h"

#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QValueAxis>
#include <QtCore/QLocale>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace widgets {

namespace {

// Null, text and other kinds count as 0 rather than being left out, which keeps each series as
// long as the category list.
double numberOf(const core::Variant& v)
{
    switch (v.kind()) {
    case core::VariantKind::Integer:
    case core::VariantKind::Int64:
    case core::VariantKind::Double: return v.toDouble();
    default: return 0.0;
    }
}

} // namespace

ChartView::ChartView(QWidget* parent) : QWidget(parent), m_view(new QChartView(this)), m_pager(new QScrollBar(Qt::Horizontal, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_pager);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_pager->hide();
    connect(m_pager, &QScrollBar::valueChanged, this, [this](int v) {
        // Stops a redraw when the pager reports the page already shown.
        if (v != m_first) {
            m_first = v;
            draw();
        }
    });
    draw();
}

ChartView::~ChartView() = default;

// Valid only until the next redraw, which deletes this chart: fetch it again instead of keeping
// the pointer, and expect settings made on it to be lost.
QChart* ChartView::chart() const
{
    return m_view->chart();
}

void ChartView::setDiagram(Diagram diagram)
{
    m_diagram = diagram;
    draw();
}

void ChartView::setLegendVisible(bool on)
{
    m_legend = on;
    draw();
}

void ChartView::linkPivot(PivotGrid* pivot)
{
    // Only one source is linked at a time. A null pivot leaves none, and the refresh below then
    // empties the chart.
    unlink();
    m_pivot = pivot;
    if (pivot)
        m_sourceConnection = connect(pivot, &PivotGrid::changed, this, &ChartView::refresh);
    refresh();
}

void ChartView::linkGrid(GridTableView* view, GridColumn* category, const QList<GridColumn*>& values, const QStringList& names)
{
    unlink();
    m_valueNames = names;
    m_grid = view;
    m_categoryColumn = category;
    for (GridColumn* c : values)
        m_valueColumns.append(c);
    if (view)
        m_sourceConnection = connect(view, &GridTableView::contentChanged, this, &ChartView::refresh);
    refresh();
}

// Forgets the source but leaves the copied data, so the chart stays as it was until the next
// refresh().
void ChartView::unlink()
{
    if (m_sourceConnection)
        disconnect(m_sourceConnection);
    m_pivot = nullptr;
    m_grid = nullptr;
    m_categoryColumn = nullptr;
    m_valueColumns.clear();
    m_valueNames.clear();
}

bool ChartView::isLinked() const
{
    return m_pivot || m_grid;
}

// Takes an index among all categories, not within the page. Outside the data it gives 0, which a
// caller cannot tell from a stored 0.
double ChartView::value(int series, int category) const
{
    if (series < 0 || series >= int(m_values.size()) || category < 0 || category >= int(m_values[size_t(series)].size()))
        return 0.0;
    return m_values[size_t(series)][size_t(category)];
}

void ChartView::refresh()
{
    m_categories.clear();
    m_seriesNames.clear();
    m_values.clear();
    if (m_pivot) {
        QList<int> rows, columns;
        for (int r = 0; r < m_pivot->rowCount(); ++r)
            if (!m_pivot->isTotalRow(r))
                rows.append(r);
        for (int c = 0; c < m_pivot->columnCount(); ++c)
            if (!m_pivot->isTotalColumn(c))
                columns.append(c);
        // A pivot without column values charts its totals.
        if (columns.isEmpty())
            for (int c = 0; c < m_pivot->columnCount(); ++c)
                columns.append(c);
        // From here rows and columns hold the pivot's own indexes, with the totals already left
        // out; categories and series are numbered by their place in these lists.
        for (int r : rows)
            m_categories.append(m_pivot->rowText(r));
        for (int c : columns) {
            m_seriesNames.append(m_pivot->columnText(c));
            std::vector<double> values;
            for (int r : rows)
                values.push_back(numberOf(m_pivot->cellValue(r, c)));
            m_values.push_back(std::move(values));
        }
    } else if (m_grid) {
        // Without a category column, or once it has been deleted, the rows are numbered from 1.
        for (int r = 0; r < m_grid->rowCount(); ++r)
            m_categories.append(m_categoryColumn ? m_grid->cellText(r, m_categoryColumn) : QString::number(r + 1));
        for (qsizetype i = 0; i < m_valueColumns.size(); ++i) {
            const QPointer<GridColumn>& c = m_valueColumns[i];
            // A column deleted since linking is skipped, but i still advances, so the names stay
            // with their own columns.
            if (!c)
                continue;
            m_seriesNames.append(m_valueNames.value(i).isEmpty() ? c->caption() : m_valueNames.value(i));
            std::vector<double> values;
            for (int r = 0; r < m_grid->rowCount(); ++r)
                values.push_back(numberOf(m_grid->cellValue(r, c)));
            m_values.push_back(std::move(values));
        }
    }
    // The source may have shrunk: with the first category at 8 and only 5 left, it becomes 4. With
    // none it becomes 0.
    m_first = qBound(0, m_first, qMax(0, categoryCount() - 1));
    draw();
    Q_EMIT refreshed();
}

void ChartView::setCategoriesPerPage(int count)
{
    m_perPage = qMax(0, count);
    draw();
}

void ChartView::setFirstCategory(int index)
{
    m_first = qBound(0, index, qMax(0, categoryCount() - 1));
    draw();
}

// Builds a chart of the current page from the copied data and swaps it in. It expects m_first to
// lie within the categories, or to be 0 when there are none; both refresh() and setFirstCategory()
// see to that.
void ChartView::draw()
{
    auto* chart = new QChart;
    // The axes' numbers in the program's locale (a decimal comma in Spanish).
    chart->setLocale(QLocale());
    chart->setLocalizeNumbers(true);
    chart->legend()->setVisible(m_legend);
    const int total = categoryCount();
    // The last page may be short: of 25 categories, 10 per page and starting at 20, 5 are shown.
    const int count = m_perPage > 0 ? qMin(m_perPage, total - m_first) : total - m_first;
    const bool paged = m_perPage > 0 && total > m_perPage;
    m_pager->setVisible(paged);
    if (paged) {
        // Setting the range or the value could emit valueChanged, which would change m_first and
        // start another draw() inside this one.
        const QSignalBlocker blocker(m_pager);
        m_pager->setRange(0, total - m_perPage);
        m_pager->setPageStep(m_perPage);
        m_pager->setValue(m_first);
    }
    QStringList shown;
    for (int i = 0; i < count; ++i)
        shown.append(m_categories[m_first + i]);
    if (m_diagram == Diagram::Pie) {
        auto* pie = new QPieSeries;
        // A pie shows the first series only; there may be none, so m_values[0] needs the check.
        if (!m_values.empty())
            for (int i = 0; i < count; ++i)
                pie->append(shown[i], m_values[0][size_t(m_first + i)]);
        chart->addSeries(pie);
    } else if (m_diagram == Diagram::Column || m_diagram == Diagram::Bar) {
        QAbstractBarSeries* bars = m_diagram == Diagram::Column ? static_cast<QAbstractBarSeries*>(new QBarSeries)
                                                                : static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries);
        for (int s = 0; s < int(m_values.size()); ++s) {
            auto* set = new QBarSet(m_seriesNames.value(s));
            for (int i = 0; i < count; ++i)
                *set << m_values[size_t(s)][size_t(m_first + i)];
            bars->append(set);
        }
        chart->addSeries(bars);
        auto* categories = new QBarCategoryAxis;
        categories->append(shown);
        auto* values = new QValueAxis;
        // Horizontal bars swap the sides: categories go to the left and values to the bottom.
        chart->addAxis(categories, m_diagram == Diagram::Column ? Qt::AlignBottom : Qt::AlignLeft);
        chart->addAxis(values, m_diagram == Diagram::Column ? Qt::AlignLeft : Qt::AlignBottom);
        // Attaching works only once the chart holds both the series and the axis, so it comes
        // after addSeries and addAxis.
        bars->attachAxis(categories);
        bars->attachAxis(values);
    } else {
        auto* categories = new QBarCategoryAxis;
        categories->append(shown);
        auto* values = new QValueAxis;
        chart->addAxis(categories, Qt::AlignBottom);
        chart->addAxis(values, Qt::AlignLeft);
        // Starting from 0 keeps zero on the axis: values from -5 to -2 give a range of -5 to 0.
        double lo = 0, hi = 0;
        for (int s = 0; s < int(m_values.size()); ++s) {
            auto* line = new QLineSeries;
            line->setName(m_seriesNames.value(s));
            for (int i = 0; i < count; ++i) {
                const double v = m_values[size_t(s)][size_t(m_first + i)];
                // The x is the place within the page, not among all categories, because the axis
                // holds just the page's names and counts them from 0.
                line->append(i, v);
                lo = qMin(lo, v);
                hi = qMax(hi, v);
            }
            QAbstractSeries* series = line;
            if (m_diagram == Diagram::Area) {
                auto* area = new QAreaSeries(line);
                // The area series does not own its line, and only the area is added to the chart;
                // as its child, the line is deleted with it.
                line->setParent(area);
                area->setName(line->name());
                series = area;
            }
            chart->addSeries(series);
            series->attachAxis(categories);
            series->attachAxis(values);
        }
        // One range for all series of the page. When every value is 0, or there is none, 0 to 1 is
        // used so that the axis has some length.
        values->setRange(lo, hi > lo ? hi : lo + 1);
    }
    QChart* old = m_view->chart();
    m_view->setChart(chart);
    // setChart takes over the new chart and releases the old one to the caller, so it has to be
    // deleted here, after the swap.
    delete old;
}

} // namespace widgets
