// The delivery-interval settings on the demo server: the demo branch's own values, a branch
// without any starting from the defaults, the restore in memory, the three saves in order with a
// refusal of the second, and the right on the window's menu entry.
#include "distribution/monitor/TfConfVarGenInterEntr.h"

#include "data/TfClientDataModule.h"
#include "distribution/RegistraDistribucion.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/TextEdit.h"
#include "service/ILoginService.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/ClientModuleSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtTest/QTest>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The rights row, the window and the modal opening all use this one name; if they differed, the
// window would not find the right given to it.
const QString kMenuInterEntr = u"bbtnControlRepartidores"_s;

// The window on the demo as the courier monitor opens it (its menu entry and the login's right on
// it); NOR01 of branch 000002, which has no values of its own, or DEMO of 000001.
struct VentanaInterEntr {
    // An empty derecho adds no rights row at all, which is a different case from a row with a
    // right other than LE.
    explicit VentanaInterEntr(bool norte = false, const QString& derecho = u"LE"_s) : o(QString(), true)
    {
        // OnDemoServer has already logged in its own user, so the second login first takes a new
        // client id and then enters as NOR01 on the same server.
        if (norte) {
            clienttest::renewClientId(o.d->client);
            std::optional<QByteArray> perfil;
            QString cod, nom, age, cr, tipo, v, url, e;
            bool multi = false, demoMode = false;
            int days = 0, duration = 0;
            EXPECT_TRUE(o.d->client.ServicioLogin()->Login(u"NOR01"_s, u"demo"_s, u"CLIENT"_s, false, u"PC-TEST"_s, u"127.0.0.1"_s, false,
                                                           QString(), perfil, cod, nom, age, cr, tipo, multi, v, url, days, duration,
                                                           demoMode, e));
            // The login's results stay in local variables, so user and branch are put into the
            // global session by hand. Without this the window would still work for the first
            // login's branch.
            SesionActiva.CodUsuario = u"NOR01"_s;
            SesionActiva.CodAgencia = u"000002"_s;
        }
        dataset::MemTable& perfiles = o.d->client.tbPerfiles;
        // The profile table has to be open before a row can be inserted; it is filled locally,
        // without a call to the server for the rights.
        DataModules::openLocal(perfiles);
        if (!derecho.isEmpty())
            perfiles.insertRows({{{u"V_NOM_MENU"_s, kMenuInterEntr}, {u"V_TIPO"_s, derecho}}}, true);
        abre();
    }
    // Can be called again to reopen the window on the same server, which is how the tests tell
    // stored values from values that were just in memory.
    void abre()
    {
        // The new window is constructed before reset deletes the previous one, so for a moment
        // both exist.
        form.reset(new TfConfVarGenInterEntr);
        // The menu entry is given before Crea and show, so the window already knows it when it is
        // built and displayed.
        form->setNomMenu(kMenuInterEntr);
        form->setCaptionMenu(u"Seguimiento repartidores movilidad"_s);
        form->Crea();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Turns each row into key/seconds/branch, so a weight band up to 10 kg that adds 30 seconds
    // for branch 000001 reads "10/30/000001". The walk moves the table's own cursor and leaves it
    // on the first row.
    static QStringList filas(dataset::MemTable& t, const QString& clave)
    {
        QStringList out;
        // A closed table gives an empty list, so the comparison in the test fails instead of the
        // walk running on a table without data.
        if (!t.isActive())
            return out;
        for (t.first(); !t.eof(); t.next())
            out.append(t.value(clave).toString() + u'/' + t.value(u"I_SEG_SUMAR"_s).toString() + u'/' + t.value(u"V_COD_AGE"_s).toString());
        t.first();
        return out;
    }
    // These rows come from the data module's tables in memory. To learn what the server holds, a
    // test has to reopen the window first.
    QStringList pesos() const { return filas(fcdmMantenimientos->tbVarGenPlanRutasTiempoSumarEntrTramosPesos, u"F_HASTA_KG"_s); }
    QStringList bultos() const { return filas(fcdmMantenimientos->tbVarGenPlanRutasTiempoSumarEntrTramosBultos, u"I_HASTA_BUL"_s); }
    QStringList tiempos() const
    {
        // The times are read from the edits and not from the table, so these checks also cover
        // what the user sees.
        return {form->edTiempoEstEntrEnvio->text(), form->edTiempoSumaEntrCobRet->text(), form->edTiempoSumaEntrGestDes->text()};
    }
    // The tables of the saves the server was sent, in order.
    QStringList grabaciones() const
    {
        // The log covers the whole life of the server and includes refused saves, so the count
        // goes on across reopened windows.
        QStringList out;
        for (const auto& e : o.server->callLog())
            if (e.method == u"UpdateData")
                out.append(e.detail);
        return out;
    }

    // Members are destroyed in reverse order: the window goes first, then the server it talks to,
    // and the session guard last.
    testsupport::SesionActivaGuard session;
    testsupport::OnDemoServer o;
    std::unique_ptr<TfConfVarGenInterEntr> form;
};

TEST(TfConfVarGenInterEntrTest, CaptionsAndKeyHelp)
{
    VentanaInterEntr v;
    ASSERT_TRUE(v.o.loggedIn);
    TfConfVarGenInterEntr& f = *v.form;
    EXPECT_EQ(f.windowTitle(), u"Intervalo de entrega"_s);
    const QString ayuda = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const struct {
        QWidget* control;
        QString rotulo;
    } edits[] = {
        {f.edTiempoEstEntrEnvio, u"Tiempo estimado de entrega por envío"_s},
        {f.edTiempoSumaEntrCobRet, u"Tiempo a sumar en las entregas con cobros o retornos"_s},
        {f.edTiempoSumaEntrGestDes, u"Tiempo a sumar en las entregas con gestión en destino"_s},
    };
    // The labels are found through the form layout, so a caption attached to the wrong edit fails
    // here even if its text exists somewhere in the window.
    auto* form = f.findChild<QFormLayout*>();
    ASSERT_NE(form, nullptr);
    for (const auto& c : edits) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        auto* rotulo = qobject_cast<QLabel*>(form->labelForField(c.control));
        ASSERT_NE(rotulo, nullptr);
        EXPECT_EQ(rotulo->text(), c.rotulo);
        EXPECT_EQ(f.AyudaTeclado(c.control), ayuda);
    }
    const struct {
        widgets::GridTableView* vista;
        QString caja, titulo, clave, tituloClave;
    } rejillas[] = {
        {f.grdTramosPesos, u"pbxTramosPesos"_s, u"Tramos de peso"_s, u"F_HASTA_KG"_s, u"Hasta X kg"_s},
        {f.grdTramosBultos, u"pbxTramosBultos"_s, u"Tramos de bultos"_s, u"I_HASTA_BUL"_s, u"Hasta X bultos"_s},
    };
    // Band key and title differ between the two grids, while the seconds column and the key help
    // must be the same in both.
    for (const auto& r : rejillas) {
        SCOPED_TRACE(r.titulo.toStdString());
        auto* caja = f.findChild<widgets::PaintBox*>(r.caja);
        ASSERT_NE(caja, nullptr);
        EXPECT_EQ(caja->property("titulo").toString(), r.titulo);
        EXPECT_EQ(r.vista->columnByField(r.clave)->caption(), r.tituloClave);
        EXPECT_EQ(r.vista->columnByField(u"I_SEG_SUMAR"_s)->caption(), u"Segundos a sumar"_s);
        EXPECT_EQ(f.AyudaTeclado(r.vista), ayuda);
    }
    EXPECT_EQ(f.bAceptar->text(), u"Aceptar"_s);
    EXPECT_EQ(f.bCancelar->text(), u"Cancelar"_s);
    EXPECT_EQ(f.bReestablecer->text(), u"Restablecer valores por defecto"_s);
}

