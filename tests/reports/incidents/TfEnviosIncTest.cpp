// The shipment incident dialog offscreen on the demo server: the allowed types, who recorded an
// incident, the error texts, the rights from its callers, and the save over HTTP with what the
// server answers written back without logging.
#include "reports/incidents/TfEnviosInc.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/DialogoIncidencia.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/routines/TextosErrorEnvio.h"
#include "tests/reports/incidents/IncidenciasEnvioDemo.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTimeEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The dialog as the shipment form opens it on the demo shipment 000001/000001/0000001001.
std::unique_ptr<TfEnviosInc> enviosIncAbre(TModoDatos modo, const QString& nomMenu, const QString& ageDes = u"000001"_s,
                                           bool resIncAbiertas = false)
{
    // The pointer owns the dialog. The tests declare it after their OnDemoServer, so the dialog is
    // destroyed while the server still exists.
    std::unique_ptr<TfEnviosInc> w(TfFormBase::Nuevo<TfEnviosInc>());
    MemTable& inc = fcdmMantenimientos->tbEnvIncidencias;
    MemTable& act = fcdmMantenimientos->tbEnvIncActuaciones;
    AbreIncidenciasEnvioDemo();
    w->setNomMenu(nomMenu);
    // Without a menu name, as in the detail case, there is no caption to give.
    w->setCaptionMenu(nomMenu.isEmpty() ? QString() : u"Envíos"_s);
    w->setDataSource(&inc);
    w->setTablaActu(&act);
    w->setModo(modo);
    w->setCodAgeCargo(u"000001"_s);
    w->setCodAgeOri(u"000001"_s);
    w->setAlbaran(u"0000001001"_s);
    w->setCodAgeDes(ageDes);
    w->setCodAgeActu(u"000001"_s);
    w->setResIncAbiertas(resIncAbiertas);
    // In edit mode the table stays on its current row. In insertion the appended row is pending,
    // and recordCount() leaves it out until it is posted.
    if (modo == TModoDatos::moInsercion)
        inc.append();
    w->show();
    // Without an active window the setFocus calls of the tests would deliver no focus events, and
    // typed codes would not be looked up.
    QApplication::setActiveWindow(w.get());
    return w;
}

// The demo user's profile rows: writing by the shipments entry, only reading by another.
void enviosIncPerfiles(testsupport::OnDemoServer& s)
{
    MemTable& p = s.d->client.tbPerfiles;
    DataModules::openLocal(p);
    // LE is the row expected to allow saving, SL the one that must leave Accept disabled.
    p.insertRows({{{u"V_NOM_MENU"_s, u"bbtnEnviosAge"_s}, {u"V_TIPO"_s, u"LE"_s}},
                  {{u"V_NOM_MENU"_s, u"bbtnEnviosCli"_s}, {u"V_TIPO"_s, u"SL"_s}}},
                 true);
    SesionActiva.BaseDatosActiva = u"ACTUAL"_s;
}

// The code edit left, as Tab leaves it.
void enviosIncSale(TfEnviosInc& w)
{
    // This works only if the code edit holds the focus; otherwise nothing leaves it and no lookup
    // runs. The refusal test uses that on purpose.
    w.bCancela()->setFocus();
}

// Gives the logged details of one method in call order. The name is matched by its ending, so a
// prefix in the log doesn't matter.
QStringList enviosIncLlamadas(const testsupport::OnDemoServer& s, const QString& metodo)
{
    QStringList out;
    for (const auto& e : s.server->callLog())
        if (e.method.endsWith(metodo))
            out.append(e.detail);
    return out;
}

} // namespace

