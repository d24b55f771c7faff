/*
 * Drives the key of the shipment form (cargo agency, origin agency and note) with simulated
 * typing, clipboard and clicks. Results are read from the key edits, the open shipment table, the
 * server's call log and the recorded message boxes. Each test builds its own ClaveEnvioFixture and
 * asserts activo before it touches the form. SesionActiva, the data module tables and the
 * clipboard are shared state, so the tests set what they depend on before acting.
 */
#include "shipments/form/ClaveEnvio.h"

#include "data/TableOperations.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentana.h"
#include "platform/widgets/TextEdit.h"
#include "tests/shipments/NuevoEnvio.h"
#include "tests/support/MessageBoxRecorder.h"
#include "shipments/form/IndicadoresEnvio.h"
#include "shipments/form/TfEnviosBultosEd.h"

#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using shipmentstest::Login;
using shipmentstest::NuevoEnvio;

namespace {

// The parts stand in the order cargo agency, origin agency, note, the same order in which clave()
// joins the edits.
const TClaveEnvio envio1001{u"000001"_s, u"000001"_s, u"0000001001"_s};

// The demo's shipment 0000001001 shown, not being edited, its key typed as the user types it.
struct ClaveEnvioFixture : NuevoEnvio {
    ClaveEnvioFixture() : NuevoEnvio(Login::Staff, TfEnvios::TModoDatos::modEdicion)
    {
        // Without a form there is nothing to prepare; the tests then stop at their check of
        // activo.
        if (!form)
            return;
        // Any edit left pending is dropped first, so that the mode change and the end of editing
        // work on a table with no unsaved shipment.
        envios().cancel();
        form->setModoDatos(TfEnvios::TModoDatos::modEdicion);
        form->ActivaEdicionEnvio(false);
        // With short codes the user gives the cargo agency and the note, and the origin edit is
        // hidden. The flag belongs to the session, so a test that changes it has to set it again
        // before relying on it.
        SesionActiva.UsaCodigoCorto = true;
    }

    // The shipment 0000001001 shown again, the focus off its key.
    void muestra()
    {
        // The focus is parked on the refresh button before and after the load. Qt sends no focus
        // event to a widget that already has the focus, so a later setFocus on a key edit counts
        // as a real entry only if the focus is elsewhere.
        form->Cabecera().bRefrescaTodo->setFocus(Qt::OtherFocusReason);
        form->MuestraEnvio(envio1001, false);
        form->Cabecera().bRefrescaTodo->setFocus(Qt::OtherFocusReason);
    }
    // A discarded shipment may leave the table closed or open without rows; both count as not
    // shown.
    bool mostrado() const { return envios().isActive() && !envios().isEmpty(); }
    // The raw texts, neither trimmed nor padded, so stray blanks show up. An empty origin leaves
    // two slashes together, as in 000001//0000001003.
    QString clave() const
    {
        return form->Cabecera().meCodAgeCargo->text() + u'/' + form->Cabecera().meCodAgeOri->text() + u'/' + form->Cabecera().meAlbaran->text();
    }
    // Focuses the edit as the user does (its text becomes the focus content) and types over it.
    void escribe(QLineEdit* edit, const QString& texto)
    {
        // An edit gets the keyboard focus only in the active window, and another window may have
        // taken over since the last step. A failed assertion here ends this helper, not the test
        // that called it.
        if (QApplication::activeWindow() != form) {
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        }
        edit->setFocus(Qt::TabFocusReason);
        // Select and delete rather than type over, so that an empty texto still empties the edit;
        // the emptied-note and emptied-agency cases need this.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, texto);
    }
    // Types and leaves the edit with Tab.
    void teclea(QLineEdit* edit, const QString& texto)
    {
        escribe(edit, texto);
        // Typing may already have moved the focus. An agency typed as "1" is left with Tab, while
        // "000001" moves on at its sixth digit, and a Tab sent then would go to an edit the user
        // has left.
        if (edit->hasFocus())
            QTest::keyClick(edit, Qt::Key_Tab);
    }
    // The general variables the offline offer reads, as the session holds them.
    static void variables(const QList<dataset::FieldValues>& filas)
    {
        // Closing and opening the table locally replaces the earlier set, so a case without a
        // variable doesn't inherit it from the case before. The read-only flag is lifted just for
        // the insert. The table is shared, so the variables must be written before the key is
        // entered.
        MemTable& v = fcdmConsultas->tbConsVarGen;
        v.close();
        DataModules::openLocal(v);
        v.setReadOnly(false);
        v.insertRows(filas, false);
        v.setReadOnly(true);
    }
    QStringList procedimientos(const QString& nombre) const
    {
        // Searches the server's whole log, so counts include calls from earlier steps of the same
        // test. The ';' after the name keeps a longer procedure name with the same beginning from
        // matching.
        QStringList out;
        for (const auto& e : s.server->callLog())
            if (e.method == u"ExecuteCommandEx" && e.detail.startsWith(nombre + u';'))
                out.append(e.detail);
        return out;
    }
};

} // namespace