TEST(TfConfVarGenInterEntrTest, TheBranchsOwnValuesShowAndACancelWithoutChangesAsksNothing)
{
    VentanaInterEntr v;
    ASSERT_TRUE(v.o.loggedIn);
    EXPECT_EQ(v.tiempos(), (QStringList{u"240"_s, u"90"_s, u"150"_s}));
    EXPECT_EQ(v.pesos(), (QStringList{u"10/30/000001"_s, u"50/120/000001"_s}));
    EXPECT_EQ(v.bultos(), QStringList{u"3/45/000001"_s});
    EXPECT_TRUE(v.form->bAceptar->isEnabled());
    MessageBoxRecorder cajas;
    // Nothing was touched, so Escape has to close without the confirmation that pending changes
    // bring up.
    QTest::keyClick(v.form->edTiempoEstEntrEnvio, Qt::Key_Escape);
    EXPECT_FALSE(v.form->isVisible());
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    EXPECT_TRUE(v.grabaciones().isEmpty());
}

TEST(TfConfVarGenInterEntrTest, ABranchWithoutValuesSeesTheDefaultsSendsNothingOnCancelAndStoresThemOnAccept)
{
    VentanaInterEntr v(true);
    ASSERT_TRUE(v.o.loggedIn);
    EXPECT_EQ(v.tiempos(), (QStringList{u"300"_s, u"120"_s, u"180"_s}));
    // The default bands already carry the branch's own code, 000002, although nothing has been
    // stored for it yet.
    EXPECT_EQ(v.pesos(), (QStringList{u"5/0/000002"_s, u"20/60/000002"_s, u"100/180/000002"_s}));
    EXPECT_EQ(v.bultos(), (QStringList{u"1/0/000002"_s, u"5/90/000002"_s}));

    // No is the standing answer, and the Yes queued further down serves the second click. Defaults
    // that were never stored count as pending changes, so Cancel asks although the user typed
    // nothing.
    MessageBoxRecorder cajas(QMessageBox::No);
    v.form->bCancelar->click();
    EXPECT_TRUE(v.form->isVisible()) << "No keeps the window";
    cajas.queue(QMessageBox::Yes);
    v.form->bCancelar->click();
    EXPECT_FALSE(v.form->isVisible());
    ASSERT_EQ(cajas.boxes().size(), 2);
    EXPECT_EQ(cajas.boxes()[0].title, u"Confirmación"_s);
    EXPECT_EQ(cajas.boxes()[0].text, u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s);
    EXPECT_TRUE(v.grabaciones().isEmpty());

    cajas.clear();
    v.abre();
    // Accepting stores the defaults as they are: one UpdateData for each of the three tables,
    // weights, parcels and times, without a message.
    QTest::keyClick(v.form.get(), Qt::Key_F12);
    EXPECT_FALSE(v.form->isVisible());
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    EXPECT_EQ(v.grabaciones().size(), 3);
    v.abre();
    EXPECT_EQ(v.tiempos(), (QStringList{u"300"_s, u"120"_s, u"180"_s}));
    EXPECT_EQ(v.pesos(), (QStringList{u"5/0/000002"_s, u"20/60/000002"_s, u"100/180/000002"_s}));
    // Now the same figures come from the server, so Cancel has nothing to lose and closes at once;
    // the count staying at 3 shows that it sent nothing.
    v.form->bCancelar->click();
    EXPECT_FALSE(v.form->isVisible()) << "the stored values are no change";
    EXPECT_EQ(v.grabaciones().size(), 3);
}

