#include "pickups/reports/TfConsRecogidas.h"

#include "data/TfcdmConsultas.h"
#include "framework/base/appGlobales.h"
#include "pickups/reports/RejillaCondiciones.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// 120 pickups of the demo's branch today, named by their number, beside the demo's own.
QString consRecogidasSeed()
{
    QString seed;
    for (int i = 1; i <= 120; ++i)
        seed += u"row\tRECOGIDAS\tV_COD=%1\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_SOL=000001"
                "\tV_COD_AGE_DES=000001\tD_FEC_REC=today\tV_COD_CLI=00001\tV_NOM_ORI=Busqueda %2\tV_NOM_DES=Destino\tB_VALIDADA=1\n"_s
                    .arg(u"90000%1"_s.arg(i, 5, 10, QChar(u'0')), QString::number(i));
    return seed;
}

int llamadasPaginadas(const testsupport::OnDemoServer& s)
{
    int n = 0;
    for (const auto& e : s.server->callLog())
        n += e.method.endsWith(u"TraeRegPaginacion");
    return n;
}

} // namespace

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
    EXPECT_EQ(vista.focusedRow(), 49) << "back on the row it was on";
    QTest::keyClick(vista.site(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(tabla.recordCount(), 120);
    EXPECT_EQ(llamadasPaginadas(s), 3);
    QTest::keyClick(vista.site(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(vista.site(), Qt::Key_Up);
    QTest::keyClick(vista.site(), Qt::Key_Down);
    EXPECT_EQ(llamadasPaginadas(s), 3) << "a short page was the last one";

    // Sorted by the sender descending, the server's order: "Busqueda 99" first.
    vista.setSortOrder(vista.columnByField(u"V_NOM_ORI"_s), dataset::GridView::SortOrder::Descending);
    EXPECT_EQ(llamadasPaginadas(s), 4);
    ASSERT_EQ(tabla.recordCount(), 50);
    tabla.first();
    EXPECT_EQ(tabla.value(u"V_NOM_ORI"_s).toString(), u"Busqueda 99"_s);
}
