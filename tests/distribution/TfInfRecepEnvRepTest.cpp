/*
 * Drives the courier reception window against an in-process demo server and checks both what the
 * window shows and which commands reach the server. Each test builds a RecepcionEnDemo, which
 * opens the profile and lookup tables first and creates the form after them. Keys and clicks then
 * go to the form, F5 fills its table, and a reception leaves as a PA_RECEP_ENV_REP command that
 * the tests read back from the server's call log. Message boxes are caught by a
 * MessageBoxRecorder, which has to exist before the action that may raise one. The two preference
 * tests replace the form inside the same fixture, so the second window meets what the first one
 * saved.
 */
#include "distribution/closing/TfInfRecepEnvRep.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "distribution/closing/ModeloInfRecepEnvRep.h"
#include "distribution/closing/PaginaListaRecep.h"
#include "distribution/closing/PaginaOtrasRecep.h"
#include "distribution/closing/PaginaRangoFechasRecep.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/routines/EditsCodigoEnvio.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Beside the demo: a shipment REP01 took out this morning that asks for an acknowledgement alone.
QString AcuseDeHoy()
{
    // Both rows carry the same charge branch, origin branch and number, 000001/000001/0000008101,
    // which is what ties the state to its shipment. The adjacent literals join into one string
    // before the suffix applies, so each row needs its own closing \n.
    return u"row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008101\tD_FECHA=today\tD_FEC_ENTR=today"
           "\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=24\tI_BUL=1\tV_COD_REP=REP01\tD_FEC_HORA_ASIG_REP=todayT09:00:00\tB_RETORNO=0"
           "\tB_ACUSE=1\tF_REEMBOLSO=0\tF_PORTE_DEB=0\tF_ANTICIPO=0\tF_COB_CLI=0\n"
           "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008101\tI_ID=1\tV_COD_TIPO_EST=REP\tB_ULT=1\n"_s;
}

// The window on the demo server with its lookups and the login's right on its menu entry; no
// filter applied yet.
struct RecepcionEnDemo {
    // The session flag and the tables are set up before the form is created, since the first test
    // expects the origin box hidden and the courier list filled as soon as the window shows. The
    // checks here are EXPECT because a constructor cannot use gtest's ASSERT macros, which return
    // from the function.
    explicit RecepcionEnDemo(bool codigoCorto = true)
    {
        SesionActiva.UsaCodigoCorto = codigoCorto;
        dataset::MemTable& perfiles = o.d->client.tbPerfiles;
        DataModules::openLocal(perfiles);
        // V_NOM_MENU has to be the same text as the form's setNomMenu, or the row would belong to
        // another menu entry.
        perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnInfRecepEnvRep"_s}, {u"V_TIPO"_s, u"LE"_s}}}, true);
        dataset::MemTable& repartidores = fcdmMantenimientos->tbRepartidores;
        // The branch parameter goes in before open(), so the lookup holds the couriers of 000001,
        // which the tests expect to be REP01 and REP02.
        repartidores.setParam(u"V_COD_AGE"_s, u"000001"_s);
        repartidores.open();
        fcdmConsultas->tbConsVarGen.open();
        form.reset(TfFormBase::Nuevo<TfInfRecepEnvRep>());
        form->setNomMenu(u"bbtnInfRecepEnvRep"_s);
        form->setCaptionMenu(u"Recepción envíos repartidores"_s);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Sorted, so comparisons do not depend on the order of the rows. The walk moves the table's
    // own cursor and leaves it past the last row; a test that needs a current row must locate it
    // afterwards.
    QStringList albaranes() const
    {
        QStringList out;
        dataset::MemTable& t = form->Modelo().Tabla();
        for (t.first(); !t.eof(); t.next())
            out << t.value(u"V_ALBARAN"_s).toString();
        out.sort();
        return out;
    }
    // The call log also holds other traffic, so a command counts by its method and by its name up
    // to the ";", which keeps out longer names that begin alike. Nothing empties the log between
    // steps: the sizes a test compares are totals since the fixture was built.
    QStringList recepciones() const
    {
        QStringList out;
        for (const auto& e : o.server->callLog())
            if (e.method == u"ExecuteCommandEx" && e.detail.startsWith(u"PA_RECEP_ENV_REP;"))
                out.append(e.detail);
        return out;
    }
    // Types short forms as a user would: "1" and "912" are expected in the command as 000001 and
    // 0000000912. Return in the number box is what triggers the reception.
    void teclea(const QString& cargo, const QString& albaran)
    {
        EditsCodigoEnvio& c = form->Codigo();
        c.meCodAgeCargo()->setFocus();
        QTest::keyClicks(c.meCodAgeCargo(), cargo);
        c.meAlbaran()->setFocus();
        QTest::keyClicks(c.meAlbaran(), albaran);
        QTest::keyClick(c.meAlbaran(), Qt::Key_Return);
    }

    // Members are destroyed in reverse order, so the form goes first, while the server and its
    // tables still exist, and the session guard goes last. Keep form at the end.
    testsupport::SesionActivaGuard session;
    testsupport::OnDemoServer o{AcuseDeHoy(), true};
    std::unique_ptr<TfInfRecepEnvRep> form;
};

// In ascending order, to match the sorted result of albaranes(). The last number is the row added
// by AcuseDeHoy(); the others come with the demo data.
const QStringList kSalidasDeHoy{u"0000000912"_s, u"0000000951"_s, u"0000000952"_s, u"0000000953"_s, u"0000008101"_s};

} // namespace

