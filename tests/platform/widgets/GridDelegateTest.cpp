#include "platform/widgets/GridDelegate.h"

#include "GridTestTable.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyledItemDelegate>

#include <gtest/gtest.h>

using widgets::GridColumn;
using widgets::GridTableView;

namespace {

// The grid's cells drawn by the grid's delegate and, in its place, by Qt's own styled delegate.
struct GridDelegateTestImages {
    QImage grid;
    QImage style;
};

GridDelegateTestImages gridDelegateTestImages(GridTableView& view)
{
    QAbstractItemDelegate* own = view.site()->itemDelegate();
    GridDelegateTestImages out;
    out.grid = view.site()->viewport()->grab().toImage();
    QStyledItemDelegate plain;
    view.site()->setItemDelegate(&plain);
    out.style = view.site()->viewport()->grab().toImage();
    view.site()->setItemDelegate(own);
    return out;
}

widgets::GridDelegate* gridDelegateOf(GridTableView& view)
{
    return qobject_cast<widgets::GridDelegate*>(view.site()->itemDelegate());
}

} // namespace

// Cells of text are drawn from kept layouts: every pixel as the style draws the same cells, left,
// right and centred, elided in a narrow column, selected and focused, left to right and right to
// left, with cell and row selection, in the styles drawn that way, and again after a value changed.
TEST(GridDelegate, TextCellsAreDrawnAsTheStyleDrawsThem)
{
    PinnedFormats formats;
    const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_TRUE(windows);
    struct Case {
        QStyle* style;
        Qt::LayoutDirection direction;
        bool cellSelect;
    };
    std::vector<Case> cases;
    for (QStyle* style : {QApplication::style(), windows.get()})
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft})
            for (const bool cellSelect : {true, false})
                cases.push_back({style, direction, cellSelect});
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.style->metaObject()->className() << " direction " << int(k.direction)
                                        << " cell select " << k.cellSelect);
        const auto table = makeGridTestTable();
        GridTableView view;
        view.site()->setStyle(k.style);
        const GridTestColumns c = showGridTestTable(view, table.get());
        view.removeColumn(c.activo);
        c.pob->setWidth(46); // elides most towns
        c.fecha->setAlignment(Qt::AlignHCenter);
        GridTableView::Options o = view.options();
        o.cellSelect = k.cellSelect;
        view.setOptions(o);
        view.setLayoutDirection(k.direction);
        view.resize(600, 300);
        view.show();
        view.setFocusedRow(2);

        GridDelegateTestImages images = gridDelegateTestImages(view);
        ASSERT_FALSE(images.grid.isNull());
        ASSERT_GT(gridDelegateOf(view)->keptLayouts(), 0) << "the kept layouts drew nothing";
        EXPECT_TRUE(images.grid == images.style);

        table->locate(QStringLiteral("V_COD"), QStringLiteral("000005"));
        table->edit();
        table->setValue(QStringLiteral("V_POB"), QStringLiteral("VILLANUEVA DE LA CAÑADA"));
        table->setValue(QStringLiteral("F_IMPORTE"), 77.5);
        table->post();
        images = gridDelegateTestImages(view);
        EXPECT_TRUE(images.grid == images.style);
    }
}

// Repainting the cells in view lays out nothing new, and paging through many rows keeps the layouts
// of about one page.
TEST(GridDelegate, KeptLayoutsAreThoseOfTheCellsInView)
{
    dataset::MemTable table;
    table.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD t10; V_NOM t30")));
    table.open();
    for (int i = 0; i < 3000; ++i) {
        table.append();
        table.setValue(0, QStringLiteral("C%1").arg(i));
        table.setValue(1, QStringLiteral("NOMBRE %1").arg(i * 7));
        table.post();
    }
    table.first();
    GridTableView view;
    view.setObjectName(QStringLiteral("grdNombres"));
    view.setTable(&table);
    view.createColumnsFromFields();
    view.resize(400, 300);
    view.show();
    widgets::GridDelegate* delegate = gridDelegateOf(view);
    view.site()->viewport()->grab();
    const int kept = delegate->keptLayouts();
    ASSERT_GT(kept, 0);
    view.site()->viewport()->grab();
    EXPECT_EQ(delegate->keptLayouts(), kept);

    QScrollBar* bar = view.site()->verticalScrollBar();
    const int cellsInView = 2 * (bar->pageStep() + 2);
    for (int page = 0; page < 40 && bar->value() < bar->maximum(); ++page) {
        bar->setValue(bar->value() + bar->pageStep());
        view.site()->viewport()->grab();
        EXPECT_LE(delegate->keptLayouts(), 2 * cellsInView + 64) << "page " << page;
    }
}

