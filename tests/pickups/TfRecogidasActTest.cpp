// The actions of the pickup form's incidents tab on the demo server: the addressee and type
// filters of each branch role, the agreed date, the save's inputs and what the answer writes back,
// the second address, the new window, the corrected origin, the read mark and the mass action.
#include "pickups/windows/TfRecogidasAct.h"
#include "pickups/windows/TfRecogidasActMasiva.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/VentanaAbierta.h"
#include "pickups/windows/TfEdNuevaDireccionOrigen.h"
#include "pickups/windows/TfEdSegDir.h"
#include "pickups/form/ActuacionesRecogida.h"
#include "pickups/form/PaginaIncidencias.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/TextEdit.h"
#include "platform/widgets/TimeEdit.h"
#include "tests/pickups/RecogidasEnDemo.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using recogidas::PaginaIncidencias;

namespace {

// Session, helpers and guard shared by the tests below. A test logs on by building one, opens the
// form with incidencias(), drives a dialog with abreDialogo(), and then reads what reached the
// server with llamadas(). The helpers that need no session are static, so the steps passed as
// lambdas can call them without capturing the fixture.
struct ActuacionesEnDemo : RecogidasEnDemo {
    // The form on the pickup, its incidents tab shown.
    TfRecogidas* incidencias(const QString& codigo)
    {
        // Null comes back when the logon failed or the form did not open, so a caller has to
        // assert on the result before using it.
        TfRecogidas* f = s.loggedIn ? abre(codigo, false) : nullptr;
        if (f)
            f->Pestanas().setCurrentWidget(&f->Incidencias());
        return f;
    }
    // The details of the calls of the method the server noted.
    QStringList llamadas(const QString& metodo) const
    {
        // Keeps the order of the server's log. An empty list means the method was not called since
        // the log was last cleared, which is how the tests prove that nothing was sent.
        QStringList out;
        for (const auto& e : s.server->callLog())
            if (e.method == metodo)
                out.append(e.detail);
        return out;
    }
    // The action dialog the button opens, driven by the step.
    static void abreDialogo(TfRecogidas& f, const char16_t* boton, std::function<void(TfRecogidasAct&)> paso)
    {
        // The step is queued before the press because the dialog runs inside pulsa(). The callers
        // read the variables their step filled in as soon as pulsa() returns.
        alMostrarse<TfRecogidasAct>(std::move(paso));
        EXPECT_TRUE(f.Comandos().pulsa(QString::fromUtf16(boton))) << "the button runs";
    }
    // Imitates a user typing a type and leaving the editor. Setting the text is not enough:
    // commitTyped() hands over the typed value, and the exit handler, called here directly, makes
    // the dialog adapt its date and window to the type.
    static void tipo(TfRecogidasAct& d, const QString& codigo)
    {
        d.bebdCodTipoActu->setFocus();
        d.bebdCodTipoActu->setText(codigo);
        d.bebdCodTipoActu->commitTyped();
        d.bebdCodTipoActuExit();
    }
    // The codes of the demo's pickup types ("R…") the filter leaves.
    static QStringList tiposOfrecidos(const QString& filtro)
    {
        // This table belongs to the shared query module, not to the dialog, so it may be open
        // already and has to be left unfiltered for whoever reads it next.
        MemTable& tipos = fcdmConsultas->tbConsTipoActu;
        if (!tipos.isActive())
            tipos.open();
        AplicaFiltro(tipos, filtro);
        QStringList out;
        for (tipos.first(); !tipos.eof(); tipos.next())
            if (tipos.value(u"V_COD"_s).toString().startsWith(u'R'))
                out.append(tipos.value(u"V_COD"_s).toString());
        tipos.setFiltered(false);
        // Sorted so that the comparison does not depend on the order in which the table holds its
        // rows.
        out.sort();
        return out;
    }

    testsupport::SesionActivaGuard guard;
};

// The part of the type filter common to the three branch roles. The charge branch uses it alone,
// the origin branch adds permission A or D, and the destination branch adds A or O.
const QString kBaseTipos = u"B_ACTIVA <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'R')"_s;

} // namespace

