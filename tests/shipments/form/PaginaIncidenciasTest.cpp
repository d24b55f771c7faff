/*
 * Checks a shipment's incidents, their actions and their pictures in three settings: the whole
 * form against a test server, the incident and resolution dialogs, and the page alone with
 * counters in place of the form. In the form tests a button opens a modal dialog, a timer answers
 * it from inside its event loop, and the call log is then compared with the local tables, which
 * must mirror the server without pending changes. Several tests load again to show that the server
 * holds the same. The page's own tests write session, rights and rows by hand and then run its
 * rules. Session, data modules and dialog registry are global, so the order of the set-up counts.
 */
#include "shipments/form/PaginaIncidencias.h"

#include "data/TableOperations.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/GridTableView.h"
#include "reports/incidents/TfEnviosInc.h"
#include "shipments/form/PaginaIncActuaciones.h"
#include "shipments/form/PaginaIncImagenes.h"
#include "shipments/form/TfEnviosResolvInc.h"
#include "tests/shipments/EnvioAgenciaNorte.h"
#include "tests/shipments/ImagenesEnvioFixture.h"
#include "tests/shipments/form/ContextoPaginaSola.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/DialogoRegistrado.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QTimer>
#include <QtCore/QUuid>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// The demo's shipment with one open incident and its unread action.
const QString kAlbaranIncidencia = u"0000001001"_s;

// Adds two things to the pictures' seed: the type AUS as an active one, so that the server accepts
// a new incident of that type, and the shipments of the north branch, which the test with branch
// 000002 opens.
struct IncidenciasFixture : ImagenesEnvioFixture {
    IncidenciasFixture()
        : ImagenesEnvioFixture(imagenesEnvioSemilla + u"row\tCONS_TIPO_INC\tV_COD=AUS\tV_DES=Destinatario ausente\tB_ACTIVA=1\n"_s
                               + envioAgenciaNorteSemilla)
    {
    }
    // The shipment of that charge and origin branch at its incidents, the first one focused.
    TfEnvios& abreIncidencias(const QString& agencia = u"000001"_s, const QString& albaran = kAlbaranIncidencia)
    {
        // Set before the form opens, because resolving an incident is reserved for an advanced
        // administrator and the tests press that button.
        SesionActiva.AdminAvanzado = true;
        AbreEnvio(agencia, agencia, albaran, TModoApertura::moaEnvio, u"tsEnvio"_s);
        TfEnvios& form = *EnviosRegistrados::formulario();
        // The form opens on the shipment's own tab, so the incidents are loaded here by hand. The
        // order of the steps counts: load, run the rule, focus incident 1, and then filter the
        // actions, as the filter follows the focused incident.
        form.Incidencias().CargaIncidenciasEnvio();
        form.HabilitaBotonesIncidencias();
        EXPECT_TRUE(fcdmMantenimientos->tbEnvIncidencias.locate(u"I_ID"_s, {core::Variant(1)}));
        form.Incidencias().FiltraActuacionesIncidencia();
        // The demo's action has no read mark: unread as a new one.
        if (!fcdmMantenimientos->tbEnvIncActuaciones.isEmpty())
            EscribeSinRegistrar(fcdmMantenimientos->tbEnvIncActuaciones, {u"B_LEIDA"_s}, {core::Variant(false)});
        // Opening and loading have made calls of their own. With log and boxes emptied, a test's
        // expectations start at its first press.
        s.server->clearCallLog();
        boxes.clear();
        return form;
    }
    // The incident types the dialog offers, as the session's local copy holds them.
    static void tiposLocales(const QString& codigo, const QString& descripcion)
    {
        // Reopening the table locally leaves it with this one type, whatever the session had
        // loaded. What the dialog offers can thus differ from what the server knows, as with ZZZ,
        // or agree with it, as with AUS. The read-only mark is lifted just for the insertion.
        MemTable& tipos = fcdmConsultas->tbConsTipoInc;
        tipos.close();
        DataModules::openLocal(tipos);
        tipos.setReadOnly(false);
        tipos.insertRows({{{u"V_COD"_s, codigo}, {u"V_DES"_s, descripcion}}}, true);
        tipos.setReadOnly(true);
    }
    // The details of the logged calls to that method, in the log's order. The list's size says how
    // often it was called, and an entry such as 000001;000001;0000001001;1;1 says with what.
    QStringList llamadas(const QString& metodo) const
    {
        QStringList out;
        for (const auto& e : s.server->callLog())
            if (e.method == metodo)
                out.append(e.detail);
        return out;
    }
};

// Answers every resolution dialog that opens with the item; counts them.
struct RespondeResolucion {
    // Must be built before the press that opens the dialog: the press does not return until the
    // dialog closes, so the answer has to come from a timer that ticks inside the dialog's own
    // event loop.
    explicit RespondeResolucion(int item)
    {
        QObject::connect(&timer, &QTimer::timeout, &timer, [this, item] {
            auto* d = qobject_cast<TfEnviosResolvInc*>(QApplication::activeModalWidget());
            // The timer keeps ticking, so there may be no dialog, a dialog not shown yet or one
            // already answered. The last check keeps mostrados a count of dialogs, not of ticks.
            if (!d || !d->isVisible() || d == ultimo)
                return;
            // Noted before the click, so that a tick arriving while the click is still being
            // handled does not answer the same dialog again.
            ultimo = d;
            ++mostrados;
            d->setEstado(item);
            d->bAcepta->click();
        });
        // An interval of 0 fires whenever the event loop has nothing else to do, so the dialog is
        // answered without any fixed wait.
        timer.start(0);
    }
    QTimer timer;
    // A QPointer turns null when its dialog is destroyed, so a later dialog that happens to get
    // the same address is still taken for a new one.
    QPointer<TfEnviosResolvInc> ultimo;
    int mostrados = 0;
};

} // namespace

