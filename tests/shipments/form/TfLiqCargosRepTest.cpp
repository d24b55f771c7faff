/*
 * Checks one dialog that lists courier charges from either of two tables, delivery or pickup,
 * chosen by a flag set before it runs. The test loads both tables from a seeded test server and
 * then opens the dialog once for each. Since exec blocks, the checks sit in a zero timer queued
 * beforehand, which ends by closing the dialog with Escape. The charge types read there go into a
 * list of the loop body and are compared after exec returns.
 */
#include "shipments/form/TfLiqCargosRep.h"

#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/ShipmentsSupport.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// The courier charges of the seed's first shipment: two of its delivery, one of its pickup.
const QString tfLiqCargosRepSeed = u"row\tCONS_LIQ_CARGOS_REP_D\tV_COD_ENVIO=0000010000000001\tV_COD_AGE_CARGA=000001"
                                   "\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000001\tV_COD_TIPO_CAR=REX"
                                   "\tV_DES=Segunda entrega\tF_UNIDADES=1\tF_PRECIO_REP=12\tF_TOTAL=12\tI_NUM=1\n"
                                   "row\tCONS_LIQ_CARGOS_REP_D\tV_COD_ENVIO=0000010000000001\tV_COD_AGE_CARGA=000001"
                                   "\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000001\tV_COD_TIPO_CAR=KM"
                                   "\tV_DES=Kilómetros\tF_UNIDADES=10\tF_PRECIO_REP=0.5\tF_TOTAL=5\tI_NUM=1\n"
                                   "row\tCONS_LIQ_CARGOS_REP_R\tV_COD_ENVIO=0000010000000001\tV_COD_AGE_CARGA=000001"
                                   "\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000001\tV_COD_TIPO_CAR=REC"
                                   "\tV_DES=Recogida\tF_UNIDADES=1\tF_PRECIO_REP=3\tF_TOTAL=3\tI_NUM=1\n"_s;

} // namespace

TEST(TfLiqCargosRepTest, TheDeliveryAndPickupButtonsListTheirOwnTableInTheSameWindow)
{
    OnShipmentServer o(Login::Staff, tfLiqCargosRepSeed);
    ASSERT_TRUE(o.loggedIn);
    // Both tables are loaded before either dialog opens, so a dialog on the wrong table shows up
    // in the rows: two charges for delivery, one for pickup.
    for (MemTable* t : {&fcdmConsultas->tbConsLiqCargosRepD, &fcdmConsultas->tbConsLiqCargosRepR}) {
        t->setParam(u"V_COD_ENVIO"_s, u"0000010000000001"_s);
        t->setParam(u"V_COD_AGE_CARGA"_s, u"000001"_s);
        t->open();
    }
    const struct {
        const char* what;
        bool dis;
        MemTable* tabla;
        QStringList tipos;
    } casos[] = {
        {"delivery", true, &fcdmConsultas->tbConsLiqCargosRepD, {u"REX"_s, u"KM"_s}},
        {"pickup", false, &fcdmConsultas->tbConsLiqCargosRepR, {u"REC"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<TfLiqCargosRep> w(TfFormBase::Nuevo<TfLiqCargosRep>());
        EXPECT_TRUE(w->Dis()) << "delivery unless told";
        w->setNomMenu(u"bbtnEnviosAge"_s);
        w->setDis(c.dis);
        QStringList tipos;
        // With w as its context, the timer's call is dropped if the dialog is destroyed first. v
        // is only a copy of the raw pointer; the unique_ptr keeps ownership.
        QTimer::singleShot(0, w.get(), [&, v = w.get()] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(v));
            widgets::GridTableView& t = *v->tvLiqCargos;
            EXPECT_EQ(v->windowTitle(), u"Listado de cargos de la liquidación"_s);
            EXPECT_EQ(t.table(), c.tabla);
            for (int i = 0; i < t.rowCount(); ++i)
                tipos.append(t.cellValue(i, t.columnByField(u"V_COD_TIPO_CAR"_s)).toString());
            EXPECT_TRUE(t.columnByField(u"F_PRECIO_REP"_s)->isVisible());
            EXPECT_TRUE(t.filterRowVisible());
            EXPECT_FALSE(t.options().editing);
            EXPECT_EQ(v->AyudaTeclado(v->tvLiqCargos), u"[Esc] Cerrar"_s);
            EXPECT_EQ(v->AyudaTeclado(v->bCerrar), u"[Intro, Esc] Cerrar"_s);
            QTest::keyClick(v->bCerrar, Qt::Key_Escape);
        });
        EXPECT_EQ(w->exec(), QDialog::Rejected);
        // The row order is not part of the check: both lists are sorted, so REX, KM and KM, REX
        // compare equal.
        tipos.sort();
        QStringList esperados = c.tipos;
        esperados.sort();
        EXPECT_EQ(tipos, esperados);
    }
    // Each dialog is destroyed at the end of its turn of the loop, and by then the global form
    // pointer must be null again.
    EXPECT_EQ(fLiqCargosRep, nullptr);
}
