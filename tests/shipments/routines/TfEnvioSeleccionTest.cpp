/*
 * Checks the window that lets the user pick one of several shipments matched by the same key. A
 * double click or bAceptar returns the key of the chosen row, while Esc or bCancelar returns no
 * value. Every answer goes through SeleccionaEnvio, which waits for the window, so the fixture
 * queues the test's step first and hands it the window found in fEnvioSeleccion.
 */
#include "shipments/routines/TfEnvioSeleccion.h"

#include "platform/widgets/GridModel.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <QtCore/QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Three shipments that one key matched, the second current.
struct TfEnvioSeleccionEnvios {
    TfEnvioSeleccionEnvios()
    {
        tabla.setFields({dataset::Field(u"V_COD_AGE_CARGO"_s, dataset::FieldType::String, 6), dataset::Field(u"V_COD_AGE_ORI"_s, dataset::FieldType::String, 6),
                         dataset::Field(u"V_ALBARAN"_s, dataset::FieldType::String, 10), dataset::Field(u"V_NOM_DES"_s, dataset::FieldType::String, 40)});
        tabla.setFetchEnabled(false);
        tabla.open();
        // Cargo agency and number are the same in all three rows, so the origin agency alone tells
        // which row was returned.
        for (const char* ori : {"000001", "000002", "000003"}) {
            tabla.append();
            tabla.setValue(u"V_COD_AGE_CARGO"_s, u"000009"_s);
            tabla.setValue(u"V_COD_AGE_ORI"_s, QString::fromLatin1(ori));
            tabla.setValue(u"V_ALBARAN"_s, u"0000000042"_s);
            tabla.post();
        }
        // Record numbers count from one, so this is origin 000002, whereas the grid rows used
        // below count from zero.
        tabla.setRecNo(2);
    }

    // SeleccionaEnvio with the window's answer given by the step, once it is active.
    std::optional<TClaveEnvio> selecciona(std::function<void(TfEnvioSeleccion&)> paso)
    {
        // The step has to end the window by accepting or cancelling, since SeleccionaEnvio returns
        // only then.
        QTimer::singleShot(0, [paso] {
            ASSERT_NE(fEnvioSeleccion, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowActive(fEnvioSeleccion));
            paso(*fEnvioSeleccion);
        });
        return SeleccionaEnvio(tabla);
    }

    testsupport::SesionActivaGuard session;
    dataset::MemTable tabla;
};

void TfEnvioSeleccionDobleClic(TfEnvioSeleccion& w, int fila)
{
    // The row is a data row, so the model translates it into a view position first. The events go
    // to the viewport, whose coordinates visualRect uses. A plain click precedes the double click,
    // as it does with a real mouse.
    widgets::GridTableView* vista = w.grdEnvioSeleccion;
    const QRect celda = vista->site()->visualRect(vista->model()->indexOfDataRow(fila, 1));
    ASSERT_TRUE(celda.isValid());
    QTest::mouseClick(vista->site()->viewport(), Qt::LeftButton, {}, celda.center());
    QTest::mouseDClick(vista->site()->viewport(), Qt::LeftButton, {}, celda.center());
}

} // namespace

TEST(TfEnvioSeleccionTest, ADoubleClickOrAceptarChoosesTheRowEscAndCancelarNone)
{
    TfEnvioSeleccionEnvios e;
    const TClaveEnvio tercero{u"000009"_s, u"000003"_s, u"0000000042"_s};
    const TClaveEnvio segundo{u"000009"_s, u"000002"_s, u"0000000042"_s};
    bool vista = false;
    EXPECT_EQ(e.selecciona([&](TfEnvioSeleccion& w) {
                  vista = w.windowTitle() == u"Selecciona un envío" && w.grdEnvioSeleccion->rowCount() == 3 &&
                          !w.accion(u"acSeleccionMultiple"_s)->isVisible();
                  QStringList captions;
                  for (widgets::GridColumn* c : w.grdEnvioSeleccion->columns())
                      captions.append(c->caption());
                  // The table's fourth field, V_NOM_DES, gets no column in the grid.
                  EXPECT_EQ(captions, (QStringList{u"Agencia cargo"_s, u"Agencia origen"_s, u"Albarán"_s}));
                  TfEnvioSeleccionDobleClic(w, 2);
              }),
              std::optional(tercero));
    EXPECT_TRUE(vista);
    EXPECT_EQ(e.tabla.recNo(), 2) << "the table's current row stays";
    // The pointer must be null between runs, so that the next step's check proves a new window was
    // opened.
    EXPECT_EQ(fEnvioSeleccion, nullptr);

    EXPECT_EQ(e.selecciona([](TfEnvioSeleccion& w) {
                  w.grdEnvioSeleccion->setFocusedRow(1);
                  w.bAceptar->click();
              }),
              std::optional(segundo));
    // A row is focused before cancelling here and below, so the missing value comes from the
    // cancel and not from an empty selection.
    EXPECT_EQ(e.selecciona([](TfEnvioSeleccion& w) {
                  w.grdEnvioSeleccion->setFocusedRow(1);
                  QTest::keyClick(&w, Qt::Key_Escape);
              }),
              std::nullopt);
    EXPECT_EQ(e.selecciona([](TfEnvioSeleccion& w) {
                  w.grdEnvioSeleccion->setFocusedRow(2);
                  w.bCancelar->click();
              }),
              std::nullopt);
    EXPECT_EQ(fEnvioSeleccion, nullptr);
}