TEST(IncidenciasEnvio, ResolvingMirrorsTheServersResultAndTheReturnBlockNeverAsks)
{
    struct Caso {
        const char* nombre;
        const char* bloqueo;
        QMessageBox::StandardButton respuesta; // to the return question
        bool resuelta;
        int dialogos;
    };
    // A shipment blocked with D gets a question in place of the dialog, hence 0 dialogs in both
    // its cases. No sends nothing and leaves the incident open; Yes resolves it straight away.
    // Without a block the dialog appears once and is answered with item 0, which changes no state.
    const Caso casos[] = {
        {"no state change", "", QMessageBox::Yes, true, 1},
        {"a return-blocked shipment answered No", "D", QMessageBox::No, false, 0},
        {"a return-blocked shipment answered Yes", "D", QMessageBox::Yes, true, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        IncidenciasFixture f;
        ASSERT_TRUE(f.s.loggedIn);
        TfEnvios& form = f.abreIncidencias();
        // Written without logging it, so that the block is not itself a pending change of the
        // shipment.
        EscribeSinRegistrar(fcdmMantenimientos->tbEnvios, {u"V_TIPO_BLOQUEO"_s}, {core::Variant(QString::fromLatin1(c.bloqueo))});
        f.boxes.queue(c.respuesta);
        RespondeResolucion responde(0);
        EXPECT_TRUE(form.Comandos().pulsa(u"tbtnResolverInc"_s));
        EXPECT_EQ(responde.mostrados, c.dialogos);
        MemTable& inc = fcdmMantenimientos->tbEnvIncidencias;
        EXPECT_EQ(inc.value(u"B_RESUELTA"_s).toBool(), c.resuelta);
        // The server has already stored the resolution; a logged change here would be sent a
        // second time with the next save.
        EXPECT_FALSE(inc.hasChanges()) << "mirrored without logging";
        EXPECT_EQ(f.llamadas(u"ResuelveIncidenciaEnvio"_s).size(), c.resuelta ? 1 : 0);
        // What follows needs a resolved incident, so the case answered No ends here.
        if (!c.resuelta)
            continue;
        const MemTable& act = fcdmMantenimientos->tbEnvIncActuaciones;
        if (QByteArray(c.bloqueo).isEmpty()) {
            ASSERT_FALSE(act.isEmpty());
            EXPECT_TRUE(act.value(u"B_LEIDA"_s).toBool()) << "the unread action is marked read with the resolution";
            EXPECT_FALSE(act.hasChanges());
        }
        // The first check read the local mirror. After this load the same field comes from the
        // server, and incident 1 has to be focused again before it is read.
        form.Incidencias().CargaIncidenciasEnvio();
        ASSERT_TRUE(inc.locate(u"I_ID"_s, {core::Variant(1)}));
        EXPECT_TRUE(inc.value(u"B_RESUELTA"_s).toBool()) << "on the server";
        // An incident already resolved sends nothing more.
        f.s.server->clearCallLog();
        // A disabled button would stop the press before the command ran. Enabled by force, it lets
        // the press reach the command, which must itself notice that the incident is resolved.
        form.Boton(u"tbtnResolverInc"_s)->setEnabled(true);
        form.Comandos().pulsa(u"tbtnResolverInc"_s);
        EXPECT_TRUE(f.llamadas(u"ResuelveIncidenciaEnvio"_s).isEmpty());
    }
}

TEST(IncidenciasEnvio, AResolutionAnswered2ShowsTheIncidentResolvedAndItsActionsUnread)
{
    IncidenciasFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    // The focused incident's unread action is addressed to another branch: the branch user cannot
    // mark it read.
    TfEnvios& form = f.abreIncidencias(u"000002"_s, u"0000002001"_s);
    // Asserted first, because a disabled button would make the rest of the test fail for a reason
    // that has nothing to do with the read mark.
    ASSERT_TRUE(form.Boton(u"tbtnResolverInc"_s)->isEnabled());
    RespondeResolucion responde(0);
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnResolverInc"_s));
    EXPECT_EQ(responde.mostrados, 1);
    // Sent once, for the shipment 0000002001 charged by and coming from 000002, and for its
    // incident 1. The failed read mark does not make the resolution go out again.
    EXPECT_EQ(f.llamadas(u"ResuelveIncidenciaEnvio"_s), QStringList{u"000002;000002;0000002001;1;0;;0;;1;1"_s});
    // A partial success: the incident is resolved but its actions could not be marked. The user is
    // told of the second half, and the two local tables must show the two results apart, one
    // resolved and the other unread.
    EXPECT_EQ(f.boxes.texts(), QStringList{u"Ha ocurrido un error durante el marcado de las actuaciones como leídas"_s});
    EXPECT_EQ(f.boxes.boxes().value(0).title, u"Información"_s);
    MemTable& inc = fcdmMantenimientos->tbEnvIncidencias;
    MemTable& act = fcdmMantenimientos->tbEnvIncActuaciones;
    EXPECT_TRUE(inc.value(u"B_RESUELTA"_s).toBool());
    // The mirror fills in who resolved it from the session, without waiting for a new load.
    EXPECT_EQ(inc.value(u"V_COD_USU_RES"_s).toString(), SesionActiva.CodUsuario);
    EXPECT_FALSE(inc.hasChanges());
    ASSERT_EQ(act.recordCount(), 1);
    EXPECT_FALSE(act.value(u"B_LEIDA"_s).toBool());

    // As the server keeps them.
    form.Incidencias().CargaIncidenciasEnvio();
    ASSERT_TRUE(inc.locate(u"I_ID"_s, {core::Variant(1)}));
    EXPECT_TRUE(inc.value(u"B_RESUELTA"_s).toBool());
    // Comes after the locate, since it picks the actions of the incident that is focused at that
    // moment.
    form.Incidencias().FiltraActuacionesIncidencia();
    ASSERT_EQ(act.recordCount(), 1);
    EXPECT_FALSE(act.value(u"B_LEIDA"_s).toBool());
}

TEST(TfEnviosInc, TheServerRefusesUnknownAndInactiveTypesAndLoginsWithoutTheRight)
{
    struct Caso {
        Login login;
        const char* cargo;
        const char* albaran;
        const char* tipo;
        int codigo;
    };
    // The first case is the accepted one, with code 0. Code 9 stands for the type, be it unknown,
    // inactive or blank; code 1 for the shipment or the login, with the type AUS being valid in
    // those four cases. A refusal with the wrong code therefore fails too.
    const Caso casos[] = {
        {Login::Staff, "000001", "0000000001", "AUS", 0},
        {Login::Staff, "000001", "0000000001", "ZZZ", 9},
        {Login::Staff, "000001", "0000000001", "INA", 9},
        {Login::Staff, "000001", "0000000001", "", 9},
        // A shipment that does not exist, one the branch does not see, and a customer and its
        // department, who may only read incidents.
        {Login::Staff, "000001", "0000000009", "AUS", 1},
        {Login::Staff, "000002", "0000000002", "AUS", 1},
        {Login::Customer, "000001", "0000000001", "AUS", 1},
        {Login::Department, "000001", "0000000001", "AUS", 1},
    };
    testsupport::SesionActivaGuard sesion;
    OnShipmentServer s(Login::Staff, u"row\tCONS_TIPO_INC\tV_COD=AUS\tV_DES=Destinatario ausente\tB_ACTIVA=1\n"
                                     u"row\tCONS_TIPO_INC\tV_COD=INA\tV_DES=Tipo retirado\tB_ACTIVA=0\n"_s);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(loginName(c.login)) + " " + c.cargo + " " + c.albaran + " " + c.tipo);
        // The login is part of the case, so the session changes before the service is made again
        // below and the call goes out under that user.
        s.logIn(c.login);
        ASSERT_TRUE(s.loggedIn);
        // No case expects -1, so a call that left the code untouched would fail instead of passing
        // for a success.
        int codError = -1, codErrorRes = -1;
        bool resuelta = false;
        core::Variant id, codTipo, desTipo, alta, idActu, codTipoActu, desTipoActu, codAgeAct, nomAgeAct, cierre;
        fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
        fClientDataModule->ServicioMantenimientos()->GrabaIncidenciaEnvio(
            QString::fromLatin1(c.cargo), QString::fromLatin1(c.cargo), QString::fromLatin1(c.albaran), QString::fromLatin1(c.tipo),
            u"Sin observaciones"_s, core::Variant::null(), u"000001"_s, false, core::DateTime(), codError, id, codTipo, desTipo, alta,
            resuelta, idActu, codTipoActu, desTipoActu, codAgeAct, nomAgeAct, cierre, codErrorRes);
        EXPECT_EQ(codError, c.codigo);
        // An incident number comes back exactly when the code is 0; a refusal must not hand out an
        // id for a row that was not stored.
        EXPECT_EQ(id.isEmpty(), c.codigo != 0);
    }
}

