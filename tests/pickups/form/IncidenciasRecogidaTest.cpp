// The incident commands of the pickup form over the real HTTP channel on the demo: a new incident
// over open ones (the question, No records nothing, Yes resolves them), the 9 inputs, code 7 (the
// row written, the dialog left out of insert mode), the resolution (Cancelar, Cerrar, a new state
// and the date its dialog gives, the read flag) and the solved mark without selection or hidden.
#include "pickups/form/IncidenciasRecogida.h"
#include "pickups/form/PaginaIncidencias.h"
#include "pickups/form/TfCambiaFechaRec.h"
#include "pickups/form/TfRecogidasInc.h"
#include "pickups/form/TfRecogidasResolvInc.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/ComandosFormulario.h"
#include "masterdata/RegistraMaestros.h"
#include "service/IMantenimientosService.h"
#include "pickups/form/RecogidaMostrada.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "tests/pickups/RecogidasEnDemo.h"
#include "tests/support/EligeEnLista.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTimeEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using recogidas::PaginaIncidencias;

namespace {

// Demo fixture opened on the incidents tab, with shortcuts to press a command, read the server's
// call log and reach the two tables the tests compare.
struct IncidenciasEnDemo : RecogidasEnDemo {
    TfRecogidas* abreIncidencias(const QString& codigo, TModoAperturaRecogidas modo = moaRecRecogida)
    {
        TfRecogidas* form = abre(codigo, false, modo);
        if (!form)
            return nullptr;
        form->Pestanas().setCurrentWidget(&form->Incidencias());
        // The general variables, as the login opens them.
        if (!s.d->consultas.tbConsVarGen.isActive())
            s.d->consultas.tbConsVarGen.open();
        // Opening the form makes calls of its own; clearing the log last means llamadas reports
        // just what the test itself triggers.
        s.server->clearCallLog();
        return form;
    }
    // Returns whether the command ran. A hidden button gives false, which the test of the solved
    // mark relies on.
    static bool pulsa(TfRecogidas& form, const char16_t* boton) { return form.Comandos().pulsa(QString::fromUtf16(boton)); }
    // What the method noted of each of its calls.
    QStringList llamadas(const QString& metodo) const
    {
        QStringList out;
        for (const auto& e : s.server->callLog())
            if (e.method == metodo)
                out.append(e.detail);
        return out;
    }
    // Both tables are asked of the form's shown pickup and not named directly, because the table
    // behind a source depends on the opening mode: a Tralvo pickup keeps its actions in a table of
    // its own.
    static MemTable& incidencias(TfRecogidas& form) { return *form.Recogida().Tabla(FuenteRecogida::Incidencias); }
    static MemTable& actuaciones(TfRecogidas& form) { return *form.Recogida().Tabla(FuenteRecogida::IncActuaciones); }
};

// Flattens the boxes to "title|text" in the order shown, so one comparison covers how many there
// were, their titles and their wording.
QStringList textos(const MessageBoxRecorder& cajas)
{
    QStringList out;
    for (const MessageBoxRecorder::Box& b : cajas.boxes())
        out.append(b.title + u'|' + b.text);
    return out;
}

// Runs paso once on the modal window of the class when it is shown, after the boxes before it;
// the window is rejected afterwards when left open.
template <class Form>
struct AlAbrirse {
    explicit AlAbrirse(std::function<void(Form&)> paso) : m_paso(std::move(paso))
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            // A message box or a dialog of another class fails the cast, so the timer goes on
            // polling until the expected window is the active one. Two of these objects for
            // different classes can therefore wait side by side.
            auto* form = qobject_cast<Form*>(QApplication::activeModalWidget());
            if (!form || !form->isVisible())
                return;
            // Stopped before the step runs: the step may open further windows with event loops of
            // their own, and a live timer would enter the step a second time from there.
            m_timer.stop();
            m_paso(*form);
            // Without this a step that leaves the dialog open, or gives up early on a failed
            // ASSERT, would keep the command blocked and the test would hang.
            if (form->isVisible())
                form->reject();
        });
        // A zero interval fires on each pass of the event loop, so the window is caught soon after
        // it appears.
        m_timer.start(0);
    }
    std::function<void(Form&)> m_paso;
    QTimer m_timer;
};