TEST(TfConfVarGenInterEntrTest, RestoringTheDefaultsChangesOnlyMemoryUntilAccepted)
{
    VentanaInterEntr v;
    ASSERT_TRUE(v.o.loggedIn);
    // The restore replaces the bands instead of merging them: the weights 10 and 50 give way to 5,
    // 20 and 100, still under branch 000001.
    v.form->bReestablecer->click();
    EXPECT_EQ(v.tiempos(), (QStringList{u"300"_s, u"120"_s, u"180"_s}));
    EXPECT_EQ(v.pesos(), (QStringList{u"5/0/000001"_s, u"20/60/000001"_s, u"100/180/000001"_s}));
    EXPECT_EQ(v.bultos(), (QStringList{u"1/0/000001"_s, u"5/90/000001"_s}));
    MessageBoxRecorder cajas(QMessageBox::Yes);
    v.form->bCancelar->click();
    EXPECT_FALSE(v.form->isVisible());
    EXPECT_TRUE(v.grabaciones().isEmpty());
    // Reopening reads the server again, and the old 240, 90 and 150 prove that the restore never
    // left memory.
    v.abre();
    EXPECT_EQ(v.tiempos(), (QStringList{u"240"_s, u"90"_s, u"150"_s}));
    EXPECT_EQ(v.pesos(), (QStringList{u"10/30/000001"_s, u"50/120/000001"_s}));

    v.form->bReestablecer->click();
    cajas.clear();
    v.form->bAceptar->click();
    EXPECT_FALSE(v.form->isVisible());
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    EXPECT_EQ(v.grabaciones().size(), 3);
    // After the accepted restore the bands 10 and 50 must be gone on the server too, so the save
    // has to carry removed rows as well as new ones.
    v.abre();
    EXPECT_EQ(v.tiempos(), (QStringList{u"300"_s, u"120"_s, u"180"_s}));
    EXPECT_EQ(v.pesos(), (QStringList{u"5/0/000001"_s, u"20/60/000001"_s, u"100/180/000001"_s}));
    EXPECT_EQ(v.bultos(), (QStringList{u"1/0/000001"_s, u"5/90/000001"_s}));
}