TEST(TfEnviosInc, ARefusedSaveSaysWhyKeepsTheDialogOpenAndAppendsNothing)
{
    IncidenciasFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = f.abreIncidencias();
    // The local list offers ZZZ and the server does not know it. The dialog thus has no reason to
    // stop the code by itself, and the refusal tested is the server's.
    f.tiposLocales(u"ZZZ"_s, u"Tipo que el servidor no tiene"_s);
    MemTable& inc = fcdmMantenimientos->tbEnvIncidencias;
    const int antes = inc.recordCount();
    bool abierto = false;
    QTimer responde;
    QObject::connect(&responde, &QTimer::timeout, &responde, [&] {
        auto* d = qobject_cast<TfEnviosInc*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        // Stopped before the click, so that no later tick starts filling in the dialog again while
        // the refusal's message is being dealt with.
        responde.stop();
        d->bebdCodTipoInc->setText(u"ZZZ"_s);
        d->bAcepta()->click();
        // Read straight after the click, while the dialog is still there: an accepted save would
        // have hidden it. The rejection that follows lets the press return; with the dialog left
        // open the test would hang.
        abierto = d->isVisible();
        d->reject();
    });
    responde.start(0);
    // The shipment has an open incident, so a question comes before the dialog. Yes lets the test
    // get as far as the save.
    f.boxes.queue(QMessageBox::Yes);
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnNuevaInc"_s));
    EXPECT_EQ(f.llamadas(u"GrabaIncidenciaEnvio"_s).size(), 1);
    EXPECT_TRUE(f.boxes.texts().contains(u"El código de tipo de incidencia no existe o está inactivo"_s))
        << f.boxes.texts().join(u'|').toStdString();
    EXPECT_TRUE(abierto) << "a refused save keeps the dialog open";
    // Yes was a consent to resolve the open incidents and add one, yet the refused save leaves the
    // table with its former rows and nothing pending.
    EXPECT_EQ(inc.recordCount(), antes);
    EXPECT_FALSE(inc.hasChanges());
}