// The type's code typed and left, the remarks typed.
void eligeTipo(TfRecogidasInc& d, const QString& tipo, const QString& obs)
{
    // Moving the focus to the remarks is what leaves the type's field, as a user would by tabbing
    // out; setting the text alone would not. The text is checked after that move. A failed ASSERT
    // returns from this helper alone, so the calling step still goes on to its own clicks.
    d.bedCodTipoInc->setFocus();
    d.bedCodTipoInc->setText(tipo);
    d.mObs->setFocus();
    ASSERT_EQ(d.bedCodTipoInc->text(), tipo) << "a known type";
    if (!obs.isEmpty())
        d.mObs->setPlainText(obs);
}

} // namespace

// Pickup 0000000806 starts with two open incidents, which is what brings up the question. After No
// there must be no call, no third row and no insert left half done: the table is back in Browse.
TEST(IncidenciasRecogidaEnDemo, ANewIncidentOverOpenOnesAsksAndNoRecordsNothing)
{
    IncidenciasEnDemo f;
    ASSERT_TRUE(f.s.loggedIn);
    TfRecogidas* form = f.abreIncidencias(u"0000000806"_s);
    ASSERT_TRUE(form);
    ASSERT_EQ(IncidenciasEnDemo::incidencias(*form).recordCount(), 2);
    MessageBoxRecorder cajas{QMessageBox::No};
    ASSERT_TRUE(IncidenciasEnDemo::pulsa(*form, PaginaIncidencias::NuevaInc));
    EXPECT_EQ(textos(cajas), QStringList{u"Confirmación|"_s + recogidas::IncidenciasRecogida::Pregunta()});
    EXPECT_TRUE(f.llamadas(u"GrabaIncidenciaRecogida"_s).isEmpty());
    EXPECT_EQ(IncidenciasEnDemo::incidencias(*form).recordCount(), 2);
    EXPECT_EQ(IncidenciasEnDemo::incidencias(*form).state(), MemTable::State::Browse);
}

// The same pickup with the answer Yes: the dialog opens, the new incident is saved and the two
// earlier ones are closed by the same call, as the table shows without being reopened.
TEST(IncidenciasRecogidaEnDemo, YesResolvesTheOpenOnesWithTheNewOneAndItsNineInputs)
{
    IncidenciasEnDemo f;
    TfRecogidas* form = f.abreIncidencias(u"0000000806"_s);
    ASSERT_TRUE(form);
    MessageBoxRecorder cajas{QMessageBox::Yes};
    const AlAbrirse<TfRecogidasInc> dialogo([](TfRecogidasInc& d) {
        EXPECT_EQ(d.windowTitle(), u"Edición de incidencias de recogidas"_s);
        eligeTipo(d, u"DIR"_s, u"Falta la nave"_s);
        EXPECT_TRUE(d.bAcepta()->isEnabled());
        d.bAcepta()->click();
    });
    ASSERT_TRUE(IncidenciasEnDemo::pulsa(*form, PaginaIncidencias::NuevaInc));
    EXPECT_EQ(textos(cajas), QStringList{u"Confirmación|"_s + recogidas::IncidenciasRecogida::Pregunta()});
    // Nine inputs separated by semicolons: pickup, type, remarks, three left empty, 000001, the
    // flag and a last empty one. The flag is 1 because the question was answered Yes; it is what
    // asks for the open incidents to be resolved.
    EXPECT_EQ(f.llamadas(u"GrabaIncidenciaRecogida"_s), QStringList{u"0000000806;DIR;Falta la nave;;;;000001;1;"_s});
    MemTable& inc = IncidenciasEnDemo::incidencias(*form);
    EXPECT_EQ(inc.recordCount(), 3);
    // 1 and 2 are the incidents that were open before; the third row is the one just saved.
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(inc.locate(u"I_ID"_s, id));
        EXPECT_TRUE(inc.value(u"B_RESUELTA"_s).toBool());
        EXPECT_FALSE(inc.value(u"D_FEC_HORA_CIERRE"_s).isEmpty());
    }
    EXPECT_FALSE(inc.hasChanges()) << "the server's rows are not pending changes";
}