TEST(ClaveEnvio, LeavingAKeyEditPadsItValidatesTheAgencyAndAChangedKeyDiscardsTheShipment)
{
    ClaveEnvioFixture f;
    ASSERT_TRUE(f.activo);
    // queda is the text expected in the edit after leaving it; descartado says whether the
    // shipment must be gone by then.
    struct Caso {
        const char* name;
        const char* edit;
        const char* tecleado;
        const char* queda;
        bool descartado;
    };
    // Leaving pads a note to ten digits and an agency to six, and the padded text is what gets
    // compared with the shipment shown. "1001" becomes 0000001001, the same key, so the shipment
    // stays; "123" becomes 0000000123 and discards it. An empty text isn't padded, and an unknown
    // agency is wiped.
    const Caso casos[] = {
        {"a short note", "meAlbaran", "123", "0000000123", true},
        {"an emptied note", "meAlbaran", "", "", true},
        {"the same note unpadded", "meAlbaran", "1001", "0000001001", false},
        {"the same agency unpadded", "meCodAgeCargo", "1", "000001", false},
        {"another agency", "meCodAgeCargo", "7", "000007", true},
        {"an unknown agency", "meCodAgeCargo", "999999", "", true},
        {"a closed agency is still an agency", "meCodAgeCargo", "13", "000013", true},
        {"an emptied agency", "meCodAgeCargo", "", "", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // Loaded anew for every case, since the one before may have discarded the shipment or
        // changed its key.
        f.form->MuestraEnvio(envio1001, false);
        ASSERT_TRUE(f.mostrado());
        f.teclea(f.control<QLineEdit>(QString::fromLatin1(c.edit)), QString::fromLatin1(c.tecleado));
        EXPECT_EQ(f.texto(QString::fromLatin1(c.edit)), QString::fromLatin1(c.queda));
        EXPECT_EQ(f.mostrado(), !c.descartado);
    }
}

TEST(ClaveEnvio, TheSixthAgencyDigitMovesOnAndF3PicksAnAgencyThatLeavingKeeps)
{
    ClaveEnvioFixture f;
    ASSERT_TRUE(f.activo);
    // Five zeros and then a 1 give 000001, the agency already shown, so the sixth digit moves the
    // focus without discarding anything. The second round ends in 7, which gives 000007 and
    // discards the shipment.
    f.escribe(f.form->Cabecera().meCodAgeCargo, u"00000"_s);
    EXPECT_TRUE(f.form->Cabecera().meCodAgeCargo->hasFocus()) << "five digits stay";
    QTest::keyClick(f.form->Cabecera().meCodAgeCargo, Qt::Key_1);
    EXPECT_TRUE(f.form->Cabecera().meAlbaran->hasFocus()) << "the sixth moves on, past the hidden origin";
    EXPECT_EQ(f.form->Cabecera().meCodAgeCargo->text(), u"000001"_s);
    EXPECT_TRUE(f.mostrado());
    f.escribe(f.form->Cabecera().meCodAgeCargo, u"00000"_s);
    QTest::keyClick(f.form->Cabecera().meCodAgeCargo, Qt::Key_7);
    EXPECT_TRUE(f.form->Cabecera().meAlbaran->hasFocus()) << "another agency discards the shipment and moves on all the same";
    EXPECT_EQ(f.form->Cabecera().meCodAgeCargo->text(), u"000007"_s);
    EXPECT_FALSE(f.mostrado());

    f.muestra();

    // Prepared before F3 is pressed: the lambda makes the user's choice by placing the agencies
    // table on 000007.
    f.lista(u"TfManConsAgencias"_s, fcdmConsultas->tbConsAgencias,
            [](MemTable& t) { return t.locate(u"V_COD"_s, core::Variant(u"000007"_s)); });
    f.form->Cabecera().meCodAgeCargo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.form->Cabecera().meCodAgeCargo, Qt::Key_F3);
    // The picked 000007 differs from the shipment's 000001 just as the typed one did, but here
    // neither F3 nor leaving the edit may discard the shipment.
    EXPECT_EQ(f.form->Cabecera().meCodAgeCargo->text(), u"000007"_s);
    QTest::keyClick(f.form->Cabecera().meCodAgeCargo, Qt::Key_Tab);
    EXPECT_FALSE(f.form->Cabecera().meCodAgeCargo->hasFocus());
    EXPECT_EQ(f.form->Cabecera().meCodAgeCargo->text(), u"000007"_s);
    EXPECT_TRUE(f.mostrado()) << "a picked agency keeps the shipment";
}