TEST(IncidenciasEnvio, MarkingAnActionReadSendsItOnceAndMirrorsIt)
{
    IncidenciasFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = f.abreIncidencias();
    MemTable& act = fcdmMantenimientos->tbEnvIncActuaciones;
    ASSERT_FALSE(act.isEmpty());
    ASSERT_FALSE(act.value(u"B_LEIDA"_s).toBool());
    // Enabled by force, so that the test depends on the command and not on the rule for this
    // button, which has its own test below.
    form.Boton(u"tbtnLeidaAct"_s)->setEnabled(true);
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnLeidaAct"_s));
    // The first three parts name the shipment; the two numbers after them are incident 1 and its
    // action 1.
    EXPECT_EQ(f.llamadas(u"LeeActuacionEnvio"_s), QStringList{u"000001;000001;0000001001;1;1"_s});
    EXPECT_TRUE(act.value(u"B_LEIDA"_s).toBool());
    // The mirror sets the time of reading along with the mark, and neither may be left as a
    // pending change.
    EXPECT_FALSE(act.value(u"D_FEC_HORA_LEIDA"_s).isEmpty());
    EXPECT_FALSE(act.hasChanges());
    f.s.server->clearCallLog();
    // The same action again: the press finds it already read and must make no call, and the empty
    // list of boxes shows that it passes without a message.
    form.Comandos().pulsa(u"tbtnLeidaAct"_s);
    EXPECT_TRUE(f.llamadas(u"LeeActuacionEnvio"_s).isEmpty()) << "a read action sends nothing";
    EXPECT_TRUE(f.boxes.boxes().isEmpty()) << f.boxes.texts().join(u'|').toStdString();

    // "Refrescar" reads the incidents again from the server, the read mark with them.
    fcdmMantenimientos->tbEnvIncidencias.close();
    ASSERT_NE(form.Boton(u"tbtnRefrescarInc"_s), nullptr);
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnRefrescarInc"_s));
    EXPECT_TRUE(fcdmMantenimientos->tbEnvIncidencias.isActive());
    EXPECT_FALSE(fcdmMantenimientos->tbEnvIncidencias.isEmpty());
}

TEST(IncidenciasEnvio, NewIncidentWithOpenOnesAnsweredNoAppendsNothingAndYesResolvesThemWithTheNewOne)
{
    IncidenciasFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = f.abreIncidencias();
    EXPECT_TRUE(form.Boton(u"tbtnNuevaAct"_s)->isEnabled()) << "the action dialog is registered and the incident open";
    ASSERT_TRUE(form.Boton(u"tbtnNuevaInc"_s)->isEnabled());
    MemTable& inc = fcdmMantenimientos->tbEnvIncidencias;
    const int antes = inc.recordCount();
    int dialogos = 0;
    QTimer cuenta;
    // Counts the incident dialogs and closes each at once, so that a dialog opened by mistake
    // shows up as a wrong count and not as a test that hangs.
    QObject::connect(&cuenta, &QTimer::timeout, &cuenta, [&dialogos] {
        if (auto* d = qobject_cast<TfEnviosInc*>(QApplication::activeModalWidget()); d && d->isVisible()) {
            ++dialogos;
            d->reject();
        }
    });
    cuenta.start(0);
    // No must end the whole command at the question, which the 0 dialogs and the unchanged count
    // confirm.
    f.boxes.queue(QMessageBox::No);
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnNuevaInc"_s));
    EXPECT_EQ(f.boxes.texts().join(u'|').toStdString(),
              "Existen incidencias sin resolver. ¿Desea marcar las incidencias como resueltas e insertar una nueva?");
    EXPECT_EQ(dialogos, 0);
    EXPECT_EQ(inc.recordCount(), antes);
    // Has to stop before the second half: still ticking, it would reject the very dialog that the
    // next timer is meant to fill in.
    cuenta.stop();
    // The dialog must offer AUS, and the fixture's seed has the same code on the server, so this
    // time the save goes through.
    f.tiposLocales(u"AUS"_s, u"Destinatario ausente"_s);

    // The open incident's question is answered Yes first; the dialog records the new one.
    QTimer responde;
    QObject::connect(&responde, &QTimer::timeout, &responde, [&responde] {
        auto* d = qobject_cast<TfEnviosInc*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        // One answer is enough. Stopped here, the timer cannot fill in the dialog again while the
        // save is running.
        responde.stop();
        d->bebdCodTipoInc->setText(u"AUS"_s);
        d->mdbObs->setPlainText(u"Primera línea\nsegunda"_s);
        d->bAcepta()->click();
        // A save that failed would leave the dialog open and the press waiting; closing it turns
        // that into a failed expectation below.
        if (d->isVisible())
            d->reject();
    });
    responde.start(0);
    // Drops the first question's text, so that the texts printed with a failure belong to this
    // press. No answer is queued; the recorder's default one serves as the Yes.
    f.boxes.clear();
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnNuevaInc"_s));
    const QStringList graba = f.llamadas(u"GrabaIncidenciaEnvio"_s);
    ASSERT_EQ(graba.size(), 1) << f.boxes.texts().join(u'|').toStdString();
    // The line break typed in the remarks goes out as a space: the two lines arrive as Primera
    // línea segunda.
    EXPECT_EQ(graba[0], u"000001;000001;0000001001;AUS;Primera línea segunda;000001;1;;"_s) << "remarks as one line";
    EXPECT_EQ(inc.recordCount(), antes + 1) << f.boxes.texts().join(u'|').toStdString();
    EXPECT_FALSE(inc.hasChanges());
    // The new incident may be the focused one now, so the old one is looked up before its mark is
    // read.
    ASSERT_TRUE(inc.locate(u"I_ID"_s, {core::Variant(1)}));
    EXPECT_TRUE(inc.value(u"B_RESUELTA"_s).toBool()) << "the open incident resolved with the new one";
    // The local table gained its row without a reload; loading again must give the same count,
    // neither losing the new incident nor showing it twice.
    form.Incidencias().CargaIncidenciasEnvio();
    EXPECT_EQ(inc.recordCount(), antes + 1) << "on the server";
}