TEST(TfConfVarGenInterEntrTest, WithoutTheWriteRightNothingIsSavedAndTheWindowClosesAtOnce)
{
    // A right other than LE and no rights row at all must behave alike. Each turn builds its own
    // server and window, so nothing carries over.
    for (const QString& derecho : {u"SL"_s, QString()}) {
        SCOPED_TRACE(derecho.toStdString());
        // The branch without values is the harder case: with the write right its unsaved defaults
        // make Cancel ask, while here Escape must close without a question.
        VentanaInterEntr v(true, derecho);
        ASSERT_TRUE(v.o.loggedIn);
        EXPECT_FALSE(v.form->bAceptar->isEnabled());
        EXPECT_FALSE(v.form->bReestablecer->isEnabled());
        EXPECT_FALSE(v.form->edTiempoEstEntrEnvio->isEnabled());
        MessageBoxRecorder cajas;
        // The key is tried apart from the disabled button, because a shortcut could still reach
        // the save.
        QTest::keyClick(v.form.get(), Qt::Key_F12);
        EXPECT_TRUE(v.form->isVisible()) << "F12 accepts nothing";
        QTest::keyClick(v.form.get(), Qt::Key_Escape);
        EXPECT_FALSE(v.form->isVisible());
        EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
        EXPECT_TRUE(v.grabaciones().isEmpty());
    }
}