// Covers a save that is stored and yet comes back with a message. The row must get its id and
// time, and the dialog must leave insert mode while staying open, or a second accept would store
// the incident twice.
TEST(IncidenciasRecogidaEnDemo, CodeSevenWritesTheIdAndTimeAndASecondAcceptSendsNothing)
{
    IncidenciasEnDemo f;
    TfRecogidas* form = f.abreIncidencias(u"0000000801"_s);
    ASSERT_TRUE(form);
    MessageBoxRecorder cajas;
    // Starts as true so that a dialog that never opens fails the check below instead of passing
    // it.
    bool segundo = true;
    const AlAbrirse<TfRecogidasInc> dialogo([&](TfRecogidasInc& d) {
        eligeTipo(d, u"AVE"_s, {});
        d.bAcepta()->click();
        EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
        EXPECT_EQ(d.Modo(), TModoDatos::moConsulta);
        // Repeats the accept on purpose; the call log must still hold a single call afterwards.
        d.bAcepta()->click();
        segundo = d.bAcepta()->isEnabled();
    });
    ASSERT_TRUE(IncidenciasEnDemo::pulsa(*form, PaginaIncidencias::NuevaInc));
    EXPECT_EQ(f.llamadas(u"GrabaIncidenciaRecogida"_s).size(), 1);
    EXPECT_FALSE(segundo);
    EXPECT_EQ(textos(cajas), QStringList{u"Información|Error al insertar la actuación automática"_s});
    MemTable& inc = IncidenciasEnDemo::incidencias(*form);
    // Counted after the dialog, still open at the end of the step, has been rejected: cancelling
    // must not take away the row that the server already has.
    ASSERT_EQ(inc.recordCount(), 1);
    inc.first();
    EXPECT_EQ(inc.value(u"I_ID"_s).toInt(), 1);
    EXPECT_FALSE(inc.value(u"D_FEC_HORA_ALTA"_s).isEmpty());
    EXPECT_FALSE(inc.hasChanges());
}