TEST(IncidenciasEnvio, MarkingActionsSolvedNeedsASelectedIncidentAndSendsEachSelected)
{
    IncidenciasFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = f.abreIncidencias();
    // The incidents' grid has to exist under this name before its command is tried.
    auto* vista = form.findChild<widgets::GridTableView*>(u"tvEnvIncidencias"_s);
    ASSERT_TRUE(vista);
    // No row is selected by hand: the incident focused when the form was opened is enough, and its
    // number 1 is what the call carries.
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnSolucionado"_s));
    EXPECT_EQ(f.boxes.texts(), QStringList{u"Actuaciones marcadas como solucionadas correctamente"_s});
    EXPECT_EQ(f.llamadas(u"MarcaActuacionesSolucionadasEnvio"_s), QStringList{u"1"_s});
    // With the table closed there is nothing to select. The command must say so and make no call.
    fcdmMantenimientos->tbEnvIncidencias.close();
    f.boxes.clear();
    f.s.server->clearCallLog();
    form.Comandos().pulsa(u"tbtnSolucionado"_s);
    EXPECT_EQ(f.boxes.texts(), QStringList{u"Debe seleccionar al menos un registro"_s});
    EXPECT_TRUE(f.llamadas(u"MarcaActuacionesSolucionadasEnvio"_s).isEmpty());
}

TEST(TfEnviosResolvInc, EachChoiceReportsItsStateAndDateAndAnUndefinedStateStaysOpen)
{
    struct Caso {
        int item;
        const char* variable; // value of its general variable, none: missing
        bool acepta;
        bool cambiaEstado;
        bool cambiaFecha;
    };
    // Item 0 keeps the state and needs no variable. Items 1 and 2 take their new state from one,
    // and item 2 changes the date as well. Item 3 is tried with its variable missing and with one
    // holding just blanks; both count as undefined and keep the dialog open.
    const Caso casos[] = {
        {0, nullptr, true, false, false},
        {1, "ENT", true, true, false},
        {2, "PNR", true, true, true},
        {3, nullptr, false, false, false},
        {3, "  ", false, false, false},
    };
    testsupport::SesionActivaGuard sesion;
    OnDemoServer s;
    ASSERT_TRUE(s.loggedIn);
    // Indexed by item, so the order must match the dialog's choices: item 1 reads EstEntregado,
    // item 2 EstPenNuevoRep and item 3 EstGenAutoDev. The empty entry of item 0 skips the set-up
    // below.
    const QString variables[] = {QString(), u"EstEntregado"_s, u"EstPenNuevoRep"_s, u"EstGenAutoDev"_s};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        MemTable& vg = fcdmConsultas->tbConsVarGen;
        if (!vg.isActive())
            vg.open();
        vg.setReadOnly(false);
        if (!variables[c.item].isEmpty()) {
            // Removes whatever rows of that name the table holds, from the demo or from an earlier
            // case, even if there are several. Without this the missing variable of item 3 could
            // not be tested, and a stale value might be found before the case's own.
            while (vg.locate(u"V_NOM"_s, {core::Variant(variables[c.item])}))
                vg.deleteRecord();
            if (c.variable) {
                vg.append();
                vg.setValue(u"V_NOM"_s, variables[c.item]);
                vg.setValue(u"V_VALOR"_s, QString::fromLatin1(c.variable));
                vg.post();
            }
        }
        vg.setReadOnly(true);
        // The default answer is No, which matters to the undefined cases: cancelling there asks
        // first, and No must keep the dialog open.
        MessageBoxRecorder boxes{QMessageBox::No};
        TfEnviosResolvInc d;
        d.setGrabaDatosServidor(true);
        d.Crea();
        d.show();
        // Chosen after the dialog has been created and shown, as a user would do it.
        d.setEstado(c.item);
        d.bAcepta->click();
        EXPECT_EQ(d.isVisible(), !c.acepta);
        EXPECT_EQ(d.result() == QDialog::Accepted, c.acepta);
        if (!c.acepta) {
            EXPECT_EQ(boxes.texts(), QStringList{u"El estado seleccionado no está definido"_s});
            // Cancelling asks; No keeps the dialog open.
            d.bCerrar->click();
            EXPECT_TRUE(d.isVisible());
            // A refused choice leaves no result to read, so the checks below are for accepted
            // ones.
            continue;
        }
        EXPECT_EQ(d.CambiaEstado(), c.cambiaEstado);
        // The state reported is the variable's value and not its name: item 1 gives ENT. Item 0
        // gives an empty text together with CambiaEstado false.
        EXPECT_EQ(d.NuevoEstado(), c.cambiaEstado ? QString::fromLatin1(c.variable) : QString());
        EXPECT_EQ(d.CambiaFecha(), c.cambiaFecha);
        EXPECT_TRUE(d.PermBorraRep());
        EXPECT_FALSE(d.DiaHoy());
    }
}

namespace {

using Inc = envios::PaginaIncidencias;
using Act = envios::PaginaIncActuaciones;

// The incidents page alone, with its dialogs registered (only the rules decide), on the shipment
// charged by 000001 from 000002 for 000003; it counts what it asks of the form.
struct IncidenciasSola : ContextoPaginaSola {
    // Starts from a type 1 branch user who is not an advanced administrator, with full rights on
    // the shipment. A test changes the session after this constructor and then runs the rule
    // again.
    IncidenciasSola()
    {
        SesionActiva.TipoLogin = LoginKind::Branch;
        SesionActiva.TipoUsuario = u"1"_s;
        SesionActiva.AdminAvanzado = false;
        // Empties the static registry before registering, so that what an earlier test recorded
        // does not count here.
        DialogoRegistrado::limpia();
        for (const QString& d : {IncidenciasEnvio::DialogoIncidencia(), QString::fromUtf16(Act::Dialogo),
                                 ImagenesEnvio::Editor(ImagenesEnvio::Tipo::Incidencia)})
            dialogos += DialogoRegistrado::registra(d);
        muestraEnvio({u"V_COD_AGE_DES"_s}, {u"000003"_s});
        envio.setPermisos(true, true, false);
        // Another branch's customer notices, which the e-mail switch reads, come empty.
        dm.consultas.tbConsCliTipoIncAvisos.setFetchEnabled(false);
        // These functions take the place of the form. Three count their calls, which lets a test
        // tell a refresh of the form from a refresh of everything and from dropping the pictures.
        // The fourth answers that the profile has no entry, so the user's rights decide.
        Inc::Contexto propio;
        propio.refresca = [this] { ++refrescos; };
        propio.olvidaImagenes = [this] { ++olvidos; };
        propio.pulsaRefrescaTodo = [this] { ++refrescosTodo; };
        propio.opcionPerfil = [](const QString&) { return std::optional<bool>(); };
        pagina = crea<envios::PaginaIncidencias>(std::move(propio));
    }
    // The dialogs' records are static and would otherwise be seen by the next test.
    ~IncidenciasSola() { DialogoRegistrado::limpia(); }

