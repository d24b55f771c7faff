/*
 * Tests picking a penalty from a modal list, and which logins receive penalties at all. The helper
 * takes the same path as the calling command: a factory builds the form, the selection routine
 * applies the filter and order, and a step supplied by the test acts on the form once it is
 * active. The routine's boolean says whether a row was chosen, and the chosen row is then read
 * from the shared table.
 */
#include "shipments/form/TfManConsPenalizaciones.h"

#include "data/LookupOperations.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/ShipmentsSupport.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// Penalties of two regional centres.
const QString tfManConsPenalizacionesSeed = u"row\tCONS_PENALIZACIONES\tV_COD_CR=CR0001\tV_COD=P01\tV_DES=Retraso en la entrega\n"
                                            "row\tCONS_PENALIZACIONES\tV_COD_CR=CR0001\tV_COD=P02\tV_DES=Entrega sin justificante\n"
                                            "row\tCONS_PENALIZACIONES\tV_COD_CR=CR0001\tV_COD=P03\tV_DES=Bulto dañado\n"
                                            "row\tCONS_PENALIZACIONES\tV_COD_CR=CR0002\tV_COD=P01\tV_DES=Avería del vehículo\n"_s;

// The penalty command's road: the list through SeleccionaRegistro with the centre's filter and the
// order by V_DES, the step run once the list is active.
bool tfManConsPenalizacionesSelecciona(const std::function<void(TfManConsPenalizaciones&)>& paso)
{
    // The factory hands ownership of the form to the selection routine and keeps just a raw
    // pointer for the timer. paso can be captured by reference because it belongs to the caller
    // and outlives the selection call.
    const ListFormFactory fabrica = [&paso]() -> std::unique_ptr<ListFormInterface> {
        std::unique_ptr<TfManConsPenalizaciones> form(TfFormBase::Nuevo<TfManConsPenalizaciones>());
        QTimer::singleShot(0, form.get(), [&paso, f = form.get()] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(f));
            paso(*f);
        });
        return form;
    };
    return SeleccionaRegistroCampos(fabrica, nullptr, {}, {}, u"bbtnEnviosAge"_s, u"Envíos"_s, u"V_DES"_s, u"V_COD_CR = 'CR0001'"_s,
                                    false);
}

} // namespace

TEST(TfManConsPenalizacionesTest, PicksOneOfTheCentresPenaltiesInDescriptionOrderWithoutMaintenance)
{
    OnShipmentServer o(Login::Staff, tfManConsPenalizacionesSeed);
    ASSERT_TRUE(o.loggedIn);
    QStringList descripciones;
    ASSERT_TRUE(tfManConsPenalizacionesSelecciona([&descripciones](TfManConsPenalizaciones& f) {
        EXPECT_EQ(f.windowTitle(), u"Selecciona penalización"_s);
        EXPECT_EQ(f.Modo(), TModo::moBusqCons);
        // In search mode the maintenance buttons must be hidden, and so must the close button;
        // accepting stays possible through bbtnOK.
        for (const char* b : {"bbtnNuevo", "bbtnEditar", "bbtnBorrar", "bbtnCopiar", "bbtnCerrar"})
            EXPECT_FALSE(f.boton(QLatin1StringView(b))->isVisible()) << b;
        EXPECT_TRUE(f.boton(u"bbtnOK"_s)->isVisible());
        widgets::GridTableView& v = *f.grdManBaseDatosVista();
        for (int i = 0; i < v.rowCount(); ++i)
            descripciones.append(v.cellValue(i, v.columnByField(u"V_DES"_s)).toString());
        // Rows count from 0, so in description order row 1 is P02. The grid site needs the focus
        // before it gets the Return key that accepts the row.
        v.setFocusedRow(1);
        v.site()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(v.site(), Qt::Key_Return);
    }));
    // The seed gives these rows in the order P01, P02, P03, so the reversed result proves the
    // sort. The row of CR0002 would come first if the filter were lost.
    EXPECT_EQ(descripciones, (QStringList{u"Bulto dañado"_s, u"Entrega sin justificante"_s, u"Retraso en la entrega"_s}));
    const MemTable& penalizaciones = fcdmConsultas->tbConsPenalizaciones;
    EXPECT_EQ(penalizaciones.value(u"V_COD_CR"_s).toString(), u"CR0001"_s);
    EXPECT_EQ(penalizaciones.value(u"V_COD"_s).toString(), u"P02"_s) << "the chosen row stays current";

    // Cancelling must give false, and the form pointer must be null once the selection has ended.
    EXPECT_FALSE(tfManConsPenalizacionesSelecciona([](TfManConsPenalizaciones& f) { f.pulsa(u"bbtnCancela"_s); }));
    EXPECT_EQ(fManConsPenalizaciones, nullptr);
}

TEST(TfManConsPenalizacionesTest, TheStandInGivesThePenaltiesToTheStaffAlone)
{
    for (const Login login : {Login::Staff, Login::Customer}) {
        SCOPED_TRACE(loginName(login));
        OnShipmentServer o(login, tfManConsPenalizacionesSeed);
        ASSERT_TRUE(o.loggedIn);
        MemTable& penalizaciones = fcdmConsultas->tbConsPenalizaciones;
        // Opened without a filter, so the staff count covers both centres: 3 + 1 = 4.
        penalizaciones.open();
        EXPECT_EQ(penalizaciones.recordCount(), login == Login::Staff ? 4 : 0);
    }
}
