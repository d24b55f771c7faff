// The ramp list and its edit window on the demo server (branch 000001, whose ramps are R01 of
// "SAL" with 000001-000099 and route R01, and R02 of "LL1"): a new ramp saved with only the rows
// left added, a refusal that keeps the window in edit with its lists, an edit that removes rows,
// the code cells typed only in a new row and the data module's handlers back after the close.
#include "distribution/routes/TfEdRampas.h"

#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "distribution/routes/PaginaDetalleRampa.h"
#include "distribution/routes/RampaMostrada.h"
#include "distribution/routes/TfExpRampas.h"
#include "distribution/routes/TfManRampas.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/remoting/StringArray.h"
#include "platform/widgets/TextEdit.h"
#include "service/ExpRampasStructArray.h"
#include "service/IMantenimientosService.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// Gives each test a fresh demo server and the shown ramp list with the write right. The tests
// press a button of the list and work on the edit window inside an alMostrarse callback, using the
// same data module tables as that window; results are copied to locals and checked after the
// button call returns.
class TfEdRampasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
        // login and on the exposed window.
        ASSERT_TRUE(s.loggedIn);
        DataModules::openLocal(s.d->client.tbPerfiles);
        s.d->client.tbPerfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnRampas"_s}, {u"V_TIPO"_s, u"LE"_s}}}, true);
        // TfFormBase keeps a plain pointer to a table that belongs to s. It is set before the list
        // is created and cleared in TearDown, before s is destroyed.
        TfFormBase::setTablaPerfiles(&s.d->client.tbPerfiles);
        lista.reset(TfFormBase::Nuevo<TfManRampas>());
        lista->setNomMenu(u"bbtnRampas"_s);
        lista->setCaptionMenu(u"Rampas"_s);
        lista->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(lista.get()));
    }
    void TearDown() override
    {
        // The list goes first, while the rights table and the server still exist.
        lista.reset();
        TfFormBase::setTablaPerfiles(nullptr);
    }

    MemTable& agencias() { return s.d->mantenimientos.tbRampasAgencias; }
    MemTable& rutas() { return s.d->mantenimientos.tbRampasRutDis; }

    static void anade(MemTable& t, const QList<std::pair<QString, QString>>& valores)
    {
        // The row takes part in the save once it is posted; until then it is just being typed.
        t.append();
        for (const auto& [campo, valor] : valores)
            t.setValue(campo, valor);
        t.post();
    }
    static void borra(MemTable& t, const QString& campo, const QString& valor)
    {
        // A failed ASSERT leaves this helper alone and not the calling test, which goes on with
        // its next step.
        ASSERT_TRUE(t.locate(campo, valor));
        t.deleteRecord();
    }
    // The lists of the last GrabaRampas as the server noted them.
    QString enviado() const
    {
        // Later calls overwrite earlier ones, so after a refusal and a second try this is the
        // second; without any call it stays empty.
        QString detalle;
        for (const auto& e : s.server->callLog())
            if (e.method == u"GrabaRampas"_s)
                detalle = e.detail;
        return detalle;
    }
    // "start-end name" of a ramp's ranges on the server.
    QStringList rangosServidor(const QString& cod, const QString& operativa)
    {
        // Asks the server afresh instead of reading the local tables, so it shows what was really
        // stored. The answer covers an operativa, hence the filter by ramp code; no answer gives
        // an empty list.
        std::optional<ExpRampasStructArray> filas;
        fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
        fClientDataModule->ServicioMantenimientos()->ExpRampas(operativa, filas);
        QStringList out;
        for (int i = 0; filas && i < filas->Count(); ++i)
            if (filas->ItemAt(i)->strRampa == cod)
                out.append(filas->ItemAt(i)->strRangoIni + u'-' + filas->ItemAt(i)->strRangoFin);
        return out;
    }
    bool elige(const QString& cod)
    {
        // Moves the list's cursor, which decides the ramp that the edit button opens.
        return lista->tabla()->locate(u"V_COD"_s, cod);
    }

    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer s{QString(), true};
    std::unique_ptr<TfManRampas> lista;
};

} // namespace