    MemTable& incidencias() { return dm.mantenimientos.tbEnvIncidencias; }
    MemTable& actuaciones() { return dm.mantenimientos.tbEnvIncActuaciones; }
    MemTable& imagenes() { return pagina->Imagenes().Imagenes().Lista(); }
    // The shipment's incidents of these I_ID (open unless resueltas), each with a GUID of its own.
    void conIncidencias(const QList<int>& ids, bool resueltas = false)
    {
        QList<dataset::FieldValues> filas;
        // QUuid writes its text with braces, which the test of the pictures depends on.
        for (int id : ids)
            filas.append({{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_ALBARAN"_s, u"0000000007"_s}, {u"I_ID"_s, id},
                          {u"B_RESUELTA"_s, resueltas}, {u"U_GUID"_s, QUuid::createUuid().toString()}});
        DataModules::openLocal(incidencias(), filas);
    }
    // Actions by their incident's I_ID, the first addressed to that branch.
    void conActuaciones(const QList<int>& incidencias, const QString& agencia = u"000009"_s)
    {
        QList<dataset::FieldValues> filas;
        // I_ID follows the position: for incidents 1, 2, 1 the actions are 1, 2 and 3. Those after
        // the first go to 000009, which is none of the shipment's three branches, so the session's
        // branch can match just the first. They start unread, as the read button needs.
        for (int i = 0; i < incidencias.size(); ++i)
            filas.append({{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"I_ID_ENV_INC"_s, incidencias[i]}, {u"I_ID"_s, i + 1},
                          {u"V_COD_AGE"_s, i == 0 ? agencia : u"000009"_s}, {u"B_LEIDA"_s, false}});
        DataModules::openLocal(actuaciones(), filas);
    }
    // Looks through the incidents page, the actions page and the pictures page in turn, so a test
    // names a button without saying whose it is. An unknown name is reported as a failure;
    // returning false alone would pass wherever a disabled button is expected.
    bool habilitado(const char16_t* boton) const
    {
        const QString nombre = QString::fromUtf16(boton);
        for (const PaginaFormulario* p : std::initializer_list<const PaginaFormulario*>{pagina, &pagina->Actuaciones(), &pagina->Imagenes()})
            if (QAction* a = p->Boton(nombre))
                return a->isEnabled();
        ADD_FAILURE() << "no button " << nombre.toStdString();
        return false;
    }

    core::Registrations dialogos;
    envios::PaginaIncidencias* pagina = nullptr;
    int refrescos = 0, olvidos = 0, refrescosTodo = 0;
};

} // namespace

TEST(PaginaIncidencias, ItsRulesFollowTheRightTheCancelledModeTheSessionsBranchAndTheRows)
{
    // Neighbouring cases differ in little, so each shows one condition. At the destination branch
    // 000003 an action addressed to it can be marked read and one for 000009 cannot. A new action
    // there needs a type permitted to the destination: D allows it, O does not. A is enough for
    // the origin branch. A resolved incident loses nothing but the new action.
    const struct {
        const char* what;
        const char16_t* agencia;
        const char16_t* tipo;
        bool adminAvanzado, envio, edicion, anulado, resuelta;
        const char16_t* actuacion; // the branch the focused action is addressed to
        const char16_t* permisoTipos; // V_PERM_MET_ACTU of the only action type; none: no types
        bool resolver, nueva, nuevaAct, leida, sinInci;
    } casos[] = {
        {"an advanced administrator of the charge branch", u"000001", u"3", true, true, true, false, false, u"000009", nullptr,
         true, true, true, true, true},
        {"an administrator who is not advanced", u"000001", u"3", false, true, true, false, false, u"000009", nullptr,
         false, true, true, true, true},
        {"the destination branch, the action addressed to it", u"000003", u"1", false, true, true, false, false, u"000003", nullptr,
         false, true, false, true, false},
        {"the destination branch, another branch's action", u"000003", u"1", false, true, true, false, false, u"000009", nullptr,
         false, true, false, false, false},
        {"the destination branch with action types for the destination", u"000003", u"1", false, true, true, false, false,
         u"000009", u"D", false, true, true, false, false},
        {"the destination branch with action types for the origin", u"000003", u"1", false, true, true, false, false, u"000009",
         u"O", false, true, false, false, false},
        {"the origin branch with action types for any branch", u"000002", u"1", false, true, true, false, false, u"000009", u"A",
         false, false, true, false, false},
        {"a resolved incident takes no action", u"000001", u"3", true, true, true, false, true, u"000009", nullptr,
         true, true, false, true, true},
        {"the read-only right", u"000001", u"3", true, true, false, false, false, u"000001", nullptr,
         false, false, false, false, false},
        {"a cancelled shipment", u"000001", u"3", true, true, true, true, false, u"000001", nullptr,
         false, false, false, false, false},
        {"no shipment", u"000001", u"3", true, false, true, false, false, u"000001", nullptr,
         false, false, false, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        IncidenciasSola p;
        SesionActiva.CodAgencia = QString::fromUtf16(c.agencia);
        SesionActiva.TipoUsuario = QString::fromUtf16(c.tipo);
        SesionActiva.AdminAvanzado = c.adminAvanzado;
        p.envio.setPermisos(c.edicion, c.edicion, false);
        p.envio.setAnulado(c.anulado);
        // Without a permission the types table is left as it is, and the new action then depends
        // on the user and the branch.
        if (c.permisoTipos)
            DataModules::openLocal(p.dm.consultas.tbConsTipoActu,
                                   {{{u"V_COD"_s, u"T1"_s}, {u"V_PERM_MET_ACTU"_s, QString::fromUtf16(c.permisoTipos)}}});
        p.conIncidencias({1}, c.resuelta);
        p.conActuaciones({1}, QString::fromUtf16(c.actuacion));
        // Closed after the rows have been written: incidents and actions are still there, so the
        // disabled buttons come from the missing shipment and not from empty tables.
        if (!c.envio)
            p.dm.mantenimientos.tbEnvios.close();
        p.pagina->HabilitaBotones();
        EXPECT_EQ(p.habilitado(Inc::Resolver), c.resolver);
        EXPECT_EQ(p.habilitado(Inc::Nueva), c.nueva);
        EXPECT_EQ(p.habilitado(Act::Nueva), c.nuevaAct);
        EXPECT_EQ(p.habilitado(Act::Leida), c.leida);
        EXPECT_EQ(p.habilitado(Inc::NuevaActSinInci), c.sinInci);
        // Editing opens the detail, so it stays on for the read-only right and for a cancelled
        // shipment; a closed shipment table is what turns it off.
        EXPECT_EQ(p.habilitado(Inc::Editar), c.envio) << "the detail of any incident of a shown shipment";
        EXPECT_EQ(p.habilitado(Act::Editar), c.envio);
    }
}

TEST(PaginaIncidencias, ACancelledShipmentTurnsOffItsRefreshPrintsAndEditsAndNoProfileEntryItsEditing)
{
    for (const bool anulado : {false, true}) {
        SCOPED_TRACE(anulado);
        IncidenciasSola p;
        // An advanced administrator at the default branch has these buttons while the shipment is
        // live, so the cancelled mode is what turns them off.
        SesionActiva.TipoUsuario = u"3"_s;
        SesionActiva.AdminAvanzado = true;
        // The flag belongs to the shipment's context and has to be set first; MarcaAnulado then
        // makes the page act on it.
        p.envio.setAnulado(anulado);
        p.pagina->MarcaAnulado(anulado);
        for (const char16_t* b : {Inc::Refrescar, Inc::ImprimirHojaFax, Inc::Imprimir, envios::PaginaIncImagenes::Editar})
            EXPECT_EQ(p.habilitado(b), !anulado) << QString::fromUtf16(b).toStdString();
        // Kept apart from the group above because these buttons also depend on the user's rights,
        // while the refresh, the prints and the edit do not add or delete anything.
        for (const char16_t* b : {Inc::Nueva, Inc::Resolver, envios::PaginaIncImagenes::Borrar, envios::PaginaIncImagenes::Copiar})
            EXPECT_EQ(p.habilitado(b), !anulado) << QString::fromUtf16(b).toStdString();
        // Without a profile entry the form's rights leave the pictures' new, delete and copy off.
        p.pagina->CompruebaPermisos(false);
        // Checked in both passes, so on a live shipment this is a real change: the delete button
        // was on a few lines above.
        EXPECT_FALSE(p.habilitado(envios::PaginaIncImagenes::Borrar));
        EXPECT_FALSE(p.habilitado(Inc::EmailCliente));
    }
}

TEST(PaginaIncidencias, TheActionsAndThePicturesFollowTheIncidentScrolledTo)
{
    IncidenciasSola p;
    p.conIncidencias({1, 2});
    // The numbers are the actions' incidents: 1 appears twice and 2 three times, mixed so that a
    // filter that took neighbouring rows would be noticed.
    p.conActuaciones({1, 2, 1, 2, 2});
    MemTable& inc = p.incidencias();
    // Reads by row number and so does not move the current row, which is what the page follows.
    const auto guid = [&inc](int fila) { return inc.valueAt(fila, inc.fieldIndex(u"U_GUID"_s)).toString(); };
    // The server links a picture without braces, one added here keeps them.
    QString sinLlaves = guid(1);
    // Leaves the same GUID in its bare form, so that b.jpg and c.jpg belong to incident 2 under
    // two spellings. Comparing the texts as they stand would lose one of them.
    sinLlaves.remove(u'{').remove(u'}');
    DataModules::openLocal(p.imagenes(), {{{u"U_GUID_ENV_INC"_s, guid(0)}, {u"V_NOM_FIC"_s, u"a.jpg"_s}},
                                          {{u"U_GUID_ENV_INC"_s, sinLlaves}, {u"V_NOM_FIC"_s, u"b.jpg"_s}},
                                          {{u"U_GUID_ENV_INC"_s, guid(1)}, {u"V_NOM_FIC"_s, u"c.jpg"_s}}});
    const struct {
        int id;
        int actuaciones;
        QStringList ficheros;
    } filas[] = {{1, 2, {u"a.jpg"_s}}, {2, 3, {u"b.jpg"_s, u"c.jpg"_s}}};
    for (const auto& f : filas) {
        SCOPED_TRACE(f.id);
        ASSERT_TRUE(inc.locate(u"I_ID"_s, core::Variant(f.id)));
        // Called by hand after the move, so the lists are read once the page has filtered both of
        // them.
        p.pagina->IncidenciasAfterScroll();
        MemTable& act = p.actuaciones();
        ASSERT_EQ(act.recordCount(), f.actuaciones);
        for (int i = 0; i < act.recordCount(); ++i)
            EXPECT_EQ(act.valueAt(i, act.fieldIndex(u"I_ID_ENV_INC"_s)).toInt(), f.id);
        QStringList ficheros;
        for (int i = 0; i < p.imagenes().recordCount(); ++i)
            ficheros.append(p.imagenes().valueAt(i, p.imagenes().fieldIndex(u"V_NOM_FIC"_s)).toString());
        EXPECT_EQ(ficheros, f.ficheros);
    }
    inc.close();
    p.pagina->IncidenciasAfterScroll();
    // With no incident the filter asks for -1, which none of the rows has. Taking the filter off
    // instead would show the five actions of both incidents.
    EXPECT_EQ(p.actuaciones().filter(), u"I_ID_ENV_INC = -1"_s);
    EXPECT_EQ(p.actuaciones().recordCount(), 0) << "no incident, no action";
    EXPECT_EQ(p.imagenes().recordCount(), 0);
}

TEST(PaginaIncidencias, ShownWithItsTablesClosedItFetchesThemOnceRefreshesTheFormAndACancelledShipmentFetchesNothing)
{
    IncidenciasSola p;
    p.pagina->Muestra();
    // The incidents are asked for before their actions, because the second request has the first
    // table as its master.
    EXPECT_EQ(p.peticiones, (QStringList{u"tbEnvIncidencias"_s, u"tbEnvIncActuaciones"_s}));
    ASSERT_EQ(p.entradas.size(), 2);
    EXPECT_EQ(p.entradas[1].Maestro, &p.incidencias()) << "the actions under their incidents";
    EXPECT_TRUE(p.entradas[0].AddSQL.isEmpty()) << "a branch login sees every incident type";
    EXPECT_EQ(p.refrescos, 1);
    p.pagina->Muestra();
    EXPECT_EQ(p.peticiones.size(), 2) << "open tables are not fetched again";
    // The form's refresh does not depend on a fetch: the second showing makes no request, yet the
    // count goes from 1 to 2.
    EXPECT_EQ(p.refrescos, 2) << "the refresh follows the loader all the same";
    EXPECT_EQ(p.olvidos, 0);
    // The button asks for both tables again although they are open, 2 requests more, and drops the
    // pictures, which a mere showing does not do.
    EXPECT_TRUE(p.comandos.pulsa(QString::fromUtf16(Inc::Refrescar)));
    EXPECT_EQ(p.peticiones.size(), 4);
    EXPECT_EQ(p.olvidos, 1) << "the pictures are fetched again at their next load";

    // A customer whose types are none sees no incident.
    IncidenciasSola cliente;
    // Set after the constructor, which would put the branch login back.
    SesionActiva.TipoLogin = LoginKind::Customer;
    cliente.pagina->CargaIncidenciasEnvio();
    ASSERT_EQ(cliente.entradas.size(), 2);
    EXPECT_EQ(cliente.entradas[0].AddSQL, u" and E.V_COD_TIPO_INC in ('')"_s);
    EXPECT_EQ(cliente.entradas[1].AddSQL, u" and I.V_COD_TIPO_INC in ('')"_s);

    IncidenciasSola anulado;
    anulado.envio.setAnulado(true);
    anulado.pagina->Muestra();
    // The loader is called by itself as well, so the cancelled mode has to stop it even when the
    // page is not being shown.
    anulado.pagina->CargaIncidenciasEnvio();
    EXPECT_TRUE(anulado.peticiones.isEmpty());
    EXPECT_EQ(anulado.olvidos, 0);
}

TEST(PaginaIncidencias, MarkingActionsSolvedWithoutIncidentsSaysSoAndWithoutTheRightDoesNothing)
{
    for (const bool edicion : {true, false}) {
        SCOPED_TRACE(edicion);
        IncidenciasSola p;
        MessageBoxRecorder boxes;
        p.envio.setPermisos(edicion, edicion, false);
        // The command is made visible first, and enabled by force next, so that in both passes the
        // press gets through to the command's own checks.
        p.pagina->MuestraSolucionado(true);
        // The command's own guard, whatever its button's state.
        p.pagina->Boton(QString::fromUtf16(Inc::Solucionado))->setEnabled(true);
        EXPECT_TRUE(p.comandos.pulsa(QString::fromUtf16(Inc::Solucionado)));
        // The right is checked before the selection: with it the user is told to select a record,
        // without it nothing is said at all.
        EXPECT_EQ(boxes.texts(), edicion ? QStringList{u"Debe seleccionar al menos un registro"_s} : QStringList{});
        // Nothing was marked, so the form must not be asked to load everything again.
        EXPECT_EQ(p.refrescosTodo, 0);
    }
}

// The mark changes the shipment's actions: a user without the write right on the shipment finds
// "Marcar actuaciones como solucionadas" disabled, not a button that does nothing.
TEST(IncidenciasEnvio, MarkingActionsSolvedIsDisabledWithoutTheWriteRight)
{
    for (const bool escribe : {true, false}) {
        SCOPED_TRACE(escribe ? "write right" : "no write right");
        IncidenciasFixture f;
        ASSERT_TRUE(f.s.loggedIn);
        TfEnvios& form = f.abreIncidencias();
        // The first right alone follows the case and the second stays granted, so a difference in
        // the button comes from the write right.
        form.Envio().setPermisos(escribe, true, false);
        // The fixture ran the rule under the earlier rights; it has to run again for the button to
        // follow the new ones.
        form.HabilitaBotonesIncidencias();
        EXPECT_EQ(form.Boton(u"tbtnSolucionado"_s)->isEnabled(), escribe);
        // The press reports whether the command ran: on the disabled button it returns false, and
        // neither a call nor a message follows.
        EXPECT_EQ(form.Comandos().pulsa(u"tbtnSolucionado"_s), escribe);
        EXPECT_EQ(f.llamadas(u"MarcaActuacionesSolucionadasEnvio"_s).size(), escribe ? 1 : 0);
        EXPECT_EQ(f.boxes.texts(), escribe ? QStringList{u"Actuaciones marcadas como solucionadas correctamente"_s} : QStringList());
    }
}