TEST(ClaveEnvio, EnterInTheNoteLoadsTheShortCodeAndEnablesTheMessageButton)
{
    ClaveEnvioFixture f;
    ASSERT_TRUE(f.activo);
    // The header is redrawn from the closed table, so nothing of shipment 0000001001 can take part
    // in the key typed next.
    f.form->CierraTablasEnvio(true);
    f.form->Cabecera().MuestraCodigo(fcdmMantenimientos->tbEnvios);
    QAction* mensaje = f.form->Boton(u"tbtnGeneraMensaje"_s);
    // Disabled by hand, so that finding it enabled later proves the load did it.
    mensaje->setEnabled(false);
    f.teclea(f.form->Cabecera().meCodAgeCargo, u"1"_s);
    // The origin is left out and the note isn't padded, so Enter has to complete 1003 to
    // 0000001003 before it loads.
    f.escribe(f.form->Cabecera().meAlbaran, u"1003"_s);
    QTest::keyClick(f.form->Cabecera().meAlbaran, Qt::Key_Return);
    ASSERT_TRUE(f.mostrado());
    EXPECT_EQ(f.clave().toStdString(), "000001/000001/0000001003") << "the server found the origin";
    EXPECT_TRUE(mensaje->isEnabled());
    // Without an origin the load goes by cargo agency and note; the refresh test below, with all
    // three parts, loads through GetDataTablas ENVIOS instead.
    EXPECT_TRUE(f.s.fetches().last().startsWith(u"GetDataTablasEnviosDetCargoAlbaran"_s)) << f.s.fetches().last().toStdString();
    EXPECT_TRUE(f.procedimientos(u"PA_EXISTE_ENVIO"_s).isEmpty());

    // A key of nothing leaves the tables closed, without a word.
    MessageBoxRecorder cajas;
    f.escribe(f.form->Cabecera().meAlbaran, u"4321"_s);
    // Key_Enter is the keypad's key and Key_Return, used above, the main one; the note must answer
    // to both.
    QTest::keyClick(f.form->Cabecera().meAlbaran, Qt::Key_Enter);
    EXPECT_FALSE(f.mostrado());
    EXPECT_FALSE(mensaje->isEnabled());
    EXPECT_EQ(cajas.texts(), QStringList());
}