TEST(TfEnviosInc, TheAllowedTypesFollowTheReservedTypeAndWhoLogsIn)
{
    // A reserved type adds its own exclusion and an empty one adds no clause; without
    // administrator or platform rights B_SOLO_ADMI_PLAT = 0 is added. A quote inside the code is
    // doubled, O'K becoming 'O''K'. The comparison is exact, down to the two blanks before the
    // last "and" of the second case.
    const struct {
        const char* reservada;
        bool adminOPlataforma;
        const char* filtro;
    } casos[] = {
        {"GACT", true, "B_ACTIVA <> 0 and (V_COD <> 'GACT') and (V_APLICABLE = 'A' or V_APLICABLE = 'E') and B_NO_COMUNICA_USU = 0"},
        {"GACT", false,
         "B_ACTIVA <> 0 and (V_COD <> 'GACT') and (V_APLICABLE = 'A' or V_APLICABLE = 'E') and B_SOLO_ADMI_PLAT = 0  and B_NO_COMUNICA_USU = 0"},
        {"", true, "B_ACTIVA <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'E') and B_NO_COMUNICA_USU = 0"},
        {"", false, "B_ACTIVA <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'E') and B_SOLO_ADMI_PLAT = 0 and B_NO_COMUNICA_USU = 0"},
        {"O'K", true, "B_ACTIVA <> 0 and (V_COD <> 'O''K') and (V_APLICABLE = 'A' or V_APLICABLE = 'E') and B_NO_COMUNICA_USU = 0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.filtro);
        EXPECT_EQ(TfEnviosInc::FiltroTipos(QString::fromUtf8(c.reservada), c.adminOPlataforma), QString::fromUtf8(c.filtro));
    }
    // On the demo's types: the shipment types, without the reserved one, the platform one only for
    // administrators and platforms.
    testsupport::OnDemoServer s;
    ASSERT_TRUE(s.loggedIn);
    enviosIncPerfiles(s);
    MemTable& tipos = fcdmConsultas->tbConsTipoInc;
    tipos.setParam(u"RV_VERSION"_s, 0);
    tipos.open();
    // Counts and values are read through the filter. It is switched off again so that the next
    // call starts from the whole table, and the codes are sorted to make the table's order
    // irrelevant.
    const auto ofrecidos = [&](bool adminOPlataforma) {
        tipos.setFilter(TfEnviosInc::FiltroTipos(u"GACT"_s, adminOPlataforma));
        tipos.setFiltered(true);
        QStringList out;
        for (int i = 0; i < tipos.recordCount(); ++i)
            out.append(tipos.valueAt(i, tipos.fieldIndex(u"V_COD"_s)).toString());
        tipos.setFiltered(false);
        out.sort();
        return out;
    };
    // EPLA is the one difference between the two lists, and the reserved GACT is in neither.
    EXPECT_EQ(ofrecidos(false), (QStringList{u"AUS"_s, u"DIR"_s, u"EHOR"_s, u"ROT"_s, u"SIGD"_s}));
    EXPECT_EQ(ofrecidos(true), (QStringList{u"AUS"_s, u"DIR"_s, u"EHOR"_s, u"EPLA"_s, u"ROT"_s, u"SIGD"_s}));
}

TEST(TfEnviosInc, WhoRecordedTheIncidentIsCaptionedByItsKind)
{
    // Null gives an empty caption and 0 to 3 give fixed ones. An unknown kind, 7 here, keeps the
    // caption passed in, which is why the call hands over "anterior".
    const struct {
        core::Variant valor;
        const char* caption;
    } casos[] = {
        {core::Variant::null(), ""}, {core::Variant(0), "Repartidor"}, {core::Variant(1), "Departamento"},
        {core::Variant(2), "Cliente"}, {core::Variant(3), "Usuario"},   {core::Variant(7), "anterior"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(CaptionTipoAlta(c.valor, u"anterior"_s), QString::fromUtf8(c.caption));
    }
}

TEST(TfEnviosInc, EveryErrorCodeOfTheIncidentAndOfTheResolutionHasItsText)
{
    // The order is the codes' order: code n is at index n - 1, so code 7 is "Error al insertar la
    // incidencia.", which the refusal test expects again.
    const QStringList incidencia{
        u"El envío no existe o el usuario no tiene suficientes permisos para emprender esta acción."_s,
        u"No se puede cambiar la incidencia a pendiente de llegada porque tiene trazabilidad en destino"_s,
        u"No se puede grabar la incidencia porque ha sido trazado por un punto de lectura que pertenece al grupo carga"_s,
        u"El envío ya se encuentra en incidencia pendiente de llegada"_s,
        u"La incidencia seleccionada requiere una hora de incidencia"_s,
        u"No se puede comunicar este tipo de incidencia porque el envío no ha pasado por el estado tránsito"_s,
        u"Error al insertar la incidencia."_s,
        u"Error al insertar la actuación automática"_s,
        u"El código de tipo de incidencia no existe o está inactivo"_s,
        u"La incidencia seleccionada requiere observaciones"_s,
        u"La incidencia solo puede introducirla usuarios de plataforma y administradores"_s,
        u"Esta incidencia solo se puede meter de forma automática al generar una nueva actuación sobre nueva incidencia"_s,
        u"Error al resolver las incidencias abiertas"_s,
        u"El usuario no tiene permiso para comunicar incidencias"_s,
        u"Este tipo de incidencia solo se puede comunicar a partir de la fecha de entrega"_s,
        u"No puede comunicarse una incidencia a un envío que se encuentra en estado final"_s,
        u"No se permite comunicar este tipo de incidencia en envíos que no han transitado"_s,
        u"No se puede grabar incidencias de forma manual en un envío \"Falta de expedición\""_s,
        u"La fecha introducida supera el máximo de días permitidos"_s,
        u"La fecha concertada debe ser superior a la fecha actual"_s,
    };
    for (int codigo = 1; codigo <= 20; ++codigo)
        EXPECT_EQ(TextoErrorComunicaIncidencia(codigo), incidencia[codigo - 1]) << codigo;
    const QStringList resolucion{
        u"Ha ocurrido un error durante el proceso de resolución de la incidencia"_s,
        u"Ha ocurrido un error durante el marcado de las actuaciones como leídas"_s,
        u"Esta incidencia solo puede resolverla un usuario administrador"_s,
        u"Solo se podrá resolver una incidencia si hay una actuación comunicada que no sea la automática"_s,
    };
    for (int codigo = 1; codigo <= 4; ++codigo)
        EXPECT_EQ(TextoErrorResolucionIncidencia(codigo), resolucion[codigo - 1]) << codigo;
    // These two must have some text, but its wording is not fixed here.
    for (int codigo : {5, 6})
        EXPECT_FALSE(TextoErrorResolucionIncidencia(codigo).isEmpty()) << codigo;
    // One past the last code of each list, 21 and 7, the text is empty and not a general message.
    EXPECT_TRUE(TextoErrorComunicaIncidencia(21).isEmpty());
    EXPECT_TRUE(TextoErrorResolucionIncidencia(7).isEmpty());
}

TEST(TfEnviosInc, EachCallerGetsItsRightsAndEnabledControls)
{
    testsupport::OnDemoServer s;
    ASSERT_TRUE(s.loggedIn);
    enviosIncPerfiles(s);
    // The caller is just a label; mode, menu entry and destination branch decide. The courier
    // report therefore has the same inputs and result as the first row. Accept needs insertion, a
    // writing profile and the session's own branch together.
    const struct {
        const char* caller;
        TModoDatos modo;
        const char* nomMenu;
        const char* ageDes;
        bool acepta;
    } casos[] = {
        {"shipment form, new incident", TModoDatos::moInsercion, "bbtnEnviosAge", "000001", true},
        {"shipment form, new incident of another destination", TModoDatos::moInsercion, "bbtnEnviosAge", "000002", false},
        {"shipment form, detail", TModoDatos::moEdicion, "", "000001", false},
        {"courier reception report", TModoDatos::moInsercion, "bbtnEnviosAge", "000001", true},
        {"a menu entry without a profile row", TModoDatos::moInsercion, "bbtnNoExiste", "000001", false},
        {"a profile that only reads", TModoDatos::moInsercion, "bbtnEnviosCli", "000001", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caller);
        // Set up before the dialog opens, so that a message raised while opening is caught too.
        MessageBoxRecorder boxes{QMessageBox::Yes};
        std::unique_ptr<TfEnviosInc> w =
            enviosIncAbre(c.modo, QString::fromLatin1(c.nomMenu), QString::fromLatin1(c.ageDes));
        EXPECT_EQ(w->windowTitle(), u"Edición de incidencias de envíos"_s);
        EXPECT_EQ(w->bAcepta()->isEnabled(), c.acepta);
        // Code and remarks follow the mode alone, so they stay open even where the rights disable
        // Accept.
        EXPECT_EQ(w->bebdCodTipoInc->isEnabled(), c.modo == TModoDatos::moInsercion);
        EXPECT_EQ(w->mdbObs->isReadOnly(), c.modo != TModoDatos::moInsercion);
        EXPECT_FALSE(w->rgdbMotivos->isVisible());
        // With no type typed yet, none asks for a time.
        EXPECT_FALSE(w->cdbdeFecHoraInc->isEnabled());
        // The buttons are built with the dialog, even while their box is hidden.
        EXPECT_EQ(w->rgdbMotivos->findChildren<QRadioButton*>().size(), 3);
        w->reject();
        // The row was appended by the opener, so the test drops it, as a caller would after a
        // cancelled dialog.
        fcdmMantenimientos->tbEnvIncidencias.cancel();
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(u'|').toStdString();
    }
}

// One dialog is taken through the reasons type and then through four others, so each row of the
// table starts from the state of the one before.
TEST(TfEnviosInc, TheNextDayTypeShowsItsReasonsAndLeavingItEmptiesOnlyAReasonsCaption)
{
    testsupport::OnDemoServer s;
    ASSERT_TRUE(s.loggedIn);
    enviosIncPerfiles(s);
    MessageBoxRecorder boxes{QMessageBox::Yes};
    std::unique_ptr<TfEnviosInc> w = enviosIncAbre(TModoDatos::moInsercion, u"bbtnEnviosAge"_s);
    w->bebdCodTipoInc->setFocus();
    w->bebdCodTipoInc->setText(u"SIGD"_s);
    enviosIncSale(*w);
    // Stops here if the lookup didn't run, since the checks after it depend on it.
    ASSERT_EQ(w->cdbeDesTipoInc->text(), u"Entrega al día siguiente"_s);
    EXPECT_TRUE(w->rgdbMotivos->isVisible());
    EXPECT_FALSE(w->mdbObs->isEnabled());
    EXPECT_EQ(w->mdbObs->toPlainText(), u"El destinatario pide la entrega mañana"_s) << "the first reason";
    // The panel has its full height with the reasons; without them it is 151, checked for each of
    // the other types.
    EXPECT_EQ(w->pnDatosEdit->height(), 221);
    w->rgdbMotivos->findChildren<QRadioButton*>().value(1)->click();
    EXPECT_EQ(w->mdbObs->toPlainText(), u"Local cerrado hasta mañana"_s);

    // Another type drops the reason's caption, not remarks typed.
    const struct {
        // AUS comes first with no text of its own, so the remarks still hold the second reason's
        // caption and must be emptied. The later rows type their own text, which must stay. EHOR
        // alone opens the time, and ROT after it must close it again.
        const char* tipo;
        const char* obsAntes;
        const char* obsDespues;
        bool hora;
    } casos[] = {
        {"AUS", nullptr, "", false},
        {"EHOR", "Tecleado a mano", "Tecleado a mano", true},
        {"ROT", "Tecleado a mano", "Tecleado a mano", false},
        {"ZZZZ", "Tecleado a mano", "Tecleado a mano", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        if (c.obsAntes)
            w->mdbObs->setPlainText(QString::fromUtf8(c.obsAntes));
        w->bebdCodTipoInc->setFocus();
        w->bebdCodTipoInc->setText(QString::fromLatin1(c.tipo));
        enviosIncSale(*w);
        EXPECT_FALSE(w->rgdbMotivos->isVisible());
        EXPECT_TRUE(w->mdbObs->isEnabled());
        EXPECT_EQ(w->mdbObs->toPlainText(), QString::fromUtf8(c.obsDespues));
        EXPECT_EQ(w->cdbdeFecHoraInc->isEnabled(), c.hora);
        EXPECT_EQ(w->pnDatosEdit->height(), 151);
    }
    // Looks at the last case, ZZZZ, whose lookup finds nothing: the description of ROT must not
    // remain.
    EXPECT_TRUE(w->cdbeDesTipoInc->text().isEmpty()) << "an unknown code leaves no description";
    w->mdbObs->setPlainText(QString(2000, u'x'));
    // The limit is read from the class, not repeated as a number here.
    EXPECT_EQ(w->mdbObs->toPlainText().size(), TfEnviosInc::MaxObs);
    // Closes with text still typed; the recorder answers Yes should the dialog ask.
    w->reject();
}

// Follows one save from the typed code to the server and back: the call sent, the rows in both
// tables, and then the same rows fetched again.
TEST(TfEnviosInc, TheSaveSendsTheInputsAndWritesTheAnswerBackWithoutLogging)
{
    testsupport::OnDemoServer s;
    ASSERT_TRUE(s.loggedIn);
    enviosIncPerfiles(s);
    MessageBoxRecorder boxes{QMessageBox::Yes};
    std::unique_ptr<TfEnviosInc> w = enviosIncAbre(TModoDatos::moInsercion, u"bbtnEnviosAge"_s);
    MemTable& inc = fcdmMantenimientos->tbEnvIncidencias;
    MemTable& act = fcdmMantenimientos->tbEnvIncActuaciones;
    // The row appended for the dialog is not counted until posted.
    const int antes = inc.recordCount(), antesAct = act.recordCount();
    w->bebdCodTipoInc->setFocus();
    w->bebdCodTipoInc->setText(u"AUS"_s);
    enviosIncSale(*w);
    w->mdbObs->setPlainText(u"Nadie en casa"_s);
    // Cleared after the lookup, so the log covers the save alone.
    s.server->clearCallLog();
    w->bAcepta()->click();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    // The fields are charge branch, origin branch, delivery note, type, remarks, acting branch, a
    // 0 and two times. AUS needs no time, so the eighth field is empty; with EHOR it carries
    // 14:35.
    EXPECT_EQ(enviosIncLlamadas(s, u"GrabaIncidenciaEnvio"_s), QStringList{u"000001;000001;0000001001;AUS;Nadie en casa;000001;0;;"_s});
    ASSERT_EQ(inc.recordCount(), antes + 1);
    // The server already holds the row. If it were logged as a change, a later save of the table
    // would send it again.
    EXPECT_FALSE(inc.hasChanges());
    EXPECT_EQ(inc.value(u"V_COD_TIPO_INC"_s).toString(), u"AUS"_s);
    // The test types neither the id nor the recording time; they have to be written back by the
    // save.
    EXPECT_FALSE(inc.value(u"I_ID"_s).isEmpty());
    EXPECT_FALSE(inc.value(u"D_FEC_HORA_ALTA"_s).isEmpty());
    // Recording the incident also creates an action, which must reach the second table as well.
    ASSERT_EQ(act.recordCount(), antesAct + 1) << "the automatic action";
    EXPECT_FALSE(act.hasChanges());

    // As the server keeps them: the incident and its action once.
    const int id = inc.value(u"I_ID"_s).toInt();
    // The id had to be read before closing, while the saved row was current. Reopening fetches the
    // rows anew with the same keys, so a row that existed just on the client, or twice on the
    // server, would change the count.
    inc.close();
    inc.open();
    EXPECT_EQ(inc.recordCount(), antes + 1);
    ASSERT_TRUE(inc.locate(u"I_ID"_s, id));
    EXPECT_EQ(inc.value(u"T_OBS"_s).toString(), u"Nadie en casa"_s);
    act.close();
    act.open();
    EXPECT_EQ(act.recordCount(), antesAct + 1);
}

TEST(TfEnviosInc, TheTimeOfATypeThatNeedsItIsSentAndStored)
{
    testsupport::OnDemoServer s;
    ASSERT_TRUE(s.loggedIn);
    enviosIncPerfiles(s);
    MessageBoxRecorder boxes{QMessageBox::Yes};
    std::unique_ptr<TfEnviosInc> w = enviosIncAbre(TModoDatos::moInsercion, u"bbtnEnviosAge"_s);
    w->bebdCodTipoInc->setFocus();
    w->bebdCodTipoInc->setText(u"EHOR"_s);
    enviosIncSale(*w);
    // The time edit opens through the lookup, so the code must be left before a time is set.
    ASSERT_TRUE(w->cdbdeFecHoraInc->isEnabled());
    EXPECT_FALSE(w->cdbdeFecHoraConcert->isEnabled()) << "not the agreed type";
    w->cdbdeFecHoraInc->setTime(QTime(14, 35));
    w->mdbObs->setPlainText(u"Llegó tarde"_s);
    s.server->clearCallLog();
    w->bAcepta()->click();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(u'|').toStdString();
    // The time travels as hours and minutes in the eighth field; the ninth stays empty because the
    // agreed time is not enabled for this type.
    EXPECT_EQ(enviosIncLlamadas(s, u"GrabaIncidenciaEnvio"_s), QStringList{u"000001;000001;0000001001;EHOR;Llegó tarde;000001;0;14:35;"_s});
    MemTable& inc = fcdmMantenimientos->tbEnvIncidencias;
    const int id = inc.value(u"I_ID"_s).toInt();
    inc.close();
    inc.open();
    // After the reopening the current row may be another one, so the incident is found by its id.
    ASSERT_TRUE(inc.locate(u"I_ID"_s, id));
    // Just the time of day is compared, whatever date the stored value carries.
    EXPECT_EQ(inc.value(u"SD_HORA_INC"_s).toDateTime().toText(u"HH:mm"), u"14:35"_s);
}

// Tells three endings apart. A refusal posts nothing and lets the user try again. A success closes
// the dialog. Code 7, provoked by tying ROT to an action type XXX, stores the incident without its
// action: the message appears and the dialog stays, but Accept must be off so the incident isn't
// recorded twice.
TEST(TfEnviosInc, ARefusalOrACodeSevenLeavesNoRowToSendAgain)
{
    // DIR's automatic action is of a type the server lacks: code 7, the incident stored alone.
    testsupport::OnDemoServer s(u"row\tCONS_VAR_GEN_TIPO_ACTU_TIPO_INCI\tV_COD_TIPO_ACTU=XXX\tV_COD_TIPO_INC=ROT\n"_s);
    ASSERT_TRUE(s.loggedIn);
    enviosIncPerfiles(s);
    const struct {
        const char* tipo;
        // The code left (looked up, its time allowed) before Aceptar.
        bool sale;
        // An empty message also means that the dialog is expected to close.
        const char* mensaje;
        // Rows added to the incidents; 0 also means that the typed row is still pending.
        int filasMas;
        int accionesMas;
        // Whether a visible dialog still offers Accept.
        bool aceptaDespues;
    } casos[] = {
        {"EPLA", false, "La incidencia solo puede introducirla usuarios de plataforma y administradores", 0, 0, true},
        {"EHOR", false, "La incidencia seleccionada requiere una hora de incidencia", 0, 0, true},
        {"EHOR", true, "", 1, 0, false},
        {"ROT", true, "Error al insertar la incidencia.", 1, 0, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + (c.sale ? " left" : ""));
        MessageBoxRecorder boxes{QMessageBox::Yes};
        std::unique_ptr<TfEnviosInc> w = enviosIncAbre(TModoDatos::moInsercion, u"bbtnEnviosAge"_s);
        MemTable& inc = fcdmMantenimientos->tbEnvIncidencias;
        MemTable& act = fcdmMantenimientos->tbEnvIncActuaciones;
        // Counted with the appended row pending, so it is not included.
        const int antes = inc.recordCount(), antesAct = act.recordCount();
        // The focus is put elsewhere first. In the cases that skip the next step the code edit
        // then never has it, and moving to Cancel triggers no lookup: EHOR goes out without a time
        // and is refused.
        w->mdbObs->setFocus();
        if (c.sale)
            w->bebdCodTipoInc->setFocus();
        w->bebdCodTipoInc->setText(QString::fromLatin1(c.tipo));
        enviosIncSale(*w);
        s.server->clearCallLog();
        w->bAcepta()->click();
        const QString mensaje = QString::fromUtf8(c.mensaje);
        EXPECT_EQ(boxes.texts(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        EXPECT_EQ(w->isVisible(), !mensaje.isEmpty());
        // A closed dialog counts as not offering Accept, whatever its button's own state.
        EXPECT_EQ(w->bAcepta()->isEnabled() && w->isVisible(), c.aceptaDespues);
        EXPECT_EQ(inc.recordCount(), antes + c.filasMas);
        EXPECT_EQ(inc.state() == MemTable::State::Insert, c.filasMas == 0) << "the row typed stays unposted on a refusal";
        EXPECT_EQ(act.recordCount(), antesAct + c.accionesMas);
        // Holds in all three endings: neither a refused nor a stored row may wait to be sent
        // again.
        EXPECT_FALSE(inc.hasChanges());
        EXPECT_FALSE(act.hasChanges());
        // A second Aceptar sends nothing once the incident is stored.
        w->bAcepta()->click();
        // After a refusal the second click sends again, giving 2 calls. Once the incident is
        // stored it stays at 1. A disabled button ignores click(), but a hidden one doesn't, so
        // closing the dialog isn't by itself enough to prevent a second call.
        EXPECT_EQ(enviosIncLlamadas(s, u"GrabaIncidenciaEnvio"_s).size(), c.aceptaDespues ? 2 : 1);
        if (w->isVisible())
            w->reject();
        // A refused row is still pending and would otherwise be left in the shared table.
        if (inc.state() == MemTable::State::Insert)
            inc.cancel();
    }
}

TEST(TfEnviosInc, ResolvingTheOpenIncidentsMarksTheActionsInViewReadAndKeepsTheirFilter)
{
    testsupport::OnDemoServer s;
    ASSERT_TRUE(s.loggedIn);
    enviosIncPerfiles(s);
    MessageBoxRecorder boxes{QMessageBox::Yes};
    // The query of unresolved incidents supplies an id to follow; it is closed first so that the
    // new keys take effect on opening.
    MemTable& sinResolver = fcdmConsultas->tbConsEnvIncSinResolver;
    sinResolver.close();
    sinResolver.setParam(u"V_COD_AGE_CARGO"_s, u"000001"_s);
    sinResolver.setParam(u"V_COD_AGE_ORI"_s, u"000001"_s);
    sinResolver.setParam(u"V_ALBARAN"_s, u"0000001001"_s);
    sinResolver.open();
    ASSERT_FALSE(sinResolver.isEmpty());
    const core::Variant abierta = sinResolver.valueAt(0, sinResolver.fieldIndex(u"I_ID"_s));
    // The last argument turns on the resolving of open incidents, which the other tests leave off.
    std::unique_ptr<TfEnviosInc> w = enviosIncAbre(TModoDatos::moInsercion, u"bbtnEnviosAge"_s, u"000001"_s, true);
    MemTable& inc = fcdmMantenimientos->tbEnvIncidencias;
    MemTable& act = fcdmMantenimientos->tbEnvIncActuaciones;
    // The caller shows the open incident's actions alone.
    const QString filtro = u"I_ID_ENV_INC = "_s + abierta.toString();
    // Set after the dialog is opened, because opening refetches this table.
    act.setFilter(filtro);
    act.setFiltered(true);
    // With no action in view the loop below would pass without checking anything.
    ASSERT_GT(act.recordCount(), 0);
    w->bebdCodTipoInc->setFocus();
    w->bebdCodTipoInc->setText(u"ROT"_s);
    enviosIncSale(*w);
    w->bAcepta()->click();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    // The save adds to this table and marks its rows, yet the caller's filter must be the same
    // afterwards and still on.
    EXPECT_EQ(act.filter(), filtro);
    EXPECT_TRUE(act.isFiltered());
    // The count goes by the filter, so the rows visited are the actions of the incident that was
    // open.
    for (int i = 0; i < act.recordCount(); ++i) {
        EXPECT_TRUE(act.valueAt(i, act.fieldIndex(u"B_LEIDA"_s)).toBool()) << i;
        EXPECT_EQ(act.valueAt(i, act.fieldIndex(u"V_COD_USU_LEIDA"_s)).toString(), u"DEMO"_s) << i;
    }
    EXPECT_FALSE(act.hasChanges());
    // The save leaves the new incident current, so the resolved one is looked for by its id.
    ASSERT_TRUE(inc.locate(u"I_ID"_s, abierta));
    // Flag, user and closing time must arrive together on the client's row, without a refetch by
    // the test.
    EXPECT_TRUE(inc.value(u"B_RESUELTA"_s).toBool());
    EXPECT_EQ(inc.value(u"V_COD_USU_RES"_s).toString(), u"DEMO"_s);
    EXPECT_FALSE(inc.value(u"D_FEC_HORA_CIERRE"_s).isEmpty());
    EXPECT_FALSE(inc.hasChanges());
}

// A lost connection has to behave like a refusal: the user is told, keeps what was typed and can
// press Accept again.
TEST(TfEnviosInc, TheServerStoppedDuringTheSaveLeavesTheRowTypedAndTheDialogOpen)
{
    testsupport::OnDemoServer s;
    ASSERT_TRUE(s.loggedIn);
    enviosIncPerfiles(s);
    MessageBoxRecorder boxes{QMessageBox::Ok};
    std::unique_ptr<TfEnviosInc> w = enviosIncAbre(TModoDatos::moInsercion, u"bbtnEnviosAge"_s);
    MemTable& inc = fcdmMantenimientos->tbEnvIncidencias;
    const int antes = inc.recordCount();
    w->bebdCodTipoInc->setFocus();
    w->bebdCodTipoInc->setText(u"ROT"_s);
    enviosIncSale(*w);
    w->mdbObs->setPlainText(u"Tecleado"_s);
    // Stopped after the opening and the lookup, which need the server, so the save is the step
    // that fails.
    s.server->stop();
    w->bAcepta()->click();
    EXPECT_FALSE(boxes.boxes().isEmpty()) << "the failure is told";
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->bAcepta()->isEnabled());
    EXPECT_EQ(w->mdbObs->toPlainText(), u"Tecleado"_s);
    EXPECT_EQ(inc.recordCount(), antes) << "no row posted as if recorded";
    EXPECT_EQ(inc.state(), MemTable::State::Insert);
    // Dropping the pending row must leave no logged change behind.
    inc.cancel();
    EXPECT_FALSE(inc.hasChanges());
    w->reject();
}

TEST(TfEnviosInc, TheCaptionsAndKeyHelpAreTheSystemsOwn)
{
    testsupport::OnDemoServer s;
    ASSERT_TRUE(s.loggedIn);
    enviosIncPerfiles(s);
    // Opened as the detail command does: no menu name, and no row appended.
    std::unique_ptr<TfEnviosInc> w = enviosIncAbre(TModoDatos::moEdicion, QString());
    QStringList etiquetas;
    // Gathers the labels at any depth. The check asks that each caption is among them, so further
    // labels do no harm.
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            etiquetas.append(l->text());
    for (const char* caption : {"Incidencia", "Obs.", "Fecha/hora Conc.", "Fecha/Hora incidencia", "Fecha/Hora cierre", "Usu. res.",
                                "Fecha/Hora alta"}) {
        SCOPED_TRACE(caption);
        EXPECT_TRUE(etiquetas.contains(QString::fromUtf8(caption))) << etiquetas.join(u'|').toStdString();
    }
    EXPECT_EQ(w->windowTitle(), u"Edición de incidencias de envíos"_s);
    EXPECT_EQ(w->rgdbMotivos->title(), u" Motivos "_s);
    EXPECT_EQ(w->chbdbResuelta->text(), u"Resuelta"_s);
    // The help depends on the control. F3 is offered where there is something to search, and the
    // multi-line remarks leave out Enter and the arrows, which work inside the text there.
    const struct {
        const QObject* control;
        const char* ayuda;
    } ayudas[] = {
        {w->bebdCodTipoInc, "[F3] Buscar tipo incidencia, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"},
        {w->cdbeDesTipoInc, "[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"},
        {w->mdbObs, "[F12] Aceptar, [Esc] Cancelar"},
    };
    for (const auto& a : ayudas) {
        SCOPED_TRACE(a.ayuda);
        EXPECT_EQ(w->AyudaTeclado(a.control), QString::fromUtf8(a.ayuda));
    }
    w->reject();
}