// Checks the state of the window before any filter runs, then the controls that enable or disable
// one another.
TEST(TfInfRecepEnvRepTest, LasPestanasYElPanelAlMostrarse)
{
    RecepcionEnDemo r;
    ASSERT_TRUE(r.o.loggedIn);
    TfInfRecepEnvRep& f = *r.form;
    EXPECT_EQ(f.windowTitle(), u"Informe de recepción de envíos por repartidor"_s);
    QStringList pestanas;
    for (int i = 0; i < f.pcFiltros->count(); ++i)
        pestanas << f.pcFiltros->tabText(i);
    EXPECT_EQ(pestanas, (QStringList{u"Rango de fechas"_s, u"Repartidores"_s, u"Últ. estado"_s, u"Otras"_s}));
    EXPECT_EQ(f.pcFiltros->currentWidget(), f.Fechas());
    EXPECT_EQ(f.Fechas()->cdeDesde->date()->date(), QDate::currentDate());
    // The filter's start date and the reception date both begin as today, which is why the other
    // tests can press F5 without filling in dates.
    EXPECT_EQ(f.cdeFecRecep->date()->date(), QDate::currentDate());
    EXPECT_EQ(f.Fechas()->cbbRecibido->currentText(), u"No"_s);
    EXPECT_TRUE(f.Fechas()->rbAsignacion->isChecked());
    EXPECT_FALSE(f.Codigo().meCodAgeOri()->isVisible()) << "short codes hide the origin";
    EXPECT_EQ(f.chbPasarEntregado->text(), u"Pasar a estado \"Entregado\""_s);
    EXPECT_EQ(f.Repartidores()->chlbLista()->codes().size(), 2) << "the branch's active couriers";

    // "Desmarcar" disables and unticks what only a mark takes; "Marcar" gives it back.
    f.rbDesmarcar->setChecked(true);
    // Unticked as well as disabled: a box left ticked but grey could still be read as a request
    // for the delivered state.
    EXPECT_FALSE(f.chbPasarEntregado->isChecked());
    EXPECT_FALSE(f.chbPasarEntregado->isEnabled());
    EXPECT_FALSE(f.cdeFecRecep->isEnabled());
    f.rbMarcar->setChecked(true);
    EXPECT_TRUE(f.chbPasarEntregado->isChecked());
    EXPECT_TRUE(f.mmObs->isEnabled());

    // The choices of "Otras" only while its box is unticked.
    distribucion::PaginaOtrasRecep& otras = *f.Otras();
    EXPECT_FALSE(otras.cbbAcuse->isEnabled());
    otras.chbAlgunaVerdadera->setChecked(false);
    EXPECT_TRUE(otras.cbbAcuse->isEnabled());
    EXPECT_TRUE(otras.cbbReembolso->isEnabled());
    EXPECT_EQ(f.AyudaTeclado(f.Codigo().meAlbaran()), u"[Intro] Realizar recepción, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
}

// With "Recibido" at its initial "No", a shipment stops matching the filter once it is received,
// so its row has to leave the list.
TEST(TfInfRecepEnvRepTest, UnCodigoTecleadoSeRecibeYDejaLaListaDeNoRecibidos)
{
    RecepcionEnDemo r;
    ASSERT_TRUE(r.o.loggedIn);
    TfInfRecepEnvRep& f = *r.form;
    MessageBoxRecorder cajas;
    QTest::keyClick(&f, Qt::Key_F5);
    EXPECT_EQ(r.albaranes(), kSalidasDeHoy);
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();

    f.mmObs->setText(u"Sin novedad"_s);
    r.teclea(u"1"_s, u"912"_s);
    ASSERT_EQ(r.recepciones().size(), 1);
    // The command is compared in two halves because the time inside dFecRecep changes from run to
    // run. vAgeOri is empty here since short codes hide the origin box.
    EXPECT_TRUE(r.recepciones().front().startsWith(
        u"PA_RECEP_ENV_REP;vAgeCar=String:000001;vAgeOri=String:;vAlbaran=String:0000000912;vObs=String:Sin novedad;dFecRecep=DateTime:"_s))
        << r.recepciones().front().toStdString();
    // A typed code has no origin, so it travels with bBuscaPorCargoAlbaran=True. The True and the
    // 1 before it reflect the panel as it opens, with the delivered state requested and "Marcar"
    // selected.
    EXPECT_TRUE(r.recepciones().front().endsWith(
        u";vCodUsuGraba=String:DEMO;bEntregado=Boolean:True;bMarcarDesmarcar=Integer:1;bImpDig=Boolean:False;bBuscaPorCargoAlbaran=Boolean:True"_s))
        << r.recepciones().front().toStdString();
    EXPECT_EQ(r.albaranes(), (QStringList{u"0000000951"_s, u"0000000952"_s, u"0000000953"_s, u"0000008101"_s}));
    // Empty box and focus back on the charge branch: the next code can be typed straight away,
    // without the previous digits in front of it.
    EXPECT_TRUE(f.Codigo().meAlbaran()->text().isEmpty());
    EXPECT_TRUE(f.Codigo().meCodAgeCargo()->hasFocus());

    // A code not in the list sends nothing and says nothing.
    r.teclea(u"1"_s, u"999"_s);
    // Still 1, the reception of 912, because the log accumulates.
    EXPECT_EQ(r.recepciones().size(), 1);
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
}

// Receives from the selected row instead of a typed code, and covers the refusals for a shipment
// already received and for one already delivered.
TEST(TfInfRecepEnvRepTest, ConTodosLaFilaQuedaFechadaYElAcuseSeOfrece)
{
    RecepcionEnDemo r;
    ASSERT_TRUE(r.o.loggedIn);
    TfInfRecepEnvRep& f = *r.form;
    // Every question gets No, so the acknowledgement is offered but not accepted, and the
    // shipment's own reception must go out all the same.
    MessageBoxRecorder cajas(QMessageBox::No);
    f.Fechas()->cbbRecibido->setCurrentIndex(0);
    QTest::keyClick(&f, Qt::Key_F5);
    dataset::MemTable& tabla = f.Modelo().Tabla();
    ASSERT_TRUE(tabla.locate(u"V_ALBARAN"_s, core::Variant(u"0000008101"_s)));
    f.bbtnAsignarClick();
    ASSERT_EQ(cajas.boxes().size(), 1) << "the acknowledgement offered";
    EXPECT_EQ(cajas.boxes().front().title, u"Confirmación"_s);
    ASSERT_EQ(r.recepciones().size(), 1);
    // Unlike a typed code, a row knows its origin, so the command carries 000001 and the search by
    // charge branch and number alone is False.
    EXPECT_TRUE(r.recepciones().front().contains(u"vAgeOri=String:000001;"_s));
    EXPECT_TRUE(r.recepciones().front().contains(u"vCodEst=String:ENT;"_s));
    EXPECT_TRUE(r.recepciones().front().endsWith(u"bBuscaPorCargoAlbaran=Boolean:False"_s));
    // Located again so the checks read this row wherever the reception left the cursor.
    ASSERT_TRUE(tabla.locate(u"V_ALBARAN"_s, core::Variant(u"0000008101"_s)));
    EXPECT_EQ(tabla.value(u"D_FEC_RECEP"_s).toDateTime().date(), QDate::currentDate());
    EXPECT_EQ(tabla.value(u"V_COD_TIPO_EST"_s).toString(), u"ENT"_s);

    // Again: received already, the server's text and no service.
    cajas.clear();
    f.grdInfBaseDblClick();
    EXPECT_EQ(cajas.texts(), QStringList{u"Ya se ha marcado la recepción de ese envío, por lo que no se puede volver a marcar."_s});

    // A delivered shipment: the state's text, the row left as it was.
    ASSERT_TRUE(tabla.locate(u"V_ALBARAN"_s, core::Variant(u"0000000952"_s)));
    cajas.clear();
    f.bbtnAsignarClick();
    EXPECT_EQ(cajas.texts(), QStringList{u"El envío ya se encuentra en estado entregado"_s});
    ASSERT_TRUE(tabla.locate(u"V_ALBARAN"_s, core::Variant(u"0000000952"_s)));
    EXPECT_TRUE(tabla.value(u"D_FEC_RECEP"_s).isEmpty());
}

// Moves several options away from their initial values and leaves others alone, so the second
// window shows both that changes are restored and that the rest stays put.
TEST(TfInfRecepEnvRepTest, ElPerfilGuardaLasOpcionesDelFiltroYDelPanel)
{
    RecepcionEnDemo r;
    ASSERT_TRUE(r.o.loggedIn);
    TfInfRecepEnvRep& f = *r.form;
    f.Otras()->chbAlgunaVerdadera->setChecked(false);
    f.Otras()->cbbAcuse->setCurrentIndex(1);
    f.Otras()->cbbPorteDeb->setCurrentIndex(2);
    f.Fechas()->cbbRecibido->setCurrentIndex(0);
    f.rbDesmarcar->setChecked(true);
    f.Repartidores()->chbTodas()->setChecked(false);
    f.miGrabaPreferenciasClick();
    f.close();

    // Turned on before the second form exists, so that form loads the saved preferences by itself.
    SesionActiva.CargaPreferenciasAuto = true;
    // The new form is built before reset() deletes the old one. From here f refers to a destroyed
    // window, and only g may be used.
    r.form.reset(TfFormBase::Nuevo<TfInfRecepEnvRep>());
    r.form->setNomMenu(u"bbtnInfRecepEnvRep"_s);
    r.form->show();
    TfInfRecepEnvRep& g = *r.form;
    EXPECT_FALSE(g.Otras()->chbAlgunaVerdadera->isChecked());
    EXPECT_TRUE(g.Otras()->cbbAcuse->isEnabled());
    EXPECT_EQ(g.Otras()->cbbAcuse->currentText(), u"Sí"_s);
    EXPECT_EQ(g.Otras()->cbbPorteDeb->currentText(), u"No"_s);
    EXPECT_EQ(g.Otras()->cbbReembolso->currentText(), u"Todos"_s);
    EXPECT_EQ(g.Fechas()->cbbRecibido->currentText(), u"Todos"_s);
    EXPECT_TRUE(g.rbDesmarcar->isChecked());
    // The test never touched this box directly: it is unticked as a consequence of "Desmarcar",
    // and the restored window must agree.
    EXPECT_FALSE(g.chbPasarEntregado->isChecked());
    EXPECT_FALSE(g.Repartidores()->chbTodas()->isChecked());
    EXPECT_TRUE(g.UltEstado()->chbTodas()->isChecked());
}

// Checks that individual ticks survive a save, not just the "Todas" boxes, and that the restored
// ticks really filter the list.
TEST(TfInfRecepEnvRepTest, LasListasVuelvenConLasMarcasGuardadas)
{
    RecepcionEnDemo r;
    ASSERT_TRUE(r.o.loggedIn);
    TfInfRecepEnvRep& f = *r.form;
    widgets::CheckList& repartidores = *f.Repartidores()->chlbLista();
    widgets::CheckList& estados = *f.UltEstado()->chlbLista();
    // Fixes the order too, since the test unticks by position: item 0 has to be REP01 for REP02 to
    // be the one left.
    ASSERT_EQ(repartidores.codes(), (QStringList{u"REP01"_s, u"REP02"_s}));
    // With at least three states, unticking item 1 leaves a gap between ticked ones, which a
    // restore that kept only a count or a range would miss.
    ASSERT_GE(estados.itemCount(), 3);
    // One courier ticked alone; every state but the second.
    repartidores.setItemChecked(0, false);
    estados.setItemChecked(1, false);
    // Copied out now, because the list it comes from disappears with the first form.
    const QStringList estadosMarcados = estados.checkedCodes();
    ASSERT_FALSE(f.Repartidores()->chbTodas()->isChecked());
    ASSERT_FALSE(f.UltEstado()->chbTodas()->isChecked());
    f.miGrabaPreferenciasClick();
    f.close();

    SesionActiva.CargaPreferenciasAuto = true;
    r.form.reset(TfFormBase::Nuevo<TfInfRecepEnvRep>());
    r.form->setNomMenu(u"bbtnInfRecepEnvRep"_s);
    r.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(r.form.get()));
    TfInfRecepEnvRep& g = *r.form;
    EXPECT_FALSE(g.Repartidores()->chbTodas()->isChecked());
    EXPECT_EQ(g.Repartidores()->chlbLista()->checkedCodes(), QStringList{u"REP02"_s});
    EXPECT_FALSE(g.UltEstado()->chbTodas()->isChecked());
    EXPECT_EQ(g.UltEstado()->chlbLista()->checkedCodes(), estadosMarcados);

    // The ticks apply to the list fetched: REP01's shipments are left out.
    MessageBoxRecorder cajas;
    QTest::keyClick(&g, Qt::Key_F5);
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    dataset::MemTable& t = g.Modelo().Tabla();
    ASSERT_TRUE(t.isActive());
    // An empty table would let the loop below pass without checking a row.
    EXPECT_FALSE(t.isEmpty());
    for (t.first(); !t.eof(); t.next())
        EXPECT_EQ(t.value(u"V_COD_REP"_s).toString(), u"REP02"_s) << t.value(u"V_ALBARAN"_s).toString().toStdString();
}