// F3 on the type's code: the registered list of the incident types a pickup may have under the
// session's filter, sorted by description; the type chosen comes with its description and its
// requirement (HOR wants the time). Its button opens the same list.
TEST(IncidenciasRecogidaEnDemo, F3OnTheTypeChoosesItFromTheIncidentTypesList)
{
    IncidenciasEnDemo f;
    // Held until the end of the test because F3 looks for its list among the registered ones.
    const core::Registrations listas = RegistraMaestros();
    TfRecogidas* form = f.abreIncidencias(u"0000000801"_s);
    ASSERT_TRUE(form);
    MessageBoxRecorder cajas{QMessageBox::Yes};
    std::shared_ptr<testsupport::ListaMostrada> porTecla, porBoton;
    const AlAbrirse<TfRecogidasInc> dialogo([&](TfRecogidasInc& d) {
        // Focus and key presses need an active window. If this fails, the step returns, the dialog
        // is rejected and the check of porTecla and porBoton after the command stops the test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        EXPECT_FALSE(d.teHoraInc->isEnabled());
        d.bedCodTipoInc->setFocus();
        // Arranged before the key press, because F3 blocks until the list is closed. The shared
        // result is filled in while the list is on screen.
        porTecla = testsupport::eligeEnLista(u"HOR"_s);
        QTest::keyClick(d.bedCodTipoInc, Qt::Key_F3);
        EXPECT_EQ(d.bedCodTipoInc->text(), u"HOR"_s);
        EXPECT_EQ(d.edDesTipoInc->text(), u"Remitente fuera de horario"_s);
        EXPECT_TRUE(d.teHoraInc->isEnabled()) << "its requirement applied";
        EXPECT_FALSE(fcdmConsultas->tbConsTipoInc.isFiltered()) << "the list's filter is put back";

        // Choosing DIR after HOR also shows that the requirement is taken back: the time field
        // must be disabled again.
        porBoton = testsupport::eligeEnLista(u"DIR"_s);
        d.bedCodTipoInc->clickButton();
        EXPECT_EQ(d.bedCodTipoInc->text(), u"DIR"_s);
        EXPECT_EQ(d.edDesTipoInc->text(), u"Dirección incompleta"_s);
        EXPECT_FALSE(d.teHoraInc->isEnabled());
    });
    ASSERT_TRUE(IncidenciasEnDemo::pulsa(*form, PaginaIncidencias::NuevaInc));
    ASSERT_TRUE(porTecla && porBoton);
    EXPECT_EQ(porTecla->titulo, u"Consulta de tipos de incidencias"_s);
    // The order follows the descriptions, not the codes: DIR, "Dirección incompleta", comes before
    // HOR, "Remitente fuera de horario". PLA is expected just for user type 3.
    QStringList esperados{u"AVE"_s, u"RES"_s, u"AUS"_s, u"DIR"_s, u"PLA"_s, u"CON"_s, u"FAL"_s, u"HOR"_s};
    if (SesionActiva.TipoUsuario != u"3")
        esperados.removeOne(u"PLA"_s);
    EXPECT_EQ(porTecla->codigos, esperados) << porTecla->codigos.join(u' ').toStdString() << ": no shipments' type ROT";
    EXPECT_EQ(porBoton->codigos, esperados);
    // The step accepts nothing, so the dialog ends rejected and choosing types alone must not have
    // saved an incident.
    EXPECT_TRUE(f.llamadas(u"GrabaIncidenciaRecogida"_s).isEmpty());
}

// In Tralvo mode the automatic action goes into another table with fewer fields. Saving must cope
// with the absent date field without showing a message.
TEST(IncidenciasRecogidaEnDemo, ATralvoIncidentTakesItsAutomaticActionIntoTheTwinWithoutAnAgreedDate)
{
    IncidenciasEnDemo f;
    TfRecogidas* form = f.abreIncidencias(u"0000000811"_s, moaRecTralvo);
    ASSERT_TRUE(form);
    MemTable& act = IncidenciasEnDemo::actuaciones(*form);
    // These two checks hold up the rest of the test: if the form used the ordinary table, or the
    // twin had the date, the case would no longer be exercised.
    ASSERT_EQ(&act, &f.s.d->mantenimientos.tbRecIncActuacionesTralvo);
    ASSERT_FALSE(act.hasField(u"D_FEC_HORA_CONCERTADA"_s)) << "the twin has no agreed date";
    MessageBoxRecorder cajas;
    const AlAbrirse<TfRecogidasInc> dialogo([](TfRecogidasInc& d) {
        eligeTipo(d, u"DIR"_s, u"Falta la nave"_s);
        d.bAcepta()->click();
    });
    ASSERT_TRUE(IncidenciasEnDemo::pulsa(*form, PaginaIncidencias::NuevaInc));
    EXPECT_TRUE(cajas.boxes().isEmpty()) << textos(cajas).join(u'\n').toStdString();
    EXPECT_EQ(IncidenciasEnDemo::incidencias(*form).recordCount(), 1);
    ASSERT_EQ(act.recordCount(), 1);
    EXPECT_EQ(act.value(u"V_COD_TIPO_ACTU"_s).toString(), u"AVI"_s) << "the type's automatic action";
    EXPECT_FALSE(act.hasChanges());
}