// A row's colour reaches the text of every column of that row and of no other row, in the view's
// order after sorting: text, numbers, dates, an image combo and a custom-drawn column that leaves
// the drawing to the grid. The selected row keeps the highlighted text, readable on its highlight.
TEST(GridDelegate, ARowsColourDrawsTheTextOfEveryColumnOfThatRowOnly)
{
    PinnedFormats formats;
    const auto table = makeGridTestTable();
    GridTableView view;
    const GridTestColumns c = showGridTestTable(view, table.get());
    view.removeColumn(c.activo);
    c.cod->setCustomDraw([](const GridColumn::CellPaint&) { return false; });
    c.pob->setKind(GridColumn::Kind::ImageCombo);
    c.pob->setImageItems({{QStringLiteral("MADRID"), QStringLiteral("Madrid")},
                          {QStringLiteral("SEVILLA"), QStringLiteral("Sevilla")},
                          {QStringLiteral("BARCELONA"), QStringLiteral("Barcelona")},
                          {QStringLiteral("O'DONNELL"), QStringLiteral("O'Donnell")}});
    view.setRowColorHandler([&view, pob = c.pob](int row) -> std::optional<QColor> {
        if (view.cellValue(row, pob).toString() != QStringLiteral("SEVILLA"))
            return std::nullopt;
        return QColor(Qt::blue);
    });
    view.setSortOrder(c.bultos, dataset::GridView::SortOrder::Descending);
    GridTableView::Options o = view.options();
    o.cellSelect = false;
    view.setOptions(o);
    view.resize(700, 300);
    view.show();
    int selected = -1;
    for (int r = 0; r < view.rowCount() && selected < 0; ++r)
        if (view.cellValue(r, c.pob).toString() == QStringLiteral("SEVILLA"))
            selected = r;
    ASSERT_GE(selected, 0);
    view.setFocusedRow(selected);

    const QImage image = view.site()->viewport()->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QColor highlighted = view.site()->palette().color(QPalette::Active, QPalette::HighlightedText);
    auto count = [&](const QRect& cell, auto&& wanted) {
        int n = 0;
        const QRect px(QPoint(int(cell.left() * ratio), int(cell.top() * ratio)), cell.size() * ratio);
        for (int y = px.top(); y <= px.bottom(); ++y)
            for (int x = px.left(); x <= px.right(); ++x)
                if (image.rect().contains(x, y) && wanted(QColor(image.pixel(x, y))))
                    ++n;
        return n;
    };
    const auto blue = [](const QColor& p) { return p.blue() - qMax(p.red(), p.green()) > 100; };
    int sevillas = 0;
    for (int r = 0; r < view.rowCount(); ++r) {
        const bool sevilla = view.cellValue(r, c.pob).toString() == QStringLiteral("SEVILLA");
        sevillas += sevilla ? 1 : 0;
        for (GridColumn* col : {c.cod, c.pob, c.bultos, c.importe, c.fecha}) {
            SCOPED_TRACE(testing::Message() << "row " << r << " " << col->fieldName().toStdString());
            const QRect cell = view.site()->visualRect(view.model()->indexOfDataRow(r, col->index()));
            ASSERT_FALSE(cell.isEmpty());
            const bool text = !view.cellText(r, col).isEmpty(); // a zero of Bultos shows nothing
            if (r == selected) {
                EXPECT_EQ(count(cell, blue), 0);
                EXPECT_EQ(count(cell, [&](const QColor& p) { return p == highlighted; }) > 0, text);
            } else {
                EXPECT_EQ(count(cell, blue) > 0, sevilla && text);
            }
        }
    }
    EXPECT_EQ(sevillas, 2);
}

// Every cell measures as Qt's own styled delegate measures it: in two styles, for the row the view
// measures its rows' height by and for a cell of its width, and again after a value, the view's
// font and the style changed (nothing measured before is given again).
TEST(GridDelegate, CellsMeasureAsTheStyleMeasuresThem)
{
    PinnedFormats formats;
    const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_TRUE(windows);
    const auto table = makeGridTestTable();
    GridTableView view;
    showGridTestTable(view, table.get());
    view.resize(600, 300);
    view.show();
    QAbstractItemDelegate* own = view.site()->itemDelegate();
    QStyledItemDelegate plain;
    const auto expectSizesOfStyle = [&](const char* when) {
        for (const int width : {-1, 80}) {
            QStyleOptionViewItem option;
            option.initFrom(view.site());
            option.widget = view.site();
            option.font = view.site()->font();
            option.rect = QRect(0, 0, width, 20);
            for (int r = 0; r < view.rowCount(); ++r)
                for (int c = 0; c < view.model()->columnCount(); ++c) {
                    SCOPED_TRACE(testing::Message() << when << " width " << width << " row " << r << " column " << c);
                    const QModelIndex index = view.model()->indexOfDataRow(r, c);
                    ASSERT_TRUE(index.isValid());
                    // Twice: the second from what the first measured.
                    EXPECT_EQ(own->sizeHint(option, index), plain.sizeHint(option, index));
                    EXPECT_EQ(own->sizeHint(option, index), plain.sizeHint(option, index));
                }
        }
    };
    expectSizesOfStyle("shown");
    table->locate(QStringLiteral("V_COD"), QStringLiteral("000005"));
    table->edit();
    table->setValue(QStringLiteral("V_POB"), QStringLiteral("VILLANUEVA DE LA CAÑADA"));
    table->post();
    expectSizesOfStyle("value changed");
    QFont larger = view.site()->font();
    larger.setPointSize(larger.pointSize() + 6);
    view.site()->setFont(larger);
    expectSizesOfStyle("font changed");
    view.site()->setStyle(windows.get());
    expectSizesOfStyle("style changed");
}
