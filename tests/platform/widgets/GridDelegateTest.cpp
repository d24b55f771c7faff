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