TEST_F(TfEdRampasTest, TheListShowsTheBranchsRampsUnderItsCaptions)
{
    EXPECT_EQ(lista->windowTitle(), u"Mantenimientos de rampas"_s);
    EXPECT_EQ(lista->tabla()->param(u"V_COD_AGE"_s).value_or(core::Variant()).toString(), u"000001"_s);
    EXPECT_EQ(lista->tabla()->recordCount(), 2);
    QStringList captions;
    // Hidden columns are skipped, so the comparison covers the captions the user sees and their
    // order.
    for (const widgets::GridColumn* c : lista->grdManBaseDatosVista()->columns())
        if (c->isVisible())
            captions.append(c->caption());
    EXPECT_EQ(captions, (QStringList{u"Cód. rampa"_s, u"Operativa"_s, u"Descripción"_s}));
    auto* exportar = lista->findChild<QAction*>(u"bbtnExportarRampas"_s);
    ASSERT_NE(exportar, nullptr);
    EXPECT_EQ(exportar->text(), u"Exportar rampas"_s);
    EXPECT_TRUE(exportar->isEnabled());
    QString menu, caption;
    alMostrarse<TfExpRampas>([&](TfExpRampas& x) {
        menu = x.NomMenu();
        caption = x.CaptionMenu();
    });
    exportar->trigger();
    EXPECT_EQ(menu, u"bbtnRampas"_s) << "the export opens modal with the list's entry";
    EXPECT_EQ(caption, u"Rampas"_s);
}

TEST_F(TfEdRampasTest, ANewRampSendsOnlyTheRowsLeftAddedAndTheNamesComeWithTheCodes)
{
    MessageBoxRecorder cajas;
    QString titulo, nombreIni, nombreRuta;
    QStringList pestanas;
    bool cerrada = false;
    alMostrarse<TfEdRampas>([&](TfEdRampas& e) {
        titulo = e.windowTitle();
        for (int i = 0; i < e.pcDetalles->count(); ++i)
            pestanas.append(e.pcDetalles->tabText(i));
        // The code and the operativa are set both in the control and in the table, because no
        // keystrokes are there to carry the value from one to the other.
        e.cdbeCodigo()->setText(u"R05"_s);
        e.tabla()->setValue(u"V_COD"_s, u"R05"_s);
        e.tabla()->setValue(u"V_OPERATIVA"_s, u"CRU"_s);
        e.cbOperativa->setCurrentText(u"CRU"_s);
        e.tabla()->setValue(u"V_DES"_s, u"Cruces"_s);
        anade(agencias(), {{u"V_COD_AGE_DIS_INI"_s, u"000002"_s}, {u"V_COD_AGE_DIS_FIN"_s, u"000002"_s}});
        nombreIni = agencias().value(u"V_NOM_AGE_DIS_INI"_s).toString();
        anade(agencias(), {{u"V_COD_AGE_DIS_INI"_s, u"000300"_s}, {u"V_COD_AGE_DIS_FIN"_s, u"000399"_s}});
        // This range was added in the same session and never stored, so removing it must cancel it
        // out: it may appear neither as added nor as removed in what is sent.
        borra(agencias(), u"V_COD_AGE_DIS_INI"_s, u"000300"_s);
        anade(rutas(), {{u"V_COD_RUT_DIS"_s, u"R02"_s}});
        nombreRuta = rutas().value(u"V_DES_RUT_DIS"_s).toString();
        e.bAcepta()->click();
        cerrada = !e.isVisible();
    });
    lista->pulsa(u"bbtnNuevo"_s);
    EXPECT_EQ(titulo, u"Creación/edición de rampas"_s);
    EXPECT_EQ(pestanas, (QStringList{u"&Agencia distribución"_s, u"&Rutas distribución"_s}));
    EXPECT_EQ(nombreIni, u"Agencia Norte"_s);
    EXPECT_EQ(nombreRuta, u"Ruta puerto"_s);
    EXPECT_EQ(cajas.texts(), QStringList());
    EXPECT_TRUE(cerrada);
    // The fields are branch, ramp, operativa, ranges added, ranges removed, routes added, routes
    // removed and a last flag that is 1 for a new ramp and 0 for an edit.
    EXPECT_EQ(enviado(), u"000001;R05;CRU;000002-000002;;R02;;1"_s);
    EXPECT_EQ(rangosServidor(u"R05"_s, u"CRU"_s), QStringList{u"000002-000002"_s});
    // The list finds the new ramp without any reload asked for by the test.
    EXPECT_TRUE(elige(u"R05"_s));
}