TEST(ClaveEnvio, CtrlVTakesOnlyAWholeCodeOfTheSessionsKind)
{
    ClaveEnvioFixture f;
    ASSERT_TRUE(f.activo);
    // clave is the whole key expected after the paste, and foco the object name of the edit that
    // must then have the focus.
    struct Caso {
        const char* name;
        bool corto;
        const char* edit;
        const char* portapapeles;
        const char* clave;
        const char* foco;
    };
    // A short code has 6 + 10 = 16 digits and a full one 6 + 6 + 10 = 22, with tabs and line
    // breaks not counted. 0000010000001003 splits into 000001 and 0000001003 and leaves the origin
    // empty. A text that isn't a code of the session's kind clears all three edits and puts the
    // focus on the cargo agency. The exception is a bare note pasted into the note edit, which
    // goes in as plain text and stays unpadded while the edit has the focus.
    const Caso casos[] = {
        {"a short code", true, "meCodAgeCargo", "0000010000001003", "000001//0000001003", "meAlbaran"},
        {"a short code with a line break", true, "meAlbaran", "000001\t0000001003\r\n", "000001//0000001003", "meAlbaran"},
        {"a full code while short codes are used", true, "meCodAgeCargo", "0000010000010000001003", "//", "meCodAgeCargo"},
        {"a note alone in an agency edit", true, "meCodAgeCargo", "1003", "//", "meCodAgeCargo"},
        {"a note alone in the note edit", true, "meAlbaran", "1003", "000001/000001/1003", "meAlbaran"},
        {"a full code", false, "meCodAgeCargo", "0000010000020000001003", "000001/000002/0000001003", "meAlbaran"},
        {"a short code while full codes are used", false, "meAlbaran", "0000010000001003", "//", "meCodAgeCargo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        SesionActiva.UsaCodigoCorto = c.corto;
        // Shown after the kind of code is set, and again for every case, so each paste starts from
        // 000001/000001/0000001001 and an empty part in the result is one the paste cleared.
        f.muestra();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.portapapeles));
        auto* edit = f.control<QLineEdit>(QString::fromLatin1(c.edit));
        // Entering with the Tab reason makes QLineEdit select its text, so a plain paste replaces
        // the old note instead of adding to it.
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(f.clave().toStdString(), c.clave);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.foco);
    }
    // The last case leaves full codes on. Copying with short codes joins 000001 and 0000001001 and
    // skips the origin, which gives 16 digits.
    SesionActiva.UsaCodigoCorto = true;
    f.muestra();
    f.form->Cabecera().meCodAgeCargo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.form->Cabecera().meCodAgeCargo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "0000010000001001") << "the short code of the hidden origin";
    EXPECT_TRUE(f.form->Cabecera().meAlbaran->hasFocus());
}

TEST(ClaveEnvio, AnyKeyInTheNoteRefreshesTheStateCaption)
{
    ClaveEnvioFixture f;
    ASSERT_TRUE(f.activo);
    // The expected caption is taken from the form itself, so the test depends on its beginning but
    // not on the state's wording.
    f.form->Indicadores().MuestraEstadoActual();
    const QString estado = f.form->Cabecera().lbEstadoActual->text();
    ASSERT_TRUE(estado.startsWith(u"Estado actual: "_s)) << estado.toStdString();
    f.form->Cabecera().meAlbaran->setFocus(Qt::TabFocusReason);
    // Four of the keys leave the note's text as it is and the last one types a digit, so a refresh
    // tied to text changes alone would fail here.
    for (const Qt::Key tecla : {Qt::Key_Right, Qt::Key_Home, Qt::Key_F5, Qt::Key_Shift, Qt::Key_1}) {
        SCOPED_TRACE(tecla);
        // The placeholder is written before every key, so the caption can match again only if that
        // key redrew it.
        f.form->Cabecera().lbEstadoActual->setText(u"-"_s);
        QTest::keyClick(f.form->Cabecera().meAlbaran, tecla);
        EXPECT_EQ(f.form->Cabecera().lbEstadoActual->text(), estado);
    }
}

