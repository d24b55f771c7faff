/*
 * Opens the volume calculator over a shipment being edited and checks that accepting it writes one
 * common side into the three dimension fields, while cancelling leaves them alone. The fixture
 * loads the shipment into the shared tbEnvios table and puts it in edit, and the calculator reads
 * and writes that current row. Each test passes a step to muestra, which runs it inside the modal
 * loop and returns the dialog's result. A helper replaces the boxes in the grid, so a case does
 * not depend on the dimensions left by the one before.
 */
#include "shipments/form/TfEnviosCalcVol.h"

#include "base/appStrs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "shipments/routines/CargasEnvio.h"
#include "tests/support/ShipmentsSupport.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// The demo's delivered shipment (40 × 30 × 50) loaded from the stand-in and being edited.
struct TfEnviosCalcVolEnvio {
    TfEnviosCalcVolEnvio()
    {
        MemTable& envios = fcdmMantenimientos->tbEnvios;
        // The key is given before the table opens, since it says which shipment to fetch.
        CargasEnvio::AsignaClaveEnvio({u"000001"_s, u"000001"_s, u"0000001003"_s}, envios, false);
        envios.open();
        envios.edit();
    }
    // The row is left in edit by the tests, so the edit is dropped here. Members are destroyed
    // after this body, so the demo server still stands at this moment.
    ~TfEnviosCalcVolEnvio() { fcdmMantenimientos->tbEnvios.cancel(); }

    // The three dimensions of the shipment row.
    static QList<double> dimensiones()
    {
        const MemTable& envios = fcdmMantenimientos->tbEnvios;
        return {envios.value(u"F_ALTO_ORI"_s).toDouble(), envios.value(u"F_ANCHO_ORI"_s).toDouble(),
                envios.value(u"F_LARGO_ORI"_s).toDouble()};
    }

    // Shows the calculator modally, runs the step once it is active and answers its modal result.
    int muestra(const std::function<void(TfEnviosCalcVol&)>& paso)
    {
        const std::unique_ptr<TfEnviosCalcVol> w(TfFormBase::Nuevo<TfEnviosCalcVol>());
        // The dialog is the timer's context, so the step cannot run on a deleted dialog. Taking
        // the step by reference works because exec keeps this call alive until the dialog closes.
        QTimer::singleShot(0, w.get(), [&paso, v = w.get()] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(v));
            paso(*v);
            // A step that only looks at the dialog leaves it open, and exec would go on waiting
            // without this.
            if (v->isVisible())
                v->reject();
        });
        return w->exec();
    }

    OnDemoServer s;
};

// The grid's boxes replaced by these; an absent value leaves its cell empty.
void TfEnviosCalcVolCajas(TfEnviosCalcVol& w, const QList<QList<std::optional<double>>>& cajas)
{
    // Closing and opening again drops the row that the calculator made from the shipment's own
    // dimensions; the case without boxes depends on this.
    MemTable& t = *w.grdRejilla->table();
    t.close();
    t.open();
    for (const auto& caja : cajas) {
        t.append();
        // Values are set by field position, and an absent one is skipped so that its field stays
        // unset instead of becoming zero.
        for (int i = 0; i < caja.size(); ++i)
            if (caja[i])
                t.setValue(i, *caja[i]);
        t.post();
    }
}

} // namespace

TEST(TfEnviosCalcVolTest, ShowsTheShipmentsDimensionsAsOneBoxWithTheirKeyHelp)
{
    TfEnviosCalcVolEnvio e;
    ASSERT_TRUE(e.s.loggedIn);
    ASSERT_EQ(e.dimensiones(), (QList<double>{40, 30, 50}));
    // Shown with two decimals.
    fcdmMantenimientos->tbEnvios.setValue(u"F_LARGO_ORI"_s, 12.345);
    e.muestra([](TfEnviosCalcVol& w) {
        EXPECT_EQ(w.windowTitle(), u"Calcular volumen"_s);
        widgets::GridTableView& v = *w.grdRejilla;
        QStringList captions;
        for (widgets::GridColumn* c : v.columns())
            captions.append(c->objectName() + u':' + c->caption());
        EXPECT_EQ(captions, (QStringList{u"grdRejillaAlto:Alto"_s, u"grdRejillaAncho:Ancho"_s, u"grdRejillaLargo:Largo"_s}));
        ASSERT_EQ(v.rowCount(), 1);
        EXPECT_EQ(v.focusedRow(), 0);
        EXPECT_DOUBLE_EQ(v.cellValue(0, v.column(0)).toDouble(), 40);
        EXPECT_DOUBLE_EQ(v.cellValue(0, v.column(1)).toDouble(), 30);
        // The row holds 12.345 and the cell answers 12.35, so it is the value in the cell that is
        // rounded.
        EXPECT_DOUBLE_EQ(v.cellValue(0, v.column(2)).toDouble(), 12.35);
        EXPECT_FALSE(v.filterRowVisible());
        EXPECT_FALSE(v.navigatorVisible());
        EXPECT_TRUE(v.options().editing && v.options().inserting);
        // The help depends on the focused control: on a button Enter presses that same button,
        // while F12 accepts from the grid and from the cancel button.
        EXPECT_EQ(w.AyudaTeclado(w.grRejilla), u"[F12] Aceptar, [Esc] Cancelar"_s);
        EXPECT_EQ(w.AyudaTeclado(w.bAcepta), u"[Intro] Aceptar, [Esc] Cancelar"_s);
        EXPECT_EQ(w.AyudaTeclado(w.bCancela), u"[Intro, Esc] Cancelar, [F12] Aceptar"_s);
    });
}

