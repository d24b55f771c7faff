/*
 * Checks the courier closing window on the demo server: its texts and grid captions, what it
 * refuses, and the key help beside that of the reintroduction and service return windows.
 * CierreEnDemo shows a window with no filter applied, and the first two tests drive it through its
 * controls and click handlers. Results are read from those controls, from the boxes a recorder
 * notes and from the shared fcdmConsultas table, which stays inactive as long as nothing is
 * fetched. The third test builds its own windows and does not show them.
 */
#include "distribution/closing/TfInfCierreReparto.h"
#include "distribution/closing/TfInfDevolucionServicios.h"
#include "distribution/closing/TfReintroduccionMercancia.h"

#include "data/TfcdmConsultas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The window created and shown on the demo server, no filter applied yet.
struct CierreEnDemo {
    // Members are built in declaration order, so the session guard and the server exist before
    // ventana is created, and the window is destroyed before them.
    CierreEnDemo() : ventana(TfFormBase::Nuevo<TfInfCierreReparto>()) { ventana->show(); }

    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o;
    std::unique_ptr<TfInfCierreReparto> ventana;
};

// Captions come in column order, so the comparisons below fail on a moved column as well as on a
// renamed one.
QStringList titulosCierre(const widgets::GridTableView& vista)
{
    QStringList titulos;
    for (const widgets::GridColumn* c : vista.columns())
        titulos << c->caption();
    return titulos;
}

} // namespace

TEST(TfInfCierreRepartoTest, TitulosDeLaVentanaYDeSusRejillas)
{
    CierreEnDemo f;
    ASSERT_TRUE(f.o.loggedIn);
    TfInfCierreReparto& w = *f.ventana;
    EXPECT_EQ(w.windowTitle(), u"Informe de cierre de reparto"_s);
    EXPECT_EQ(w.chbRep->text(), u"Todos"_s);
    EXPECT_TRUE(w.chbRep->isChecked());
    EXPECT_EQ(w.chbVerAnteriores->text(), u"Ver pendientes de cerrar anteriores"_s);
    EXPECT_FALSE(w.chbVerAnteriores->isChecked());
    EXPECT_EQ(w.bImprimir->text(), u"Imprimir etiqueta con nuevos datos de entrega"_s);
    // The fixture has already shown the window, so false here is not owed to a parent that is
    // still hidden.
    EXPECT_FALSE(w.bImprimir->isVisible());
    EXPECT_EQ(titulosCierre(*w.grdInfBase()),
              (QStringList{u"Cód. Rep"_s, u"Nom. Rep."_s, u"Reembolso"_s, u"Retorno"_s, u"Acuse"_s, u"Fecha y hora de cierre"_s}));
    EXPECT_EQ(titulosCierre(*w.grdInfRepartosPendientes),
              (QStringList{u"Cód. repartidor"_s, u"Age. Cargo"_s, u"Albarán"_s, u"Fecha de Entrega"_s, u"Fecha y hora de reparto"_s,
                           u"Reembolso"_s, u"Ref"_s, u"Ref2"_s, u"Ref3"_s, u"Cód. Estado"_s, u"Des. Estado"_s, u"Total bultos"_s,
                           u"Trazados por rep"_s, u"Total bultos trazados"_s, u"Bultos cerrados"_s, u"Total bultos cerrados"_s,
                           u"Remitente"_s, u"Destinatario"_s, u"Dirección"_s, u"Población"_s, u"C.Postal"_s, u"Cód. Últ. Incidencia"_s,
                           u"Desc. Últ. Incidencia"_s}));
}