TEST(ClaveEnvio, WithoutTheOfflineVariableOnAKeyOfNothingAsksTheServerNothing)
{
    ClaveEnvioFixture f;
    ASSERT_TRUE(f.activo);
    struct Caso {
        const char* name;
        QList<dataset::FieldValues> variables;
        const char* albaran;
    };
    // The offline offer needs ActEnvSinCon at True and a note whose first digit is the one in
    // DigResAlb. With 9 reserved, 9000000001 qualifies and 8000000001 doesn't. Each case below
    // misses one of these conditions.
    const dataset::FieldValues digito{{u"V_NOM"_s, u"DigResAlb"_s}, {u"V_VALOR"_s, u"9"_s}};
    const Caso casos[] = {
        {"no variable", {digito}, "9000000001"},
        {"off", {{{u"V_NOM"_s, u"ActEnvSinCon"_s}, {u"V_VALOR"_s, u"False"_s}}, digito}, "9000000001"},
        {"on, another first digit", {{{u"V_NOM"_s, u"ActEnvSinCon"_s}, {u"V_VALOR"_s, u"True"_s}}, digito}, "8000000001"},
        {"on, no reserved digit", {{{u"V_NOM"_s, u"ActEnvSinCon"_s}, {u"V_VALOR"_s, u"True"_s}}}, "9000000001"},
    };
    // One recorder spans all the cases, and the call log adds up too, so the two checks after the
    // loop cover every case at once.
    MessageBoxRecorder cajas;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        ClaveEnvioFixture::variables(c.variables);
        f.teclea(f.form->Cabecera().meCodAgeCargo, u"000001"_s);
        f.escribe(f.form->Cabecera().meAlbaran, QString::fromLatin1(c.albaran));
        QTest::keyClick(f.form->Cabecera().meAlbaran, Qt::Key_Return);
        EXPECT_FALSE(f.mostrado());
    }
    EXPECT_EQ(f.procedimientos(u"PA_EXISTE_ENVIO"_s), QStringList());
    EXPECT_EQ(cajas.texts(), QStringList());
}