TEST(TfRecogidasAct, EachRoleOnThePickupGetsItsBranchesItsAddresseeAndItsTypes)
{
    ActuacionesEnDemo a;
    // Each dialog left open is cancelled, its base question answered Yes.
    MessageBoxRecorder boxes(QMessageBox::Yes);
    // The expected types show how the permissions split the six demo codes. RCIT, RDIR and RLLA
    // are offered to both origin and destination, so they carry A. RAVI and RMAN vanish for the
    // destination, so they carry D, and RHOR vanishes for the origin, so it carries O. In the
    // branch filter, 000001 moves from all four places to the second and then to the third.
    const struct {
        const char* name;
        const char* codigo;
        const char16_t* boton; // a new action, or the detail of the one there
        QString agencias, destinatario, tipos;
        QStringList ofrecidos;
    } casos[] = {
        {"charge branch", "0000000806", PaginaIncidencias::NuevaAct,
         u"V_COD = '000001' OR V_COD = '000001' OR V_COD = '000001' OR V_COD = '000001'"_s, u"000001"_s, kBaseTipos,
         {u"RAVI"_s, u"RCIT"_s, u"RDIR"_s, u"RHOR"_s, u"RLLA"_s, u"RMAN"_s}},
        {"origin branch", "0000000722", PaginaIncidencias::NuevaAct,
         u"V_COD = '000002' OR V_COD = '000001' OR V_COD = '000002' OR V_COD = '000002'"_s, u"000002"_s,
         kBaseTipos + u" and (V_PERM_MET_ACTU = 'A' or V_PERM_MET_ACTU = 'D')"_s,
         {u"RAVI"_s, u"RCIT"_s, u"RDIR"_s, u"RLLA"_s, u"RMAN"_s}},
        {"destination branch", "0000000721", PaginaIncidencias::EditarAct,
         u"V_COD = '000002' OR V_COD = '000002' OR V_COD = '000001' OR V_COD = '000002'"_s, u"000001"_s,
         kBaseTipos + u" and (V_PERM_MET_ACTU = 'A' or V_PERM_MET_ACTU = 'O')"_s,
         {u"RCIT"_s, u"RDIR"_s, u"RHOR"_s, u"RLLA"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        TfRecogidas* f = a.incidencias(QString::fromLatin1(c.codigo));
        ASSERT_NE(f, nullptr);
        // Proves that the step ran. If the dialog did not show, the expectations inside the lambda
        // would be skipped and the case would pass without checking anything.
        bool visto = false;
        ActuacionesEnDemo::abreDialogo(*f, c.boton, [&](TfRecogidasAct& d) {
            visto = true;
            EXPECT_EQ(d.FiltroAgencias(), c.agencias);
            EXPECT_EQ(d.bebdCodAge->text(), c.destinatario);
            EXPECT_FALSE(d.bebdCodAge->isEnabled()) << "only an administrator chooses the addressee";
            EXPECT_EQ(d.FiltroTiposActuacion(), c.tipos);
            // The filter text was compared just above; here it is applied to the real table, so a
            // filter with the right text but the wrong effect on the demo data fails too.
            EXPECT_EQ(ActuacionesEnDemo::tiposOfrecidos(d.FiltroTiposActuacion()), c.ofrecidos);
        });
        EXPECT_TRUE(visto);
    }
    // The three dialogs were opened and cancelled without a save, so the log must hold no save
    // request.
    EXPECT_TRUE(a.llamadas(u"GrabaActuacionRecogida"_s).isEmpty());
}

TEST(TfRecogidasAct, AnAppointmentTakesTheNextWorkingDayLockedWhenTheTypeSaysSo)
{
    ActuacionesEnDemo a;
    TfRecogidas* f = a.incidencias(u"0000000722"_s);
    ASSERT_NE(f, nullptr);
    MessageBoxRecorder boxes(QMessageBox::Yes);
    // The three types are tried in turn on one dialog, so each check also covers the change from
    // the previous type: locked with a date, then unlocked with a date, then locked and empty.
    ActuacionesEnDemo::abreDialogo(*f, PaginaIncidencias::NuevaAct, [](TfRecogidasAct& d) {
        ActuacionesEnDemo::tipo(d, u"RMAN"_s);
        // A failed ASSERT inside the lambda leaves just the lambda, not the test. It guards the
        // two lines below, which dereference the date.
        ASSERT_TRUE(d.cdbdeFecHoraConcertada->date());
        EXPECT_GT(d.cdbdeFecHoraConcertada->date()->date(), QDate::currentDate());
        // From a Friday the next working day is Monday, 3 days on. The limit of 4 leaves room for
        // a holiday on that Monday, so the test holds on whichever weekday it runs.
        EXPECT_LE(d.cdbdeFecHoraConcertada->date()->date(), QDate::currentDate().addDays(4));
        EXPECT_FALSE(d.cdbdeFecHoraConcertada->isEnabled()) << "the next working day is locked";
        ActuacionesEnDemo::tipo(d, u"RCIT"_s);
        // Leaving RMAN has to lift its lock; otherwise the user could not agree on a day for an
        // appointment made by hand.
        EXPECT_TRUE(d.cdbdeFecHoraConcertada->isEnabled());
        EXPECT_TRUE(d.cdbdeFecHoraConcertada->date());
        ActuacionesEnDemo::tipo(d, u"RLLA"_s);
        EXPECT_FALSE(d.cdbdeFecHoraConcertada->isEnabled());
        // The date that RCIT left must be cleared as well as locked, or a call would be saved with
        // an appointment nobody made.
        EXPECT_FALSE(d.cdbdeFecHoraConcertada->date()) << "a call has no agreed date";
        EXPECT_FALSE(d.pnHorario->isVisible());
    });
}

TEST(TfRecogidasAct, TheSaveSendsItsInputsAndTheAnswerGoesIntoTheFormsTables)
{
    ActuacionesEnDemo a;
    TfRecogidas* f = a.incidencias(u"0000000806"_s);
    ASSERT_NE(f, nullptr);
    // No answer is prepared because a clean save should ask nothing; the recorder's texts are
    // checked to be empty further down.
    MessageBoxRecorder boxes;
    MemTable& act = *f->Recogida().Tabla(FuenteRecogida::IncActuaciones);
    const int incidencia = f->Recogida().Tabla(FuenteRecogida::Incidencias)->value(u"I_ID"_s).toInt();
    // The actions table is a detail filtered by the current incident, so its record count covers
    // that incident alone. That is what makes the step from 1 to 2 after the save meaningful.
    ASSERT_EQ(act.filter(), u"I_ID_REC_INC = "_s + QString::number(incidencia));
    ASSERT_EQ(act.recordCount(), 1);
    ActuacionesEnDemo::abreDialogo(*f, PaginaIncidencias::NuevaAct, [](TfRecogidasAct& d) {
        ActuacionesEnDemo::tipo(d, u"RCIT"_s);
        d.mdbObs->setFocus();
        // Mixes a bare line feed with a carriage return and line feed pair, so both kinds of break
        // are covered when the text is flattened for the server.
        d.mdbObs->setPlainText(u"primera línea\nsegunda\r\ntercera"_s);
        d.mdbObs->commitTyped();
        // The address window opens inside trigger(), so its step must be queued first. Accepting
        // it stores nothing on the server yet: the address travels with the action's own save.
        alMostrarse<TfEdSegDir>([](TfEdSegDir& s) {
            s.edDireccion->setText(u"Calle Nueva"_s);
            s.edTipoVia->setText(u"CL"_s);
            s.edNumVia->setText(u"4"_s);
            s.meCP->setText(u"28001"_s);
            s.bAcepta->click();
        });
        d.bbtnAniadirSegDir->trigger();
        d.bAceptaClick();
        // A dialog that closed itself is the sign of an accepted save; after a refusal it stays
        // open.
        EXPECT_FALSE(d.isVisible());
    });
    const QStringList llamadas = a.llamadas(u"GrabaActuacionRecogida"_s);
    ASSERT_EQ(llamadas.size(), 1);
    // The log joins the method name and its inputs with semicolons, so input n sits at index n and
    // 29 inputs give 30 parts. An input whose text held a semicolon would shift the ones after it,
    // so the texts typed above contain none.
    QStringList entradas = llamadas[0].split(u';');
    ASSERT_EQ(entradas.size(), 30) << "the method and its 29 inputs";
    const QStringList esperadas = {
        u"GrabaActuacionRecogida"_s, u"strCodRec=String:0000000806"_s, u"vIdIncidencia=Integer:"_s + QString::number(incidencia), u"boAddInci=Boolean:False"_s,
        u"strCodAge=String:000001"_s, u"strCodTipoActu=String:RCIT"_s, u"strDesTipoActu=String:Cita concertada con el remitente"_s,
        u"strObs=String:primera línea segunda tercera"_s, u"boIncluirEmail=Boolean:False"_s, u"boGenActSinInci=Boolean:False"_s,
        u"boAddSegDir=Boolean:True"_s, u"vDirSegDir=String:Calle Nueva"_s, u"vTipoViaSegDir=String:CL"_s, u"vNumSegDir=String:4"_s,
        u"vPisoSegDir=String:"_s, u"vCPSegDir=String:28001"_s};
    // The memo's line breaks, whichever it keeps, arrive as blanks.
    entradas[7] = entradas[7].simplified();
    // Compares the first 16 parts, indexes 0 to 15, in full. Of the remaining ones, those that
    // matter to this save are checked one by one below.
    for (int i = 0; i < esperadas.size(); ++i)
        EXPECT_EQ(entradas[i], esperadas[i]) << i;
    // Hours travel as a date and time on 1899-12-30, the zero day of OLE dates, so just the time
    // part counts. RCIT asks for no new window, hence 00:00.
    EXPECT_TRUE(entradas[16].startsWith(u"sdHoraRecIni=DateTime:1899-12-30T00:00"_s)) << entradas[16].toStdString();
    EXPECT_EQ(entradas[20], u"boNuevaDireccionOrigen=Boolean:False"_s);
    // The value depends on the day of the run, so only its start is compared. That is enough to
    // rule out a missing date, because an empty input is logged as =Null without a type.
    EXPECT_TRUE(entradas[29].startsWith(u"dtFecHoraConcert=DateTime:"_s)) << entradas[29].toStdString();

    // The row stored takes its ids and time, unlogged; the second address is the pickup's last.
    ASSERT_EQ(act.recordCount(), 2);
    // The ids and the time come from the server, so they must not count as edits of the user;
    // otherwise the form would hold changes still to be saved.
    EXPECT_FALSE(act.hasChanges());
    // Moves the cursor to the new row, which the value checks below then read. The incident
    // already had one action, and the server numbered this one 2.
    ASSERT_TRUE(act.locate(u"I_ID"_s, core::Variant(2)));
    EXPECT_EQ(act.value(u"V_COD_TIPO_ACTU"_s).toString(), u"RCIT"_s);
    EXPECT_EQ(act.value(u"I_ID_REC_INC"_s).toInt(), incidencia);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'\n').toStdString();
    EXPECT_FALSE(act.value(u"D_FEC_HORA_ALTA"_s).isEmpty());
    // The second addresses live in the shared maintenance module, not in the form, so the answer
    // has to reach that table too.
    MemTable& segundas = fcdmMantenimientos->tbConsSegDirRec;
    ASSERT_TRUE(segundas.isActive());
    ASSERT_TRUE(segundas.locate(u"B_ULT"_s, core::Variant(true)));
    EXPECT_EQ(segundas.value(u"V_DIR"_s).toString(), u"Calle Nueva"_s);
    EXPECT_FALSE(segundas.hasChanges());
}

TEST(TfRecogidasAct, ANewWindowKeepsTheOldOneAndABlankSecondAddressIsNotSent)
{
    ActuacionesEnDemo a;
    TfRecogidas* f = a.incidencias(u"0000000806"_s);
    ASSERT_NE(f, nullptr);
    MessageBoxRecorder boxes(QMessageBox::Yes);
    ActuacionesEnDemo::abreDialogo(*f, PaginaIncidencias::NuevaAct, [](TfRecogidasAct& d) {
        ActuacionesEnDemo::tipo(d, u"RHOR"_s);
        EXPECT_TRUE(d.pnHorario->isVisible());
        // Each editor gets the focus before its time is set, so moving on to the next one leaves
        // it as a user would.
        for (const auto& [editor, hora] : {std::pair{d.tedbHoraRecIni, QTime(15, 0)}, std::pair{d.tedbHoraRecFin, QTime(18, 30)}}) {
            editor->setFocus();
            editor->setTime(hora);
        }
        // Takes the focus away from the closing hour, so the last editor is left in the same way
        // as the first.
        d.mdbObs->setFocus();
        alMostrarse<TfEdSegDir>([](TfEdSegDir& s) {
            // Accepted, but with blanks alone in the street. The address counts as absent after
            // trimming, so the save below must carry boAddSegDir as False although the user
            // pressed Accept.
            s.edDireccion->setText(u"   "_s);
            s.bAcepta->click();
        });
        d.bbtnAniadirSegDir->trigger();
        d.bAceptaClick();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'\n').toStdString();
    const QStringList llamadas = a.llamadas(u"GrabaActuacionRecogida"_s);
    ASSERT_EQ(llamadas.size(), 1);
    // The semicolons on both sides make the match cover one whole input, not the tail or the start
    // of another.
    EXPECT_TRUE(llamadas[0].contains(u";boAddSegDir=Boolean:False;"_s)) << llamadas[0].toStdString();
    EXPECT_TRUE(llamadas[0].contains(u";sdHoraRecIni=DateTime:1899-12-30T15:00"_s)) << llamadas[0].toStdString();
    const MemTable& r = f->Recogida().Recogidas();
    // The save moves the window of 9:00 to 13:00 into the _ORI fields and puts 15:00 to 18:30 in
    // its place. The order matters: writing the new hours first would lose the old ones.
    EXPECT_EQ(r.value(u"SD_HORA_REC_INI_ORI"_s).toDateTime().toQDateTime().time(), QTime(9, 0)) << "the old window kept";
    EXPECT_EQ(r.value(u"SD_HORA_REC_FIN_ORI"_s).toDateTime().toQDateTime().time(), QTime(13, 0));
    EXPECT_EQ(r.value(u"SD_HORA_REC_INI"_s).toDateTime().toQDateTime().time(), QTime(15, 0));
    EXPECT_EQ(r.value(u"SD_HORA_REC_FIN"_s).toDateTime().toQDateTime().time(), QTime(18, 30));
    EXPECT_TRUE(r.value(u"B_HORARIO_MOD"_s).toBool());
    // The form's row was changed to mirror what the server stored, so nothing is left pending in
    // it.
    EXPECT_FALSE(r.hasChanges());
}

// "Nueva act. sobre nueva inc." on a pickup without incidents: the action opens its own incident,
// which the server stores first, and the incidents are fetched again with it and its action.
TEST(TfRecogidasAct, ANewActionOnANewIncidentWorksWithoutIncidentsAndFetchesThemAgain)
{
    ActuacionesEnDemo a;
    TfRecogidas* f = a.incidencias(u"0000000805"_s);
    ASSERT_NE(f, nullptr);
    // A reference to the form's own table, so the rows fetched again after the save are seen
    // through it without asking for the table once more.
    const MemTable& inc = *f->Recogida().Tabla(FuenteRecogida::Incidencias);
    ASSERT_TRUE(inc.isActive());
    ASSERT_EQ(inc.recordCount(), 0);
    MessageBoxRecorder boxes;
    // Opening the form has already made requests; clearing the log leaves those of the new action
    // alone.
    a.s.server->clearCallLog();
    ActuacionesEnDemo::abreDialogo(*f, PaginaIncidencias::NuevaActSobreInc, [](TfRecogidasAct& d) {
        EXPECT_TRUE(d.GenerarActuacionSinIncidencia());
        // No incident exists yet, so the new action's row carries -1 in place of an id. The save
        // must not send that number: it goes as Null, together with boAddInci set to True.
        EXPECT_EQ(d.tabla()->value(u"I_ID_REC_INC"_s).toInt(), -1);
        ActuacionesEnDemo::tipo(d, u"RLLA"_s);
        d.bAceptaClick();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'\n').toStdString();
    const QStringList llamadas = a.llamadas(u"GrabaActuacionRecogida"_s);
    ASSERT_EQ(llamadas.size(), 1);
    EXPECT_TRUE(llamadas[0].contains(u";vIdIncidencia=Null;boAddInci=Boolean:True;"_s)) << llamadas[0].toStdString();
    EXPECT_TRUE(llamadas[0].contains(u";boGenActSinInci=Boolean:True;"_s)) << llamadas[0].toStdString();
    ASSERT_EQ(inc.recordCount(), 1) << "the incidents fetched again";
    // The step typed just the type of the action. AUS comes with the incident opened for it, so
    // reading it here shows that the fetched row is the new one.
    EXPECT_EQ(inc.value(u"V_COD_TIPO_INC"_s).toString(), u"AUS"_s);
    const MemTable& act = *f->Recogida().Tabla(FuenteRecogida::IncActuaciones);
    // The detail filter has to follow the id the server gave. If it still pointed at -1, the
    // stored action would exist but stay hidden in the form.
    EXPECT_EQ(act.filter(), u"I_ID_REC_INC = "_s + QString::number(inc.value(u"I_ID"_s).toInt()));
    ASSERT_EQ(act.recordCount(), 1);
    EXPECT_EQ(act.value(u"V_COD_TIPO_ACTU"_s).toString(), u"RLLA"_s);
    EXPECT_FALSE(act.hasChanges());
}

TEST(TfRecogidasAct, ACorrectedOriginInAnotherBranchsAreaIsRefusedBeforeAnyRequest)
{
    ActuacionesEnDemo a;
    TfRecogidas* f = a.incidencias(u"0000000806"_s);
    ASSERT_NE(f, nullptr);
    MessageBoxRecorder boxes(QMessageBox::Yes);
    // The refused origin goes first and the accepted one second, on the same form and the same
    // log. One save request at the end therefore proves that the refusal came before anything was
    // sent.
    const struct {
        const char* what;
        QString cp, pob, dir;
        bool guardada;
    } casos[] = {
        {"another branch's town", u"28020"_s, u"Monteviejo de Arriba"_s, u"Calle Mayor"_s, false},
        {"a town of the branch", u"28001"_s, u"Valdemora"_s, u"Calle Real"_s, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        bool abierto = false;
        ActuacionesEnDemo::abreDialogo(*f, PaginaIncidencias::NuevaAct, [&](TfRecogidasAct& d) {
            ActuacionesEnDemo::tipo(d, u"RDIR"_s);
            // With this type the save itself opens the window for the corrected origin, so its
            // step is queued before bAceptaClick(), not before the type is chosen.
            alMostrarse<TfEdNuevaDireccionOrigen>([&](TfEdNuevaDireccionOrigen& o) {
                o.beCPOri->setText(c.cp);
                o.bePobOri->setText(c.pob);
                o.beDirOri->setText(c.dir);
                o.ceNumOri->setText(u"5"_s);
                o.done(QDialog::Accepted);
            });
            d.bAceptaClick();
            // Read while the dialog still runs. A refusal leaves it open so that the user can
            // correct the address, and a save closes it.
            abierto = d.isVisible();
        });
        EXPECT_EQ(abierto, !c.guardada);
    }
    ASSERT_FALSE(boxes.texts().isEmpty());
    // Only the first text is compared, because cancelling the dialog left open can add its own
    // question after it.
    EXPECT_EQ(boxes.texts()[0],
              u"No es posible grabar la actuación porque la agencia de origen es distinta, debe generar un recanalizado"_s);
    const QStringList llamadas = a.llamadas(u"GrabaActuacionRecogida"_s);
    ASSERT_EQ(llamadas.size(), 1) << "the refused one sent nothing";
    EXPECT_TRUE(llamadas[0].contains(u";boNuevaDireccionOrigen=Boolean:True;strCPOri=String:28001;strPobOri=String:Valdemora;"_s))
        << llamadas[0].toStdString();
    const MemTable& r = f->Recogida().Recogidas();
    EXPECT_EQ(r.value(u"V_DIR_ORI"_s).toString(), u"Calle Real"_s);
    EXPECT_EQ(r.value(u"V_DIR_ORI_ORIGINAL"_s).toString(), u"Calle Real"_s);
    // The postcode tells the two sets of fields apart, since the street is Calle Real in both: the
    // kept one is 28003, while the new origin was sent with 28001.
    EXPECT_EQ(r.value(u"V_CP_ORI_ORIGINAL"_s).toString(), u"28003"_s);
    EXPECT_EQ(r.value(u"V_POB_ORI"_s).toString(), u"Valdemora"_s);
}

TEST(TfRecogidasAct, AnActionIsMarkedReadOnceAndAFailedMarkOpensNothing)
{
    ActuacionesEnDemo a;
    TfRecogidas* f = a.incidencias(u"0000000806"_s);
    ASSERT_NE(f, nullptr);
    MemTable& act = *f->Recogida().Tabla(FuenteRecogida::IncActuaciones);
    ASSERT_FALSE(act.value(u"B_LEIDA"_s).toBool());
    // The read button has to be enabled before the press, or pulsa() would prove nothing about the
    // mark.
    ASSERT_EQ(f->Incidencias().Regla(QString::fromUtf16(PaginaIncidencias::Leida)), true);
    EXPECT_TRUE(f->Comandos().pulsa(QString::fromUtf16(PaginaIncidencias::Leida)));
    EXPECT_TRUE(act.value(u"B_LEIDA"_s).toBool());
    EXPECT_EQ(act.value(u"V_COD_USU_LEIDA"_s).toString(), u"DEMO"_s);
    EXPECT_FALSE(act.hasChanges());
    // Comparing the whole list also proves that a single request was sent. Its detail joins the
    // pickup, the incident and the action, here the action numbered 1.
    EXPECT_EQ(a.llamadas(u"LeeActuacionRecogida"_s),
              QStringList{u"0000000806;%1;1"_s.arg(f->Recogida().Tabla(FuenteRecogida::Incidencias)->value(u"I_ID"_s).toInt())});

    // An action the server does not hold: its text, and the double click shows nothing.
    AnadeSinRegistrar(act, {u"V_COD_REC"_s, u"I_ID_REC_INC"_s, u"I_ID"_s, u"V_COD_TIPO_ACTU"_s, u"V_COD_AGE"_s, u"B_LEIDA"_s},
                      {u"0000000806"_s, act.value(u"I_ID_REC_INC"_s), 99, u"RLLA"_s, u"000001"_s, false});
    // Works out the read button again for the row just added, which did not come through the page.
    f->Incidencias().HabilitaLeidaActuacion();
    MessageBoxRecorder boxes;
    bool abierto = false;
    // If a dialog opened, its own event loop would run this timer and find it. If none opens, the
    // processEvents() below runs it, so the timer has fired in both cases before abierto is read.
    QTimer::singleShot(0, [&] { abierto = qobject_cast<TfRecogidasAct*>(QApplication::activeModalWidget()) != nullptr; });
    f->Incidencias().Actuaciones().DobleClic();
    QApplication::processEvents();
    EXPECT_EQ(boxes.texts(), QStringList{u"Ha ocurrido un error durante el proceso de lectura de la actuación"_s});
    EXPECT_FALSE(abierto);
    // The row must stay unread when the server fails; otherwise the user would take as read an
    // action that could not be shown.
    EXPECT_FALSE(act.value(u"B_LEIDA"_s).toBool());
}

TEST(TfRecogidasActMasiva, NoSendsNothingAndYesShowsTheCounts)
{
    ActuacionesEnDemo a;
    const QString xml = u"<Recogidas><Recogida><V_COD>0000000806</V_COD></Recogida><Recogida><V_COD>0000000801</V_COD></Recogida>"
                        u"</Recogidas>"_s;
    // Opens the window through the registry with the properties its caller must supply, since no
    // form with the list of pickups is needed here. The count passed, 2, agrees with the two codes
    // in the XML and is the number the question shows.
    const auto masiva = [&](std::function<void(TfRecogidasActMasiva&)> paso) {
        alMostrarse<TfRecogidasActMasiva>(std::move(paso));
        TfFormBase origen;
        origen.setNomMenu(u"bbtnRecogidas"_s);
        AbreModalRegistrada(u"TfRecogidasActMasiva"_s, origen, [&](const VentanaAbierta& v) {
            v.asigna(props::DataSource, &fcdmMantenimientos->tbRecIncActuaciones);
            v.asigna(props::Modo, TModoDatos::moEdicion);
            v.asigna(props::XMLRecogidas, xml);
            v.asigna(props::NumeroRecogidas, 2);
        });
    };
    const auto tipo = [](TfRecogidasActMasiva& d, const QString& codigo) {
        d.bebdCodTipoActu->setFocus();
        d.bebdCodTipoActu->setText(codigo);
        d.bebdCodTipoActu->commitTyped();
        d.bebdCodTipoActuExit();
    };
    {
        // Lives in a block of its own, so this recorder and its No are gone before the next one is
        // set up.
        MessageBoxRecorder boxes(QMessageBox::No);
        masiva([&](TfRecogidasActMasiva& d) {
            EXPECT_EQ(d.windowTitle(), u"Edición de actuaciones masiva de recogidas"_s);
            tipo(d, u"RLLA"_s);
            EXPECT_EQ(d.cdbeDesTipoActu->text(), u"Llamada al remitente"_s);
            d.bAceptaClick();
            // Answering No still closes the dialog, so the empty log checked after it is the
            // evidence that the work was dropped, not that it was waiting.
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(boxes.texts(), QStringList{u"¿Desea aplicar una generación masiva de actuaciones a las recogidas filtradas?\n"
                                             u"Número de recogidas filtradas: 2"_s});
    }
    EXPECT_TRUE(a.llamadas(u"GrabaActuacionRecogidaMasiva"_s).isEmpty());
    MessageBoxRecorder boxes;
    // The queued Yes answers the question; the counts come in a second box, which is why two texts
    // are expected.
    boxes.queue(QMessageBox::Yes);
    masiva([&](TfRecogidasActMasiva& d) {
        tipo(d, u"RMAN"_s);
        EXPECT_TRUE(d.DiaSiguiente());
        EXPECT_FALSE(d.cdbdeFecHoraConcertada->isEnabled());
        d.mdbObs->setPlainText(u"uno\ndos"_s);
        d.bAceptaClick();
    });
    // The line break in the remarks arrives as a blank here too, as in the save of a single
    // action.
    EXPECT_EQ(a.llamadas(u"GrabaActuacionRecogidaMasiva"_s), QStringList{u"2;RMAN;uno dos;1"_s});
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_EQ(boxes.texts()[1], u"Recogidas afectadas: 1\nRecogidas no afectadas: 1"_s) << "0000000801 has no incident";
}