// A filter that cannot run must report its errors and leave the rows of the last good one in
// place.
TEST(TfInfRecepEnvRepTest, LosErroresDelFiltroDejanLaListaAnterior)
{
    RecepcionEnDemo r;
    ASSERT_TRUE(r.o.loggedIn);
    TfInfRecepEnvRep& f = *r.form;
    MessageBoxRecorder cajas;
    QTest::keyClick(&f, Qt::Key_F5);
    ASSERT_EQ(r.albaranes(), kSalidasDeHoy);
    f.Repartidores()->chbTodas()->setChecked(false);
    // "Todas" is unticked first, then the items, leaving both lists with nothing chosen.
    f.Repartidores()->chlbLista()->checkAll(false);
    f.UltEstado()->chbTodas()->setChecked(false);
    f.UltEstado()->chlbLista()->checkAll(false);
    QTest::keyClick(&f, Qt::Key_F5);
    // Both messages come from a single F5: the courier error does not stop the state check, and
    // they appear in that order.
    EXPECT_EQ(cajas.texts(), (QStringList{u"Debe indicar al menos un repartidor"_s, u"Debe indicar al menos un estado"_s}));
    EXPECT_EQ(r.albaranes(), kSalidasDeHoy);

    // A double click without a reception date is refused before anything is sent.
    cajas.clear();
    f.cdeFecRecep->setDate(std::nullopt);
    f.grdInfBaseDblClick();
    EXPECT_EQ(cajas.texts(), QStringList{u"Fecha de recepción no válida."_s});
    EXPECT_TRUE(r.recepciones().isEmpty());
}