TEST(ClaveEnvio, AnOfflineKeyIsSavedAsAProvisionalShipmentOnYes)
{
    ClaveEnvioFixture f;
    ASSERT_TRUE(f.activo);
    ClaveEnvioFixture::variables({{{u"V_NOM"_s, u"ActEnvSinCon"_s}, {u"V_VALOR"_s, u"True"_s}},
                                  {{u"V_NOM"_s, u"DigResAlb"_s}, {u"V_VALOR"_s, u"9"_s}}});
    // Enters the key as a user with short codes does, without an origin. Both answers below go
    // through it, so they differ in nothing but the button pressed.
    const auto abre = [&f](const QString& albaran) {
        f.teclea(f.form->Cabecera().meCodAgeCargo, u"000001"_s);
        f.escribe(f.form->Cabecera().meAlbaran, albaran);
        QTest::keyClick(f.form->Cabecera().meAlbaran, Qt::Key_Return);
    };
    {
        // The block ends this recorder before the one that answers Yes is created.
        MessageBoxRecorder cajas(QMessageBox::No);
        abre(u"9000000001"_s);
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].title, u"Confirmación"_s);
        EXPECT_EQ(cajas.boxes()[0].icon, QMessageBox::Question);
        EXPECT_EQ(cajas.boxes()[0].buttons, (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No}));
        EXPECT_TRUE(cajas.texts()[0].startsWith(u"El envío que se está intentando cargar parece ser que se ha generado sin conexión"_s));
        EXPECT_FALSE(f.mostrado());
        EXPECT_TRUE(f.procedimientos(u"PA_GRABA_ENVIO"_s).isEmpty());
    }
    // The joined text equals a single entry, so the server was asked exactly once up to here.
    EXPECT_EQ(f.procedimientos(u"PA_EXISTE_ENVIO"_s).join(u'|').toStdString(),
              "PA_EXISTE_ENVIO;vCodAgeCargo=String:000001;vCodAgeOri=String:;vAlbaran=String:9000000001")
        << "a short code asks without its origin";

    MessageBoxRecorder cajas(QMessageBox::Yes);
    abre(u"9000000001"_s);
    ASSERT_EQ(cajas.boxes().size(), 1) << cajas.texts().join(u'|').toStdString();
    // The count covers the whole log, so the one save belongs to the Yes and the refused attempt
    // added none.
    ASSERT_EQ(f.procedimientos(u"PA_GRABA_ENVIO"_s).size(), 1);
    EXPECT_TRUE(f.procedimientos(u"PA_GRABA_ENVIO"_s)[0].contains(u";bProvisional=Boolean:True"_s))
        << f.procedimientos(u"PA_GRABA_ENVIO"_s)[0].toStdString();
    ASSERT_TRUE(f.mostrado());
    EXPECT_EQ(f.clave().toStdString(), "000001/000001/9000000001") << "the origin of a new shipment of the branch";
    EXPECT_FALSE(f.envios().hasChanges());

    // Stored: the key loads it, and its key is no longer offered.
    f.form->CierraTablasEnvio(true);
    // Loaded without the origin, the way a typed short code arrives, to show that the stored
    // shipment can be found by it.
    f.form->MuestraEnvio({u"000001"_s, QString(), u"9000000001"_s}, true);
    ASSERT_TRUE(f.mostrado());
    // A provisional shipment is stored with neither destination agency nor service type; trimming
    // lets a field of blanks count as empty.
    EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s).trimmed(), QString());
    EXPECT_EQ(f.campo(u"V_COD_TIPO_SERV"_s).trimmed(), QString());
    // An empty origin matches whatever origin the shipment has, but a given one must agree:
    // 0000001003 exists with origin 000001 and not with 000002.
    EXPECT_TRUE(f.form->Clave().ExisteEnvio({u"000001"_s, QString(), u"9000000001"_s}));
    EXPECT_TRUE(f.form->Clave().ExisteEnvio({u"000001"_s, u"000001"_s, u"0000001003"_s}));
    EXPECT_FALSE(f.form->Clave().ExisteEnvio({u"000001"_s, u"000002"_s, u"0000001003"_s}));
    EXPECT_FALSE(f.form->Clave().ExisteEnvio({u"000001"_s, QString(), u"9000000002"_s}));
}

TEST(ClaveEnvio, RefrescarTodoLoadsTheTrimmedKeyAndHidesTheNewNote)
{
    ClaveEnvioFixture f;
    ASSERT_TRUE(f.activo);
    f.form->CierraTablasEnvio(true);
    // Both are shown first, since the checks that they end up hidden would otherwise prove
    // nothing.
    f.form->Cabecera().lbAlbaran->show();
    f.form->Cabecera().medbAlbaran->show();
    // setText bypasses the key handling, so the blanks are still there when the button is clicked;
    // the assertion on clave() confirms it.
    f.form->Cabecera().meCodAgeCargo->setText(u" 000001 "_s);
    f.form->Cabecera().meCodAgeOri->setText(u"000001  "_s);
    f.form->Cabecera().meAlbaran->setText(u"  0000001003"_s);
    ASSERT_EQ(f.clave().toStdString(), " 000001 /000001  /  0000001003");
    // Qt ignores click() on a disabled button, and the form ignores it on a hidden one, so both
    // states must hold for the load to happen.
    ASSERT_TRUE(f.form->Cabecera().bRefrescaTodo->isVisible() && f.form->Cabecera().bRefrescaTodo->isEnabled());
    const qsizetype antes = f.s.fetches().size();
    f.form->Cabecera().bRefrescaTodo->click();
    ASSERT_TRUE(f.mostrado());
    EXPECT_EQ(f.clave().toStdString(), "000001/000001/0000001003");
    // Cuts off the fetches made before the click, which leaves just its own two.
    const QStringList cargas = f.s.fetches().mid(antes);
    ASSERT_EQ(cargas.size(), 2) << cargas.join(u'|').toStdString();
    EXPECT_TRUE(cargas[0].startsWith(u"GetDataTablas ENVIOS,"_s)) << "by the full key: " << cargas[0].toStdString();
    EXPECT_EQ(cargas[1], u"GetDataTablas CARGOS_ENVIO"_s) << "then the charges again";
    EXPECT_TRUE(f.form->Cabecera().meCodAgeCargo->hasFocus());
    EXPECT_FALSE(f.form->Cabecera().lbAlbaran->isVisibleTo(f.form));
    EXPECT_FALSE(f.form->Cabecera().medbAlbaran->isVisibleTo(f.form));

    // Hidden, it only hides the note.
    f.form->CierraTablasEnvio(true);
    // Qt delivers click() to a hidden button too, so it's the form's handler that must skip the
    // load and still hide the note.
    f.form->Cabecera().bRefrescaTodo->hide();
    f.form->Cabecera().medbAlbaran->show();
    f.form->Cabecera().bRefrescaTodo->click();
    EXPECT_FALSE(f.mostrado());
    EXPECT_FALSE(f.form->Cabecera().medbAlbaran->isVisibleTo(f.form));
}