TEST(TfEnviosCalcVolTest, OkWritesTheCubeRootOfTheSummedVolumesIntoEachDimension)
{
    TfEnviosCalcVolEnvio e;
    ASSERT_TRUE(e.s.loggedIn);
    // The expected side is that of a cube holding the volume of the boxes together. One box of 10
    // × 20 × 40 is 8,000, whose cube root is 20, and 1,000 plus 8,000 gives 20.80. The box 5 ×
    // empty × 7 counts as zero, so the sum remains 8,000; with no box the side is 0.
    const struct {
        const char* what;
        QList<QList<std::optional<double>>> cajas;
        double lado;
    } casos[] = {
        {"one box 10 × 20 × 40", {{10, 20, 40}}, 20},
        {"boxes of 10³ and 20³: the cube root of 9,000", {{10, 10, 10}, {20, 20, 20}}, 20.800838230519},
        {"a box with an empty cell adds nothing", {{10, 20, 40}, {5, std::nullopt, 7}}, 20},
        {"no box", {}, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(e.muestra([&c](TfEnviosCalcVol& w) {
                      TfEnviosCalcVolCajas(w, c.cajas);
                      w.bAcepta->click();
                  }),
                  QDialog::Accepted);
        // The same side goes into height, width and length, which together then give the summed
        // volume.
        for (double d : e.dimensiones())
            EXPECT_NEAR(d, c.lado, 1e-9);
        EXPECT_EQ(fcdmMantenimientos->tbEnvios.state(), MemTable::State::Edit) << "left to the shipment's save";
    }
    // The dialog was deleted on leaving muestra, so the global must not keep pointing at it.
    EXPECT_EQ(fEnviosCalcVol, nullptr);
}

TEST(TfEnviosCalcVolTest, F12TakesTheCellBeingTypedAndCancelChangesNothing)
{
    TfEnviosCalcVolEnvio e;
    ASSERT_TRUE(e.s.loggedIn);
    EXPECT_EQ(e.muestra([](TfEnviosCalcVol& w) {
                  widgets::GridTableView& v = *w.grdRejilla;
                  TfEnviosCalcVolCajas(w, {{10, 10, 10}, {10, 10, 10}});
                  // Opens the cell editor on the first column of the second box; the focus then
                  // lies in the line edit that the next lines type into.
                  v.site()->edit(v.model()->indexOfDataRow(1, 0));
                  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                  ASSERT_NE(editor, nullptr);
                  editor->selectAll();
                  QTest::keyClicks(editor, u"20"_s);
                  // The 20 is still only text in the cell editor when F12 arrives, so it has to be
                  // committed before the sum. With it the volumes are 1,000 and 2,000 and the side
                  // is 14.42; without it 2,000 would give 12.60.
                  QTest::keyClick(editor, Qt::Key_F12);
              }),
              QDialog::Accepted);
    for (double d : e.dimensiones())
        EXPECT_NEAR(d, 14.422495703074, 1e-9) << "10³ and 20 × 10 × 10";

    const QList<double> antes = e.dimensiones();
    const struct {
        const char* what;
        std::function<void(TfEnviosCalcVol&)> cancela;
    } cancelaciones[] = {
        {"Cancelar", [](TfEnviosCalcVol& w) { w.bCancela->click(); }},
        {"Esc", [](TfEnviosCalcVol& w) { QTest::keyClick(w.grdRejilla->site(), Qt::Key_Escape); }},
    };
    for (const auto& c : cancelaciones) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(e.muestra([&c](TfEnviosCalcVol& w) {
                      // Accepting this box would write a side of about 1.82 into each dimension,
                      // far from the stored 14.42, so a cancel that wrote anything would show.
                      TfEnviosCalcVolCajas(w, {{1, 2, 3}});
                      c.cancela(w);
                  }),
                  QDialog::Rejected);
        EXPECT_EQ(e.dimensiones(), antes);
    }
}