// Runs the six ways out of the resolution dialog, together with those of the date dialog behind
// it, and compares the exact call sent.
TEST(IncidenciasRecogidaEnDemo, TheResolutionByHowItsDialogCloses)
{
    // How the date dialog of "Pendiente de realización" closes.
    enum class Fecha { NoSeAbre, Propuesta, OtroDiaConRepartidor, Cancelada };
    const QDate manana = QDate::currentDate().addDays(1);
    const QDate otroDia = QDate::currentDate().addDays(3);
    const struct {
        const char* what;
        // 0 Cancelar, 1 Cerrar confirmed, 2 "Pendiente de realización" accepted.
        int cierre;
        Fecha fecha;
        bool leidasAntes;
        // Eight parts: pickup, incident, whether a state is given, its code, whether a date is
        // given, the date, whether the courier is removed, and the read flag. Thus
        // "0000000806;1;1;PNR;0;;0;1" passes state PNR with no date and keeps the courier, whereas
        // closing without a state gives "0;" followed by an empty code.
        QString llamada; // empty: none
    } casos[] = {
        {"Cancelar sends nothing", 0, Fecha::NoSeAbre, false, {}},
        {"Cerrar confirmed resolves without a state", 1, Fecha::NoSeAbre, false, u"0000000806;1;0;;0;;0;1"_s},
        {"every action read sends the flag false", 1, Fecha::NoSeAbre, true, u"0000000806;1;0;;0;;0;0"_s},
        {"Pendiente de realización passes the date proposed, tomorrow, and removes the courier", 2, Fecha::Propuesta, false,
         u"0000000806;1;1;PNR;1;"_s + manana.toString(Qt::ISODate) + u";1;1"_s},
        {"the date typed instead, the courier kept", 2, Fecha::OtroDiaConRepartidor, false,
         u"0000000806;1;1;PNR;1;"_s + otroDia.toString(Qt::ISODate) + u";0;1"_s},
        {"the date dialog cancelled passes the state alone", 2, Fecha::Cancelada, false, u"0000000806;1;1;PNR;0;;0;1"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        // A new demo for each case, since a resolved incident would otherwise stay resolved for
        // the next one.
        IncidenciasEnDemo f;
        TfRecogidas* form = f.abreIncidencias(u"0000000806"_s);
        ASSERT_TRUE(form);
        MemTable& inc = IncidenciasEnDemo::incidencias(*form);
        // The command works on the current row, so the cursor is put on incident 1, the second
        // part of the expected call.
        ASSERT_TRUE(inc.locate(u"I_ID"_s, 1));
        if (c.leidasAntes) {
            MemTable& acts = IncidenciasEnDemo::actuaciones(*form);
            ASSERT_FALSE(acts.isEmpty());
            // Marks the action as read before the dialog opens; the last part of the call then
            // changes from 1 to 0.
            EscribeSinRegistrar(acts, {u"B_LEIDA"_s}, {core::Variant(true)});
        }
        // The Yes confirms the question that Cerrar asks.
        MessageBoxRecorder cajas{QMessageBox::Yes};
        const AlAbrirse<TfRecogidasResolvInc> dialogo([&c](TfRecogidasResolvInc& d) {
            if (c.cierre == 0)
                d.bCancelar->click();
            else if (c.cierre == 1)
                d.bCerrar->click();
            else {
                // Option 3 is "Pendiente de realización", sent as PNR; accepting it is what leads
                // on to the date dialog.
                d.setEstado(3);
                d.bAcepta->click();
            }
        });
        bool fechaPreguntada = false;
        // Waits beside the first helper and reacts to its own dialog class. In the cases where no
        // date is asked for it simply never fires, which fechaPreguntada then confirms.
        const AlAbrirse<TfCambiaFechaRec> fecha([&](TfCambiaFechaRec& d) {
            fechaPreguntada = true;
            EXPECT_EQ(d.windowTitle(), u"Cambio de fecha de recogida"_s);
            ASSERT_TRUE(d.cdeFechaRecogida->date());
            EXPECT_EQ(d.cdeFechaRecogida->date()->date(), manana) << "tomorrow proposed";
            EXPECT_TRUE(d.chbBorraRep->isChecked());
            // Cancelling here gives up the date but not the resolution: the call still goes out
            // with the state, with the date empty and the courier flag 0.
            if (c.fecha == Fecha::Cancelada) {
                d.bCancelar->click();
                return;
            }
            if (c.fecha == Fecha::OtroDiaConRepartidor) {
                d.cdeFechaRecogida->setDate(core::DateTime::fromDate(otroDia));
                d.chbBorraRep->setChecked(false);
            }
            ASSERT_TRUE(d.bAceptar->isEnabled());
            d.bAceptar->click();
        });
        ASSERT_TRUE(IncidenciasEnDemo::pulsa(*form, PaginaIncidencias::Resolver));
        EXPECT_EQ(fechaPreguntada, c.fecha != Fecha::NoSeAbre);
        const QStringList llamadas = f.llamadas(u"ResuelveIncidenciaRecogida"_s);
        // Cancelar is the one case without a call; the incident must also still be open in the
        // client's table.
        if (c.llamada.isEmpty()) {
            EXPECT_TRUE(llamadas.isEmpty());
            EXPECT_FALSE(inc.value(u"B_RESUELTA"_s).toBool());
            continue;
        }
        ASSERT_EQ(llamadas.size(), 1);
        // The date as the stand-in notes it, its day alone.
        QStringList partes = llamadas.first().split(u';');
        ASSERT_EQ(partes.size(), 8);
        // The first ten characters are the yyyy-MM-dd part, which matches Qt::ISODate for a QDate;
        // an empty date stays empty. The size check before it makes index 5 valid.
        partes[5] = partes[5].left(10);
        EXPECT_EQ(partes.join(u';'), c.llamada);
        // Located again because the command may have moved the cursor; the values read next belong
        // to the current row.
        ASSERT_TRUE(inc.locate(u"I_ID"_s, 1));
        EXPECT_TRUE(inc.value(u"B_RESUELTA"_s).toBool());
        EXPECT_EQ(inc.value(u"V_COD_USU_RES"_s).toString(), u"DEMO"_s);
    }
}

TEST(IncidenciasRecogidaEnDemo, MarkingSolvedWantsASelectionAndDoesNothingHidden)
{
    IncidenciasEnDemo f;
    // A grid's selection falls back to its focused row: nothing is selected on a pickup without incidents.
    TfRecogidas* form = f.abreIncidencias(u"0000000801"_s);
    ASSERT_TRUE(form);
    MessageBoxRecorder cajas;
    ASSERT_TRUE(IncidenciasEnDemo::pulsa(*form, PaginaIncidencias::Solucionado));
    EXPECT_EQ(textos(cajas), QStringList{u"Información|Debe seleccionar al menos un registro"_s});
    EXPECT_TRUE(f.llamadas(u"MarcaActuacionesSolucionadasRecogida"_s).isEmpty());

    // Hidden, the same command must not run at all: it returns false and the count stays at the
    // one box shown before.
    form->Incidencias().MuestraSolucionado(false);
    EXPECT_FALSE(IncidenciasEnDemo::pulsa(*form, PaginaIncidencias::Solucionado));
    EXPECT_EQ(cajas.boxes().size(), 1) << "a hidden button runs nothing";
}

// Loads the data of both prints straight into their tables, without printing, for two pickups in
// the same session.
TEST(IncidenciasRecogidaEnDemo, EachPrintsRowsHoldOnlyTheShownPickupsNames)
{
    IncidenciasEnDemo f;
    const struct {
        const char* recogida;
        const char* cliente;
        const char* tipo;
    } casos[] = {
        {"0000000806", "Talleres Hermanos Gil", "Destinatario ausente"},
        {"0000000801", "Cliente de demostración", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.recogida);
        TfRecogidas* form = f.abreIncidencias(QString::fromLatin1(c.recogida));
        ASSERT_TRUE(form);
        RecogidaMostrada& r = form->Recogida();
        // 0000000801 has no incidents, so nothing is found there and its incident type is expected
        // to be empty.
        IncidenciasEnDemo::incidencias(*form).locate(u"I_ID"_s, 1);
        // Loaded twice so that a load that appended instead of replacing would leave two rows and
        // fail the counts below.
        for (int vez = 0; vez < 2; ++vez) {
            recogidas::IncidenciasRecogida::CargaDatosInformeIncidencia(r);
            recogidas::IncidenciasRecogida::CargaDatosHojaFax(r);
        }
        const MemTable& des = r.Mantenimientos().tbRecDes;
        ASSERT_EQ(des.recordCount(), 1) << "one row a print";
        EXPECT_EQ(des.value(u"V_NOM_CLI"_s).toString(), QString::fromUtf8(c.cliente));
        EXPECT_EQ(des.value(u"V_NOM_AGE_CARGO"_s).toString(), u"Agencia de demostración"_s);
        EXPECT_EQ(des.value(u"V_DES_TIPO_SERV"_s).toString(), u"Entrega en 24 horas"_s);
        const MemTable& fax = r.Mantenimientos().tbHojaFaxDes;
        ASSERT_EQ(fax.recordCount(), 1);
        EXPECT_EQ(fax.value(u"V_TLF_TRAF_AGE_CARGO"_s).toString(), u"910000100"_s);
        EXPECT_EQ(fax.value(u"V_DES_TIPO_INC"_s).toString(), QString::fromUtf8(c.tipo));
    }
}

// Prints 0000000806 first and 0000000801 second, then reads the second PDF. The order matters: the
// customer that could be carried over is the first one's.
TEST(IncidenciasRecogidaEnDemo, PrintingTwoPickupsInTurnTheSecondShowsOnlyItsOwnNames)
{
    IncidenciasEnDemo f;
    // The second pickup's incident, of another customer than 0000000806's.
    int codigo = -1, pod = 0, estPod = 0;
    bool resuelta = false, actualizaPod = false;
    core::Variant v[11];
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    // Stored directly through the service, without the form or its question, so that the second
    // pickup has an incident to print. The false is the flag for resolving open incidents.
    fClientDataModule->ServicioMantenimientos()->GrabaIncidenciaRecogida(u"0000000801"_s, u"DIR"_s, u"Sin número"_s, {}, {}, {}, u"000001"_s,
                                                                         false, {}, codigo, v[0], v[1], v[2], v[3], resuelta, v[4], v[5],
                                                                         v[6], v[7], v[8], pod, actualizaPod, estPod, v[9]);
    ASSERT_EQ(codigo, 0);
    std::optional<QString> texto;
    for (const char* recogida : {"0000000806", "0000000801"}) {
        TfRecogidas* form = f.abreIncidencias(QString::fromLatin1(recogida));
        ASSERT_TRUE(form);
        MessageBoxRecorder cajas;
        // Overwritten on each turn, so after the loop it holds the text of the second pickup.
        texto = testsupport::textoImpreso(f.s.dir.file(QString::fromLatin1(recogida) + u".pdf"_s),
                                          [&] { EXPECT_TRUE(IncidenciasEnDemo::pulsa(*form, PaginaIncidencias::ImprimirInc)); });
        EXPECT_TRUE(cajas.boxes().isEmpty()) << textos(cajas).join(u" / "_s).toStdString();
        // Checked for both pickups, and before the possible skip, so the row count is verified
        // even where the PDF cannot be read.
        EXPECT_EQ(form->Recogida().Mantenimientos().tbRecDes.recordCount(), 1);
    }
    if (!texto)
        GTEST_SKIP() << "poppler-utils is not installed";
    EXPECT_TRUE(texto->contains(u"Recogida: 0000000801"_s)) << texto->toStdString();
    EXPECT_TRUE(texto->contains(u"Cliente de demostración"_s)) << texto->toStdString();
    EXPECT_FALSE(texto->contains(u"Talleres Hermanos Gil"_s)) << "the first pickup's customer";
}