TEST(ClaveEnvio, TheParcelsToConsolidateAreNumberedOnceWithinTheShipmentsParcels)
{
    ClaveEnvioFixture f;
    ASSERT_TRUE(f.activo);
    struct Caso {
        const char* name;
        QStringList bultos;
        int total;
        bool validos;
    };
    // A parcel number is valid if it is a whole number from 1 to total and appears once. With 2
    // parcels, 3 is too high and 0 too low; 001 counts as 1, and the order is free. An empty list
    // is valid.
    const Caso casos[] = {
        {"none", {}, 2, true},
        {"one twice", {u"1"_s, u"2"_s, u"2"_s}, 3, false},
        {"beyond the parcels", {u"1"_s, u"3"_s}, 2, false},
        {"out of order", {u"2"_s, u"1"_s}, 2, true},
        {"padded", {u"001"_s, u"002"_s}, 2, true},
        {"zero", {u"0"_s}, 2, false},
        {"no number", {u"A1"_s}, 2, false},
    };
    MemTable& bultos = fcdmMantenimientos->tbEnvBultosConsolidar;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // The total comes from I_BUL of the shipment, so it is written there before the check
        // reads it back.
        EscribeSinRegistrar(f.envios(), {u"I_BUL"_s}, {core::Variant(c.total)});
        // Reopened for every case, so the rows of the previous one don't count as duplicates.
        bultos.close();
        DataModules::openLocal(bultos);
        bultos.setReadOnly(false);
        for (const QString& b : c.bultos) {
            bultos.append();
            bultos.setValue(u"V_BUL"_s, b);
            bultos.post();
        }
        EXPECT_EQ(TfEnviosBultosEd::BultosValidos(fcdmMantenimientos->tbEnvBultosConsolidar, fcdmMantenimientos->tbEnvios.value(u"I_BUL"_s).toInt()), c.validos);
    }
    bultos.close();
}

namespace {

// Takes the place of the pickup opener and notes the calls it gets. The constructor registers the
// opener but not the window, so a test can look at the button before and after registraVentana().
// Both registrations are members and are held as long as the object lives.
class RecogidasAbiertas : public AbridorRecogidas {
public:
    RecogidasAbiertas() { registro = core::registerOne<AbridorRecogidas*>(this); }
    // The pickup form's class as its folder registers it.
    void registraVentana()
    {
        // A plain TfFormBase is enough: the button needs the class name to be registered, and the
        // opening itself goes through AbreRecogidas.
        ventana = RegistroVentanas::global().registra(u"TfRecogidas"_s, [] { return TfFormBase::Nuevo<TfFormBase>(); });
    }
    void AbreRecogidas(const QString& CodRecogida, int Modo, const QString& Pestana, int IdRecDestino) override
    {
        // Noted as code/mode/tab/destination id, for instance R000000001/0/tsRecogida/2.
        abiertas.append(u"%1/%2/%3/%4"_s.arg(CodRecogida).arg(Modo).arg(Pestana).arg(IdRecDestino));
    }
    void RefrescaEstados() override {}
    bool AbreConfLocalRecogidas(const QString&, const QString&) override { return false; }