TEST(TfConfVarGenInterEntrTest, ARefusedSecondSaveSaysWhatWasSavedAndShowsWhatTheServerKeeps)
{
    VentanaInterEntr v;
    ASSERT_TRUE(v.o.loggedIn);
    dataset::MemTable& pesos = fcdmMantenimientos->tbVarGenPlanRutasTiempoSumarEntrTramosPesos;
    dataset::MemTable& bultos = fcdmMantenimientos->tbVarGenPlanRutasTiempoSumarEntrTramosBultos;
    // Each of the three tables gets a change, so every save would have something to send: the
    // first weight band goes from 30 to 35 seconds, a parcel band up to 8 is added with 60, and
    // the time per shipment goes from 240 to 200.
    pesos.first();
    pesos.edit();
    pesos.setValue(u"I_SEG_SUMAR"_s, 35);
    pesos.post();
    bultos.append();
    bultos.setValue(u"I_HASTA_BUL"_s, 8);
    bultos.setValue(u"I_SEG_SUMAR"_s, 60);
    bultos.post();
    fcdmMantenimientos->tbVarGenPlanRutasInterEntr.setValue(u"I_TIEMPO_EST_ENTR_ENVIO"_s, 200);
    // Another session stores a band up to 8 parcels meanwhile.
    v.o.server->control(u"row\tVAR_GEN_PLAN_RUTAS_TIEMPO_SUMAR_ENTR_TRAMOS_BULTOS\tV_COD_AGE=000001\tI_HASTA_BUL=8\tI_SEG_SUMAR=99"_s);

    MessageBoxRecorder cajas;
    v.form->bAceptar->click();
    EXPECT_TRUE(v.form->isVisible());
    // Two boxes appear for one click, and the summary of what was and was not saved is the second.
    ASSERT_EQ(cajas.boxes().size(), 2) << cajas.texts().join(u'|').toStdString();
    EXPECT_EQ(cajas.boxes()[1].title, u"Información"_s);
    EXPECT_EQ(cajas.boxes()[1].text,
              u"Se han guardado los tramos de peso, pero no los tramos de bultos ni los tiempos de entrega. Se muestran los valores guardados."_s);
    // The saves run weights, parcels, times and stop at the first refusal, so the log holds the
    // accepted one and the refused one.
    EXPECT_EQ(v.grabaciones().size(), 2) << "the times are not sent";
    EXPECT_EQ(v.pesos(), (QStringList{u"10/35/000001"_s, u"50/120/000001"_s}));
    // The window reloads after the refusal: band 8 shows the other session's 99 and not the local
    // 60, the time is back at 240, and the 35 stays because its save went through.
    EXPECT_EQ(v.bultos(), (QStringList{u"3/45/000001"_s, u"8/99/000001"_s}));
    EXPECT_EQ(v.tiempos(), (QStringList{u"240"_s, u"90"_s, u"150"_s}));
}

// The courier monitor's "Tiempo de entrega por agencia" opens the registered window modally with
// its own menu entry, whose right decides; F12 stores, and the window is freed.
TEST(TfConfVarGenInterEntrTest, TheRegisteredWindowOpensModallyUnderTheMenuEntryItIsGiven)
{
    VentanaInterEntr v(true);
    ASSERT_TRUE(v.o.loggedIn);
    // The fixture's own window is dropped so that the registry builds the one under test; the
    // server, the login and the rights row remain.
    v.form.reset();
    // The registrations are kept in a variable for the whole test, since the opening below finds
    // the window by its class name.
    const core::Registrations registro = RegistraDistribucion();
    QPointer<TfConfVarGenInterEntr> abierta;
    // Set before the opening, because a modal opening does not return until the window closes; the
    // F12 in here is what lets it return.
    testsupport::alMostrarse<TfConfVarGenInterEntr>([&abierta](TfConfVarGenInterEntr& f) {
        abierta = &f;
        EXPECT_EQ(f.NomMenu(), kMenuInterEntr);
        EXPECT_TRUE(f.bAceptar->isEnabled());
        EXPECT_EQ(f.edTiempoEstEntrEnvio->text(), u"300"_s);
        QTest::keyClick(&f, Qt::Key_F12);
    });
    RegistroVentanas::Apertura apertura;
    apertura.clase = u"TfConfVarGenInterEntr"_s;
    apertura.tipo = TipoApertura::Modal;
    apertura.nomMenu = kMenuInterEntr;
    apertura.captionMenu = u"Seguimiento repartidores movilidad"_s;
    EXPECT_EQ(RegistroVentanas::global().abre(apertura), QDialog::Accepted);
    EXPECT_EQ(v.grabaciones().size(), 3);
    // The window may be deleted later from the event loop, so the test waits with events running;
    // the QPointer turns null once the window is gone.
    EXPECT_TRUE(QTest::qWaitFor([&abierta] { return abierta.isNull(); })) << "freed when it closes";
}

} // namespace
