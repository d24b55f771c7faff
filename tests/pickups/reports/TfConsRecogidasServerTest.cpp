/*
 * Checks how the pickup search fetches its results in pages from the demo server. 120 pickups are
 * seeded and arrive as 50, 50 and 20, while the server's call log is counted to show that each
 * page costs one request. A condition on the sender's name keeps the demo's own pickups out, so
 * the row counts are exact. Further pages come when scrolling or the focus reaches the last row
 * fetched, and a new sort starts again from the first page. The server session must exist before
 * the dialog, and the condition is set once the dialog is shown.
 */
#include "pickups/reports/TfConsRecogidas.h"

#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "framework/forms/RejillaCondiciones.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// 120 pickups of the demo's branch today, named by their number, beside the demo's own.
QString consRecogidasSeed()
{
    QString seed;
    // The number is padded to five digits behind "90000", so 1 gives 9000000001 and 120 gives
    // 9000000120, ten digits each. The name keeps the plain number, which matters for sorting it
    // as text.
    for (int i = 1; i <= 120; ++i)
        seed += u"row\tRECOGIDAS\tV_COD=%1\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_SOL=000001"
                "\tV_COD_AGE_DES=000001\tD_FEC_REC=today\tV_COD_CLI=00001\tV_NOM_ORI=Busqueda %2\tV_NOM_DES=Destino\tB_VALIDADA=1\n"_s
                    .arg(u"90000%1"_s.arg(i, 5, 10, QChar(u'0')), QString::number(i));
    return seed;
}

// Counts over the whole life of the server session, so the tests compare running totals and not
// the calls of one step.
int llamadasPaginadas(const testsupport::OnDemoServer& s)
{
    int n = 0;
    for (const auto& e : s.server->callLog())
        n += e.method.endsWith(u"TraeRegPaginacion");
    return n;
}

// The dialog shown with its first page of the seeded pickups fetched by F5.
struct BusquedaSembrada {
    BusquedaSembrada() : s(consRecogidasSeed(), true)
    {
        dialogo.reset(TfFormBase::Nuevo<TfConsRecogidas>());
        dialogo->show();
        QCoreApplication::processEvents();
        // Field 4 is the sender in the grid's list of choices, counted from zero.
        dialogo->grdFiltroDatos()->setFila(0, {4, CriterioCondicion::ComienzaPor, u"Busqueda"_s, Connector::And});
        // F5 is sent to the grid's inner widget, which takes the focus first.
        vista().site()->setFocus();
        QTest::keyClick(vista().site(), Qt::Key_F5);
        QCoreApplication::processEvents();
    }
    widgets::GridTableView& vista() const { return *dialogo->tvConsRecogidas(); }
    MemTable& tabla() const { return s.d->consultas.tbConsRecogidas; }

    // Declared before the dialog, so it is built first and destroyed last: the dialog closes while
    // the session's tables still exist.
    testsupport::OnDemoServer s;
    std::unique_ptr<TfConsRecogidas> dialogo;
};

} // namespace