    QStringList abiertas;
    core::Registration registro;
    core::Registration ventana;
};

// The second-addresses window: notes where it comes from and closes.
class SegundasDirecciones : public TfFormBase {
public:
    void setProcedencia(const QString& procedencia) { vistas.append(procedencia); }
    // Static because the window registry creates the form and the test never holds it. The list
    // outlives the windows, so a test clears it before counting.
    static inline QStringList vistas;

protected:
    void FormShow() override
    {
        TfFormBase::FormShow();
        // The zero timer fires once control is back in the event loop, so the window finishes
        // showing before it closes. Without it, a modal window would keep the click that opened it
        // from returning.
        QTimer::singleShot(0, this, &QDialog::reject);
    }
};

} // namespace

TEST(ClaveEnvio, TheHeadersAssociatedPickupAndSecondAddressesOpenTheirWindows)
{
    ClaveEnvioFixture f;
    ASSERT_TRUE(f.activo);
    RecogidasAbiertas recogidas;
    EscribeSinRegistrar(f.envios(), {u"V_COD_REC_ASOC"_s, u"I_ID_REC_DESTINO_ASOC"_s}, {core::Variant(u"R000000001"_s), core::Variant(2)});
    ASSERT_EQ(f.form->Cabecera().cdbeCodRecAsoc->text(), u"R000000001"_s);
    // Enabling is a request that the button refuses while no TfRecogidas window is registered,
    // hence the check for false right after it.
    f.form->Cabecera().bRecAsoc->setEnabled(true);
    EXPECT_FALSE(f.form->Cabecera().bRecAsoc->isEnabled()) << "no pickup form registered";
    f.form->Cabecera().bRecAsoc->click();
    EXPECT_EQ(recogidas.abiertas, QStringList());
    recogidas.registraVentana();
    f.form->Cabecera().bRecAsoc->setEnabled(false);
    f.form->Cabecera().bRecAsoc->click();
    EXPECT_EQ(recogidas.abiertas, QStringList()) << "disabled";
    f.form->Cabecera().bRecAsoc->setEnabled(true);
    f.form->Cabecera().bRecAsoc->click();
    EXPECT_EQ(recogidas.abiertas, QStringList{u"R000000001/0/tsRecogida/2"_s});

    MemTable& segundas = fcdmMantenimientos->tbConsSegDirEnv;
    segundas.close();
    DataModules::openLocal(segundas);
    segundas.setReadOnly(false);
    // One second address is enough to make the button visible; whether it is enabled depends on
    // the window's registration.
    segundas.insertRows({{{u"I_ID"_s, 1}, {u"V_DIR"_s, u"Calle Nueva"_s}, {u"V_CP"_s, u"28002"_s}}}, false);
    f.form->Indicadores().MuestraSegundasDir();
    ASSERT_TRUE(f.form->Cabecera().bVerDirecciones->isVisible());
    EXPECT_FALSE(f.form->Cabecera().bVerDirecciones->isEnabled()) << "no window registered";
    SegundasDirecciones::vistas.clear();
    f.form->Cabecera().bVerDirecciones->click();
    EXPECT_EQ(SegundasDirecciones::vistas, QStringList()) << "no window registered, nothing opens";
    {
        // Opening hands the origin of the call to setProcedencia through the registered property,
        // which is how "E" reaches vistas.
        const core::Registration ventana = RegistroVentanas::global().registra(
            u"TfVerSegDir"_s, RegistroVentana<SegundasDirecciones>().propiedad(props::Procedencia, &SegundasDirecciones::setProcedencia));
        // The button's state is worked out when this runs, so it has to be called again after the
        // registration.
        f.form->Indicadores().MuestraSegundasDir();
        EXPECT_TRUE(f.form->Cabecera().bVerDirecciones->isEnabled());
        f.form->Cabecera().bVerDirecciones->click();
    }
    EXPECT_EQ(SegundasDirecciones::vistas, QStringList{u"E"_s});
    segundas.close();
}