TEST_F(TfEdRampasTest, ARefusalKeepsTheWindowInEditWithItsListsAndTheNextSaveSendsThem)
{
    MessageBoxRecorder cajas;
    bool abierta = false;
    bool enEdicion = false;
    // Starts at -1 so that a callback that never ran cannot be taken for an empty list.
    int anadidos = -1;
    bool cerrada = false;
    alMostrarse<TfEdRampas>([&](TfEdRampas& e) {
        e.cdbeCodigo()->setText(u"R06"_s);
        e.tabla()->setValue(u"V_COD"_s, u"R06"_s);
        e.tabla()->setValue(u"V_OPERATIVA"_s, u"SAL"_s);
        e.cbOperativa->setCurrentText(u"SAL"_s);
        // 000050-000150 overlaps the 000001-000099 that R01 already holds for SAL, so the server
        // refuses it.
        anade(agencias(), {{u"V_COD_AGE_DIS_INI"_s, u"000050"_s}, {u"V_COD_AGE_DIS_FIN"_s, u"000150"_s}});
        e.bAcepta()->click();
        abierta = e.isVisible();
        enEdicion = e.tabla()->state() != MemTable::State::Browse;
        // The refused range must still be in the list of additions, or the next save would lose
        // it.
        anadidos = e.Modelo().arrRA().Count();
        borra(agencias(), u"V_COD_AGE_DIS_INI"_s, u"000050"_s);
        // Starting at 000100, just after the end of R01's range, the new range no longer collides.
        anade(agencias(), {{u"V_COD_AGE_DIS_INI"_s, u"000100"_s}, {u"V_COD_AGE_DIS_FIN"_s, u"000150"_s}});
        e.bAcepta()->click();
        cerrada = !e.isVisible();
    });
    lista->pulsa(u"bbtnNuevo"_s);
    // One box for two saves: the refusal speaks and the accepted save closes the window silently.
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes().front().title, u"Información"_s);
    EXPECT_EQ(cajas.boxes().front().text, u"La agencia de distribución ya está siendo utilizada por otra rampa"_s);
    EXPECT_TRUE(abierta);
    EXPECT_TRUE(enEdicion);
    EXPECT_EQ(anadidos, 1);
    EXPECT_TRUE(cerrada);
    // The refused range is missing from the removed ranges too, because the server never held it.
    EXPECT_EQ(enviado(), u"000001;R06;SAL;000100-000150;;;;1"_s);
    EXPECT_EQ(rangosServidor(u"R06"_s, u"SAL"_s), QStringList{u"000100-000150"_s});
}

TEST_F(TfEdRampasTest, AnEditRemovesItsRowsAndTheCodeCellsAreTypedOnlyInANewRow)
{
    ASSERT_TRUE(elige(u"R01"_s));
    MessageBoxRecorder cajas;
    QList<bool> editables;
    bool cerrada = false;
    QPointer<TfEdRampas> ventana;
    alMostrarse<TfEdRampas>([&](TfEdRampas& e) {
        ventana = &e;
        widgets::GridColumn* inicio = e.Agencias().Vista()->columnByField(u"V_COD_AGE_DIS_INI"_s);
        EXPECT_EQ(agencias().recordCount(), 1);
        // Sampled three times, on the stored row, during an append and after its cancel, so the
        // cell must open for the new row and lock again afterwards.
        editables.append(inicio->isEditable());
        agencias().append();
        editables.append(inicio->isEditable());
        agencias().cancel();
        editables.append(inicio->isEditable());
        // Either the control or its panel may be the one that is disabled; one of them is enough
        // to lock the code.
        EXPECT_FALSE(e.cdbeCodigo()->isEnabled() && e.pnCodigo()->isEnabled()) << "the key of a stored ramp stays";
        borra(agencias(), u"V_COD_AGE_DIS_INI"_s, u"000001"_s);
        borra(rutas(), u"V_COD_RUT_DIS"_s, u"R01"_s);
        e.bAcepta()->click();
        cerrada = !e.isVisible();
    });
    lista->pulsa(u"bbtnEditar"_s);
    EXPECT_EQ(editables, (QList<bool>{false, true, false}));
    EXPECT_EQ(cajas.texts(), QStringList());
    EXPECT_TRUE(cerrada);
    // Both removals were stored rows, so they go out in the removed fields while the added ones
    // stay empty, and the flag is 0.
    EXPECT_EQ(enviado(), u"000001;R01;SAL;;000001-000099;;R01;0"_s);
    EXPECT_TRUE(rangosServidor(u"R01"_s, u"SAL"_s).isEmpty());
    // Closed, the window leaves the tables to the data module's own handlers: a row posted now
    // reaches no list of it.
    anade(agencias(), {{u"V_COD_AGE_DIS_INI"_s, u"000700"_s}, {u"V_COD_AGE_DIS_FIN"_s, u"000799"_s}});
    // The window may already have been deleted, and then there is no model left to ask; if it
    // still exists, its lists must not have picked up the row just posted.
    if (ventana) {
        EXPECT_TRUE(ventana->Modelo().SinCambios());
    }
    // Drops that row again, so the table is left without pending changes.
    agencias().cancelChanges();
}