TEST(TfConsRecogidasServer, PagesArriveAsTheGridScrollsToTheLastRowFetchedOneRequestEachAndTheFocusStays)
{
    BusquedaSembrada b;
    ASSERT_TRUE(b.s.loggedIn);
    ASSERT_EQ(b.tabla().recordCount(), 50);
    ASSERT_EQ(llamadasPaginadas(b.s), 1);
    QScrollBar& barra = *b.vista().site()->verticalScrollBar();
    // Halfway down, the last of the 50 rows is still out of view, so nothing may be requested.
    barra.setValue(barra.maximum() / 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(llamadasPaginadas(b.s), 1) << "the last row is not shown yet";

    // Rows held and total calls after each scroll to the end. The third page brings 20 rows, fewer
    // than 50, so the repeated last step asks for nothing more.
    const int pasos[][2] = {{100, 2}, {120, 3}, {120, 3}};
    for (const auto& [filas, llamadas] : pasos) {
        SCOPED_TRACE(filas);
        // Read before scrolling, because the maximum grows as rows arrive; the bar must remain at
        // this old end and not jump to the new one.
        const int fin = barra.maximum();
        barra.setValue(fin);
        QCoreApplication::processEvents();
        EXPECT_EQ(b.tabla().recordCount(), filas);
        EXPECT_EQ(llamadasPaginadas(b.s), llamadas);
        EXPECT_EQ(b.vista().focusedRow(), 0) << "the focus stays on the first row";
        EXPECT_EQ(barra.value(), fin) << "the grid stays where it was scrolled to";
    }
}

TEST(TfConsRecogidasServer, TheCodeColumnShowsTheWholeTenDigitsAfterASearch)
{
    BusquedaSembrada b;
    ASSERT_TRUE(b.tabla().isActive());
    widgets::GridTableView& vista = b.vista();
    widgets::GridColumn& codigo = *vista.columnByField(u"V_COD"_s);
    const QString texto = vista.cellText(0, &codigo);
    ASSERT_EQ(texto.size(), 10);
    const QRect celda = vista.site()->visualRect(vista.site()->model()->index(0, codigo.index()));
    // The style leaves the focus frame's margin plus one pixel on either side of the text: a
    // margin of 2 takes 2 * (2 + 1) = 6 pixels from the cell.
    const int margenes = 2 * (vista.site()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista.site()) + 1);
    EXPECT_GE(celda.width() - margenes, QFontMetrics(vista.site()->font()).horizontalAdvance(texto)) << "the code shows elided";
}

TEST(TfConsRecogidasServer, PagesArriveAsTheGridsFocusReachesTheirEndOneRequestEach)
{
    testsupport::OnDemoServer s(consRecogidasSeed(), true);
    ASSERT_TRUE(s.loggedIn);
    std::unique_ptr<TfConsRecogidas> dialogo(TfFormBase::Nuevo<TfConsRecogidas>());
    dialogo->show();
    QCoreApplication::processEvents();
    MemTable& tabla = s.d->consultas.tbConsRecogidas;
    widgets::GridTableView& vista = *dialogo->tvConsRecogidas();
    // The seeded pickups only, by a condition on the sender's name.
    dialogo->grdFiltroDatos()->setFila(0, {4, CriterioCondicion::ComienzaPor, u"Busqueda"_s, Connector::And});
    // In place before F5, so a message box raised by the search is recorded and shown in the
    // failure text.
    MessageBoxRecorder cajas;
    vista.site()->setFocus();
    QTest::keyClick(vista.site(), Qt::Key_F5);
    ASSERT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'\n').toStdString();
    ASSERT_TRUE(tabla.isActive());
    EXPECT_EQ(tabla.recordCount(), 50);
    EXPECT_EQ(llamadasPaginadas(s), 1);

    // Down to the last row fetched: the next page, once.
    QTest::keyClick(vista.site(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(tabla.recordCount(), 100);
    EXPECT_EQ(llamadasPaginadas(s), 2);
    // Row 49 is the last of the first page, counted from zero. The focus must not move on to the
    // new end, row 99, or it would set off the next page by itself.
    EXPECT_EQ(vista.focusedRow(), 49) << "back on the row it was on";
    QTest::keyClick(vista.site(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(tabla.recordCount(), 120);
    EXPECT_EQ(llamadasPaginadas(s), 3);
    // The focus goes to row 119, up to 118 and down to 119 again: reaching the end a second time
    // must not send a request either.
    QTest::keyClick(vista.site(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(vista.site(), Qt::Key_Up);
    QTest::keyClick(vista.site(), Qt::Key_Down);
    EXPECT_EQ(llamadasPaginadas(s), 3) << "a short page was the last one";

    // Sorted by the sender descending, the server's order: "Busqueda 99" first.
    vista.setSortOrder(vista.columnByField(u"V_NOM_ORI"_s), dataset::GridView::SortOrder::Descending);
    // The sort discards the 120 rows and fetches the first page anew, one call.
    EXPECT_EQ(llamadasPaginadas(s), 4);
    ASSERT_EQ(tabla.recordCount(), 50);
    tabla.first();
    // Names compare as text, so "Busqueda 99" comes before "Busqueda 120" in descending order.
    // Sorting just the rows already held would not have cut the table back to 50.
    EXPECT_EQ(tabla.value(u"V_NOM_ORI"_s).toString(), u"Busqueda 99"_s);
}