// Three attempts on one window, in order: a scan, a print and a fetch, none of them with what it
// needs. The first and the last must leave the closing table inactive.
TEST(TfInfCierreRepartoTest, SinFiltroNiRepartidoresNadaSeLeeNiSeImprime)
{
    CierreEnDemo f;
    ASSERT_TRUE(f.o.loggedIn);
    TfInfCierreReparto& w = *f.ventana;
    MessageBoxRecorder cajas;

    // A scan before any filter: nothing sent, nothing shown, the text kept.
    w.meEnvio->setFocus();
    // A full label of 24 digits, so its length is no reason for the scan to be ignored; what it
    // lacks is an applied filter.
    QTest::keyClicks(w.meEnvio, u"000001000000100300100000"_s);
    QTest::keyClick(w.meEnvio, Qt::Key_Return);
    EXPECT_EQ(w.meEnvio->text(), u"000001000000100300100000"_s);
    for (const QLabel* l : {w.lbEnvioLeido, w.lbTipoCierre, w.lbMensaje, w.lbMensajeError})
        EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();
    EXPECT_FALSE(fcdmConsultas->tbInfCierreReparto.isActive());

    // Printing with no courier row selected is refused.
    w.bbtnImprimirClick();
    ASSERT_EQ(cajas.texts(), QStringList{u"Debe seleccionar al menos un repartidor"_s});

    // "Todos" off and no courier checked: the fetch does not run.
    cajas.clear();
    w.chbRep->setChecked(false);
    w.chlbRep->checkAll(false);
    w.bbtnAplicarFiltroClick();
    EXPECT_EQ(cajas.texts(), QStringList{u"Debe indicar al menos un repartidor"_s});
    EXPECT_FALSE(fcdmConsultas->tbInfCierreReparto.isActive());
    // A refused filter must not lock the label field.
    EXPECT_TRUE(w.meEnvio->isEnabled());
}

// The help is asked for by control and not by focus, so the windows can be checked without being
// shown. For a grid the control is its site.
TEST(TfInfCierreRepartoTest, KeyHelpOfTheClosingTheReintroductionAndTheReturns)
{
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o;
    ASSERT_TRUE(o.loggedIn);
    const std::unique_ptr<TfInfCierreReparto> cierre(TfFormBase::Nuevo<TfInfCierreReparto>());
    const std::unique_ptr<TfReintroduccionMercancia> reintroduce(TfFormBase::Nuevo<TfReintroduccionMercancia>());
    const std::unique_ptr<TfInfDevolucionServicios> devuelve(TfFormBase::Nuevo<TfInfDevolucionServicios>());
    // The ending shared by check boxes and label fields. The courier list and the grids have texts
    // of their own.
    const QString fin = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const struct {
        TfFormBase* ventana;
        const QObject* control;
        QString ayuda;
    } casos[] = {
        {cierre.get(), cierre->chbVerAnteriores, u"[Espacio] Marcar/Desmarcar, "_s + fin},
        {cierre.get(), cierre->chbRep, u"[Espacio] Marcar/Desmarcar, "_s + fin},
        {cierre.get(), cierre->chlbRep, u"[Espacio] Marcar/Desmarcar, [Esc] Cerrar"_s},
        {reintroduce.get(), reintroduce->grdInfBase()->site(),
         u"[F9] Ir a envío asociado, [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Realizar asignación, [Esc] Cerrar"_s},
        {reintroduce.get(), reintroduce->meEnvio, u"[F9] Ir a envío asociado, [Intro] Realizar asignación, "_s + fin},
        {devuelve.get(), devuelve->grdInfBase()->site(),
         u"[F9] Ir a envío asociado, [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Realizar asignación, [Esc] Cerrar"_s},
        {devuelve.get(), devuelve->meEnvio, u"[F9] Ir a envío asociado, [Intro] Realizar asignación, "_s + fin},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.ventana->AyudaTeclado(c.control), c.ayuda) << c.control->objectName().toStdString();
    // "Ir a envío" of the closing's "Otros" bar and F9 run one command, doing nothing on an empty list.
    ASSERT_NE(cierre->barmngOtros->action(u"bbtnEnvios"_s), nullptr);
    EXPECT_EQ(cierre->barmngOtros->action(u"bbtnEnvios"_s)->text(), u"Ir a envío"_s);
    // Nothing is asserted on these calls: the test passes if they return on lists that were not
    // fetched.
    cierre->acIrEnvioExecute();
    reintroduce->acIrEnvioExecute();
    devuelve->acIrEnvioExecute();
}
